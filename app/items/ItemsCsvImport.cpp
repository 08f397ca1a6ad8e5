#include "app/items/ItemsCsvImport.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/KeptLastId.h"
#include "app/data/LargeJob.h"
#include "app/data/ProgressPumpGuard.h"
#include "app/data/RequiredRecord.h"
#include "app/data/SqlTable.h"
#include "app/data/StockStatements.h"
#include "app/data/StorableValues.h"
#include "app/data/StoreRows.h"
#include "app/data/TransactionGuard.h"
#include "app/items/ItemExtendedParam.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

using namespace Qt::StringLiterals;

namespace ItemsCsvImport {

namespace {

// Lines whose statements run as one text, and so between two progress reports.
constexpr int LinesPerBatch = 500;
// Rows of one multi-row INSERT.
constexpr int RowsPerStatement = 500;

// The field ids of each import, as Fields() lists them.
namespace NewItem {
enum : int {
    Code = 0,
    Name,
    Unit,
    MinQuantity,
    Cost,
    Price1,
    Price1Vat,
    Price2,
    Price2Vat,
    LastPrice,
    Barcode,
    Location,
    Description
};
}
namespace PriceField {
enum : int { Code = 0, Price1, Price1Vat, Price2, Price2Vat, Cost };
}
constexpr int CodeField = 0;
constexpr int ValueField = 1;

// A line's values by field id.
class LineValues {
public:
    // The file column of each field id (0 none), looked up once per import.
    using Columns = std::array<int, 16>;
    static Columns ColumnsOf(const QList<CCsvField>& fields) {
        Columns columns{};
        for (const CCsvField& field : fields) {
            if (field.id >= 0 && field.id < int(columns.size()) && field.column > 0)
                columns[size_t(field.id)] = field.column;
        }
        return columns;
    }

    LineValues(const Columns& columns, const CsvChosenLines& lines, qsizetype index)
        : m_columns(columns), m_lines(lines), m_index(index) {}

    // False for a line whose fields do not match the file's columns.
    bool Fits() const { return m_lines.Fits(m_index); }
    // The trimmed value of the field's column; empty when it has none.
    QString Text(int id) const {
        const int column = id >= 0 && id < int(m_columns.size()) ? m_columns[size_t(id)] : 0;
        return column > 0 ? m_lines.Cell(m_index, column).trimmed() : QString();
    }
    // The field's number: nullopt when it is empty; false in *valid when it is not a number that
    // may be stored (negative amounts included).
    std::optional<double> Number(int id, bool* valid) const {
        const QString text = Text(id);
        if (text.isEmpty())
            return std::nullopt;
        double value = 0;
        if (!ParseNumber(text, &value) || value < 0) {
            *valid = false;
            return std::nullopt;
        }
        return value;
    }

private:
    const Columns& m_columns;
    const CsvChosenLines& m_lines;
    const qsizetype m_index;
};

// The codes of the new items taken from the file so far, kept as the line that holds each code and
// a part of the code's hash, in one open-addressed table sized once for the file: a million new
// items cost about 11 MB and no copy of their codes. A code is read again from its line only when
// the hashes meet.
class FileCodes {
public:
    FileCodes(const CsvChosenLines& lines, int codeColumn, qsizetype capacity)
        : m_lines(lines), m_codeColumn(codeColumn), m_slots(size_t(capacity + capacity / 3 + 1)) {}

    // True when a line noted before holds the code.
    bool Contains(const QByteArray& code) {
        const size_t hash = qHash(code);
        m_tag = quint32(hash >> 32) | 1u;
        // The slot the hash falls on, without a division.
        m_free = size_t((quint64(quint32(hash)) * m_slots.size()) >> 32);
        for (;; m_free = m_free + 1 == m_slots.size() ? 0 : m_free + 1) {
            const Slot& slot = m_slots[m_free];
            if (slot.tag == 0)
                return false;
            if (slot.tag == m_tag && CodeOfLine(slot.line) == code)
                return true;
        }
    }
    // Notes the index-th line as the one of the code Contains() last did not find.
    void Note(qsizetype index) { m_slots[m_free] = {m_tag, quint32(index)}; }

private:
    struct Slot {
        // The hash's upper half with its lowest bit set; 0 marks a free slot.
        quint32 tag = 0;
        quint32 line = 0;
    };

    QByteArray CodeOfLine(qsizetype index) const {
        return ToAnsi(m_lines.Cell(index, m_codeColumn).trimmed());
    }

