/*
 * Drives the users dialog through key presses on its list, buttons, rights tree and stores list,
 * and checks both what the operator sees and what lands in the users and stores tables. SetUp
 * inserts two administrators with 170 set rights and an operator whose rights text is only two
 * characters long, plus two stores whose users columns are semicolon-terminated name lists, and
 * logs in as boss. Helpers find a right in the tree by the position kept in its UserRole data,
 * select a user's row and press Edit, and read rows back from the tables. Message boxes are read
 * and answered through the fixture's recorder, and dialogs opened from within are handled by the
 * modal driver.
 */
#include "app/data/CBrinvastelDoc.h"
#include "app/data/PasswordDigest.h"
#include "app/data/UsersData.h"
#include "app/data/records/st_user.h"
#include "app/partners/CUsersDlg.h"
#include "app/partners/PartnersModule.h"
#include "app/shell/ShellModules.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"
#include "tests/app/partners/PartnersTestKeys.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/Waiting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Expected when a right is toggled for an administrator; the toggle is refused and the right stays
// checked.
const QString kAdminOnlyRights = u"Администраторите са потребители с пълни права в програмата. Можете да "
                                 u"ограничавате правата само на оператори."_s;

// Refusal for a username holding ';', the separator of a store's users list.
const QString kNameWithSemicolon = u"Потребителското име не може да съдържа знака \";\"."_s;

class UsersDialogTest : public DatabaseFixture {
protected:
    // Clears users and stores so only the rows below exist; logging in as boss makes boss the
    // operator's own account in the deactivation and administrator tests.
    void SetUp() override {
        exec("DELETE FROM users; DELETE FROM stores;");
        addUser(u"admin"_s, u"Администратор"_s, 1, QString(170, u'1'));
        addUser(u"boss"_s, u"Шеф Шефов"_s, 1, QString(170, u'1'));
        addUser(u"ivan"_s, u"Иван Иванов"_s, 0, u"10"_s); // a short text from an older version
        exec(ToAnsi(u"INSERT INTO stores (id, description, city, mol, users) VALUES "
                    u"(0, 'Централен', 'София', 'М', 'ivan;'), (1, 'Бургас', 'Бургас', 'М', 'ivanka;');"_s));
        doc().SetCurrentUser(u"boss"_s);
    }

    // Inserts the row with an empty password and signing code, then lets the document store the
    // password old, which later logins check against.
    void addUser(const QString& name, const QString& realname, int isAdmin, const QString& permissions) {
        exec(ToAnsi(u"INSERT INTO users (username, password, realname, is_admin, permissions, signing_code) "
                    u"VALUES ('%1', '', '%2', %3, '%4', '');"_s.arg(name, realname)
                        .arg(isAdmin)
                        .arg(permissions)));
        doc().StoreUserPassword(name, u"old"_s);
    }

    // EXPECT rather than ASSERT, so the dialog is returned even when it never became active and
    // the test fails at its own checks.
    std::unique_ptr<CUsersDlg> open() {
        auto dialog = std::make_unique<CUsersDlg>(doc());
        dialog->show();
        EXPECT_TRUE(WaitForActive(dialog.get()));
        return dialog;
    }

    // Every listed row as "user|name|type|status|code".
    static QStringList listed(const CUsersDlg& dialog) {
        QStringList texts;
        for (int row = 0; row < dialog.List()->GetItemCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < 5; ++column)
                cells << dialog.List()->GetItemText(row, column);
            texts << cells.join(u'|');
        }
        return texts;
    }

    // Walks every item of the tree, children included, and returns the first whose UserRole data
    // equals position, or nullptr when no right carries it.
    static QTreeWidgetItem* right(const CUsersDlg& dialog, int position) {
        QTreeWidgetItemIterator it(dialog.Rights());
        for (; *it; ++it) {
            if ((*it)->data(0, Qt::UserRole).toInt() == position)
                return *it;
        }
        return nullptr;
    }

    // The space bar on the right, as the operator toggles it in the tree.
    static void toggle(const CUsersDlg& dialog, int position) {
        dialog.Rights()->setFocus();
        dialog.Rights()->setCurrentItem(right(dialog, position));
        QTest::keyClick(dialog.Rights(), Qt::Key_Space);
    }

    static void press(QWidget* widget, Qt::Key key) {
        widget->setFocus();
        QTest::keyClick(widget, key);
    }

    // Selects the user's row and edits it with the button.
    static void edit(const CUsersDlg& dialog, const QString& username) {
        for (int row = 0; row < dialog.List()->GetItemCount(); ++row) {
            if (dialog.List()->GetItemText(row, 0) == username)
                dialog.List()->SelectItem(row);
        }
        press(dialog.Button(CUsersDlg::IdcEdit), Qt::Key_Space);
    }

    // Reads the stored text straight from the table, bypassing the dialog.
    QString permissionsOf(const QString& username) {
        return value(ToAnsi(u"SELECT permissions FROM users WHERE username = '%1';"_s.arg(username)));
    }
};

} // namespace

