// Another database comes in while the program runs, by a restore from an archive or by the
// database manager's switch of folder: the session takes from it what it would take at start-up.
// The dialog bar lists its stores; the active store stays while the database has it, else the main
// store takes its place, the operator is told and the next document goes there; its stores lacking
// item rows get them.
#include "app/data/BackupRestoreDlg.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "app/data/records/st_backup_job.h"
#include "app/settings/DbSwitch.h"
#include "app/shell/CommandIds.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "tests/app/shell/FrameFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestRecords.h"
#include "tests/support/Waiting.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct Arrival {
    const char* name;
    bool byRestore;        // else by the database manager's switch of folder
    bool otherHasTheStore; // the other database has a store 6 of its own
};

void PrintTo(const Arrival& arrival, std::ostream* os) {
    *os << arrival.name;
}

class OtherDatabaseTest : public FrameFixture, public ::testing::WithParamInterface<Arrival> {
protected:
    QString otherFolder() const { return tempPath() + u"/other/"_s; }
    QString archivePath() const { return tempPath() + u"/archives/other.BZ2"_s; }

    // The other database: stores 0 and 3, store 3 opened after the items (none has its row there),
    // with or without a store 6 of its own. Kept as an archive and as a folder of its own; then the
    // live database becomes the one the operator works in: store 3 gone, a store 6 of its own.
    void prepareBothDatabases(bool otherHasTheStore) {
        doc().SetArchiveAutoPrompt(0);
        exec("DELETE FROM stores; DELETE FROM stores_qtty;");
        TestStore(0, u"Основен склад"_s).Insert(db());
        TestItem(u"A1"_s).Group(1).Quantity(5).InStore(0, 5).Insert(db());
        TestItem(u"A2"_s).Group(1).InStore(0, 0).Insert(db());
        TestStore(3, u"Склад Юг"_s).Insert(db());
        if (otherHasTheStore) {
            TestStore(6, u"Склад Изток"_s).Insert(db());
            exec("INSERT INTO stores_qtty VALUES (6, 'A1', 0); INSERT INTO stores_qtty VALUES (6, 'A2', 0);");
        }

        ASSERT_TRUE(QDir().mkpath(tempPath() + u"/archives"_s));
        Profile::WriteString(Profile::Settings, u"BackupDir"_s, tempPath() + u"/archives/"_s);
        st_backup_job job;
        job.type = 1;
        job.verify = 1;
        job.integrity = 1;
        job.destination = archivePath();
        job.wait = 1;
        ASSERT_EQ(doc().StartBackupJob(job), 1);
        ASSERT_TRUE(QDir().mkpath(otherFolder()));
        ASSERT_TRUE(QFile::copy(databasePath(), otherFolder() + u"tormex.db"_s));

        exec("DELETE FROM stores WHERE id IN (3, 6); DELETE FROM stores_qtty WHERE store_id IN (3, 6);");
        TestStore(6, u"Склад 6"_s).Insert(db());
        exec("INSERT INTO stores_qtty VALUES (6, 'A1', 0); INSERT INTO stores_qtty VALUES (6, 'A2', 0);");
    }

    // The operator makes store 6 the active store in the dialog bar.
    void chooseStore6() {
        frame().show();
        ASSERT_TRUE(WaitForExposed(&frame()));
        storeCombo()->setFocus();
        QTest::keyClick(storeCombo(), Qt::Key_End);
        ASSERT_EQ(storeCombo()->currentText(), u"Склад 6"_s);
        ASSERT_EQ(doc().GetActiveStore().id, 6);
    }