    const CsvChosenLines& m_lines;
    const int m_codeColumn;
    // A quarter of the slots at least stay free, so that a search ends soon.
    std::vector<Slot> m_slots;
    // Where the last search ended, and its code's tag.
    size_t m_free = 0;
    quint32 m_tag = 0;
};

// A sale price from its two columns: the price without VAT when given, else the one with VAT
// (stored as such, with its flag).
std::pair<double, int> SalePrice(const LineValues& values, int withoutVat, int withVat, bool* valid,
                                 bool* given) {
    const int decimals = CBrinvastelDoc::GetSellPricePrecision();
    if (const std::optional<double> net = values.Number(withoutVat, valid)) {
        *given = true;
        return {RoundNumber(*net, decimals), 0};
    }
    if (const std::optional<double> gross = values.Number(withVat, valid)) {
        *given = true;
        return {RoundNumber(*gross, decimals), 1};
    }
    return {0.0, 0};
}

// The codes of the stored items with their cost prices, as stored (code page 1251).
bool ReadStoredItems(TransactionGuard& transaction, QHash<QByteArray, double>* items) {
    SqlTable table;
    if (!transaction.Query("SELECT code, cost_price FROM stocks;", &table))
        return false;
    items->reserve(table.rows());
    for (int row = 1; row <= table.rows(); ++row)
        items->insert(table.bytes(row, 0), table.toDouble(row, 1));
    return true;
}

// The text as an SQL string literal: in single quotation marks, each one inside doubled (as "%q").
void AppendQuoted(QByteArray* out, const QByteArray& text) {
    *out += '\'';
    qsizetype from = 0;
    for (qsizetype quote = text.indexOf('\''); quote >= 0; quote = text.indexOf('\'', quote + 1)) {
        out->append(text.constData() + from, quote + 1 - from);
        *out += '\'';
        from = quote + 1;
    }
    out->append(text.constData() + from, text.size() - from);
    *out += '\'';
}

void AppendQuoted(QString* out, const QString& text) {
    *out += u'\'';
    if (text.contains(u'\''))
        *out += QString(text).replace(u"'"_s, u"''"_s);
    else
        *out += text;
    *out += u'\'';
}

// Runs the collected statements of a batch as one text.
class Batch {
public:
    explicit Batch(TransactionGuard& transaction) : m_transaction(transaction) {}
    void Add(const QByteArray& statement) { m_text += statement; }
    bool Flush() {
        if (m_text.isEmpty())
            return true;
        const bool ran = m_transaction.Exec(m_text);
        m_text.clear();
        return ran;
    }

private:
    TransactionGuard& m_transaction;
    QByteArray m_text;
};

// Multi-row INSERTs: one statement parsed for many rows keeps a large import quick.
class RowsInsert {
public:
    RowsInsert(Batch& batch, const char* head) : m_batch(batch), m_head(head) {}
    void Add(const QByteArray& row) {
        if (m_rows == 0)
            m_values = m_head + " VALUES ";
        else
            m_values += ',';
        m_values += row;
        if (++m_rows == RowsPerStatement)
            Close();
    }
    void Close() {
        if (m_rows == 0)
            return;
        m_batch.Add(m_values + ';');
        m_values.clear();
        m_rows = 0;
    }

private:
    Batch& m_batch;
    QByteArray m_head;
    QByteArray m_values;
    int m_rows = 0;
};

class Import {
public:
    Import(CBrinvastelDoc& doc, Kind kind, const QList<CCsvField>& fields, const Progress& progress,
           int newItemsGroup)
        : m_doc(doc), m_kind(kind), m_columns(LineValues::ColumnsOf(fields)), m_progress(progress),
          m_newItemsGroup(newItemsGroup) {}

