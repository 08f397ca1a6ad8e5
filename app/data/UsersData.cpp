#include "app/data/UsersData.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/PasswordDigest.h"
#include "app/data/SqlGateway.h"
#include "app/data/StatementTransaction.h"
#include "app/data/StorableValues.h"
#include "app/data/TransactionGuard.h"
#include "app/data/records/st_user.h"
#include "helperfunc/TextConversion.h"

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

bool UsersData::Store(CBrinvastelDoc& doc, const st_user& user, bool isNew, const QString& password,
                      const QList<int>& allowedStores) {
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
        if (!transaction.Exec(SqlGateway::Format(
                "UPDATE users SET realname = '%q', is_admin = '%d', permissions = '%q', signing_code = '%q', "
                "is_deactivated = '%d' WHERE username = '%q';",
                realname.constData(), user.is_admin, permissions.constData(), signingCode.constData(),
                deactivated, name.constData())))
            return false;
        if (!digest.isEmpty() &&
            !transaction.Exec(SqlGateway::Format("UPDATE users SET password = '%q' WHERE username = '%q';",
                                                 digest.constData(), name.constData())))
            return false;
    }
    // The stores' lists of users are read inside the transaction, so that a list another copy
    // changed meanwhile is changed further, never written back as this window read it. Only the
    // stores whose list changes are written.
    SqlTable stores;
    if (!transaction.Query(QByteArrayLiteral("SELECT id, users FROM stores;"), &stores))
        return false;
    for (int row = 1; row <= stores.rows(); ++row) {
        const int id = stores.toInt(row, 0);
        const QString listed = stores.text(row, 1);
        const QString changed = WithStoreUser(listed, user.username, allowedStores.contains(id));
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
