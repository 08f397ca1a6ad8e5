// The session user, the login check, the rights test and the active store of the document.

#include "app/data/CBrinvastelDoc.h"
#include "app/data/PasswordDigest.h"
#include "app/data/SqlGateway.h"
#include "app/data/UserRight.h"
#include "helperfunc/SmallHelpers.h"
#include "helperfunc/TextConversion.h"

int CBrinvastelDoc::LoadUser(const QString& username, st_user* out) {
    const QByteArray sql = SqlGateway::Format(
        "SELECT username, password, realname, is_admin, permissions, signing_code, is_deactivated, "
        "last_store_id FROM users WHERE username = '%q';",
        ToAnsi(username).constData());
    SqlTable table;
    if (!SqlGateway::Query(GetDB(), sql, &table) || table.rows() < 1)
        return 0;
    // Filled apart and copied at the end, so that a user who is not found leaves *out as it was.
    st_user user;
    user.username = table.text(1, 0);
    user.password = table.text(1, 1);
    user.realname = table.text(1, 2);
    user.is_admin = table.toInt(1, 3);
    user.permissions = table.text(1, 4);
    user.signing_code = table.text(1, 5);
    user.is_deactivated = table.toInt(1, 6);
    user.last_store_id = table.toInt(1, 7);
    user.is_loaded = 1;
    *out = user;
    return 1;
}

bool CBrinvastelDoc::GetUserNames(UserNames which, const QString& excluded, QStringList* names) {
    names->clear();
    QByteArray sql;
    switch (which) {
    case UserNames::ActiveAdministrators:
        sql = QByteArrayLiteral("SELECT username FROM users WHERE is_deactivated = '0' AND is_admin = '1';");
        break;
    case UserNames::AllBut:
        sql = excluded.isEmpty() ? QByteArrayLiteral("SELECT username FROM users;")
                                 : SqlGateway::Format("SELECT username FROM users WHERE username != '%q';",
                                                      ToAnsi(excluded).constData());
        break;
    case UserNames::Active:
        sql = QByteArrayLiteral("SELECT username FROM users WHERE is_deactivated = '0';");
        break;
    }
    SqlTable table;
    if (!SqlGateway::Query(GetDB(1), sql, &table))
        return false;
    for (int row = 1; row <= table.rows(); ++row)
        names->append(table.text(row, 0));
    return true;
}

void CBrinvastelDoc::SetCurrentUser(const QString& username) {
    // The user keeps the rights of its row; a user that cannot be loaded changes nothing.
    st_user user;
    if (LoadUser(username, &user) == 1)
        m_currentUser = user;
}

void CBrinvastelDoc::RestoreSessionUser(const st_user& saved) {
    st_user user;
    m_currentUser = LoadUser(saved.username, &user) == 1 ? user : saved;
}

int CBrinvastelDoc::LoginUser(const QString& username, const QString& password) {
    st_user user;
    if (LoadUser(username, &user) != 1 || user.is_deactivated != 0)
        return 0;
    switch (PasswordDigest::Verify(password, ToAnsi(user.password))) {
    case PasswordDigest::Match::Current:
        return -1;
    case PasswordDigest::Match::Legacy:
        // An older digest is replaced at the first login that proves the password.
        return StoreUserPassword(username, password) == 1 ? -1 : 0;
    case PasswordDigest::Match::None:
        break;
    }
    return 0;
}

int CBrinvastelDoc::StoreUserPassword(const QString& username, const QString& password) {
    const QByteArray sql =
        SqlGateway::Format("UPDATE users SET password = '%q' WHERE username = '%q';",
                           PasswordDigest::Make(password).constData(), ToAnsi(username).constData());
    return SqlGateway::Exec(GetDB(), sql) ? 1 : 0;
}

int CBrinvastelDoc::SetUserLastStore(const QString& username, int storeId) {
    const QByteArray sql = SqlGateway::Format("UPDATE users SET last_store_id = '%d' WHERE username = '%q';",
                                              storeId, ToAnsi(username).constData());
    return SqlGateway::Exec(GetDB(), sql) ? 1 : 0;
}

void CBrinvastelDoc::ReloadSessionRecords() {
    // A user the database does not hold keeps the session as it was: a restore then asks for a
    // restart, a switch of database for a login.
    st_user user;
    if (!m_currentUser.username.isEmpty() && LoadUser(m_currentUser.username, &user) == 1)
        m_currentUser = user;
    if (m_activeStore.id < 0)
        return;
    st_store store;
    if (LoadStore(m_activeStore.id, &store) != 1)
        return; // reported; the store's fate is unknown, so nothing is changed
    if (store.id != m_activeStore.id) {
        // The database lacks the store: no document may name it; the main store takes its place.
        if (LoadStore(0, &store) != 1 || store.id != 0)
            store.Reset();
    }
    m_activeStore = store;
}

int CBrinvastelDoc::SetActiveStore(const st_store& store) {
    m_activeStore = store;
    return SetUserLastStore(m_currentUser.username, store.id);
}

int CBrinvastelDoc::HasPermission(const QString& scope, int position) {
    if (!scope.isEmpty())
        return 0;
    if (m_currentUser.is_admin == 1)
        return 1;
    return ExtractUserPermissionPos(m_currentUser.permissions, position);
}

int CBrinvastelDoc::CanUserUseStore(int storeId, const QString& storeUsers, const QString& username) {
    if (m_currentUser.is_admin == 1 && username.isEmpty())
        return 1;
    // With no store chosen the question is whether the user may see all stores at once.
    if (storeId == -1)
        return username.isEmpty() ? HasPermission(QString(), static_cast<int>(UserRight::AllStoresReports))
                                  : 1;
    // Every name in the store's list is followed by ";"; a hit inside a longer name does not count.
    const QString entry = (username.isEmpty() ? m_currentUser.username : username) + u';';
    for (qsizetype at = storeUsers.indexOf(entry); at >= 0; at = storeUsers.indexOf(entry, at + 1)) {
        if (at == 0 || storeUsers.at(at - 1) == u';')
            return 1;
    }
    return 0;
}
