#include "app/stockops/RevisionSave.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/ItemCopy.h"
#include "app/data/RequiredItem.h"
#include "app/data/RequiredStore.h"
#include "app/data/RewrittenRecord.h"
#include "app/data/SqlGateway.h"
#include "app/data/StatementTransaction.h"
#include "app/data/StockStatements.h"
#include "app/data/StorableValues.h"
#include "app/data/records/CDBRevisionEntry.h"
#include "app/stockops/RevisionLookups.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"

namespace {

QString Statement(const QByteArray& sql) {
    return FromAnsi(sql);
}

// Every text and number the save writes, checked before anything is looked up or stored.
bool CheckValues(const CDBRevisionEntry& entry, const RevisionSaveInput& input) {
    StorableValues values;
    values.Texts({input.notes});
    for (const CDBRevisionComponent& line : entry.components)
        values.Texts({line.item_code, line.item_name, line.group_name, line.item_units})
            .Column(3, {line.projected_quantity, line.actual_quantity})
            .Column(5, {line.GetCostPrice()});
    return values.Check();
}

} // namespace

double RevisionSave::Correction(double counted, double expected, double posted, bool isNew) {
    return RoundNumber(counted - (isNew ? expected : posted), 5);
}

bool RevisionSave::BuildStatements(CBrinvastelDoc& doc, const CDBRevisionEntry& entry,
                                   const RevisionSaveInput& input, QList<CountedStatement>* out) {
    const QByteArray number = QByteArray::number(entry.doc_id);
    const QByteArray day = GetDateAsSQLString(entry.doc_dt).toLatin1();
    // The counted store must still be there when the statements run, and so must every counted
    // item: its line keeps the item's name, group and unit as they stand then.
    RequiredStore::AppendStillExist({input.storeId}, out);
    QStringList codes;
    for (const CDBRevisionComponent& line : entry.components)
        codes.append(line.item_code);
    RequiredItem::AppendStillExist(codes, out);
    if (!input.isNew) {
        // The stored count is written anew: its header's removal must find it.
        out->append(RewrittenRecord::Header(
            RewrittenRecord::Kind::StockCount,
            Statement(SqlGateway::Format("DELETE FROM revisions WHERE doc_id = '%s';", number.constData()))));
        out->append(CountedStatement::Any(Statement(
            SqlGateway::Format("DELETE FROM revisions_cmp WHERE doc_id = '%s';", number.constData()))));
    }
    // The rows and stock moves, collected as the stock routines hand them back.
    QStringList collected;
    collected.append(Statement(SqlGateway::Format("INSERT INTO revisions VALUES('%s', '%s', '%q', '%d');",
                                                  number.constData(), day.constData(),
                                                  ToAnsi(input.notes).constData(), input.storeId)));
    for (const CDBRevisionComponent& line : entry.components) {
        const QByteArray code = ToAnsi(line.item_code);
        if (input.applyCorrections) {
            const double correction = Correction(line.actual_quantity, line.projected_quantity,
                                                 line.GetAppliedQuantity(), input.isNew);
            if (correction != 0.0 &&
                doc.AddStockQuantity(line.item_code, &correction, input.storeId, 0, 1, &collected) != 1)
                return false;
            if (line.IsChanged() == 1) {
                collected.append(Statement(StockStatements::SetCostPrice(code, line.GetCostPrice())));
                collected.append(Statement(StockStatements::MarkDependentRecipes(code)));
            }
        }
        collected.append(Statement(SqlGateway::Format(
            "INSERT INTO revisions_cmp VALUES('%s', '%s', '%q', %s, %s, %s, %s, '%.5f', '%.5f', "
            "'%.5f', "
            "'%d');",
            number.constData(), day.constData(), code.constData(),
            ItemCopy::Of(line.item_code, ItemCopy::Field::Name).constData(),
            ItemCopy::Of(line.item_code, ItemCopy::Field::Group).constData(),
            ItemCopy::GroupName(line.item_code).constData(),
            ItemCopy::Of(line.item_code, ItemCopy::Field::Units).constData(),
            RoundNumber(line.projected_quantity, 5), RoundNumber(line.actual_quantity, 5),
            RoundNumber(line.GetCostPrice(), input.costPrecision), input.storeId)));
    }
    for (const QString& sql : collected)
        out->append(CountedStatement::Any(sql));
    return true;
}

bool RevisionSave::Store(CBrinvastelDoc& doc, CDBRevisionEntry* entry, const RevisionSaveInput& input) {
    if (!CheckValues(*entry, input))
        return false;
    CDBRevisionEntry saved = *entry;
    // A new count's number is resolved inside the save's transaction: a number another workstation
    // stored meanwhile is seen there as taken, never met at the insert.
    const bool stored =
        RunNumberedStatementTransaction(doc.GetDB(1), [&](QList<CountedStatement>* statements) {
            if (input.isNew) {
                const std::optional<qint64> number = RevisionLookups::FreeNumber(doc, saved.doc_id);
                if (!number.has_value())
                    return false;
                saved.doc_id = *number;
            }
            return BuildStatements(doc, saved, input, statements);
        });
    if (!stored)
        return false;
    if (input.applyCorrections) {
        for (CDBRevisionComponent& line : saved.components)
            line.SetAppliedQuantity(line.actual_quantity);
    }
    *entry = saved;
    return true;
}
