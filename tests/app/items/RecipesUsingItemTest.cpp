/*
 * Tests the query that finds every recipe using a given item as a component, and the dialog built
 * on it. The query's rows are ordered by the item sort mode and codes mode, and rows with a
 * missing value are left out. When nothing uses the item, the dialog shows only a message. The
 * fixture writes items and components straight into the test database. Listed flattens each query
 * row into a "code|name|kind|quantity" string, so whole results compare as text lists. The dialog
 * tests run the modal loop through OnNextModal and read shown messages from the recorder.
 */
#include "app/items/RecipesUsingItemDlg.h"
#include "app/items/RecipesUsingItemQuery.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestRecords.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The material M is used by the product 10 "Баница" and the service 2 "Ремонт"; the product 9
// "Айран" uses another material only.
class RecipesUsingItemTest : public DatabaseFixture {
protected:
    void SetUp() override {
        TestItem(u"M"_s).Name(u"Брашно"_s).Material().Insert(db());
        TestItem(u"10"_s).Name(u"Баница"_s).Recipe().Component(u"M"_s, 0.25).Insert(db());
        TestItem(u"2"_s).Name(u"Ремонт"_s).Recipe().Service().Component(u"M"_s, 1.5).Insert(db());
        TestItem(u"9"_s).Name(u"Айран"_s).Recipe().Component(u"K"_s, 1).Insert(db());
        TestItem(u"K"_s).Name(u"Кисело мляко"_s).Material().Insert(db());
        // A component whose owner "GONE" gets no item record; none of the expected lists for M
        // contain it, so the query lists only owners that exist as items.
        TestComponent(u"GONE"_s, u"M"_s, 3).Insert(db());
    }

    QStringList Listed(const QString& itemCode) {
        std::vector<RecipesUsingItemQuery::Row> rows;
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return void and cannot be used
        // in a function returning a list; a failed load still yields the rows read so far.
        EXPECT_TRUE(RecipesUsingItemQuery::Load(doc(), itemCode, &rows));
        QStringList listed;
        for (const RecipesUsingItemQuery::Row& row : rows)
            listed << QStringList{row.code, row.name, row.kind, row.quantity}.join(u'|');
        return listed;
    }
};

} // namespace

TEST_F(RecipesUsingItemTest, ListsTheOwnersInTheItemSortOrder) {
    const QStringList byName{u"10|Баница|изделие|0.25"_s, u"2|Ремонт|услуга|1.5"_s};
    const QStringList byCode{u"2|Ремонт|услуга|1.5"_s, u"10|Баница|изделие|0.25"_s};
    const struct {
        int sortMode;
        int numericCodes;
        QStringList expected;
    } cases[] = {{0, 0, byName}, {0, 1, byName}, {1, 1, byCode}, {1, 0, byName /* "10" < "2" as texts */}};
    for (const auto& testCase : cases) {
        // The sort mode is set through the class, not this document, so each test below that
        // relies on it sets it itself.
        CBrinvastelDoc::SetItemSortMode(testCase.sortMode);
        doc().SetItemCodesMode(testCase.numericCodes);
        EXPECT_EQ(Listed(u"M"_s), testCase.expected) << testCase.sortMode << testCase.numericCodes;
    }
    // A whole quantity is listed without decimals: 1 reads "1".
    EXPECT_EQ(Listed(u"K"_s), QStringList{u"9|Айран|изделие|1"_s});
    // "10" owns a recipe but is no component of any, so nothing is listed.
    EXPECT_TRUE(Listed(u"10"_s).isEmpty());
}

TEST_F(RecipesUsingItemTest, RowsWithAMissingValueAreLeftOut) {
    // With its name gone, service 2 is dropped from the list entirely rather than listed with an
    // empty name.
    exec("UPDATE stocks SET stock_name = NULL WHERE code = '2';");
    CBrinvastelDoc::SetItemSortMode(0);
    EXPECT_EQ(Listed(u"M"_s), QStringList{u"10|Баница|изделие|0.25"_s});
}

TEST_F(RecipesUsingItemTest, AnItemThatNoRecipeUsesOnlyGetsTheMessage) {
    RecipesUsingItemDlg dialog(doc(), u"10"_s);
    // With no rows, DoModal returns IdCancel without ever showing the dialog; the information
    // message is the only output.
    EXPECT_EQ(dialog.DoModal(), mb::IdCancel);
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().text,
              u"В момента този артикул не се използва като материал в нито една разходна норма."_s);
    EXPECT_EQ(recorder().last().flags, unsigned(mb::IconInformation));
}

TEST_F(RecipesUsingItemTest, DialogShowsTheRowsAndTheRightsOfTheUser) {
    CBrinvastelDoc::SetItemSortMode(0);
    const struct {
        bool mayEdit;
        QString caption;
    } cases[] = {{true, u"Преглед и промяна на рецептата"_s}, {false, u"Преглед на рецептата"_s}};
    for (const auto& testCase : cases) {
        // The second pass switches to a user whose permissions, by the expected caption, allow
        // viewing only.
        if (!testCase.mayEdit) {
            exec("INSERT INTO users (username, password, is_admin, permissions) "
                 "VALUES ('ana', '', 0, '11111111111011111');");
            doc().SetCurrentUser(u"ana"_s);
        }
        RecipesUsingItemDlg dialog(doc(), u"M"_s);
        // Registered before DoModal, which blocks until the dialog closes; the check runs inside
        // the modal loop, and Escape ends it with IdCancel.
        OnNextModal([&](QWidget* shown) {
            EXPECT_EQ(shown->windowTitle(), u"Разходни норми, включващи избрания материал"_s);
            CSortedListCtrl* list = dialog.List();
            ASSERT_EQ(list->GetItemCount(), 2);
            EXPECT_EQ(list->GetItemText(0, 1), u"Баница"_s);
            EXPECT_EQ(list->GetItemText(1, 2), u"услуга"_s);
            EXPECT_EQ(list->GetItemText(1, 3), u"1.5"_s);
            // The first row is selected on opening, which is what enables the Open button.
            EXPECT_EQ(list->GetFirstSelectedItem(), 0);
            EXPECT_TRUE(dialog.OpenButton()->isEnabled());
            EXPECT_EQ(dialog.OpenButton()->text(), testCase.caption);
            QTest::keyClick(shown, Qt::Key_Escape);
        });
        EXPECT_EQ(dialog.DoModal(), mb::IdCancel);
    }
    EXPECT_EQ(recorder().count(), 0);
}
