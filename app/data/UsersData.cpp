#include "app/data/UsersData.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/LoadedRecord.h"
#include "app/data/PasswordDigest.h"
#include "app/data/RewrittenRecord.h"
#include "app/data/SqlGateway.h"
#include "app/data/StatementTransaction.h"
#include "app/data/StorableValues.h"
#include "app/data/TransactionGuard.h"
#include "app/data/records/st_user.h"
#include "helperfunc/SmallHelpers.h"
#include "helperfunc/TextConversion.h"

#include <QMap>
#include <algorithm>

namespace {

// The users dialog waits for a busy database at most 2500 times, 100 ms apart.
BusyPolicy UsersBusy() {
    return {2500, 100};
}

} // namespace

bool UsersData::LoadList(CBrinvastelDoc& doc, QList<Listed>* users) {
    users->clear();
    SqlTable table;
    if (!SqlGateway::Query(
            doc.GetDB(),
            QByteArrayLiteral("SELECT username, realname, is_admin, is_deactivated, signing_code "
                              "FROM users ORDER BY username DESC;"),
            &table, UsersBusy()))
        return false;
    for (int row = 1; row <= table.rows(); ++row) {
        Listed user;
        user.username = table.text(row, 0);
        user.realname = table.text(row, 1);
        user.is_admin = table.toInt(row, 2);
        user.is_deactivated = table.toInt(row, 3);
        user.signing_code = table.text(row, 4);
        users->append(user);
    }
    return true;
}

bool UsersData::LoadStores(CBrinvastelDoc& doc, QList<UsersData::StoreUsers>* stores) {
    stores->clear();
    SqlTable table;
    if (!SqlGateway::Query(
            doc.GetDB(),
            QByteArrayLiteral("SELECT id, description, users FROM stores ORDER BY description ASC;"), &table,
            UsersBusy()))
        return false;
    for (int row = 1; row <= table.rows(); ++row)
        stores->append({table.toInt(row, 0), table.text(row, 1), table.text(row, 2)});
    return true;
}

bool UsersData::Deactivate(CBrinvastelDoc& doc, const QString& username) {
    // The administrator account is refused here too, whoever asks.
    if (username == AdminName())
        return false;
    StorableValues values;
    const QByteArray name = values.Ansi(username);
    if (!values.Check())
        return false;
    return SqlGateway::Exec(
        doc.GetDB(),
        SqlGateway::Format("UPDATE users SET is_deactivated = '1' WHERE username = '%q';", name.constData()),
        UsersBusy());
}

bool UsersData::Exists(CBrinvastelDoc& doc, const QString& username, bool* failed) {
    *failed = false;
    StorableValues values;
    const QByteArray name = values.Ansi(username);
    SqlTable table;
    if (!values.Check() ||
        !SqlGateway::Query(
            doc.GetDB(),
            SqlGateway::Format("SELECT COUNT(*) FROM users WHERE username = '%q';", name.constData()), &table,
            UsersBusy())) {
        *failed = true;
        return false;
    }
    return table.toInt(1, 0) > 0;
}

QString UsersData::TakenNameText() {
    return QStringLiteral("Вече има потребител с това име!");
}

QString UsersData::NameRefusal() {
    return QStringLiteral("Потребителското име не може да съдържа знака \";\".");
}

LoadedRecord UsersData::StoredRow(const QString& username) {
    // The name is given again to a user stored after one deleted: its row tells them apart.
    return LoadedRecord(RewrittenRecord::Kind::User, "users",
                        SqlGateway::Format("username = '%q'", ToAnsi(username).constData()), {"rowid"}, {});
}

bool UsersData::LoadForEdit(CBrinvastelDoc& doc, const QString& username, const QList<StoreUsers>& stores,
                            Loaded* loaded) {
    *loaded = Loaded();
    loaded->row = StoredRow(username);
    if (!loaded->row.Read(doc.GetDB()))
        return false;
    doc.LoadUser(username, &loaded->user);
    for (const StoreUsers& store : stores)
        if (doc.CanUserUseStore(store.id, store.users, username) == 1)
            loaded->allowedStores.append(store.id);
    return true;
}

