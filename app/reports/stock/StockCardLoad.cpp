/*
 * Reads one item's present quantity and its movements from database 1 and turns them into the
 * stock card's rows. ReadLedger runs the movement statement from the period's first day onward,
 * keeps the movements inside the period, and works the balances backward from the present quantity
 * using those after the last day. Run adds the store names and hands everything to
 * StockCardTabRows::Make. When anything fails, Run still makes the rows from an empty ledger but
 * blanks every balance figure.
 */
#include "app/reports/stock/StockCardLoad.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/ListLoad.h"
#include "app/data/ProgressPumpGuard.h"
#include "app/data/SqlCellQuery.h"
#include "app/data/SqlGateway.h"
#include "app/reports/stock/StockCardConditions.h"
#include "app/reports/stock/StockCardStatements.h"
#include "app/reports/stock/StockCardTabRows.h"
#include "helperfunc/TextConversion.h"

#include <algorithm>
#include <map>

namespace StockCardLoad {

namespace {

// The windows are painted every so many engine steps while the statement runs.
constexpr int PumpPeriod = 200;

// room is the buffer ListCell::Bytes may write into; the bytes are then decoded by FromAnsi.
QString Text(const sqlite_cell& cell) {
    char room[32];
    const std::string_view bytes = ListCell::Bytes(cell, room);
    return FromAnsi(QByteArray(bytes.data(), qsizetype(bytes.size())));
}

StockCardMovement Movement(const sqlite_cell* cells) {
    using namespace StockCardStatements;
    StockCardMovement m;
    m.kind = StockCardMovement::Kind(ListCell::Whole(cells[KindColumn]));
    // Only the first ten characters are parsed, so a day stored with a time after it still reads
    // as its date; a malformed day gives an invalid QDate.
    m.day = QDate::fromString(Text(cells[Day]).left(10), QStringLiteral("yyyy-MM-dd"));
    m.docId = ListCell::Whole(cells[DocId]);
    m.quantity = ListCell::Number(cells[Quantity]);
    m.found = ListCell::Number(cells[Found]);
    m.price = ListCell::Number(cells[Price]);
    m.discountSum = ListCell::Number(cells[DiscountSum]);
    m.lineValue = ListCell::Number(cells[LineValue]);
    m.docDiscount = ListCell::Number(cells[DocDiscount]);
    m.vatRate = ListCell::Number(cells[VatRate]);
    m.vatInCost = ListCell::Whole(cells[VatInCost]) != 0;
    m.transport = ListCell::Number(cells[Transport]);
    m.cost = ListCell::Number(cells[Cost]);
    m.partner = Text(cells[Partner]);
    m.invoice = Text(cells[Invoice]);
    m.store = int(ListCell::Whole(cells[Store]));
    m.otherStore = int(ListCell::Whole(cells[OtherStore]));
    return m;
}

bool ReadStoreNames(sqlite* db, std::map<int, QString>* names) {
    SqlTable table;
    if (!SqlGateway::Query(db, StockCardStatements::StoreNames(), &table))
        return false;
    for (int row = 1; row <= table.rows(); ++row)
        (*names)[table.toInt(row, 0)] = table.text(row, 1);
    return true;
}

} // namespace

bool ReadLedger(CBrinvastelDoc& doc, const StockCardConditions& c, Ledger* ledger) {
    *ledger = Ledger();
    sqlite* db = doc.GetDB(1);
    SqlTable now;
    // The quantity now, of the one store or of the whole firm as storeId says.
    if (!SqlGateway::Query(db, StockCardStatements::QuantityNow(c.itemCode, c.storeId), &now))
        return false;
    // An empty result counts as 0; otherwise the figure is read from row 1, column 0.
    ledger->quantityNow = now.isEmpty() ? 0.0 : now.toDouble(1, 0);
    std::vector<StockCardMovement> later;
    bool ok = false;
    {
        // The guard lives only in this block, so the windows are kept painted while the statement
        // runs and no longer once the totals are being worked out.
        const ProgressPumpGuard pump(db, PumpPeriod);
        // A last day before the first still closes on the quantity at its own end.
        const QDate first = std::min(c.from, c.to.addDays(1));
        ok = SqlCellQuery::Run(db, StockCardStatements::Movements(c.itemCode, c.storeId, first),
                               [&](int columnCount, const sqlite_cell* cells) {
                                   // Answers false for a row narrower than ColumnCount, whose
                                   // cells Movement could not all read.
                                   if (columnCount < StockCardStatements::ColumnCount)
                                       return false;
                                   StockCardMovement m = Movement(cells);
                                   // Movements after `to` are kept only to be taken off the
                                   // present quantity; those before `from` are dropped.
                                   if (m.day > c.to)
                                       later.push_back(std::move(m));
                                   else if (m.day >= c.from)
                                       ledger->period.push_back(std::move(m));
                                   return true;
                               });
    }
    // On failure the partly filled period is cleared, so the caller gets no half-read list.
    if (!ok) {
        ledger->period.clear();
        return false;
    }
    double afterLastDay = 0;
    for (const StockCardMovement& m : later)
        afterLastDay += m.StockChange(c.storeId);
    double inPeriod = 0;
    for (const StockCardMovement& m : ledger->period)
        inPeriod += m.StockChange(c.storeId);
    // For example, 50 now, +10 after the last day and +5 within the period give a closing of 40
    // and an opening of 35.
    ledger->closing = ledger->quantityNow - afterLastDay;
    ledger->opening = ledger->closing - inPeriod;
    if (c.service) {
        // A service holds no stock: its sales move only its recipe's materials, and its balances
        // stay 0 as in the stock movement report.
        ledger->opening = 0;
        ledger->closing = 0;
    }
    return true;
}

bool Run(CBrinvastelDoc& doc, const StockCardConditions& conditions, StockCardRows* rows) {
    Ledger ledger;
    std::map<int, QString> storeNames;
    // The store names are read only when the ledger was read; if either read fails, the rows are
    // made from an empty ledger.
    const bool ok = ReadLedger(doc, conditions, &ledger) && ReadStoreNames(doc.GetDB(1), &storeNames);
    if (!ok)
        ledger = Ledger();
    StockCardTabRows::Input input;
    input.conditions = &conditions;
    input.movements = &ledger.period;
    input.opening = ledger.opening;
    input.closing = ledger.closing;
    input.storeNames = &storeNames;
    *rows = StockCardTabRows::Make(input);
    // Every column from 1 on is emptied, keeping the labels in column 0, so a failed load shows no
    // balance figures.
    if (!ok) {
        for (QStringList& row : rows->balance)
            for (int column = 1; column < row.size(); ++column)
                row[column].clear();
    }
    return ok;
}

} // namespace StockCardLoad
