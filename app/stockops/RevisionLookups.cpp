/*
 * Answers the questions a stock count must settle in the database: whether a number is taken,
 * whether another count locks an item, which number a new count gets and what a stored count's
 * header holds. Each lookup returns an empty optional when its query fails, so a failure stays
 * distinct from a negative answer. The statements come from RevisionLineStatements, and codes and
 * dates are first converted to their stored text.
 */
#include "app/stockops/RevisionLookups.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "app/stockops/RevisionLineStatements.h"
#include "helperfunc/Dates.h"
#include "helperfunc/TextConversion.h"

using namespace Qt::StringLiterals;

std::optional<bool> RevisionLookups::IsNumberTaken(CBrinvastelDoc& doc, qint64 number) {
    SqlTable table;
    if (!SqlGateway::Query(doc.GetDB(1), RevisionLineStatements::NumberTaken(number), &table))
        return std::nullopt;
    // A number is taken only when a row came back with a non-null doc_id.
    return table.rows() > 0 && !table.isNull(1, 0);
}

std::optional<bool> RevisionLookups::CanChangeItem(CBrinvastelDoc& doc, const QString& code,
                                                   const QDateTime& date, qint64 number, int storeId) {
    // With no active store the item is refused without a query.
    if (storeId < 0)
        return false;
    SqlTable table;
    if (!SqlGateway::Query(doc.GetDB(1),
                           RevisionLineStatements::LockingLines(
                               ToAnsi(code), GetDateAsSQLString(date).toLatin1(), number, storeId),
                           &table))
        return std::nullopt;
    // Any locking line at all refuses the item.
    return table.rows() == 0;
}

QString RevisionLookups::LockedItemText(bool adding) {
    return adding ? u"Не можете да добавите артикула, тъй като той вече е включен в друга ревизия, създадена "
                    u"след тази ревизия."_s
                  : u"Не можете да промените наличността на артикула, тъй като той вече е включен в друга "
                    u"ревизия, създадена след тази ревизия."_s;
}

QString RevisionLookups::LockedItemCaption() {
    return u"Непозволено действие"_s;
}

std::optional<qint64> RevisionLookups::FreeNumber(CBrinvastelDoc& doc, qint64 wanted) {
    // A wanted number of 0 or less counts as taken, so the next free number is used: wanted 0 with
    // 41 as the highest stored number gives 42.
    const std::optional<bool> taken = wanted > 0 ? IsNumberTaken(doc, wanted) : std::optional<bool>(true);
    if (!taken.has_value())
        return std::nullopt;
    if (!*taken)
        return wanted;
    bool ok = false;
    const qint64 last = doc.GetLastRevisionID(&ok);
    if (!ok)
        return std::nullopt;
    return last + 1;
}

std::optional<RevisionHeader> RevisionLookups::LoadHeader(CBrinvastelDoc& doc, qint64 number) {
    SqlTable table;
    // A failed query and an unknown number both give nothing.
    if (!SqlGateway::Query(doc.GetDB(1), RevisionLineStatements::StoredHeader(number), &table) ||
        table.rows() < 1)
        return std::nullopt;
    RevisionHeader header;
    bool ok = true;
    header.date = GetSqlDateStrAsOleDate(table.text(1, 0), 1, &ok);
    header.notes = table.text(1, 1);
    header.storeId = table.toInt(1, 2);
    return header;
}
