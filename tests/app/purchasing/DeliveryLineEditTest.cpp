/*
 * Checks that F3 on a selected line of the delivery view opens the line dialog with that line's
 * own quantity and price, and that what is typed there is written back to the line, its value and
 * the totals panel. The fixture's UseStore, Open, AddLine, select and panel set up the view and
 * read it back. The dialog's handling is queued with OnNextModal before F3 because the key opens
 * the dialog modally.
 */
#include "app/purchasing/CDeliveryDlg.h"
#include "app/purchasing/CSupplyNewStockDlg.h"
#include "helperfunc/CNumericEdit.h"
#include "tests/app/purchasing/DeliveryViewFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestRecords.h"
#include "tests/support/Waiting.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class DeliveryLineEditTest : public DeliveryViewFixture {};

TEST_F(DeliveryLineEditTest, F3OpensTheLineInTheLineDialogAndWritesBackWhatWasTyped) {
    UseStore();
    TestItem(u"A1"_s).Name(u"Болт"_s).LastPrice(9.0).Insert(db());
    CDeliveryDlg& view = Open();
    // A line of 3 at 4.0, while the item's last price is 9.0, so the dialog's figures show which
    // one it opened with.
    AddLine(u"A1"_s, 3, 4.0);
    select({0});
    OnNextModal([](QWidget* modal) {
        auto* dialog = qobject_cast<CSupplyNewStockDlg*>(modal);
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(WaitForActive(dialog));
        const auto text = [dialog](int id) {
            return qobject_cast<CNumericEdit*>(dialog->Control(id))->text();
        };
        // The line's own figures, not the item's last price; no supplier yet, so with VAT too.
        EXPECT_EQ(text(CSupplyNewStockDlg::IdQuantity), u"3.00"_s);
        EXPECT_EQ(text(CSupplyNewStockDlg::IdUnitPrice), u"4.00"_s);
        EXPECT_EQ(text(CSupplyNewStockDlg::IdUnitPriceVat), u"4.80"_s);
        QWidget* quantity = dialog->Control(CSupplyNewStockDlg::IdQuantity);
        ASSERT_EQ(dialog->focusWidget(), quantity);
        // The focused quantity's "3.00" is replaced by the typed 5, not appended to, giving a
        // value of 5 × 4 = 20.00.
        QTest::keyClicks(quantity, u"5"_s);
        QTest::keyClick(quantity, Qt::Key_Return);
    });
    QTest::keyClick(view.LineList(), Qt::Key_F3);
    EXPECT_EQ(view.Lines().GetCell(0, st_supply_line_cells::Quantity), u"5"_s);
    EXPECT_EQ(view.Lines().GetCell(0, st_supply_line_cells::Value), u"20.00"_s);
    // The panel text for the totals carries a trailing space.
    EXPECT_EQ(panel(CDeliveryDlg::IdcTotals).first(), u"20.00 "_s);
}

} // namespace