TEST_F(UsersDialogTest, ANewUserIsStoredWithItsRightsStoresAndOnlyAPasswordDigest) {
    const auto dialog = open();
    EXPECT_EQ(dialog->windowTitle(), u"потребители и права за достъп"_s);
    EXPECT_EQ(listed(*dialog), (QStringList{u"admin|Администратор|администратор|активен|"_s,
                                            u"boss|Шеф Шефов|администратор|активен|"_s,
                                            u"ivan|Иван Иванов|оператор|активен|"_s}));
    // Before any record is opened the rights tree and the store button are disabled.
    EXPECT_FALSE(dialog->Rights()->isEnabled());
    EXPECT_FALSE(dialog->Button(CUsersDlg::IdcStore)->isEnabled());

    press(dialog->Button(CUsersDlg::IdcNew), Qt::Key_Space);
    EXPECT_TRUE(dialog->Field(CUsersDlg::IdcUserName)->hasFocus());
    // A new user starts with all 170 positions set.
    EXPECT_EQ(dialog->Permissions(), QString(170, u'1'));
    EXPECT_EQ(right(*dialog, 51)->checkState(0), Qt::Checked);
    TypeInto(dialog->Field(CUsersDlg::IdcUserName), u"мария"_s);
    TypeInto(dialog->Field(CUsersDlg::IdcRealName), u"Мария Петрова"_s);
    TypeInto(dialog->Field(CUsersDlg::IdcPassword), u"тайна1"_s);
    TypeInto(dialog->Field(CUsersDlg::IdcPasswordRepeat), u"тайна1"_s);
    TypeInto(dialog->Field(CUsersDlg::IdcSigningCode), u"42"_s);
    toggle(*dialog, 50); // the sales heading takes every right under it
    toggle(*dialog, 51); // and one right comes back
    // Position 3 is cleared on its own.
    toggle(*dialog, 3);
    dialog->Stores()->setFocus();
    dialog->Stores()->setCurrentRow(0); // "Бургас"
    // Space checks that store for the new user.
    QTest::keyClick(dialog->Stores(), Qt::Key_Space);
    // Return in the last field saves the new user.
    press(dialog->Field(CUsersDlg::IdcSigningCode), Qt::Key_Return);

    // No message box at all, so the save met no refusal.
    EXPECT_EQ(recorder().count(), 0);
    // Starts from all ones and clears position p at index p - 1: position 3 clears expected[2],
    // and the heading at 50 clears 50 to 79 except 51, toggled back, and 53, 57, 61, 65 and 75,
    // which the revoke-all test below finds kept by no right of the tree.
    QString expected(170, u'1');
    for (int position :
         {3, 50, 52, 54, 55, 56, 58, 59, 60, 62, 63, 64, 66, 67, 68, 69, 70, 71, 72, 73, 74, 76, 77, 78, 79})
        expected[position - 1] = u'0';
    EXPECT_EQ(rows(ToAnsi(u"SELECT realname, is_admin, signing_code, is_deactivated, permissions FROM users "
                          u"WHERE username = 'мария';"_s)),
              QStringList{u"Мария Петрова|0|42|0|"_s + expected});
    const QByteArray digest =
        ToAnsi(value(ToAnsi(u"SELECT password FROM users WHERE username = 'мария';"_s)));
    // The password column holds a pbkdf2-sha256 digest and not the typed text.
    EXPECT_TRUE(digest.startsWith("pbkdf2-sha256$"));
    EXPECT_FALSE(digest.contains(ToAnsi(u"тайна1"_s)));
    // The tests take -1 from LoginUser as an accepted login and 0 as a refused one.
    EXPECT_EQ(doc().LoginUser(u"мария"_s, u"тайна1"_s), -1);
    // Store id 1, row 0 of the stores list, gains the new name after its existing entry, closed by
    // ';'.
    EXPECT_EQ(rows("SELECT id, users FROM stores ORDER BY id;"),
              (QStringList{u"0|ivan;"_s, u"1|ivanka;мария;"_s}));
    // The new user is listed last, as an operator, with its signing code in column 4.
    EXPECT_EQ(listed(*dialog).last(), u"мария|Мария Петрова|оператор|активен|42"_s);
    // After the save the store button is disabled again and the focus is back on the list.
    EXPECT_FALSE(dialog->Button(CUsersDlg::IdcStore)->isEnabled());
    EXPECT_TRUE(dialog->List()->hasFocus());
}

