/*
 * Reads a stock count's lines from the database into CDBRevisionComponent objects. Build picks one
 * of two paths. A new count streams the store's items, with the plain current-quantity statement
 * when HasLaterDocuments finds nothing after the count's day, and otherwise with the statement
 * that adds later movements. A stored count streams its saved lines. Both paths run through
 * RunQuery, which keeps a progress pump alive while rows arrive one at a time as typed cells, and
 * a WaitText box stays up for as long as the query runs. Sale prices pass through Prices so that
 * they are read without VAT.
 */
#include "app/stockops/RevisionLineBuilder.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/IWaitIndicator.h"
#include "app/data/ProgressPumpGuard.h"
#include "app/data/SqlCellQuery.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "app/data/records/CDBRevisionComponent.h"
#include "app/stockops/RevisionLineStatements.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"
#include "sqlite2/sqlite.h"

#include <QStringList>
#include <cstdlib>
#include <functional>

namespace {

// Passed with the database handle to ProgressPumpGuard, whose lifetime covers the whole query in
// RunQuery.
constexpr int PumpPeriod = 200;

// The wait box of one query: shown while it lives.
class WaitText {
public:
    // A null indicator means no box. Show and Close are tied to the object's lifetime, so a query
    // that fails still closes the box. Copying is deleted so that Close cannot run twice.
    WaitText(IWaitIndicator* wait, const QString& text) : m_wait(wait) {
        if (m_wait != nullptr)
            m_wait->Show(text);
    }
    ~WaitText() {
        if (m_wait != nullptr)
            m_wait->Close();
    }
    WaitText(const WaitText&) = delete;
    WaitText& operator=(const WaitText&) = delete;

private:
    IWaitIndicator* m_wait;
};

// Readers of a streamed row's typed cells.
bool IsNull(const sqlite_cell& cell) {
    return cell.type == SQLITE_CELL_NULL;
}
// Text cells are converted from the code page using their stored length. Integers become decimal
// text and reals keep 15 significant digits; NULL and any other type give an empty string.
QString Text(const sqlite_cell& cell) {
    switch (cell.type) {
    case SQLITE_CELL_TEXT: {
        QString text;
        AppendFromAnsi(&text, cell.text, cell.length);
        return text;
    }
    case SQLITE_CELL_INTEGER:
        return QString::number(cell.integer);
    case SQLITE_CELL_REAL:
        return QString::number(cell.real, 'g', 15);
    default:
        return {};
    }
}
// Text cells are parsed for a leading decimal. NULL gives 0, which is how a missing movement sum
// counts as no movement.
double Number(const sqlite_cell& cell) {
    switch (cell.type) {
    case SQLITE_CELL_INTEGER:
        return double(cell.integer);
    case SQLITE_CELL_REAL:
        return cell.real;
    case SQLITE_CELL_TEXT:
        return ReadLeadingDecimal(cell.text);
    default:
        return 0.0;
    }
}
// Text cells go through atoi rather than the decimal reader, so "1.0" also reads as 1.
int Integer(const sqlite_cell& cell) {
    return cell.type == SQLITE_CELL_TEXT ? std::atoi(cell.text) : int(Number(cell));
}

struct Prices {
    bool vatRegistered = false;
    // These are only defaults; Build overwrites all three from the document and the input.
    double vatRate = 20.0;
    int precision = 2;

