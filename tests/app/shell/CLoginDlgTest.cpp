/*
 * Tests for CLoginDlg that drive the dialog through its child widgets, which are looked up by
 * object name: the user list "users", the password box "password" and the buttons "ok" and
 * "cancel". The fixture adds four users before each test. The dialog's effects are read back from
 * three places: the document's current user, the "LastLoginID" session value, and the recorder
 * that collects every message shown. The tests cover login mode, with its list of active users and
 * its password checks, the administrators-only list, rebuilding the list when it drops down, and
 * the choose-user mode, in which no password is asked and nobody logs in.
 */
#include "app/shell/CLoginDlg.h"
#include "platform/Profile.h"
#include "tests/app/shell/CommandsTestViews.h"
#include "tests/support/Waiting.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

class CLoginDlgTest : public ShellCommandsTest {
protected:
    // The four users cover each list filter: "ivan" and "Anna" are plain users, "maria" is an
    // active administrator and "petar" is a deactivated administrator. So the active list holds
    // three names, the administrators list holds one, and choose-user mode can list all four.
    CLoginDlgTest() {
        AddUser(u"ivan"_s, u"tajna"_s, 0);
        AddUser(u"maria"_s, u"m"_s, 1);
        AddUser(u"petar"_s, u"p"_s, 1, 1); // deactivated administrator
        AddUser(u"Anna"_s, u"a"_s, 0);
    }

    // Shows the dialog as the operator sees it.
    void Open(CLoginDlg& dialog) {
        dialog.show();
        // ASSERT_TRUE inside this void helper only leaves the helper; the calling test still runs
        // its next line.
        ASSERT_TRUE(WaitForActive(&dialog));
    }
    // Each call looks the child up again by object name, so the helpers always see the widgets the
    // dialog holds at that moment.
    static QComboBox* List(CLoginDlg& dialog) { return dialog.findChild<QComboBox*>(u"users"_s); }
    static QLineEdit* Password(CLoginDlg& dialog) { return dialog.findChild<QLineEdit*>(u"password"_s); }
    static QStringList Names(CLoginDlg& dialog) {
        QStringList names;
        for (int i = 0; i < List(dialog)->count(); ++i)
            names.append(List(dialog)->itemText(i));
        return names;
    }
    // findText returns -1 for a name that is not listed, and setCurrentIndex(-1) clears the
    // choice, so choosing an absent name selects nothing.
    static void Choose(CLoginDlg& dialog, const QString& name) {
        List(dialog)->setCurrentIndex(List(dialog)->findText(name));
    }
};

TEST_F(CLoginDlgTest, RealUserLogsInAndIsRemembered) {
    // The third argument 0 lists every active user; the administrators test below passes 1 to
    // narrow the list.
    CLoginDlg dialog(&doc(), nullptr, 0);
    Open(dialog);
    EXPECT_EQ(dialog.windowTitle(), u"Вход"_s);
    // The active users, sorted.
    EXPECT_EQ(Names(dialog), (QStringList{u"Anna"_s, u"ivan"_s, u"maria"_s}));
    // With no remembered login, the dialog opens with nothing chosen.
    EXPECT_EQ(List(dialog)->currentIndex(), -1);

    Choose(dialog, u"ivan"_s);
    QTest::keyClicks(Password(dialog), u"tajna"_s);
    QTest::keyClick(Password(dialog), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetSelectedUser(), u"ivan"_s);
    EXPECT_EQ(doc().GetCurrentUser().username, u"ivan"_s);
    EXPECT_EQ(doc().GetCurrentUser().is_admin, 0);
    EXPECT_EQ(Profile::GetString(Profile::SessionData, u"LastLoginID"_s), u"ivan"_s);
    // A successful login shows no message at all.
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(CLoginDlgTest, WrongOrMissingPasswordShowsItsBalloonAndStays) {
    Profile::WriteString(Profile::SessionData, u"LastLoginID"_s, u"IV"_s);
    CLoginDlg dialog(&doc(), nullptr, 0);
    Open(dialog);
    // The remembered name selects by prefix, ignoring case; the password box has the focus.
    EXPECT_EQ(List(dialog)->currentText(), u"ivan"_s);
    EXPECT_TRUE(Password(dialog)->hasFocus());

    // The password box is still empty here, which gives the first of the two balloons.
    QTest::keyClick(Password(dialog), Qt::Key_Return);
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().kind, UserMessage::Kind::Balloon);
    EXPECT_EQ(recorder().last().caption, u"Въведете парола"_s);
    EXPECT_EQ(recorder().last().text, QString());
    EXPECT_EQ(recorder().last().flags, unsigned(mb::IconError));

    QTest::keyClicks(Password(dialog), u"wrong"_s);
    QTest::keyClick(Password(dialog), Qt::Key_Return);
    ASSERT_EQ(recorder().count(), 2);
    EXPECT_EQ(recorder().last().caption, u"Грешна парола"_s);
    EXPECT_EQ(recorder().last().text, u"Въведете вярната парола за избрания потребител."_s);
    EXPECT_TRUE(dialog.isVisible());
    // The rejected password stays selected, so typing the next attempt replaces it.
    EXPECT_EQ(Password(dialog)->selectedText(), u"wrong"_s);
    EXPECT_TRUE(Password(dialog)->hasFocus());
    EXPECT_EQ(doc().GetCurrentUser().username, QString());
    EXPECT_EQ(Profile::GetString(Profile::SessionData, u"LastLoginID"_s), u"IV"_s);
}