namespace {

// A right's position as the dialog shows it: granted ("1") or not ("0"); an empty text grants all.
QByteArray Granted(const QString& permissions, int position) {
    return ExtractUserPermissionPos(permissions, position) == 1 ? "1" : "0";
}

// The stored position as the dialog shows it.
QByteArray ShownRight(int position) {
    return SqlGateway::Format("(CASE WHEN IFNULL(permissions, '') = '' OR substr(permissions, %d, 1) = '1' "
                              "THEN '1' ELSE '0' END)",
                              position);
}

// The permissions text as stored now with the positions the operator changed set: the other
// positions keep what is stored (a right given or taken meanwhile). An empty text, which grants
// every right, is first written out in full.
QByteArray MergedRights(const QMap<int, QByteArray>& changed, int length) {
    const QByteArray full = SqlGateway::Format(
        "substr((CASE WHEN IFNULL(permissions, '') = '' THEN replace(hex(zeroblob(%d)), '00', '1') ELSE "
        "permissions END) || replace(hex(zeroblob(%d)), '00', '0'), 1, max(length(IFNULL(permissions, '')), "
        "%d))",
        length, length, length);
    // Runs of changed positions are set by one literal each; the stored text lies between them.
    QByteArray merged;
    int from = 1;
    for (auto at = changed.begin(); at != changed.end();) {
        const int first = at.key();
        QByteArray run;
        for (int next = first; at != changed.end() && at.key() == next; ++at, ++next)
            run += at.value();
        if (first > from)
            merged += SqlGateway::Format("substr(%s, %d, %d) || ", full.constData(), from, first - from);
        merged += "'" + run + "' || ";
        from = first + static_cast<int>(run.size());
    }
    return merged + SqlGateway::Format("substr(%s, %d)", full.constData(), from);
}

// The merged text cut to the operator's length where nothing but denied positions lie past it, so
// that a text shortened by the operator (rights copied from another user) is stored as the dialog
// built it. An empty text grants every right: never cut to one.
QByteArray CutToLength(const QByteArray& merged, int length) {
    if (length < 1)
        return merged;
    return SqlGateway::Format(
        "(CASE WHEN rtrim(substr(%s, %d), '0') = '' THEN substr(%s, 1, %d) ELSE %s END)", merged.constData(),
        length + 1, merged.constData(), length, merged.constData());
}

// The user's fields and rights as the editor loaded them and as the operator left them.
RecordChange EditedUser(const st_user& user, int deactivated, const UsersData::Loaded& loaded,
                        const QHash<int, QString>& rightCaptions) {
    using namespace Qt::StringLiterals;
    RecordChange edited(loaded.row);
    edited.Text("realname", u"Име и фамилия"_s, loaded.user.realname, user.realname)
        .Integer("is_admin", u"администратор"_s, loaded.user.is_admin, user.is_admin)
        .Text("signing_code", u"Ид. шифър"_s, loaded.user.signing_code, user.signing_code)
        .Integer("is_deactivated", u"потребителят е деактивиран"_s, loaded.user.is_deactivated, deactivated);
    // The positions either text holds: past both there is no right, as before.
    const int length = static_cast<int>(std::max(loaded.user.permissions.size(), user.permissions.size()));
    QMap<int, QByteArray> changed;
    for (int position = 1; position <= length; ++position)
        if (Granted(loaded.user.permissions, position) != Granted(user.permissions, position))
            changed.insert(position, Granted(user.permissions, position));
    if (changed.isEmpty())
        return edited;
    // Every changed right is checked on its own; the one text they make is written once.
    const QByteArray written =
        CutToLength(MergedRights(changed, length), static_cast<int>(user.permissions.size()));
    for (auto at = changed.begin(); at != changed.end(); ++at) {
        const QString caption = rightCaptions.value(at.key(), u"Права за достъп"_s);
        edited.Shown("permissions", caption, ShownRight(at.key()),
                     QString::fromLatin1(Granted(loaded.user.permissions, at.key())),
                     QString::fromLatin1(at.value()), written);
    }
    return edited;
}

} // namespace

