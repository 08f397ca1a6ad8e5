/*
 * Drives the database manager dialog with real clicks and keys on the fixture's document, and
 * checks what it says and what it asks the program to do. `open` builds the dialog with the given
 * restore flag, shows it and waits until it is active. `button` looks children up by object name.
 * The destructor closes any dialog a test leaves open, so none is still shown when the test ends.
 * One test covers the create menu, the load button and leaving. The other covers restore, first
 * refused and then allowed.
 */
#include "app/data/BackupRestoreDlg.h"
#include "app/settings/CDBManagerDlg.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/Waiting.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class DbManagerDlgTest : public DatabaseFixture {
protected:
    // `restoreAllowed` goes straight to the dialog's constructor; the restore test passes 0 to get
    // the refusal and 1 to reach the restore dialog.
    void open(int restoreAllowed) {
        m_dialog = std::make_unique<CDBManagerDlg>(&doc(), restoreAllowed);
        m_dialog->show();
        ASSERT_TRUE(WaitForActive(m_dialog.get()));
    }
    QPushButton* button(const QString& name) { return m_dialog->findChild<QPushButton*>(name); }
    ~DbManagerDlgTest() override {
        if (m_dialog)
            m_dialog->done(0);
    }
    std::unique_ptr<CDBManagerDlg> m_dialog;
};

TEST_F(DbManagerDlgTest, CreatingOffersItsTwoEntriesAndLoadingDoesNothing) {
    open(1);
    EXPECT_EQ(m_dialog->windowTitle(), u"Brinvastel - управление на бази данни"_s);
    QTest::mouseClick(button(u"create"_s), Qt::LeftButton);
    // The create button pops its menu up at once, so the menu is found as the active popup and
    // must be the one the dialog exposes as `CreateMenu`.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu, m_dialog->CreateMenu());
    QStringList entries;
    for (const QAction* action : menu->actions())
        entries.append(action->text());
    EXPECT_EQ(entries, (QStringList{u"Създаване в пътя по подразбиране ("_s + dataFolder() + u")"_s,
                                    u"Създаване в друга директория..."_s}));
    // The entry is chosen by keys, as an operator would, rather than by triggering the action
    // directly.
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    QCoreApplication::processEvents(); // the entry runs once the menu has returned
    // After the menu entry has run, load must neither close the dialog, show a message nor ask the
    // program to exit.
    QTest::mouseClick(button(u"load"_s), Qt::LeftButton);
    EXPECT_TRUE(m_dialog->isVisible());
    EXPECT_TRUE(recorder().messages().isEmpty());
    EXPECT_TRUE(exitRequests().isEmpty());

    QTest::mouseClick(button(u"leave"_s), Qt::LeftButton);
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_EQ(m_dialog->result(), QDialog::Rejected);
}

TEST_F(DbManagerDlgTest, RestoreIsRefusedWhenNotAllowedAndOpensTheRestoreDialogOtherwise) {
    open(0);
    QTest::mouseClick(button(u"restore"_s), Qt::LeftButton);
    // Exactly one message is shown, and its icon bits masked with `IconMask` must be the error
    // icon.
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().text, u"Тази опция не е достъпна в този момент. Моля, изберете друга."_s);
    EXPECT_EQ(recorder().last().flags & mb::IconMask, unsigned(mb::IconError));
    // The refused dialog is closed before `open` replaces it with one that allows restore.
    m_dialog->done(0);

    open(1);
    bool restoreShown = false;
    // The handler is set up before the click, so it can act on the restore dialog once that
    // appears. Escape closes it without restoring anything.
    WhenDialog<BackupRestoreDlg>([&restoreShown](BackupRestoreDlg* restore) {
        restoreShown = restore->parentWidget() == nullptr;
        QTest::keyClick(restore, Qt::Key_Escape);
    });
    QTest::mouseClick(button(u"restore"_s), Qt::LeftButton);
    EXPECT_TRUE(restoreShown) << "the restore dialog opens without a parent";
    EXPECT_TRUE(exitRequests().isEmpty()) << "nothing restored: no restart";
    EXPECT_TRUE(m_dialog->isVisible());
}

} // namespace
