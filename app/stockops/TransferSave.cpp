#include "app/stockops/TransferSave.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/ItemCopy.h"
#include "app/data/RequiredItem.h"
#include "app/data/RequiredStore.h"
#include "app/data/SqlGateway.h"
#include "app/data/StatementTransaction.h"
#include "app/data/StockShortage.h"
#include "app/data/StorableValues.h"
#include "app/stockops/StockMoveStatements.h"
#include "app/stockops/TransferNumbering.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"

namespace {

CountedStatement AnyChanges(const QByteArray& sql) {
    return CountedStatement{FromAnsi(sql), -1, {}};
}

// The line's quantity out of the source store and into the receiving one.
bool AppendLineMove(CBrinvastelDoc& doc, const TransferSaveInput& input, const TransferLine& line,
                    QList<CountedStatement>* statements) {
    const double quantity = RoundNumber(line.quantity, 5);
    QStringList out;
    QStringList in;
    if (doc.SubtractStockQuantity(line.code, &quantity, input.storeFrom, -1.0, 1, &out) != 1 ||
        doc.AddStockQuantity(line.code, &quantity, input.storeTo, 0, 1, &in) != 1) {
        ShowMessageBox(TransferSave::StockFailureText(), mb::Ok | mb::IconError);
        return false;
    }
    AppendStockMove(out, TransferSave::StockFailureText(), statements);
    AppendStockMove(in, TransferSave::StockFailureText(), statements);
    return true;
}

// The first item the source store holds less of than the transfer's lines take of it together;
// empty when it can give them all.
QString ShortItem(CBrinvastelDoc& doc, const TransferSaveInput& input) {
    QList<std::pair<QString, double>> taken;
    for (const TransferLine& line : input.lines)
        taken.append({line.code, line.quantity});
    return StockShortage::FirstShortCode(doc, taken, input.storeFrom);
}

// Every item the transfer moves, each once.
QStringList ItemCodes(const TransferSaveInput& input) {
    QStringList codes;
    for (const TransferLine& line : input.lines)
        codes.append(line.code);
    codes.removeDuplicates();
    return codes;
}

} // namespace

QString TransferSave::StockFailureText() {
    return QStringLiteral("Наличността на поне един от артикулите не беше прехвърлена успешно!");
}

bool TransferSave::IsComplete(const TransferSaveInput& input) {
    if (input.lines.isEmpty() || input.storeFrom < 0 || input.storeTo < 0 || input.storeFrom == input.storeTo)
        return false;
    for (const TransferLine& line : input.lines)
        if (!(RoundNumber(line.quantity, 5) > 0.0))
            return false;
    return true;
}

double TransferSave::LineValue(const TransferLine& line, int precision) {
    return RoundNumber(RoundNumber(line.unitValue, precision) * RoundNumber(line.quantity, 5), precision);
}

bool TransferSave::StoreNew(CBrinvastelDoc& doc, TransferSaveInput& input) {
    // The values first: a quantity that is no number is refused with its message, not taken for
    // a missing one.
    StorableValues values;
    const QByteArray givenBy = values.Ansi(input.givenBy);
    const QByteArray receivedBy = values.Ansi(input.receivedBy);
    const QByteArray transportedBy = values.Ansi(input.transportedBy);
    const QByteArray reason = values.Ansi(input.reason);
    double total = 0.0;
    for (const TransferLine& line : input.lines) {
        values.Texts({line.code, line.name, line.units})
            .Column(3, {line.quantity})
            .Column(5, {line.unitValue, LineValue(line, input.precision)});
        total += LineValue(line, input.precision);
    }
    values.Column(5, {total});
    if (!values.Check() || !IsComplete(input))
        return false;
    // Each line follows its item's row to the code the row has now: read here for the checks below,
    // and again inside the save's transaction for the statements.
    if (!RequiredItem::FollowLines(doc.GetDB(1), &input.lines, &TransferLine::code, &TransferLine::itemRow))
        return false;
    // A store or an item deleted meanwhile is named before its missing stock could be taken for a
    // shortage.
    if (!RequiredStore::AllExist(doc, {input.storeFrom, input.storeTo}) ||
        !RequiredItem::AllExist(doc, ItemCodes(input)))
        return false;
    // The transfer view lists no short items beside it: the refusal names the item.
    if (doc.GetSellsOnZero() == 0) {
        const QString shortItem = ShortItem(doc, input);
        if (!shortItem.isEmpty()) {
            StockShortage::ShowItemRefusal(shortItem);
            return false;
        }
    }

    const QByteArray date = ToAnsi(GetDateAsSQLString(input.date));
    // The number is resolved inside the save's transaction: a number another workstation stored
    // meanwhile is seen there as taken, never met at the insert.
    qint64 number = input.number;
    const bool stored = RunNumberedStatementTransaction(doc.GetDB(1), [&](QList<CountedStatement>* out) {
        if (!RequiredItem::FollowLines(doc.GetDB(1), &input.lines, &TransferLine::code,
                                       &TransferLine::itemRow))
            return false;
        // Both stores, and the items read above, must still be there when the statements run.
        RequiredStore::AppendStillExist({input.storeFrom, input.storeTo}, out);
        // each line's item still the one it was begun with
        RequiredItem::BegunLines begunWith;
        for (const TransferLine& line : input.lines)
            begunWith.append({line.code, line.name, line.itemRow});
        RequiredItem::AppendStillTheOnes(begunWith, out);
        for (const TransferLine& line : input.lines)
            if (!AppendLineMove(doc, input, line, out))
                return false;
        number = input.number;
        if (!TransferNumbering::ResolveNewNumber(doc, &number))
            return false;
        const long long id = number;
        out->append(AnyChanges(SqlGateway::Format(
            "INSERT INTO transfers_main (doc_id, doc_dt, object_from, object_to, given_by, received_by, "
            "transported_by, reason, total_value) VALUES ('%lld', '%q', '%d', '%d', '%q', '%q', '%q', '%q', "
            "'%.5f');",
            id, date.constData(), input.storeFrom, input.storeTo, givenBy.constData(), receivedBy.constData(),
            transportedBy.constData(), reason.constData(), RoundNumber(total, input.precision))));
        int lineId = 0;
        // A line keeps the item's name, group and unit as they stand now, not as they were when the
        // line was added.
        for (const TransferLine& line : input.lines) {
            const double quantity = RoundNumber(line.quantity, 5);
            out->append(AnyChanges(SqlGateway::Format(
                "INSERT INTO transfers_items (doc_id, doc_dt, id, item_code, item_name, item_group, "
                "item_units, item_qtty, item_costprice, item_costprice_total, store_from, store_to) VALUES "
                "('%lld', '%q', '%d', '%q', %s, '%.5f', '%.5f', '%.5f', '%d', '%d');",
                id, date.constData(), ++lineId, ToAnsi(line.code).constData(),
                ItemCopy::NameGroupUnits(line.code).constData(), quantity,
                RoundNumber(line.unitValue, input.precision), LineValue(line, input.precision),
                input.storeFrom, input.storeTo)));
        }
        return true;
    });
    if (!stored)
        return false;
    input.number = number;
    return true;
}