    Outcome Run(const CsvChosenLines& lines) {
        TransactionGuard transaction(m_doc.GetDB(1));
        if (!transaction.IsOpen() || !ReadStoredItems(transaction, &m_items))
            return Failed();
        // The group chosen for the new items must still be there: one deleted meanwhile refuses
        // the whole file.
        if (m_kind == Kind::NewItems &&
            !RequiredGroup::CheckInside(transaction, m_doc.GetDB(1), m_newItemsGroup))
            return Failed();
        // The items stored from here on are the new ones: they take rowids never given before, from
        // the next one on (a card still open on a deleted item tells a newcomer under its code by it).
        SqlTable nextRow;
        if (m_kind == Kind::NewItems &&
            !transaction.Query(KeptLastId::NextIdQuery(KeptLastId::kItemRows, {{"stocks", "rowid"}}),
                               &nextRow))
            return Failed();
        const long long firstRowId = m_kind == Kind::NewItems ? nextRow.toInt64(1, 0) : 0;
        m_nextRowId = firstRowId;
        Batch batch(transaction);
        // A new item goes to the group the operator chose; the columns it does not take from the
        // file keep their defaults (no secondary unit, conversion 1, nothing in stock, not hidden);
        // its cost is not stale.
        RowsInsert items(
            batch, "INSERT INTO stocks (rowid, code, stock_name, units, min_quantity, cost_price, price_1, "
                   "price_2, last_price, is_dirty, location, barcode, price1_vat, price2_vat, "
                   "description, stock_group)");
        m_newItems = &items;
        FileCodes fileCodes(lines, m_columns[CodeField], m_kind == Kind::NewItems ? lines.size() : 0);
        m_fileCodes = &fileCodes;
        const int total = int(lines.size());
        int done = 0;
        for (qsizetype index = 0; index < lines.size(); ++index) {
            if (!Take(LineValues(m_columns, lines, index), index, batch))
                return Failed();
            if (++done % LinesPerBatch == 0 || done == total) {
                items.Close();
                if (!batch.Flush())
                    return Failed();
                if (m_progress)
                    m_progress(done, total);
            }
        }
        // The recipes made with an item of a new cost cost something else now: marked once at the
        // end, many items to a statement.
        for (qsizetype from = 0; from < m_newCosts.size(); from += LinesPerBatch) {
            batch.Add(StockStatements::MarkDependentRecipes(m_newCosts.mid(from, LinesPerBatch)));
            if (!batch.Flush())
                return Failed();
        }
        if (m_kind == Kind::NewItems && m_outcome.written > 0) {
            // Every new item gets its row in every store, all in one statement.
            ProgressPumpGuard pump(m_doc.GetDB(1), 1000);
            batch.Add(StoreRows::OfItemsAfter(firstRowId - 1));
            batch.Add(KeptLastId::KeepLargestStatement(KeptLastId::kItemRows, {"stocks", "rowid"}));
            for (const QString& unit : m_units)
                batch.Add(SqlGateway::Format("REPLACE INTO units VALUES ('%q');", ToAnsi(unit).constData()));
            if (!batch.Flush())
                return Failed();
        }
        if (!transaction.Commit())
            return Failed();
        return m_outcome;
    }

private:
    Outcome Failed() {
        Outcome failed;
        failed.stored = false;
        return failed;
    }

    // One line's statements; false when a value cannot be stored (already reported).
    bool Take(const LineValues& values, qsizetype index, Batch& batch) {
        // Its values would come from the wrong columns.
        if (!values.Fits()) {
            ++m_outcome.invalid;
            return true;
        }
        const QString code = values.Text(CodeField);
        if (code.isEmpty()) {
            ++m_outcome.incomplete;
            return true;
        }
        StorableValues storable;
        const QByteArray stored = storable.Ansi(code);
        if (!storable.Check())
            return false;
        if (m_kind == Kind::NewItems)
            return TakeNewItem(values, stored, index);
        const auto item = m_items.constFind(stored);
        if (item == m_items.constEnd()) {
            ++m_outcome.notFound;
            return true;
        }
        if (m_kind == Kind::Prices)
            return TakePrices(values, stored, item.value(), batch);
        return TakeExtendedParam(values, stored, batch);
    }

