/*
 * Checks the shell frame's store combo box against a database with two ordinary users and four
 * stores. It covers which stores each user is offered, which store starts active, how choosing a
 * store makes it active and stores it, and when the list is reloaded. Each entry is compared as
 * "text=data", and every expected list starts with the no-store entry (-1) and the main store (0).
 */
#include "app/data/SqlGateway.h"
#include "app/shell/StoreChoices.h"
#include "helperfunc/TextConversion.h"
#include "tests/app/shell/FrameFixture.h"
#include "tests/support/TestRecords.h"
#include "tests/support/Waiting.h"

using namespace Qt::StringLiterals;

// The dialog bar's store list offers the stores the current user may work in.
class StoreListTest : public FrameFixture {
protected:
    StoreListTest() {
        // Both users last worked in store 1, so the store that starts active shows whether store 1
        // is still open to that user.
        exec("INSERT INTO users (username, password, realname, is_admin, permissions, last_store_id) "
             "VALUES ('ana', '', 'Ана', 0, '', 1), ('boris', '', 'Борис', 0, '', 1);");
        TestStore(1, u"Склад Ана"_s).Users(u"ana;"_s).Insert(db());
        // Boris's store lists "anabel". The expected lists show Ana is not offered store 2, so
        // "ana" does not match that name as a substring.
        TestStore(2, u"Склад Борис"_s).Users(u"boris;anabel;"_s).Insert(db());
        // This store has no user list, so every user is offered it. Store 4 is hidden and appears
        // in no expected list, not even the administrator's.
        TestStore(3, u"Общ склад"_s).Insert(db());
        TestStore(4, u"Скрит склад"_s).Hidden().Insert(db());
    }
};

TEST_F(StoreListTest, EachUserSeesOwnAndOpenStores) {
    const struct {
        QString user;
        QStringList entries;
        int active;
    } cases[] = {
        {u"ana"_s,
         {u"-- БЕЗ ИЗБРАН ОБЕКТ --=-1"_s, u"основен склад=0"_s, u"Склад Ана=1"_s, u"Общ склад=3"_s},
         1},
        // Boris last worked in Ana's store, which is not open to him: the main store is taken.
        {u"boris"_s,
         {u"-- БЕЗ ИЗБРАН ОБЕКТ --=-1"_s, u"основен склад=0"_s, u"Склад Борис=2"_s, u"Общ склад=3"_s},
         0},
    };
    for (const auto& test : cases) {
        doc().SetCurrentUser(test.user);
        startFrame();
        EXPECT_EQ(storeEntries(), test.entries) << test.user.toStdString();
        EXPECT_EQ(storeCombo()->currentData().toInt(), test.active) << test.user.toStdString();
        EXPECT_EQ(doc().GetActiveStore().id, test.active) << test.user.toStdString();
        // Closing the frame between cases makes each start build the list anew for its own user.
        endFrame();
    }
}

TEST_F(StoreListTest, AdministratorSeesEveryStoreButHiddenOnes) {
    startFrame();
    EXPECT_EQ(storeEntries(), (QStringList{u"-- БЕЗ ИЗБРАН ОБЕКТ --=-1"_s, u"основен склад=0"_s,
                                           u"Склад Ана=1"_s, u"Склад Борис=2"_s, u"Общ склад=3"_s}));
    // Without a SetCurrentUser call the fixture's default user is taken, and that user starts in
    // the main store, id 0.
    EXPECT_EQ(doc().GetActiveStore().id, 0);
}

TEST_F(StoreListTest, ChoosingAStoreMakesItActive) {
    doc().SetCurrentUser(u"ana"_s);
    startFrame();
    frame().show();
    ASSERT_TRUE(WaitForExposed(&frame()));
    storeCombo()->setFocus();
    // Down from "Склад Ана" to "Общ склад", then back to the top: no store.
    QTest::keyClick(storeCombo(), Qt::Key_Down);
    EXPECT_EQ(storeCombo()->currentText(), u"Общ склад"_s);
    EXPECT_EQ(doc().GetActiveStore().id, 3);
    EXPECT_EQ(doc().GetActiveStore().description, u"Общ склад"_s);
    // The choice is written to the user's last_store_id as soon as it is made.
    EXPECT_EQ(intValue("SELECT last_store_id FROM users WHERE username = 'ana';"), 3);
    QTest::keyClick(storeCombo(), Qt::Key_Home);
    // Home reaches index 0, the no-store entry, whose data is -1.
    EXPECT_EQ(doc().GetActiveStore().id, -1);

    // The next start shows the store chosen last.
    endFrame();
    doc().SetCurrentUser(u"ana"_s);
    // Id -1 was stored as well, so the new start selects the no-store entry again.
    startFrame();
    EXPECT_EQ(storeCombo()->currentData().toInt(), -1);
}

TEST_F(StoreListTest, ReloadOnlyWhenForced) {
    startFrame();
    TestStore(5, u"Нов склад"_s).Insert(db());
    // A zero argument keeps the loaded list, still five entries for the administrator. An argument
    // of 1 forces a reread, which picks up store 5.
    frame().RefreshStoreList(0);
    EXPECT_EQ(storeCombo()->count(), 5);
    frame().RefreshStoreList(1);
    EXPECT_EQ(storeCombo()->count(), 6);
}
