/*
 * Tests the popup that lists an item's quantity per store with a total, and the loader behind it.
 * SetUp adds a second store and item A1. The popup test sets quantities directly in stores_qtty,
 * then opens the popup modally; an OnNextModal callback reads the list and total and closes it
 * with Return. The loader tests cover an unknown item and a stores table rebuilt with a missing
 * description.
 */
#include "app/items/CItemQuickQttyReport.h"
#include "app/items/ItemStoreQuantities.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "tests/app/items/ItemCardTestData.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestRecords.h"

#include <QLabel>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

using namespace ItemCardTestData;

namespace {

class QuickQttyReportTest : public DatabaseFixture {
protected:
    void SetUp() override {
        // The main store 0 is "основен склад"; a second one sorts before it.
        TestStore(1, u"Арбанаси"_s).Insert(db());
        // The test expects AddItem to return 1 for the new item.
        ASSERT_EQ(doc().AddItem(Good(u"A1"_s)), 1);
    }
};

} // namespace

TEST_F(QuickQttyReportTest, ListsStoresAscendingWithTheirTotal) {
    // These updates only take effect if stores_qtty already holds rows for A1 in both stores,
    // which the expected list relies on.
    exec("UPDATE stores_qtty SET quantity = 2.5 WHERE code = 'A1' AND store_id = 0;");
    exec("UPDATE stores_qtty SET quantity = 1.25 WHERE code = 'A1' AND store_id = 1;");

    CItemQuickQttyReport popup(&doc(), u"A1"_s);
    QStringList shown;
    QString total;
    // The callback runs inside DoModal's event loop, so the list and total are read while the
    // popup is open; Return then accepts it, which yields IdOk.
    OnNextModal([&](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), u"бърза справка за наличностите по търговски обекти"_s);
        CSortedListCtrl* list = popup.List();
        EXPECT_EQ(list->GetColumnCount(), 2);
        for (int row = 0; row < list->GetItemCount(); ++row)
            shown.append(list->GetItemText(row, 0) + u'|' + list->GetItemText(row, 1));
        total = popup.TotalLabel()->text();
        // The quantity column holds its figures whole, at its own width at least; the name column
        // fills the list beside it, leaving room for a scroll bar.
        const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        const int quantity = list->GetColumnWidth(1);
        EXPECT_GE(quantity, 95);
        for (int row = 0; row < list->GetItemCount(); ++row)
            EXPECT_GE(quantity, list->CellTextWidth(list->GetItemText(row, 1)));
        // Example: a 520-pixel viewport, a quantity column of 95 and a 16-pixel scroll bar leave
        // 409 for the name column.
        EXPECT_EQ(list->GetColumnWidth(0), list->viewport()->width() - quantity - scrollBar);
        EXPECT_GT(list->GetColumnWidth(0), 300);
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    EXPECT_EQ(popup.DoModal(), mb::IdOk);
    // Ascending by name puts the added store before the main one, and the total is 2.5 + 1.25 =
    // 3.75.
    EXPECT_EQ(shown, (QStringList{u"Арбанаси|1.25"_s, u"основен склад|2.5"_s}));
    EXPECT_EQ(total, u"ОБЩА НАЛИЧНОСТ: 3.75"_s);
}

TEST_F(QuickQttyReportTest, ItemWithoutStoreRowsTotalsZero) {
    const ItemStoreQuantities::Result result = ItemStoreQuantities::Load(doc(), u"NONE"_s);
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.rows.isEmpty());
    // With no rows, loading still succeeds and formats the total with two decimals.
    EXPECT_EQ(result.total, u"0.00"_s);
}

TEST_F(QuickQttyReportTest, DamagedRowStopsTheLoadingWithoutTotal) {
    // A store without a description (a table damaged outside the program) reads as damaged.
    exec("DROP TABLE stores;");
    exec("CREATE TABLE stores (id INTEGER, description VARCHAR (255));");
    exec("INSERT INTO stores VALUES (0, NULL);");
    // Loading stops at the damaged row, leaves the total empty and reports it through a single
    // message with the database-error caption.
    const ItemStoreQuantities::Result result = ItemStoreQuantities::Load(doc(), u"A1"_s);
    EXPECT_TRUE(result.damaged);
    EXPECT_TRUE(result.total.isEmpty());
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().caption, u"Грешка в БД"_s);
}
