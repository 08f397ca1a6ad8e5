/*
 * Checks that the stores a save writes into still exist. AllExist queries them directly before the
 * transaction and shows MissingText for the first one gone. StillExists and AppendStillExist give
 * in-transaction checks expecting one row. Both paths build their lookup from the same FindStore
 * query.
 */
#include "app/data/RequiredStore.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"

using namespace Qt::StringLiterals;

namespace {

QByteArray FindStore(int storeId) {
    return SqlGateway::Format("SELECT id FROM stores WHERE id = %d LIMIT 1;", storeId);
}

} // namespace

bool RequiredStore::AllExist(CBrinvastelDoc& doc, const QList<int>& storeIds) {
    for (const int id : storeIds) {
        // Negative ids name no store and are skipped, while 0 is checked like any other id.
        if (id < 0)
            continue;
        SqlTable found;
        if (!SqlGateway::Query(doc.GetDB(1), FindStore(id), &found))
            return false;
        // A successful query with no row means the store is gone; a failed query has already
        // returned false without this message.
        if (found.rows() == 0) {
            SaveRefusalWatch::Note();
            ShowMessageBox(MissingText(), mb::Ok | mb::IconError);
            return false;
        }
    }
    return true;
}

CountedStatement RequiredStore::StillExists(int storeId) {
    return CountedStatement::Finds(1, FromAnsi(FindStore(storeId)), MissingText());
}

void RequiredStore::AppendStillExist(const QList<int>& storeIds, QList<CountedStatement>* statements) {
    QList<int> once;
    for (const int id : storeIds)
        if (id >= 0 && !once.contains(id))
            once.append(id);
    for (const int id : once)
        statements->append(StillExists(id));
}

QString RequiredStore::MissingText() {
    return u"Складовият обект на операцията вече не съществува в базата данни (изтрит е междувременно).\n\n"
           u"Операцията не е извършена."_s;
}