TEST_F(UsersDialogTest, AShortRightsTextIsPaddedWithZerosBeforeAPositionIsSet) {
    const auto dialog = open();
    edit(*dialog, u"ivan"_s);
    // Edit puts the focus on the real name, not the username.
    EXPECT_TRUE(dialog->Field(CUsersDlg::IdcRealName)->hasFocus());
    EXPECT_EQ(dialog->Field(CUsersDlg::IdcRealName)->text(), u"Иван Иванов"_s);
    // The password box stays empty; the stored digest is not shown.
    EXPECT_EQ(dialog->Field(CUsersDlg::IdcPassword)->text(), QString());
    // From the stored 10, position 1 is set, 2 is cleared, and 10, beyond the stored text, reads
    // as cleared.
    EXPECT_EQ(right(*dialog, 1)->checkState(0), Qt::Checked);
    EXPECT_EQ(right(*dialog, 2)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(right(*dialog, 10)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(dialog->Stores()->item(1)->checkState(), Qt::Checked);   // "Централен" lists "ivan;"
    EXPECT_EQ(dialog->Stores()->item(0)->checkState(), Qt::Unchecked); // "ivanka;" is another user

    toggle(*dialog, 26); // the stores heading and the three rights under it
    toggle(*dialog, 1);
    press(dialog->Button(CUsersDlg::IdcStore), Qt::Key_Space);
    EXPECT_EQ(recorder().count(), 0);
    // The saved text grows to 29 characters: position 1 is cleared, 2 to 25 are zero padding or
    // stored zeros, and the heading at 26 sets 26 to 29.
    EXPECT_EQ(permissionsOf(u"ivan"_s), u"00"_s + QString(23, u'0') + u"1111"_s);
    // Without a new password the stored digest stays.
    EXPECT_EQ(doc().LoginUser(u"ivan"_s, u"old"_s), -1);
}

TEST_F(UsersDialogTest, DeactivationRefusesOnesOwnAndTheAdministratorAccount) {
    const QString question = u"Сигурни ли сте, че желаете това?"_s;
    const struct {
        QString user;
        int answer; // 0: no question is asked
        QStringList messages;
        QString status;
        int stored;
    } cases[] = {
        {u"boss"_s, 0, {u"Не можете да деактивирате собствения си потребителски акаунт!"_s}, u"активен"_s, 0},
        {u"admin"_s,
         mb::IdYes,
         {question, u"Не можете да деактивирате служебния административен акаунт!"_s},
         u"активен"_s,
         0},
        {u"ivan"_s, mb::IdNo, {question}, u"активен"_s, 0},
        {u"ivan"_s, mb::IdYes, {question}, u"деактивиран"_s, 1},
    };
    const auto dialog = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user.toStdString());
        recorder().clear();
        // Answer 0 queues nothing, for the case where no question is expected.
        if (c.answer != 0)
            recorder().pushAnswer(c.answer);
        // Row of the last matching username; SetUp leaves each name once.
        int row = -1;
        for (int at = 0; at < dialog->List()->GetItemCount(); ++at) {
            if (dialog->List()->GetItemText(at, 0) == c.user)
                row = at;
        }
        dialog->List()->SelectItem(row);
        press(dialog->Button(CUsersDlg::IdcDeactivate), Qt::Key_Space);
        EXPECT_EQ(recorder().texts(), c.messages);
        // Column 3 holds the status text.
        EXPECT_EQ(dialog->List()->GetItemText(row, 3), c.status);
        // is_deactivated becomes 1 only for ivan after Yes; the refusals and No leave 0.
        EXPECT_EQ(intValue(ToAnsi(u"SELECT is_deactivated FROM users WHERE username = '%1';"_s.arg(c.user))),
                  c.stored);
    }
    // Deactivated, ivan is refused even with the right password old.
    EXPECT_EQ(doc().LoginUser(u"ivan"_s, u"old"_s), 0);

    // The deactivated box is never offered for one's own account or the administrator account.
    for (const QString& user : {u"boss"_s, u"admin"_s}) {
        edit(*dialog, user);
        EXPECT_FALSE(dialog->Box(CUsersDlg::IdcDeactivated)->isEnabled());
    }
}

