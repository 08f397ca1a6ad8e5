#include "app/items/UnitsData.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/RecordUse.h"
#include "app/data/RewrittenRecord.h"
#include "app/data/SqlGateway.h"
#include "app/data/StorableValues.h"
#include "app/data/TransactionGuard.h"
#include "helperfunc/TextConversion.h"

namespace {

// The statement that moves every item of one unit to another.
QByteArray MoveItemsStatement(const QString& from, const QString& to) {
    return SqlGateway::Format("UPDATE stocks SET units = '%q' WHERE units = '%q';", ToAnsi(to).constData(),
                              ToAnsi(from).constData());
}

} // namespace

QString UnitsData::TakenText(const QString& unit) {
    return QStringLiteral("Мерната единица „%1“ вече съществува в номенклатурата на мерните единици.\n\n"
                          "Моля, въведете друго наименование.")
        .arg(unit);
}

bool UnitsData::Load(CBrinvastelDoc& doc, QStringList* units) {
    return doc.GetUnits(units);
}

bool UnitsData::Add(CBrinvastelDoc& doc, const QString& unit) {
    if (!StorableValues().Texts({unit}).Check())
        return false;
    return SqlGateway::Exec(
        doc.GetDB(1), SqlGateway::Format("REPLACE INTO units VALUES ('%q');", ToAnsi(unit).constData()));
}

bool UnitsData::Rename(CBrinvastelDoc& doc, const QString& oldName, const QString& newName) {
    // The key of `units` refuses a name that exists already; inside the transaction that refusal
    // also keeps the items from being moved onto the other unit.
    if (!StorableValues().Texts({newName}).Check())
        return false;
    // A name another unit holds is refused in the operator's words (the key would refuse it with an
    // SQL error); the rename must find the unit: one deleted meanwhile is refused, and no item is
    // moved.
    return RunStatementTransaction(
        doc.GetDB(1),
        QList<CountedStatement>{
            CountedStatement::Finds(
                0,
                FromAnsi(SqlGateway::Format("SELECT unit FROM units WHERE unit = '%q' AND unit != '%q';",
                                            ToAnsi(newName).constData(), ToAnsi(oldName).constData())),
                TakenText(newName)),
            RewrittenRecord::Header(
                RewrittenRecord::Kind::Unit,
                FromAnsi(SqlGateway::Format("UPDATE units SET unit = '%q' WHERE unit = '%q';",
                                            ToAnsi(newName).constData(), ToAnsi(oldName).constData()))),
            CountedStatement::Any(FromAnsi(MoveItemsStatement(oldName, newName)))});
}

namespace {

QList<QByteArray> UseQueries(const QString& unit) {
    return {
        SqlGateway::Format("SELECT units FROM stocks WHERE units = '%q' LIMIT 1;", ToAnsi(unit).constData())};
}

} // namespace

UnitsData::Use UnitsData::CheckUse(CBrinvastelDoc& doc, const QString& unit) {
    switch (CheckRecordUse(doc.GetDB(1), UseQueries(unit))) {
    case RecordUse::NotUsed:
        return Use::NotUsed;
    case RecordUse::Used:
        return Use::Used;
    case RecordUse::CheckFailed:
        break;
    }
    return Use::CheckFailed;
}

UnitsData::Deletion UnitsData::Delete(CBrinvastelDoc& doc, const QString& unit) {
    TransactionGuard transaction(doc.GetDB(1));
    // The use decides inside the transaction: an item stored meanwhile with the unit keeps it.
    switch (RemoveUnlessUsed(
        transaction, UseQueries(unit),
        {SqlGateway::Format("DELETE FROM units WHERE unit = '%q';", ToAnsi(unit).constData())})) {
    case RecordRemoval::Deleted:
        return Deletion::Deleted;
    case RecordRemoval::Kept:
        return Deletion::Used;
    default:
        return Deletion::Failed;
    }
}

bool UnitsData::Replace(CBrinvastelDoc& doc, const QString& unit, const QString& replacement) {
    if (!StorableValues().Texts({replacement}).Check())
        return false;
    return RunInTransaction(
        doc.GetDB(1), {SqlGateway::Format("DELETE FROM units WHERE unit = '%q';", ToAnsi(unit).constData()),
                       MoveItemsStatement(unit, replacement)});
}