TEST_F(CLoginDlgTest, DeactivatedLastLoginSelectsNothing) {
    // "petar" is deactivated and so is absent from the active list; the remembered name therefore
    // matches nothing.
    Profile::WriteString(Profile::SessionData, u"LastLoginID"_s, u"petar"_s);
    CLoginDlg dialog(&doc(), nullptr, 0);
    Open(dialog);
    EXPECT_EQ(List(dialog)->currentIndex(), -1);
    QTest::keyClicks(Password(dialog), u"p"_s);
    // A typed password does not help when no user is chosen: the choose-user message comes first.
    QTest::mouseClick(dialog.findChild<QPushButton*>(u"ok"_s), Qt::LeftButton);
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().caption, u"Изберете потребител"_s);
    EXPECT_EQ(recorder().last().text, u"Изберете потребител от списъка или натиснете бутона за изход."_s);
    EXPECT_TRUE(dialog.isVisible());
    // Nor may the deactivated user log in when named some other way.
    EXPECT_EQ(doc().LoginUser(u"petar"_s, u"p"_s), 0);
}

TEST_F(CLoginDlgTest, AdministratorsOnlyListsTheActiveAdministrators) {
    CLoginDlg dialog(&doc(), nullptr, 1);
    Open(dialog);
    EXPECT_EQ(Names(dialog), QStringList{u"maria"_s});
}

TEST_F(CLoginDlgTest, DroppingTheListDownRebuildsItAndDropsTheChoice) {
    CLoginDlg dialog(&doc(), nullptr, 0);
    Open(dialog);
    Choose(dialog, u"maria"_s);
    // This user is added after the dialog is open, so the name can appear only because the list is
    // rebuilt when it drops down.
    AddUser(u"boris"_s, u"b"_s, 0);
    List(dialog)->showPopup();
    EXPECT_EQ(Names(dialog), (QStringList{u"Anna"_s, u"boris"_s, u"ivan"_s, u"maria"_s}));
    EXPECT_EQ(List(dialog)->currentIndex(), -1);
    List(dialog)->hidePopup();
    EXPECT_TRUE(Password(dialog)->hasFocus());
}

// The dialog goes while shown with its user list dropped down: the list, closing as the dialog is
// hidden and deleted, calls nothing back into the half-destroyed dialog.
TEST_F(CLoginDlgTest, GoingWithTheListDroppedDownCallsNothingBack) {
    // The dialog is held by a unique_ptr so that reset() can destroy it while the popup is still
    // open.
    auto dialog = std::make_unique<CLoginDlg>(&doc(), nullptr, 0);
    Open(*dialog);
    List(*dialog)->showPopup();
    ASSERT_TRUE(List(*dialog)->view()->isVisible());
    dialog.reset();
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(CLoginDlgTest, ChooseUserFormListsEveryOtherUserWithoutPassword) {
    CLoginDlg dialog(&doc(), nullptr, 0);
    dialog.SetChooseUserMode(u"ivan"_s);
    Open(dialog);
    EXPECT_EQ(dialog.windowTitle(), u"Избор на потребител"_s);
    EXPECT_EQ(dialog.findChild<QPushButton*>(u"ok"_s)->text(), u"Избор"_s);
    EXPECT_EQ(dialog.findChild<QPushButton*>(u"cancel"_s)->text(), u"Отказ"_s);
    EXPECT_FALSE(Password(dialog)->isVisible());
    // Deactivated users are listed too.
    EXPECT_EQ(Names(dialog), (QStringList{u"Anna"_s, u"maria"_s, u"petar"_s}));

    Choose(dialog, u"petar"_s);
    QTest::mouseClick(dialog.findChild<QPushButton*>(u"ok"_s), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetSelectedUser(), u"petar"_s);
    // Choosing is not logging in.
    EXPECT_EQ(doc().GetCurrentUser().username, QString());
    // Choosing a user writes nothing to the remembered login.
    EXPECT_EQ(Profile::GetString(Profile::SessionData, u"LastLoginID"_s), QString());

    CLoginDlg everyone(&doc(), nullptr, 0);
    everyone.SetChooseUserMode(QString());
    Open(everyone);
    EXPECT_EQ(Names(everyone).size(), 4);
}
