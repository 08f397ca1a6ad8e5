#include "app/stockops/ProductionSave.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/ItemCopy.h"
#include "app/data/RequiredItem.h"
#include "app/data/RequiredStore.h"
#include "app/data/RewrittenRecord.h"
#include "app/data/SqlGateway.h"
#include "app/data/StatementTransaction.h"
#include "app/data/StockShortage.h"
#include "app/data/StorableValues.h"
#include "app/stockops/CProductionOperation.h"
#include "app/stockops/ProductionNumbering.h"
#include "app/stockops/ProductionRequirements.h"
#include "app/stockops/ProductionShortage.h"
#include "app/stockops/ProductionStockStatements.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"

namespace {

CountedStatement AnyChanges(const QByteArray& sql) {
    return CountedStatement{FromAnsi(sql), -1, {}};
}

// The operation's own rows: the header, and per line its product row and its material rows, each
// with its item's name, group and unit as they stand when the rows are stored.
void AppendOperationRows(const ProductionSaveInput& input, QList<CountedStatement>* statements) {
    const long long number = input.number;
    const QByteArray date = ToAnsi(GetDateAsSQLString(input.date));
    const QByteArray producer = ToAnsi(input.producer);
    statements->append(
        AnyChanges(SqlGateway::Format("INSERT INTO production VALUES('%lld', '%q', '%q', '%d');", number,
                                      date.constData(), producer.constData(), input.storeId)));
    for (const CProductionItem& line : input.operation->items) {
        const double quantity = RoundNumber(line.quantity, 5);
        statements->append(AnyChanges(SqlGateway::Format(
            "INSERT INTO production_cmp VALUES('%lld', '%q', %d, '%q', %s, "
            "'%.5f', '%.5f', '%q', "
            "'%d');",
            number, date.constData(), line.lineId, ToAnsi(line.code).constData(),
            ItemCopy::NameGroupUnits(line.code).constData(), RoundNumber(quantity, 5),
            RoundNumber(line.GetUnitCost(), input.precision), producer.constData(), input.storeId)));
        for (const CProductionMaterial& material : line.materials)
            statements->append(AnyChanges(
                SqlGateway::Format("INSERT INTO production_cmp_entries VALUES('%lld', '%q', '%d', '%q', %s, "
                                   "'%.5f', "
                                   "'%.5f', '%d');",
                                   number, date.constData(), line.lineId, ToAnsi(material.code).constData(),
                                   ItemCopy::NameGroupUnits(material.code).constData(),
                                   RoundNumber(quantity * material.quantity, 5),
                                   RoundNumber(material.unitPrice, input.precision), input.storeId)));
    }
}

// Every text and number the save writes, checked before anything is looked up or stored.
bool CheckValues(const ProductionSaveInput& input) {
    StorableValues values;
    values.Texts({input.producer});
    for (const CProductionItem& line : input.operation->items) {
        values.Texts({line.code, line.name, line.units})
            .Column(3, {line.quantity})
            .Column(5, {line.GetUnitCost()});
        for (const CProductionMaterial& material : line.materials)
            values.Texts({material.code, material.name, material.units})
                .Column(3, {line.quantity * material.quantity})
                .Column(5, {material.unitPrice});
    }
    return values.Check();
}

// Every product and material of the operation, each once.
QStringList ItemCodes(const CProductionOperation& operation) {
    QStringList codes;
    for (const CProductionItem& line : operation.items)
        codes.append(line.code);
    for (const st_material_summary& material : ProductionRequirements::Summary(operation))
        codes.append(material.code);
    codes.removeDuplicates();
    return codes;
}

// Each product's and material's code with the name its line was taken with.
RequiredItem::BegunLines BegunWith(const CProductionOperation& operation) {
    RequiredItem::BegunLines begunWith;
    for (const CProductionItem& line : operation.items)
        begunWith.append({line.code, line.name, line.itemRow});
    for (const st_material_summary& material : ProductionRequirements::Summary(operation))
        begunWith.append({material.code, material.name, material.itemRow});
    return begunWith;
}

QByteArray Key(qint64 number) {
    return SqlGateway::Format("doc_id = '%lld'", static_cast<long long>(number));
}

constexpr auto Day = &RecordChange::DayLiteral;

// The operation's lines as stored, in one value: their ids, quantities and costs, and those of
// their materials. No save again writes them (an item's new code or group reaches only their
// copies of the item), so a row under the number whose lines read otherwise is a newcomer.
QByteArray LinesOf(qint64 number) {
    const long long id = number;
    return SqlGateway::Format(
        "(IFNULL((SELECT group_concat(line, ';') FROM (SELECT quote(seq_id) || '|' || quote(quantity) || '|' "
        "|| quote(cost_price) AS line FROM production_cmp WHERE doc_id = '%lld' ORDER BY seq_id, rowid)), "
        "'') "
        "|| '/' || IFNULL((SELECT group_concat(line, ';') FROM (SELECT quote(owner_id) || '|' || "
        "quote(quantity) || '|' || quote(cost_price) AS line FROM production_cmp_entries WHERE doc_id = "
        "'%lld' ORDER BY owner_id, rowid)), ''))",
        id, id);
}

} // namespace

