/*
 * Fills a new transfer's defaults: the name of whoever hands the goods over, taken from the source
 * store or from a profile-selected fallback, and the stores that may receive the goods, read from
 * the `stores` table.
 */
#include "app/stockops/TransferDefaults.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/OptionKeys.h"
#include "app/data/SqlGateway.h"
#include "app/data/records/st_user.h"
#include "platform/Profile.h"

QString TransferDefaults::GivenBy(CBrinvastelDoc& doc, const QString& sourceStoreMol) {
    if (!sourceStoreMol.isEmpty())
        return sourceStoreMol;
    const auto& mode = OptionKeys::kAutoCompleteNameMode;
    // The setting's fallback applies when Settings holds no value for the key.
    switch (Profile::GetInt(Profile::Settings, mode.key, mode.fallback)) {
    case 1:
        return Profile::GetString(Profile::SessionData, OptionKeys::kSellsLastAutoCompleteName.key);
    case 2: {
        st_user user;
        // Only a LoadUser result of exactly 1 gives the real name; any other result, a failure
        // included, gives an empty name.
        return doc.LoadUser(doc.GetCurrentUser().username, &user) == 1 ? user.realname : QString();
    }
    default:
        return {}; // mode 3 names the store's person again, who is not there
    }
}

QList<TransferDefaults::Store> TransferDefaults::ReceivingStores(CBrinvastelDoc& doc, int sourceStoreId,
                                                                 bool* ok) {
    QList<Store> stores;
    if (ok != nullptr)
        *ok = false;
    sqlite* db = doc.GetDB(1);
    SqlTable table;
    // A missing database or a failed query returns an empty list with *ok still false.
    if (db == nullptr ||
        !SqlGateway::Query(db, "SELECT id, description, is_hidden FROM stores ORDER BY id;", &table))
        return stores;
    // SqlTable rows are read from 1 to rows() inclusive.
    for (int row = 1; row <= table.rows(); ++row) {
        const int id = table.toInt(row, 0);
        // The source store and every store whose is_hidden is nonzero are skipped.
        if (id != sourceStoreId && table.toInt(row, 2) == 0)
            stores.append({id, table.text(row, 1)});
    }
    if (ok != nullptr)
        *ok = true;
    return stores;
}