    // "Възстанови от архив..." with the other database's archive, run to its end.
    void restoreTheOtherDatabase() {
        bool shown = false;
        OnNextModal([this, &shown](QWidget* dialog) {
            shown = true;
            fileDialogs().push(archivePath());
            auto* choose =
                dialog->findChild<QPushButton*>(QString::number(BackupRestoreDlg::IDC_CHOOSE_ARCHIVE));
            ASSERT_NE(choose, nullptr);
            QTest::mouseClick(choose, Qt::LeftButton);
            for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
                if (button->text() == u"Изпълни"_s) {
                    ASSERT_TRUE(button->isEnabled());
                    QTest::mouseClick(button, Qt::LeftButton);
                }
            }
        });
        frame().HandleAdminCommand(cmd::Restore);
        EXPECT_TRUE(shown);
        EXPECT_EQ(doc().IsBackupRunning(), 0);
        EXPECT_TRUE(exitRequests().isEmpty());
    }

    // The database manager's switch to the other database's folder, confirmed.
    void switchToTheOtherDatabase() {
        recorder().pushAnswer(mb::IdYes);
        int slot = 0;
        EXPECT_EQ(SwitchDatabaseFolder(doc(), otherFolder(), 0, &slot), DbSwitchResult::Opened);
        EXPECT_EQ(CBrinvastelDoc::GetDBFilePath(), otherFolder() + u"tormex.db"_s);
    }
};

} // namespace

TEST_P(OtherDatabaseTest, TheSessionTakesTheStoresOfTheDatabaseThatCameIn) {
    const Arrival& arrival = GetParam();
    prepareBothDatabases(arrival.otherHasTheStore);
    startFrame();
    chooseStore6();
    recorder().clear();

    if (arrival.byRestore)
        restoreTheOtherDatabase();
    else
        switchToTheOtherDatabase();

    QStringList entries{u"-- БЕЗ ИЗБРАН ОБЕКТ --=-1"_s, u"Основен склад=0"_s, u"Склад Юг=3"_s};
    if (arrival.otherHasTheStore)
        entries.append(u"Склад Изток=6"_s);
    EXPECT_EQ(storeEntries(), entries);
    const int activeStore = arrival.otherHasTheStore ? 6 : 0;
    EXPECT_EQ(storeCombo()->currentData().toInt(), activeStore);
    EXPECT_EQ(doc().GetActiveStore().id, activeStore);
    EXPECT_EQ(doc().GetActiveStore().description,
              arrival.otherHasTheStore ? u"Склад Изток"_s : u"Основен склад"_s);

    QStringList told;
    if (!arrival.byRestore)
        told.append(u"Превключване към базата данни, разположена в папката:\n\n"_s + otherFolder());
    if (!arrival.otherHasTheStore)
        told.append(
            u"Активният обект \"Склад 6\" не е наличен в заредената база данни.\n\nАктивен обект вече е "
            u"\"Основен склад\"."_s);
    if (arrival.byRestore)
        told.append(u"Възстановяването приключи."_s);
    EXPECT_EQ(recorder().texts(), told);

    // Store 3 had no item rows: it has them now, and its items are offered there.
    EXPECT_EQ(
        rows("SELECT store_id, code, ROUND(quantity, 5) FROM stores_qtty WHERE store_id IN (0, 3) ORDER BY "
             "store_id, code;"),
        (QStringList{u"0|A1|5"_s, u"0|A2|0"_s, u"3|A1|0"_s, u"3|A2|0"_s}));

    // The next document goes to the active store, which the database has.
    ASSERT_EQ(doc().SetInitialQuantity(u"A2"_s, 1, 2), 1);
    EXPECT_EQ(rows("SELECT store_id FROM revisions_cmp WHERE item_code = 'A2';"),
              QStringList{QString::number(activeStore)});
    EXPECT_EQ(
        value(SqlGateway::Format("SELECT ROUND(quantity, 5) FROM stores_qtty WHERE store_id = %d AND code = "
                                 "'A2';",
                                 activeStore)),
        u"2"_s);
}

INSTANTIATE_TEST_SUITE_P(Arrivals, OtherDatabaseTest,
                         ::testing::Values(Arrival{"RestoreOfADatabaseWithoutTheActiveStore", true, false},
                                           Arrival{"RestoreOfADatabaseWithTheActiveStore", true, true},
                                           Arrival{"SwitchToADatabaseWithoutTheActiveStore", false, false},
                                           Arrival{"SwitchToADatabaseWithTheActiveStore", false, true}),
                         [](const ::testing::TestParamInfo<Arrival>& info) { return info.param.name; });