    // A sale price as the count values stock: without VAT when the firm charges VAT and the price
    // includes it; NULL gives 0.
    double Read(const sqlite_cell& price, const sqlite_cell& withVat) const {
        if (IsNull(price))
            return 0.0;
        double value = Number(price);
        // Example: a price of 120 flagged as including VAT, at a rate of 20, in a VAT-registered
        // firm gives 120 / 1.2 = 100, which is then rounded to the price precision. A firm that is
        // not registered keeps 120.
        if (vatRegistered && Integer(withVat) == 1)
            value /= 1.0 + vatRate / 100.0;
        return RoundNumber(value, precision);
    }
};

// Runs the query with the windows kept painted, a row at a time; false after a reported failure.
bool RunQuery(CBrinvastelDoc& doc, const QByteArray& sql, int columns,
              const std::function<void(const sqlite_cell* cells)>& onRow) {
    sqlite* db = doc.GetDB(1);
    const ProgressPumpGuard pump(db, PumpPeriod);
    // A row with fewer cells than the statement's width makes the callback answer false instead of
    // reading past the array, and onRow never sees that row.
    return SqlCellQuery::Run(db, sql, [&](int columnCount, const sqlite_cell* cells) {
        if (columnCount < columns)
            return false;
        onRow(cells);
        return true;
    });
}

// The store's items with their expected quantities.
bool BuildNew(CBrinvastelDoc& doc, const RevisionBuildInput& input, const Prices& prices,
              QList<CDBRevisionComponent>* lines, IWaitIndicator* wait) {
    RevisionLineQuery query;
    query.storeId = input.storeId;
    query.day = GetDateAsSQLString(input.date).toLatin1();
    query.groupIds = input.groupIds;
    query.skipSameDate = input.skipSameDate;
    query.orderByName = CBrinvastelDoc::GetItemSortMode() == 0;
    query.numericCodes = doc.GetItemCodesMode() == 1;

    // This one check decides the statement, the column count and the wait text. With later
    // documents there are 21 columns, movements in 12-19 and the row id at 20; without them there
    // are 13, the row id at 12.
    const bool later = RevisionLineBuilder::HasLaterDocuments(doc, input.date, input.storeId);
    const WaitText box(wait, later ? QStringLiteral("Програмата генерира списък с артикулите и изчислява "
                                                    "началните салда към избраната дата. Моля, почакайте...")
                                   : QStringLiteral("Програмата генерира списък с артикулите. Моля, "
                                                    "почакайте..."));
    QStringList damaged;
    const bool read = RunQuery(
        doc,
        later ? RevisionLineStatements::ExpectedQuantities(query)
              : RevisionLineStatements::CurrentQuantities(query),
        later ? 21 : 13, [&](const sqlite_cell* c) {
            double expected = 0.0;
            if (!later) {
                // Without later documents, the store quantity already is the expected one.
                expected = RoundNumber(Number(c[4]), 5);
            } else {
                // A NULL store quantity marks the item as damaged. The item still gets a line, its
                // quantity counting as 0 plus the movements.
                if (IsNull(c[4]))
                    damaged.append(Text(c[0]));
                double movements[8];
                for (int kind = 0; kind < 8; ++kind)
                    movements[kind] = Number(c[12 + kind]);
                expected = RevisionLineStatements::ExpectedQuantity(Number(c[4]), movements);
            }
            // Expected and counted start equal, so an untouched line shows no difference. The
            // fourth argument is the group name (column 11) and the fifth the units (column 3).
            CDBRevisionComponent line(Text(c[0]), Text(c[1]), Integer(c[2]), Text(c[11]), Text(c[3]),
                                      expected, expected, RoundNumber(Number(c[5]), input.costPrecision),
                                      prices.Read(c[7], c[9]), prices.Read(c[8], c[10]));
            line.begun_row = static_cast<qint64>(Number(c[later ? 20 : 12]));
            lines->append(line);
        });
    // Told after the statement, which runs no message box inside its row handler.
    for (const QString& code : damaged)
        CBrinvastelDoc::ReportDamagedItem(code, QString(), 0);
    return read;
}

// A stored count's lines; each counts as posted as it was stored.
bool BuildStored(CBrinvastelDoc& doc, const RevisionBuildInput& input, const Prices& prices,
                 QList<CDBRevisionComponent>* lines, IWaitIndicator* wait) {
    const WaitText box(wait, QStringLiteral("Програмата зарежда данните от документа. Моля, почакайте..."));
    return RunQuery(doc,
                    RevisionLineStatements::StoredLines(input.number, CBrinvastelDoc::GetItemSortMode() == 0,
                                                        doc.GetItemCodesMode() == 1),
                    14, [&](const sqlite_cell* c) {
                        // Stored name, group, quantities and cost are used as they were saved.
                        // Only the prices come from the current item, and the NULL prices of a
                        // gone item read as 0.
                        CDBRevisionComponent line(Text(c[0]), Text(c[1]), Integer(c[2]), Text(c[3]),
                                                  Text(c[4]), Number(c[5]), Number(c[6]), Number(c[7]),
                                                  prices.Read(c[8], c[10]), prices.Read(c[9], c[11]));
                        // the item under the code now, whose name may differ from the stored one
                        line.begun_name = Text(c[12]);
                        // This is 0 when the code no longer names an item, through the statement's
                        // COALESCE.
                        line.begun_row = static_cast<qint64>(Number(c[13]));
                        line.SetAppliedQuantity(line.actual_quantity);
                        lines->append(line);
                    });
}

} // namespace

bool RevisionLineBuilder::Build(CBrinvastelDoc& doc, const RevisionBuildInput& input,
                                QList<CDBRevisionComponent>* lines, IWaitIndicator* wait) {
    // Cleared first so the result always replaces the old lines, and cleared again on failure so a
    // caller never keeps a partly read list.
    lines->clear();
    Prices prices;
    prices.vatRegistered = doc.IsVATRegistered() == 1;
    prices.vatRate = doc.GetVATRate();
    prices.precision = input.pricePrecision;
    const bool built = input.isNew ? BuildNew(doc, input, prices, lines, wait)
                                   : BuildStored(doc, input, prices, lines, wait);
    if (!built)
        lines->clear();
    return built;
}

bool RevisionLineBuilder::HasLaterDocuments(CBrinvastelDoc& doc, const QDateTime& date, int storeId) {
    const QByteArray day = GetDateAsSQLString(date).toLatin1();
    for (const QByteArray& sql : RevisionLineStatements::LaterDocuments(day, storeId)) {
        SqlTable table;
        // A failing query also answers true, which sends BuildNew to the statement with later
        // movements. The loop stops at the first kind of document found.
        if (!SqlGateway::Query(doc.GetDB(1), sql, &table) || table.rows() > 0)
            return true;
    }
    return false;
}