    bool TakeNewItem(const LineValues& values, const QByteArray& code, qsizetype index) {
        st_new_item item;
        item.name = values.Text(NewItem::Name);
        item.unit = values.Text(NewItem::Unit);
        if (item.name.isEmpty() || item.unit.isEmpty()) {
            ++m_outcome.incomplete;
            return true;
        }
        if (m_items.contains(code) || m_fileCodes->Contains(code)) {
            ++m_outcome.existing;
            return true;
        }
        bool valid = true;
        bool given = false;
        const int costDecimals = CBrinvastelDoc::GetCostPricePrecision();
        item.minQuantity = RoundNumber(values.Number(NewItem::MinQuantity, &valid).value_or(0), 5);
        item.cost = RoundNumber(values.Number(NewItem::Cost, &valid).value_or(0), costDecimals);
        item.lastPrice = RoundNumber(values.Number(NewItem::LastPrice, &valid).value_or(0), costDecimals);
        item.price1 = SalePrice(values, NewItem::Price1, NewItem::Price1Vat, &valid, &given);
        item.price2 = SalePrice(values, NewItem::Price2, NewItem::Price2Vat, &valid, &given);
        if (!valid) {
            ++m_outcome.invalid;
            return true;
        }
        // A number its column cannot hold refuses the import, as a document's save does.
        StorableValues columns;
        columns.Column(3, {item.minQuantity})
            .Column(5, {item.cost, item.lastPrice})
            .Column(2, {item.price1.first, item.price2.first});
        if (!columns.Check())
            return false;
        // The row is written by hand, its texts converted at once: a large import spends its time
        // here.
        QString rest;
        rest.reserve(120 + item.name.size() + 3 * 16);
        AppendQuoted(&rest, item.name);
        rest += u',';
        AppendQuoted(&rest, item.unit);
        for (const double number :
             {item.minQuantity, item.cost, item.price1.first, item.price2.first, item.lastPrice}) {
            char text[64];
            text[0] = ',';
            const auto end = std::to_chars(text + 1, text + sizeof text, number);
            rest += QLatin1StringView(text, end.ptr - text);
        }
        rest += u",0,"_s;
        AppendQuoted(&rest, values.Text(NewItem::Location));
        rest += u',';
        AppendQuoted(&rest, values.Text(NewItem::Barcode));
        rest += u',';
        rest += QChar(u'0' + item.price1.second);
        rest += u',';
        rest += QChar(u'0' + item.price2.second);
        rest += u',';
        AppendQuoted(&rest, values.Text(NewItem::Description));
        rest += u',' + QString::number(m_newItemsGroup) + u')';
        StorableValues storable;
        const QByteArray restBytes = storable.Ansi(rest);
        if (!storable.Check())
            return false;
        QByteArray row;
        row.reserve(code.size() + restBytes.size() + 24);
        row += '(' + QByteArray::number(m_nextRowId++) + ',';
        AppendQuoted(&row, code);
        row += ',';
        row += restBytes;
        m_newItems->Add(row);
        m_fileCodes->Note(index);
        m_units.insert(item.unit);
        ++m_outcome.written;
        return true;
    }

    bool TakePrices(const LineValues& values, const QByteArray& code, double storedCost, Batch& batch) {
        bool valid = true;
        bool given1 = false;
        bool given2 = false;
        const auto price1 = SalePrice(values, PriceField::Price1, PriceField::Price1Vat, &valid, &given1);
        const auto price2 = SalePrice(values, PriceField::Price2, PriceField::Price2Vat, &valid, &given2);
        const std::optional<double> cost = values.Number(PriceField::Cost, &valid);
        if (!valid) {
            ++m_outcome.invalid;
            return true;
        }
        if (!given1 && !given2 && !cost) {
            ++m_outcome.incomplete;
            return true;
        }
        const int costDecimals = CBrinvastelDoc::GetCostPricePrecision();
        const double newCost = cost ? RoundNumber(*cost, costDecimals) : 0.0;
        // A number its column cannot hold refuses the import, as a document's save does.
        if (!StorableValues().Column(2, {price1.first, price2.first}).Column(5, {newCost}).Check())
            return false;
        QByteArray set;
        if (given1)
            set += SqlGateway::Format("price_1 = '%.5f', price1_vat = '%d', ", price1.first, price1.second);
        if (given2)
            set += SqlGateway::Format("price_2 = '%.5f', price2_vat = '%d', ", price2.first, price2.second);
        if (cost)
            set += SqlGateway::Format("cost_price = '%.5f', ", newCost);
        set.chop(2);
        // The recipes made with the item cost something else now.
        if (cost && newCost != storedCost)
            m_newCosts.append(code);
        batch.Add("UPDATE stocks SET " + set + SqlGateway::Format(" WHERE code = '%q';", code.constData()));
        ++m_outcome.written;
        return true;
    }