bool ProductionSave::ItemsExist(CBrinvastelDoc& doc, const CProductionOperation& operation) {
    return RequiredItem::AllExist(doc, ItemCodes(operation));
}

bool ProductionSave::FollowItemRows(CBrinvastelDoc& doc, CProductionOperation* operation) {
    QList<qint64> rows;
    for (const CProductionItem& line : operation->items) {
        rows.append(line.itemRow);
        for (const CProductionMaterial& material : line.materials)
            rows.append(material.itemRow);
    }
    RequiredItem::PresentCodes codes;
    if (!codes.Read(doc.GetDB(1), rows))
        return false;
    for (CProductionItem& line : operation->items) {
        line.code = codes.Of(line.code, line.itemRow);
        for (CProductionMaterial& material : line.materials)
            material.code = codes.Of(material.code, material.itemRow);
    }
    return true;
}

bool ProductionSave::StoreNew(CBrinvastelDoc& doc, ProductionSaveInput& input) {
    if (input.operation == nullptr || !CheckValues(input))
        return false;
    // Each product and material follows its item's row to the code the row has now: read here for
    // the checks below, and again inside the save's transaction for the statements.
    CProductionOperation followed = *input.operation;
    ProductionSaveInput in = input;
    in.operation = &followed;
    // A material gone from the register would otherwise leave no stock and no word; it is named
    // before its missing stock could be taken for a shortage.
    if (!FollowItemRows(doc, &followed) || !RequiredStore::AllExist(doc, {in.storeId}) ||
        !ItemsExist(doc, followed))
        return false;
    if (doc.GetSellsOnZero() == 0 && ProductionShortage::HasShortage(doc, followed, in.storeId)) {
        StockShortage::ShowRefusal();
        return false;
    }
    ProductionStockStatements stock(doc, in.storeId, in.precision);
    // The number is resolved inside the save's transaction: a number another workstation stored
    // meanwhile is seen there as taken, never met at the insert.
    return RunNumberedStatementTransaction(doc.GetDB(1), [&](QList<CountedStatement>* statements) {
        if (!FollowItemRows(doc, &followed))
            return false;
        // The production's store, and the items read above, must still be there when the
        // statements run, each still the one its line was taken with.
        RequiredStore::AppendStillExist({in.storeId}, statements);
        RequiredItem::AppendStillTheOnes(BegunWith(followed), statements);
        if (!stock.AppendMaterialsOut(followed, statements))
            return false;
        qint64 number = in.number;
        if (!ProductionNumbering::ResolveNewNumber(doc, &number))
            return false;
        input.number = in.number = number;
        AppendOperationRows(in, statements);
        return stock.AppendProductsIn(followed, statements);
    });
}

