/*
 * Builds the quick preview's text rows for one stored document straight from the database.
 * TablesOf picks the main table, the items table and the header column list for the preview kind.
 * HeaderSql reads one header row and AppendHeaderRows lays it out as a nine-row block; LinesSql
 * and AppendLineRows then add the caption, rule and item rows. Load runs these in that order and
 * skips the lines when the header query fails. For invoices both statements also filter by the
 * invoice-family document type, so a debit or credit note with the same number is not mixed in.
 */
#include "app/browser/DocPreviewRows.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/DocumentSql.h"
#include "app/data/InvoiceFamilyCopies.h"
#include "app/data/InvoiceFamilyLines.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "app/items/ItemCellTexts.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"

using namespace Qt::StringLiterals;

namespace {

// Where a kind is stored and how its header reads. Every header statement answers the same
// columns (HeaderColumn), whatever the table calls them.
struct KindTables {
    // The header and lines table names, formatted into the SQL text as they are.
    const char* mainTable;
    const char* itemsTable;
    // One of the two column lists below; its order must follow HeaderColumn, since
    // AppendHeaderRows reads cells by that enum's values.
    const char* headerColumns;
    // A format with %1 for the document number and %2 for its date.
    const char16_t* title;
    const char16_t* partnerCaption;
    bool withPaymentAndBasis; // the payment kind and basis rows
    bool withDescriptions;    // lines carry a description
};

// Positions 0 to 13 in the header statement's result; each headerColumns string lists exactly
// fourteen columns in this order.
enum HeaderColumn {
    HDate,
    HPartner,
    HReceived,
    HGivenBy,
    HReceivedBy,
    HPayDate,
    HPayBy,
    HBasis,
    HDiscount,
    HSum,
    HDiscountSum,
    HTaxBase,
    HVat,
    HTotal
};

constexpr const char* SaleHeaderColumns =
    "doc_dt, partner_id, recv_dt, given_by, received_by, pay_dt, pay_by, osnovanie, discount, all_sum, "
    "discount_sum, oblagaema_sum, vat_sum, total_sum";
// A supply note has no goods-received date (its own date stands for it), payment kind or basis.
constexpr const char* SupplyHeaderColumns =
    "doc_dt, partner_id, doc_dt, given_by, received_by, pay_dt, 0, '', discount, all_sum, "
    "discount_sum, oblagaema_sum, vat_sum, total_sum";

// Index 0 to 3 follows DocPreviewKind (stock note, invoice, supply note, proforma). Any other kind
// falls back to the stock-note entry, so a bad kind still yields real table names.
const KindTables& TablesOf(int kind) {
    static const KindTables kinds[] = {
        {"stokovi_main", "stokovi_items", SaleHeaderColumns, u"СТОКОВА РАЗПИСКА № %1 / %2", u"клиент: ", true,
         true},
        {"invoices_main", "invoices_items", SaleHeaderColumns, u"ФАКТУРА № %1 / %2", u"клиент: ", true, true},
        {"supplies_main", "supplies_items", SupplyHeaderColumns, u"СКЛАДОВА РАЗПИСКА № %1 / %2",
         u"доставчик: ", false, false},
        {"proforms_main", "proforms_items", SaleHeaderColumns, u"ПРОФОРМА ФАКТУРА № %1 / %2", u"клиент: ",
         false, true},
    };
    return kinds[(kind >= 0 && kind <= 3) ? kind : 0];
}

// Only a pay_by that parses as a whole number from 0 to 3 gets a line. Empty or non-numeric text,
// or any other number, gives an empty cell.
QString PaymentKindText(const QString& payBy) {
    bool isNumber = false;
    const int value = payBy.toInt(&isNumber);
    if (!isNumber)
        return {};
    switch (value) {
    case 0:
        return u"начин на плащане: в брой"_s;
    case 1:
        return u"начин на плащане: с платежно"_s;
    case 2:
        return u"начин на плащане: НП с ППП"_s;
    case 3:
        return u"начин на плащане: с карта"_s;
    default:
        return {};
    }
}

// Seven empty cells, so that every appended row has PreviewColumnCount cells.
QStringList EmptyRow() {
    return QStringList(DocPreviewRows::PreviewColumnCount, QString());
}

// Both statements take the first matching row only. The id is the number as DocIdSql formats it,
// placed inside quotes.
QByteArray HeaderSql(int kind, const QByteArray& id, int docType) {
    const KindTables& tables = TablesOf(kind);
    // Invoices, debit and credit notes may share a number: the row of the asked kind is shown.
    if (kind == DocPreviewKind::Invoice)
        return SqlGateway::Format("SELECT %s FROM %s WHERE doc_id = '%s' AND %s LIMIT 1",
                                  tables.headerColumns, tables.mainTable, id.constData(),
                                  InvoiceFamilyCopies::KindOfNumberSql(id, docType).constData());
    return SqlGateway::Format("SELECT %s FROM %s WHERE doc_id = '%s' LIMIT 1", tables.headerColumns,
                              tables.mainTable, id.constData());
}

// Reads the first result row; the SqlTable's data rows count from 1, as the loop in AppendLineRows
// shows. In the nine-row block, column 1 holds the title, the partner, and the dates, people and
// payment texts on rows 0 to 8, with row 2 left blank. Columns 2 and 3 hold the totals labels and
// values on rows 3 to 7.
void AppendHeaderRows(CBrinvastelDoc& doc, int kind, qint64 number, const SqlTable& header,
                      QList<QStringList>* rows) {
    const KindTables& tables = TablesOf(kind);
    auto cell = [&header](int column) { return header.text(1, column); };
    auto date = [&header](int column) { return ParseSQLDateString(header.text(1, column)); };

    QList<QStringList> block(9, EmptyRow());
    block[0][1] = QString::fromUtf16(tables.title).arg(GetDocIDAsString(number, 0), date(HDate));
    block[1][1] = QString::fromUtf16(tables.partnerCaption) + doc.GetPartnerName(header.toInt(1, HPartner));
    block[3][1] = u"стоките са получени на: %1"_s.arg(date(HReceived));
    block[4][1] = u"предал: %1"_s.arg(cell(HGivenBy));
    block[5][1] = u"приел: %1"_s.arg(cell(HReceivedBy));
    block[6][1] = u"срок за плащане: %1"_s.arg(date(HPayDate));
    // Supply notes and proformas leave rows 7 and 8 empty.
    if (tables.withPaymentAndBasis) {
        block[7][1] = PaymentKindText(cell(HPayBy));
        block[8][1] = u"основание: %1"_s.arg(cell(HBasis));
    }
    // The discount percent is shown with two decimals: a stored 5 gives the label "ТО 5.00 %".
    const struct {
        int row;
        QString label;
        int column;
    } totals[] = {
        {3, u"СУМА:"_s, HSum},
        {4, u"ТО %1 %"_s.arg(QString::number(header.toDouble(1, HDiscount), 'f', 2)), HDiscountSum},
        {5, u"ОБЛ. СУМА:"_s, HTaxBase},
        {6, u"ДДС:"_s, HVat},
        {7, u"ВСИЧКО:"_s, HTotal},
    };
    for (const auto& total : totals) {
        block[total.row][2] = total.label;
        block[total.row][3] = cell(total.column);
    }
    rows->append(block);
}

// Column 7 of the result is the description only for kinds with descriptions, and AppendLineRows
// reads it under the same flag. For invoices the type condition comes from InvoiceFamilyLines.
// When no condition can be made, *ok is false and Load never runs the empty statement.
QByteArray LinesSql(CBrinvastelDoc& doc, int kind, const QByteArray& id, int docType, bool* ok) {
    const KindTables& tables = TablesOf(kind);
    const char* description = tables.withDescriptions ? ", item_description" : "";
    QByteArray kindFilter;
    if (kind == DocPreviewKind::Invoice) {
        const std::optional<QByteArray> condition =
            InvoiceFamilyLines::KindCondition(doc.GetDB(), id, docType);
        if (!condition) {
            *ok = false;
            return {};
        }
        kindFilter = *condition;
    }
    *ok = true;
    return SqlGateway::Format(
        "SELECT item_code, item_name, item_units, quantity, price, discount, end_price%s "
        "FROM %s WHERE doc_id = '%s'%s ORDER BY seq_id ASC",
        description, tables.itemsTable, id.constData(), kindFilter.constData());
}

// Writes an empty spacer row, the caption row and the rule row, then one row per line from the
// first seven result columns. With hidePrices, columns 4 to 6 (price, discount, line total) become
// HiddenPriceText. A non-empty description adds its own row, with the text in column 1.
void AppendLineRows(const KindTables& tables, bool hidePrices, const SqlTable& lines,
                    QList<QStringList>* rows) {
    rows->append(EmptyRow());
    rows->append({DocPreviewRows::CodeCaption(), u"наименование"_s, u"мярка"_s, u"количество"_s,
                  u"ед. цена"_s, u"Т.О.%"_s, u"общо"_s});
    const QString rule = DocPreviewRows::CodeRule();
    // The first cell of the rule row equals CodeRule, so IsItemCode rejects it, just as it rejects
    // the caption row.
    rows->append({rule, QString(40, u'-'), u"-------------"_s, rule, rule, rule, rule});
    for (int line = 1; line <= lines.rows(); ++line) {
        QStringList row;
        for (int column = 0; column < DocPreviewRows::PreviewColumnCount; ++column)
            row.append((hidePrices && column >= 4) ? HiddenPriceText() : lines.text(line, column));
        rows->append(row);
        if (tables.withDescriptions && !lines.text(line, 7).isEmpty()) {
            QStringList descriptionRow = EmptyRow();
            descriptionRow[1] = lines.text(line, 7);
            rows->append(descriptionRow);
        }
    }
}

} // namespace