    bool TakeExtendedParam(const LineValues& values, const QByteArray& code, Batch& batch) {
        if (values.Text(ValueField).isEmpty()) {
            ++m_outcome.incomplete;
            return true;
        }
        if (m_kind == Kind::Weights) {
            bool valid = true;
            const std::optional<double> weight = values.Number(ValueField, &valid);
            if (!valid || !weight) {
                ++m_outcome.invalid;
                return true;
            }
            const double kilograms = RoundNumber(*weight, 3);
            if (!StorableValues().Column(5, {kilograms}).Check())
                return false;
            batch.Add(
                SqlGateway::Format("REPLACE INTO stocks_extended (item_code, param_type, param_value_t, "
                                   "param_value_n) VALUES ('%q', %d, NULL, '%.5f');",
                                   code.constData(), int(ItemExtendedParam::WeightKg), kilograms));
        } else {
            const QString name = ConfinedFileName(values.Text(ValueField));
            if (name.isEmpty()) {
                ++m_outcome.invalid;
                return true;
            }
            StorableValues storable;
            const QByteArray stored = storable.Ansi(name);
            if (!storable.Check())
                return false;
            const int type = m_kind == Kind::DataFileNames ? ItemExtendedParam::DataFileName
                                                           : ItemExtendedParam::ImageFileName;
            batch.Add(
                SqlGateway::Format("REPLACE INTO stocks_extended (item_code, param_type, param_value_t, "
                                   "param_value_n) VALUES ('%q', %d, '%q', NULL);",
                                   code.constData(), type, stored.constData()));
        }
        ++m_outcome.written;
        return true;
    }

    struct st_new_item {
        QString name;
        QString unit;
        double minQuantity = 0;
        double cost = 0;
        double lastPrice = 0;
        std::pair<double, int> price1;
        std::pair<double, int> price2;
    };