LoadedRecord ProductionLoaded::StoredRow(qint64 number) {
    return LoadedRecord(RewrittenRecord::Kind::Production, "production", Key(number),
                        {"store_id", LinesOf(number)}, {"doc_dt", "produced_by"});
}

bool ProductionLoaded::Keep(CBrinvastelDoc& doc, qint64 number, const QDateTime& shownDate,
                            const QString& shownProducer) {
    date = shownDate;
    producer = shownProducer;
    kept = true;
    row = StoredRow(number);
    return row.Read(doc.GetDB(1));
}

namespace {

// The header fields a save again writes where its operator changed them: the window's values as
// loaded and now (nothing kept: every field written over what is stored).
RecordChange HeaderChange(const ProductionLoaded& was, const QDateTime& date, const QString& producer) {
    const auto at = [&was](const QByteArray& literal) { return was.kept ? literal : QByteArray(); };
    RecordChange header(was.row);
    header.Field("doc_dt", QStringLiteral("Дата"), at(Day(was.date)), Day(date))
        .Field("produced_by", QStringLiteral("Изработил"), at(RecordChange::TextLiteral(was.producer)),
               RecordChange::TextLiteral(producer));
    return header;
}

} // namespace

bool ProductionLoaded::KeepSaved(CBrinvastelDoc& doc, qint64 number, const QDateTime& shownDate,
                                 const QString& shownProducer) {
    if (!kept || !row.IsStored())
        return Keep(doc, number, shownDate, shownProducer);
    const QList<QByteArray> changed = HeaderChange(*this, shownDate, shownProducer).ChangedColumns();
    date = shownDate;
    producer = shownProducer;
    return row.ReadSaved(doc.GetDB(1), changed);
}

bool ProductionLoaded::ReadNow(CBrinvastelDoc& doc, qint64 number) {
    date = QDateTime();
    producer.clear();
    kept = false;
    row = StoredRow(number);
    return row.Read(doc.GetDB(1));
}

bool ProductionSave::UpdateHeader(CBrinvastelDoc& doc, const ProductionSaveInput& input) {
    if (!StorableValues().Texts({input.producer}).Check())
        return false;
    const long long number = input.number;
    return RunNumberedStatementTransaction(doc.GetDB(1), [&](QList<CountedStatement>* statements) {
        // Without a load kept, the row as it stands now is the one written over.
        ProductionLoaded readNow;
        if (input.loaded == nullptr && !readNow.ReadNow(doc, input.number))
            return false;
        const ProductionLoaded& was = input.loaded != nullptr ? *input.loaded : readNow;
        if (!was.row.IsStored()) { // gone when the view loaded it, or never read
            statements->append(LoadedRecord::NeverFound(RewrittenRecord::Kind::Production));
            return true;
        }
        const QByteArray day = Day(input.date);
        const QByteArray producer = RecordChange::TextLiteral(input.producer);
        const RecordChange header = HeaderChange(was, input.date, input.producer);
        header.AppendChecks(statements);
        if (!header.Changed())
            return true;
        statements->append(
            RewrittenRecord::Header(RewrittenRecord::Kind::Production, FromAnsi(header.Update() + ";")));
        // The lines' copies follow their header.
        if (header.Changed("doc_dt")) {
            statements->append(AnyChanges(SqlGateway::Format(
                "UPDATE production_cmp SET doc_dt = %s WHERE doc_id = '%lld';", day.constData(), number)));
            statements->append(AnyChanges(
                SqlGateway::Format("UPDATE production_cmp_entries SET doc_dt = %s WHERE doc_id = '%lld';",
                                   day.constData(), number)));
        }
        if (header.Changed("produced_by"))
            statements->append(AnyChanges(
                SqlGateway::Format("UPDATE production_cmp SET produced_by = %s WHERE doc_id = '%lld';",
                                   producer.constData(), number)));
        return true;
    });
}