bool UsersData::Store(CBrinvastelDoc& doc, const st_user& user, bool isNew, const QString& password,
                      const QList<int>& allowedStores, const Loaded& loaded,
                      const QHash<int, QString>& rightCaptions) {
    if (!IsStorableName(user.username)) {
        CBrinvastelDoc::ReportRefusedValue(NameRefusal(), 1);
        return false;
    }
    StorableValues values;
    const QByteArray name = values.Ansi(user.username);
    const QByteArray realname = values.Ansi(user.realname);
    const QByteArray permissions = values.Ansi(user.permissions);
    const QByteArray signingCode = values.Ansi(user.signing_code);
    if (!values.Check())
        return false;
    const int deactivated = user.username == AdminName() ? 0 : user.is_deactivated;
    const QByteArray digest = password.isEmpty() ? QByteArray() : PasswordDigest::Make(password);

    TransactionGuard transaction(doc.GetDB(), UsersBusy());
    if (isNew) {
        // The name is the user's key: one given meanwhile is refused in the operator's words (the
        // key would refuse it with an SQL error), as the dialog's own check does.
        if (!RunCountedStatement(
                transaction, doc.GetDB(),
                CountedStatement::Finds(
                    0,
                    FromAnsi(SqlGateway::Format("SELECT username FROM users WHERE username = '%q';",
                                                name.constData())),
                    TakenNameText())) ||
            !transaction.Exec(SqlGateway::Format(
                "INSERT INTO users (username, password, realname, is_admin, permissions, signing_code, "
                "is_deactivated, last_store_id) VALUES ('%q', '%q', '%q', '%d', '%q', '%q', '%d', '0');",
                name.constData(), digest.constData(), realname.constData(), user.is_admin,
                permissions.constData(), signingCode.constData(), deactivated)))
            return false;
    } else {
        // The user must still be the one loaded; only what the operator changed is written.
        // An editor that could not read the user's row has nothing to write over.
        if (!loaded.row.IsRead())
            return RunCountedStatement(transaction, doc.GetDB(),
                                       LoadedRecord::NeverFound(RewrittenRecord::Kind::User));
        if (!EditedUser(user, deactivated, loaded, rightCaptions).StoreInside(transaction, doc.GetDB()))
            return false;
        if (!digest.isEmpty() &&
            !transaction.Exec(SqlGateway::Format("UPDATE users SET password = '%q' WHERE username = '%q';",
                                                 digest.constData(), name.constData())))
            return false;
    }
    // The stores' lists of users are read inside the transaction, and only the stores whose mark
    // the operator changed are written: an access another window or copy gave or took meanwhile in
    // any other store is kept, and a list is changed further, never written back as this window
    // read it.
    SqlTable stores;
    if (!transaction.Query(QByteArrayLiteral("SELECT id, users FROM stores;"), &stores))
        return false;
    for (int row = 1; row <= stores.rows(); ++row) {
        const int id = stores.toInt(row, 0);
        const bool allowed = allowedStores.contains(id);
        if (allowed == loaded.allowedStores.contains(id))
            continue;
        const QString listed = stores.text(row, 1);
        const QString changed = WithStoreUser(listed, user.username, allowed);
        if (changed != listed &&
            !transaction.Exec(SqlGateway::Format("UPDATE stores SET users = '%q' WHERE id = '%d';",
                                                 ToAnsi(changed).constData(), id)))
            return false;
    }
    return transaction.Commit();
}

QString UsersData::WithPermission(QString permissions, int position, bool granted) {
    if (position < 1)
        return permissions;
    if (permissions.size() < position)
        permissions += QString(position - permissions.size(), u'0');
    permissions[position - 1] = granted ? u'1' : u'0';
    return permissions;
}

QString UsersData::WithStoreUser(const QString& storeUsers, const QString& username, bool allowed) {
    const QStringList entries = storeUsers.split(u';', Qt::SkipEmptyParts);
    QString result;
    for (const QString& entry : entries) {
        if (entry != username)
            result += entry + u';';
    }
    if (allowed && IsStorableName(username))
        result += username + u';';
    return result;
}