    CBrinvastelDoc& m_doc;
    Kind m_kind;
    const LineValues::Columns m_columns;
    const Progress& m_progress;
    const int m_newItemsGroup;
    QHash<QByteArray, double> m_items;
    QSet<QString> m_units;
    QList<QByteArray> m_newCosts;
    RowsInsert* m_newItems = nullptr;
    long long m_nextRowId = 0; // the rowid the next new item takes
    FileCodes* m_fileCodes = nullptr;
    Outcome m_outcome;
};

} // namespace

QList<CCsvField> Fields(Kind kind) {
    const QString code = u"номенклатурен код"_s;
    switch (kind) {
    case Kind::NewItems:
        return {{NewItem::Code, code, 0, 1},
                {NewItem::Name, u"наименование"_s, 0, 1},
                {NewItem::Unit, u"мярка"_s, 0, 1},
                {NewItem::MinQuantity, u"мин. количество"_s, 1, 0},
                {NewItem::Cost, u"себестойност"_s, 1, 0},
                {NewItem::Price1, u"прод. цена #1 без ДДС"_s, 1, 0},
                {NewItem::Price2, u"прод. цена #2 без ДДС"_s, 1, 0},
                {NewItem::Price1Vat, u"прод. цена #1 с ДДС"_s, 1, 0},
                {NewItem::Price2Vat, u"прод. цена #2 с ДДС"_s, 1, 0},
                {NewItem::LastPrice, u"посл. дост. цена"_s, 1, 0},
                {NewItem::Barcode, u"баркод"_s, 0, 0},
                {NewItem::Location, u"локация"_s, 0, 0},
                {NewItem::Description, u"допълнително описание"_s, 0, 0}};
    case Kind::Prices:
        return {{PriceField::Code, code, 0, 1},
                {PriceField::Price1, u"прод. цена #1 без ДДС"_s, 1, 0},
                {PriceField::Price1Vat, u"прод. цена #1 с ДДС"_s, 1, 0},
                {PriceField::Price2, u"прод. цена #2 без ДДС"_s, 1, 0},
                {PriceField::Price2Vat, u"прод. цена #2 с ДДС"_s, 1, 0},
                {PriceField::Cost, u"себестойност"_s, 1, 0}};
    case Kind::Weights:
        return {{CodeField, code, 0, 1}, {ValueField, u"тегло в килограми"_s, 1, 1}};
    // File names are texts.
    case Kind::DataFileNames:
        return {{CodeField, code, 0, 1}, {ValueField, u"име на файла с допълнителни данни"_s, 0, 1}};
    case Kind::ImageNames:
        return {{CodeField, code, 0, 1}, {ValueField, u"име на файла с изображение"_s, 0, 1}};
    }
    return {};
}

Outcome Run(CBrinvastelDoc& doc, Kind kind, const QList<CCsvField>& fields, const CsvChosenLines& lines,
            const Progress& progress, int newItemsGroup) {
    const LargeJob job;
    return Import(doc, kind, fields, progress, newItemsGroup).Run(lines);
}

namespace {

// The digits of a number's whole part written with a grouping mark (a blank: any white space): the
// first group holds one to three digits and every later one exactly three. Empty when the text is
// not written so.
QString UngroupedDigits(QStringView whole, QChar mark) {
    const bool blank = mark.isSpace();
    QString digits;
    digits.reserve(whole.size());
    int groupLength = 0;
    bool firstGroup = true;
    for (const QChar ch : whole) {
        if (blank ? ch.isSpace() : ch == mark) {
            if (groupLength == 0 || groupLength > 3 || (!firstGroup && groupLength != 3))
                return {};
            firstGroup = false;
            groupLength = 0;
        } else if (ch >= u'0' && ch <= u'9') {
            digits += ch;
            ++groupLength;
        } else {
            return {};
        }
    }
    if (groupLength == 0 || groupLength > 3 || (!firstGroup && groupLength != 3))
        return {};
    return digits;
}

bool AllDigits(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
}

} // namespace

bool ParseNumber(const QString& text, double* value) {
    // Plain digits with at most one point, the usual case, read at once.
    int digits = 0;
    int points = 0;
    for (const QChar ch : text) {
        if (ch >= u'0' && ch <= u'9')
            ++digits;
        else if (ch == u'.')
            ++points;
        else
            break;
    }
    bool plain = digits > 0 && points <= 1 && digits + points == text.size();
    if (plain) {
        *value = text.toDouble(&plain);
        if (plain)
            return true;
    }

    const QString trimmed = text.trimmed();
    QStringView body(trimmed);
    QString number;
    if (!body.isEmpty() && (body.front() == u'-' || body.front() == u'+')) {
        number += body.front();
        body = body.mid(1);
    }
    // The decimal mark: of a point and a comma the later one; a mark met once alone. A mark met
    // more than once, the other one, and blanks group the digits of the whole part.
    const qsizetype comma = body.lastIndexOf(u',');
    const qsizetype point = body.lastIndexOf(u'.');
    qsizetype decimalAt = -1;
    QChar group;
    if (comma >= 0 && point >= 0) {
        decimalAt = std::max(comma, point);
        group = comma > point ? u'.' : u',';
    } else if (comma >= 0 || point >= 0) {
        const QChar mark = comma >= 0 ? u',' : u'.';
        if (body.count(mark) == 1)
            decimalAt = std::max(comma, point);
        else
            group = mark;
    }
    if (std::any_of(body.begin(), body.end(), [](QChar ch) { return ch.isSpace(); })) {
        // One kind of grouping mark in a number.
        if (!group.isNull())
            return false;
        group = u' ';
    }
    const QStringView whole = decimalAt >= 0 ? body.left(decimalAt) : body;
    const QStringView fraction = decimalAt >= 0 ? body.mid(decimalAt + 1) : QStringView();
    if (!AllDigits(fraction))
        return false;
    const QString wholeDigits = group.isNull() ? whole.toString() : UngroupedDigits(whole, group);
    if ((!group.isNull() && wholeDigits.isEmpty()) || !AllDigits(wholeDigits) ||
        wholeDigits.size() + fraction.size() == 0)
        return false;
    number += wholeDigits;
    if (!fraction.isEmpty())
        number += u'.' + fraction.toString();
    bool ok = false;
    const double parsed = number.toDouble(&ok);
    if (!ok || !std::isfinite(parsed))
        return false;
    *value = parsed;
    return true;
}

QString ConfinedFileName(const QString& value) {
    QString name = value.trimmed();
    const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    name = name.mid(slash + 1).trimmed();
    if (name == u"." || name == u"..")
        return {};
    return name;
}

QString OutcomeText(Kind kind, const Outcome& outcome) {
    if (kind == Kind::NewItems)
        return u"Импортирани нови артикули: %1.\r\nПропуснати редове без код, наименование или мярка: %2.\r\n"
               u"Пропуснати вече съществуващи артикули: %3.\r\nПропуснати редове с невалидни стойности: %4."_s
                   .arg(outcome.written)
                   .arg(outcome.incomplete)
                   .arg(outcome.existing)
                   .arg(outcome.invalid);
    return u"Актуализирани артикули: %1.\r\nПропуснати редове без код или стойност: %2.\r\n"
           u"Пропуснати редове с непознат код: %3.\r\nПропуснати редове с невалидни стойности: %4."_s
               .arg(outcome.written)
               .arg(outcome.incomplete)
               .arg(outcome.notFound)
               .arg(outcome.invalid);
}

} // namespace ItemsCsvImport
