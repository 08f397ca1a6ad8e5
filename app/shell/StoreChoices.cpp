/*
 * Load reads every store row in id order and drops hidden stores and those IsOpenTo refuses for
 * the current user. InitialStore then picks which listed store is shown first. IsOpenTo answers
 * without the database for administrators and for stores with no user list.
 */
#include "app/shell/StoreChoices.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "app/data/records/st_user.h"

#include <algorithm>

bool StoreChoices::IsOpenTo(CBrinvastelDoc& doc, const st_user& user, int storeId,
                            const QString& storeUsers) {
    if (user.is_admin == 1 || storeUsers.isEmpty())
        return true;
    // A user without a name cannot be on any non-empty list.
    if (user.username.isEmpty())
        return false;
    return doc.CanUserUseStore(storeId, storeUsers, user.username) == 1;
}

QList<StoreChoices::Entry> StoreChoices::Load(CBrinvastelDoc& doc, bool* ok) {
    QList<Entry> stores;
    if (ok != nullptr)
        *ok = false;
    // The first use of the connection runs its opening checks; a refused file has said so itself.
    sqlite* db = doc.GetDB(1);
    if (db == nullptr)
        return stores;
    SqlTable table;
    if (!SqlGateway::Query(db, "SELECT id, description, users, is_hidden FROM stores ORDER BY id;", &table))
        return stores;
    const st_user user = doc.GetCurrentUser();
    // The table's rows are numbered from 1 to rows().
    for (int row = 1; row <= table.rows(); ++row) {
        const int id = table.toInt(row, 0);
        // Column 3 is is_hidden: any non-zero value drops the store, whatever its users.
        if (table.toInt(row, 3) != 0 || !IsOpenTo(doc, user, id, table.text(row, 2)))
            continue;
        stores.append({id, table.text(row, 1)});
    }
    if (ok != nullptr)
        *ok = true;
    return stores;
}

int StoreChoices::InitialStore(const QList<Entry>& stores, int lastStoreId) {
    const auto listed = [&stores](int id) {
        return std::any_of(stores.begin(), stores.end(), [id](const Entry& entry) { return entry.id == id; });
    };
    // No store (-1) is a choice the user made last time, kept as well.
    if (lastStoreId == -1 || listed(lastStoreId))
        return lastStoreId;
    // For example, with stores {0, 3} and last store 5 the answer is 0. With stores {3} and last
    // store 5 it is -1.
    return listed(0) ? 0 : -1;
}