TEST_F(UsersDialogTest, AdministratorsKeepEveryRightAndNobodyDropsTheirOwnAdministratorFlag) {
    const auto dialog = open();
    edit(*dialog, u"boss"_s);
    // Position 20 is toggled for boss, an administrator.
    toggle(*dialog, 20);
    EXPECT_EQ(recorder().texts(), QStringList{kAdminOnlyRights});
    EXPECT_EQ(right(*dialog, 20)->checkState(0), Qt::Checked);
    // All 170 positions stay set.
    EXPECT_EQ(dialog->Permissions(), QString(170, u'1'));

    recorder().clear();
    press(dialog->Box(CUsersDlg::IdcAdmin), Qt::Key_Space);
    EXPECT_EQ(recorder().texts(), QStringList{u"Не можете да направите операторски собствения си акаунт!"_s});
    // An error box with just an OK button.
    EXPECT_EQ(recorder().last().flags, unsigned(mb::Ok | mb::IconError));
    // Space on the admin box did not clear it.
    EXPECT_TRUE(dialog->Box(CUsersDlg::IdcAdmin)->isChecked());
}

TEST_F(UsersDialogTest, RefusedInputStoresNothingAndKeepsTheEditor) {
    const struct {
        QString name, password, repeat;
        QString message;
        // Control id that must hold the focus after the refusal.
        int focused;
    } cases[] = {
        {u"ivan"_s, u"x"_s, u"x"_s, u"Вече има потребител с това име!"_s, CUsersDlg::IdcUserName},
        // A store's list would name ivan after the new user.
        {u"мария;ivan"_s, u"x"_s, u"x"_s, kNameWithSemicolon, CUsersDlg::IdcUserName},
        {u"   "_s, u"x"_s, u"x"_s, u"Въведете потребителско име!"_s, CUsersDlg::IdcUserName},
        {u"петър"_s, QString(), QString(), u"Въведете парола на новия потребител!"_s, CUsersDlg::IdcPassword},
        {u"петър"_s, u"абв"_s, u"абг"_s, u"Паролата и повторението ѝ не съвпадат!"_s,
         CUsersDlg::IdcPasswordRepeat},
    };
    const auto dialog = open();
    // Snapshots of both tables; every refused case must leave them exactly equal.
    const QStringList before = rows("SELECT * FROM users ORDER BY username;");
    const QStringList storesBefore = rows("SELECT id, users FROM stores ORDER BY id;");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        recorder().clear();
        // From the second case on the editor holds the previous case's input, so New asks first
        // and this Yes lets it go.
        recorder().pushAnswer(mb::IdYes); // dropping the previous case's input
        press(dialog->Button(CUsersDlg::IdcNew), Qt::Key_Space);
        TypeInto(dialog->Field(CUsersDlg::IdcUserName), c.name);
        TypeInto(dialog->Field(CUsersDlg::IdcPassword), c.password);
        TypeInto(dialog->Field(CUsersDlg::IdcPasswordRepeat), c.repeat);
        // Cleared again so only the refusal itself is compared.
        recorder().clear();
        // Return in the repeat box tries to save.
        press(dialog->Field(CUsersDlg::IdcPasswordRepeat), Qt::Key_Return);
        EXPECT_EQ(recorder().texts(), QStringList{c.message});
        EXPECT_EQ(recorder().last().flags, unsigned(mb::Ok | mb::IconError));
        EXPECT_TRUE(dialog->Field(c.focused)->hasFocus());
        // The typed name and the dialog both stay, so the operator can correct the input.
        EXPECT_EQ(dialog->Field(CUsersDlg::IdcUserName)->text(), c.name);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(rows("SELECT * FROM users ORDER BY username;"), before);
        EXPECT_EQ(rows("SELECT id, users FROM stores ORDER BY id;"), storesBefore);
    }
}

