#pragma once

#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "app/settings/CDBManagerLoginDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/KeyboardConventions.h"
#include "platform/Profile.h"
#include "sqlite2/sqlite.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/Waiting.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// The database manager's login on the test's database, with further database folders made in the
// test's temporary folder.
class DbManagerFixture : public DatabaseFixture {
protected:
    DbManagerFixture() {
        // The dialogs under the program's keyboard rules, as the program runs them.
        KeyboardConventions::Install();
        addUser(db(), QStringLiteral("ivan"), 0);
        doc().StoreUserPassword(QStringLiteral("ivan"), QStringLiteral("tajna"));
    }

    // A database folder "<temp>/<name>/" (with its trailing "/"), holding a copy of the test's
    // database at the schema version with the one user given, or no database for an empty user.
    QString makeDatabaseFolder(const QString& name, int version, const QString& user) {
        const QString folder = tempPath() + u'/' + name + u'/';
        EXPECT_TRUE(QDir().mkpath(folder));
        if (user.isEmpty())
            return folder;
        EXPECT_TRUE(QFile::copy(databasePath(), folder + QStringLiteral("tormex.db")));
        char* error = nullptr;
        sqlite* other = sqlite_open((folder + QStringLiteral("tormex.db")).toUtf8().constData(), 0, &error);
        EXPECT_NE(other, nullptr);
        if (other == nullptr)
            return folder;
        EXPECT_TRUE(SqlGateway::TryExec(other, "DELETE FROM users;").ok());
        addUser(other, user, 1);
        EXPECT_TRUE(
            SqlGateway::TryExec(
                other, SqlGateway::Format("REPLACE INTO settings VALUES('dbversion', '%d');", version))
                .ok());
        sqlite_close(other);
        return folder;
    }
    static void addUser(sqlite* connection, const QString& name, int isAdmin) {
        EXPECT_TRUE(
            SqlGateway::TryExec(connection, SqlGateway::Format("INSERT INTO users (username, password, "
                                                               "realname, is_admin, permissions, "
                                                               "is_deactivated) VALUES ('%q', '', '', %d, "
                                                               "'', 0);",
                                                               name.toUtf8().constData(), isAdmin))
                .ok());
    }
    static void remember(int slot, const QString& folder) {
        Profile::WriteString(Profile::SessionData, QStringLiteral("FavDB") + QString::number(slot), folder);
    }
    static QString remembered(int slot) {
        return Profile::GetString(Profile::SessionData, QStringLiteral("FavDB") + QString::number(slot));
    }

    // Opens the login dialog as the operator sees it.
    CDBManagerLoginDlg& open(int chooseFolderOnly = 0, int listShown = 1) {
        m_dialog = std::make_unique<CDBManagerLoginDlg>(&doc(), chooseFolderOnly, listShown);
        m_dialog->show();
        EXPECT_TRUE(WaitForActive(m_dialog.get()));
        return *m_dialog;
    }
    CDBManagerLoginDlg& dialog() { return *m_dialog; }
    template <typename Widget> Widget* child(const char* name) {
        auto* widget = m_dialog->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    CSortedListCtrl* list() { return child<CSortedListCtrl>("folders"); }
    QPushButton* button(const char* name) { return child<QPushButton>(name); }
    // What the list shows: each row's folder, "[x] " before a ticked one.
    QStringList shownRows() {
        QStringList rows;
        for (int row = 0; row < list()->GetItemCount(); ++row)
            rows.append((list()->Model()->RowCheck(row) == 1 ? QStringLiteral("[x] ") : QString()) +
                        list()->GetItemText(row, 0));
        return rows;
    }
    // The quick menu's entries: "[x] " before the ticked one.
    QStringList menuEntries() {
        QStringList entries;
        for (const QAction* action : m_dialog->QuickMenu()->actions())
            entries.append((action->isChecked() ? QStringLiteral("[x] ") : QString()) + action->text());
        return entries;
    }
    QStringList userNames() {
        QStringList names;
        auto* users = child<QComboBox>("users");
        for (int index = 0; index < users->count(); ++index)
            names.append(users->itemText(index));
        return names;
    }
    // Selects the row by keys from the list's first row and presses space on it.
    void tickByKeys(int row) {
        list()->setFocus();
        QTest::keyClick(list(), Qt::Key_Home);
        for (int step = 0; step < row; ++step)
            QTest::keyClick(list(), Qt::Key_Down);
        QTest::keyClick(list(), Qt::Key_Space);
        // The tick is handled once the key is done with.
        QCoreApplication::processEvents();
    }
    // The user names of the database the document has open.
    QStringList openDatabaseUsers() {
        QStringList names;
        EXPECT_TRUE(doc().GetUserNames(CBrinvastelDoc::UserNames::Active, QString(), &names));
        return names;
    }

    ~DbManagerFixture() override {
        if (m_dialog)
            m_dialog->done(0);
    }

private:
    std::unique_ptr<CDBManagerLoginDlg> m_dialog;
};