namespace DocPreviewRows {

QString CodeCaption() {
    return u"код"_s;
}

QString CodeRule() {
    return u"---------------"_s;
}

// The lines are queried only when the header query ran, even if that query found no row; in that
// case the lines come without a header block. done becomes true only after both queries have run.
// Prices are hidden only for supply notes, and only when showCosts is false.
QList<QStringList> Load(CBrinvastelDoc& doc, int kind, qint64 number, int docType, bool showCosts, bool* ok) {
    QList<QStringList> rows;
    bool done = false;
    const KindTables& tables = TablesOf(kind);
    const QByteArray id = DocIdSql(number);
    SqlTable header;
    if (SqlGateway::Query(doc.GetDB(), HeaderSql(kind, id, docType), &header)) {
        if (header.rows() > 0)
            AppendHeaderRows(doc, kind, number, header, &rows);
        bool linesSqlMade = false;
        const QByteArray linesSql = LinesSql(doc, kind, id, docType, &linesSqlMade);
        SqlTable lines;
        if (linesSqlMade && SqlGateway::Query(doc.GetDB(), linesSql, &lines)) {
            AppendLineRows(tables, kind == DocPreviewKind::SupplyNote && !showCosts, lines, &rows);
            done = true;
        }
    }
    if (ok != nullptr)
        *ok = done;
    return rows;
}

// Spacer and header rows have an empty first cell, so this test rejects them along with the
// caption and rule rows.
bool IsItemCode(const QString& firstCell) {
    return !firstCell.isEmpty() && firstCell != CodeRule() && firstCell != CodeCaption();
}

} // namespace DocPreviewRows