// A user whose name an older version stored with ";" is refused when edited: no store's list is
// written with it, so that list never names another user who was not allowed there.
TEST_F(UsersDialogTest, ANameHoldingASemicolonIsNeverWrittenIntoAStoresList) {
    // Inserted straight into the table, past the dialog's checks.
    addUser(u"мария;ivanka"_s, u"Мария"_s, 0, QString(170, u'1'));
    const auto dialog = open();
    const QStringList usersBefore = rows("SELECT * FROM users ORDER BY username;");
    edit(*dialog, u"мария;ivanka"_s);
    TypeInto(dialog->Field(CUsersDlg::IdcRealName), u"Мария Петрова"_s);
    dialog->Stores()->setFocus();
    dialog->Stores()->setCurrentRow(1); // "Централен"
    // Checks the store with id 0 for this user, which the save would have to write.
    QTest::keyClick(dialog->Stores(), Qt::Key_Space);
    recorder().clear();
    press(dialog->Field(CUsersDlg::IdcRealName), Qt::Key_Return);
    // Refused with the semicolon message, the focus moved to the username box.
    EXPECT_EQ(recorder().texts(), QStringList{kNameWithSemicolon});
    EXPECT_TRUE(dialog->Field(CUsersDlg::IdcUserName)->hasFocus());
    EXPECT_EQ(rows("SELECT * FROM users ORDER BY username;"), usersBefore);
    // Neither store's list changed.
    EXPECT_EQ(rows("SELECT id, users FROM stores ORDER BY id;"), (QStringList{u"0|ivan;"_s, u"1|ivanka;"_s}));

    // The data routine refuses it too, whoever calls it, and no list ever gains such an entry.
    recorder().clear();
    st_user user;
    doc().LoadUser(u"мария;ivanka"_s, &user);
    // Called with false, no password and store id 0 for the loaded user, Store refuses with the
    // same message.
    EXPECT_FALSE(UsersData::Store(doc(), user, false, QString(), {0}));
    EXPECT_EQ(recorder().texts(), QStringList{kNameWithSemicolon});
    // A new name holding ';' followed by an existing user's name.
    user.username = u"петър;ivan"_s;
    EXPECT_FALSE(UsersData::Store(doc(), user, true, u"x"_s, {0, 1}));
    EXPECT_EQ(rows("SELECT * FROM users ORDER BY username;"), usersBefore);
    EXPECT_EQ(rows("SELECT id, users FROM stores ORDER BY id;"), (QStringList{u"0|ivan;"_s, u"1|ivanka;"_s}));
    // WithStoreUser returns the list unchanged instead of adding such a name.
    EXPECT_EQ(UsersData::WithStoreUser(u"ivanka;"_s, u"петър;ivan"_s, true), u"ivanka;"_s);
    // An entry that merely starts with ivan does not grant store 1 to ivan.
    EXPECT_EQ(doc().CanUserUseStore(1, u"ivanka;"_s, u"ivan"_s), 0);
}

TEST_F(UsersDialogTest, AChangedPasswordIsStoredAsADigestAndTheLoginAcceptsIt) {
    const auto dialog = open();
    edit(*dialog, u"ivan"_s);
    TypeInto(dialog->Field(CUsersDlg::IdcPassword), u"ново-Пар0ла"_s);
    TypeInto(dialog->Field(CUsersDlg::IdcPasswordRepeat), u"ново-Пар0ла"_s);
    // Return in the password box saves the edit.
    press(dialog->Field(CUsersDlg::IdcPassword), Qt::Key_Return);
    EXPECT_EQ(recorder().count(), 0);
    const QByteArray digest = ToAnsi(value("SELECT password FROM users WHERE username = 'ivan';"));
    // Verify reports Match::Current for the new password against the stored digest.
    EXPECT_EQ(PasswordDigest::Verify(u"ново-Пар0ла"_s, digest), PasswordDigest::Match::Current);
    EXPECT_EQ(doc().LoginUser(u"ivan"_s, u"ново-Пар0ла"_s), -1);
    // The old password no longer logs in.
    EXPECT_EQ(doc().LoginUser(u"ivan"_s, u"old"_s), 0);
    // The other columns stay as they were.
    EXPECT_EQ(
        rows("SELECT realname, is_admin, permissions, is_deactivated FROM users WHERE username = 'ivan';"),
        QStringList{u"Иван Иванов|0|10|0"_s});

    // With the editor idle, Escape closes the dialog without a question.
    recorder().clear();
    // Escape on the list with no record open closes the dialog without any message box.
    QTest::keyClick(dialog->List(), Qt::Key_Escape);
    EXPECT_EQ(recorder().count(), 0);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(UsersDialogTest, TheFrameOpensTheUsersThroughThePartnersModuleAndEnterClosesThemWhenIdle) {
    // AddPartnersModule fills the users entry that the frame calls to open the dialog.
    ShellModules modules;
    AddPartnersModule(modules);
    ASSERT_TRUE(modules.users);
    // Runs once the dialog opened by modules.users shows modally, since that call blocks until it
    // closes.
    OnNextModal([](QWidget* dialog) {
        auto* users = qobject_cast<CUsersDlg*>(dialog);
        ASSERT_NE(users, nullptr);
        // The window system hands the focus over after the dialog shows.
        EXPECT_TRUE(WaitUntil([users] { return users->List()->hasFocus(); }));
        // Return on the list with the editor idle accepts the dialog, so the call returns
        // Accepted.
        QTest::keyClick(users->List(), Qt::Key_Return);
    });
    EXPECT_EQ(modules.users(doc(), nullptr), QDialog::Accepted);
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(UsersDialogTest, RightsAreRevokedAllAtOnceOrCopiedFromAnotherUser) {
    // petar starts with all 170 positions set, so revoke-all has something to clear.
    addUser(u"petar"_s, u"Петър Петров"_s, 0, QString(170, u'1'));
    const auto dialog = open();
    edit(*dialog, u"petar"_s);
    press(dialog->Button(CUsersDlg::IdcRevokeAll), Qt::Key_Space);
    // Positions that no right of the tree shows keep their characters.
    QString expected(170, u'0');
    // Each kept position p sets expected[p - 1]; position 142 has a tree item, so it is cleared,
    // as checked below.
    for (int position : {6, 7, 8, 9, 17, 18, 19, 25, 36, 37, 38, 39, 47, 48, 49, 53, 57, 61, 65, 75})
        expected[position - 1] = u'1';
    for (int position = 86; position <= 170; ++position) {
        if (!right(*dialog, position))
            expected[position - 1] = u'1';
    }
    EXPECT_EQ(dialog->Permissions(), expected);
    EXPECT_EQ(right(*dialog, 142)->checkState(0), Qt::Unchecked);
    // The revocation counts as a change, so saving becomes possible.
    EXPECT_TRUE(dialog->Button(CUsersDlg::IdcStore)->isEnabled());

    // The chooser lists every other user; after Yes the tree shows the chosen user's rights.
    QStringList offered;
    // The chooser's combo box, found by its object name, is read for its entries, set to ivan and
    // confirmed with Return.
    OnNextModal([&offered](QWidget* chooser) {
        auto* names = chooser->findChild<QComboBox*>(u"users"_s);
        ASSERT_NE(names, nullptr);
        for (int index = 0; index < names->count(); ++index)
            offered << names->itemText(index);
        names->setCurrentIndex(names->findText(u"ivan"_s));
        QTest::keyClick(names, Qt::Key_Return);
    });
    recorder().pushAnswer(mb::IdYes);
    // Copy Rights opens the chooser, then asks to confirm; the queued Yes accepts.
    press(dialog->Button(CUsersDlg::IdcCopyRights), Qt::Key_Space);
    offered.sort();
    // Sorted so the check does not depend on the chooser's order; petar himself is not offered.
    EXPECT_EQ(offered, (QStringList{u"admin"_s, u"boss"_s, u"ivan"_s}));
    EXPECT_EQ(recorder().texts(), QStringList{u"Копиране на правата за достъп от потребителя ivan?"_s});
    EXPECT_EQ(right(*dialog, 1)->checkState(0), Qt::Checked);
    EXPECT_EQ(right(*dialog, 2)->checkState(0), Qt::Unchecked);
    press(dialog->Field(CUsersDlg::IdcRealName), Qt::Key_Return);
    // The copied text is stored as it stands, two characters, not padded to 170.
    EXPECT_EQ(permissionsOf(u"petar"_s), u"10"_s);

    // Leaving while editing asks first; No keeps the dialog open.
    edit(*dialog, u"petar"_s);
    recorder().clear();
    recorder().pushAnswer(mb::IdNo);
    QTest::keyClick(dialog->Field(CUsersDlg::IdcRealName), Qt::Key_Escape);
    EXPECT_EQ(
        recorder().texts(),
        QStringList{u"Сигурни ли сте, че желаете да откажете промените и да излезете от този модул?"_s});
    EXPECT_TRUE(dialog->isVisible());
}

// The longest rights ("Достъп до информация за себестойност и доставни цени...") are shown whole:
// the tree's column is as wide as its widest right needs (indentation and check box included), and
// the tree scrolls sideways instead of cutting the text.
TEST_F(UsersDialogTest, EveryRightIsShownWhole) {
    const auto dialog = open();
    QTreeWidget* tree = dialog->Rights();
    // Width of the check box indicator in the tree's style.
    const int box = tree->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, tree);
    int widest = 0;
    for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) {
        // Where the right's cell starts in the column (after its indentation), its check box and text.
        const int needed = tree->visualItemRect(*it).left() + tree->header()->offset() + box +
                           tree->fontMetrics().horizontalAdvance((*it)->text(0));
        widest = std::max(widest, needed);
        // Every right must fit in column 0.
        EXPECT_GE(tree->columnWidth(0), needed) << (*it)->text(0).toStdString();
    }
    // At least one right is wider than the visible area, so the check above proves the column
    // widens and scrolls sideways instead of fitting the viewport.
    EXPECT_GT(widest, tree->viewport()->width()) << "the longest right is wider than the tree";
}

// A user's name is his key. A name given meanwhile to another user (the dialog checked it before)
// is refused inside the store's transaction in the operator's words, not as an SQL error.
TEST_F(UsersDialogTest, ANewUsersNameGivenMeanwhileIsRefusedInTheOperatorsWords) {
    // The name is taken before Store runs, with no dialog involved, so only Store itself can
    // refuse it.
    addUser(u"мария"_s, u"Мария"_s, 0, QString(170, u'1'));
    const QStringList usersBefore = rows("SELECT * FROM users ORDER BY username;");
    st_user user;
    user.username = u"мария"_s;
    user.realname = u"Друга Мария"_s;
    user.permissions = QString(170, u'0');
    recorder().clear();
    // Called as in the new-user case above, with true and a password.
    EXPECT_FALSE(UsersData::Store(doc(), user, true, u"x"_s, {0}));
    EXPECT_EQ(recorder().texts(), QStringList{u"Вече има потребител с това име!"_s});
    // The users table, the existing мария included, is unchanged.
    EXPECT_EQ(rows("SELECT * FROM users ORDER BY username;"), usersBefore);
}
