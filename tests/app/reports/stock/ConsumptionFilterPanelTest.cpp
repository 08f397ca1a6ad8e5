/*
 * Drives the consumption-report filter panel through FilterPanelFixture. Each test seeds partners
 * or stock items, opens the panel with Open(), and changes its controls with Click and Check. It
 * then commits with Apply or the apply-and-close button and reads back what the panel exposes:
 * report type, partner ids and recipe codes. The remembered report type lives in the session
 * profile under RptLastSelectedTab4, so one test writes it before Open and another reads it after
 * the panel closes. The customer list, the sold-materials box and the chosen counter are checked
 * together, because unchecking sold materials empties and disables the customers.
 */
#include "app/data/CBrinvastelDoc.h"
#include "app/items/CNomenclatureSelectionDlg.h"
#include "app/reports/stock/CFilterReportConsumativesDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "tests/app/reports/stock/FilterPanelFixture.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/Waiting.h"

#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Panel = CFilterReportConsumativesDlg;

// Adds helpers for the panel's customer list and its chosen counter on top of the generic panel
// fixture.
class ConsumptionFilterPanelTest : public FilterPanelFixture<Panel> {
protected:
    // Seeds four partners so the list's filtering can be seen: two visible customers, a hidden
    // customer (is_hidden = 1) and a supplier that is not a customer. Only ids 3 and 8 should
    // reach the panel.
    void AddCustomers() {
        exec(ToAnsi(
            u"INSERT INTO partners (partner_id, partner_name, partner_is_customer, partner_is_supplier, "
            u"is_hidden) VALUES (3, 'Бета', 1, 0, 0), (8, 'Алфа', 1, 0, 0), (9, 'Скрит', 1, 0, 1), "
            u"(4, 'Доставчик', 0, 1, 0);"_s));
    }
    QListWidget* Customers() const { return Control<QListWidget>(Panel::IdcCustomers); }
    // Ticks the one item whose text matches exactly. A missing or duplicated name fails the
    // ASSERT, which returns from this helper only, with the name streamed into the failure
    // message.
    void Check(const QString& name) {
        const QList<QListWidgetItem*> found = Customers()->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        found[0]->setCheckState(Qt::Checked);
    }
    // Reads the show-chosen button, whose text counts the ticked customers, for example "0
    // избрани" after the choice is dropped.
    QString Counter() const { return Control<QPushButton>(PartnerCheckList::IdcShowChosen)->text(); }
};

TEST_F(ConsumptionFilterPanelTest, OpensWithBothDataSetsAndTheRememberedReportType) {
    AddCustomers();
    // -1 writes nothing, so the first Open sees whatever the profile already holds. 0 and 1 are
    // written before their Open. For example, with remembered = 1 the panel must report type 1
    // with the summary radio checked, and only 0 gives the detailed one.
    for (const int remembered : {-1, 0, 1}) {
        SCOPED_TRACE(remembered);
        if (remembered >= 0)
            Profile::WriteInt(Profile::SessionData, u"RptLastSelectedTab4"_s, remembered);
        // Open is called on every pass, and the assertions below read the panel it returns.
        Panel& panel = Open();
        EXPECT_EQ(panel.windowTitle(), u"филтър - вложени материали"_s);
        EXPECT_TRUE(IsChecked(Panel::IdcSoldMaterials));
        EXPECT_TRUE(IsChecked(Panel::IdcProductionMaterials));
        // The summary unless the detailed report was chosen last.
        EXPECT_EQ(panel.GetReportType(), remembered == 0 ? 0 : 1);
        EXPECT_TRUE(
            IsChecked(remembered == 0 ? CReportFilterPanel::IdcDetailed : CReportFilterPanel::IdcSummary));
        // The count is 2 and not 4: Скрит is hidden and Доставчик is only a supplier. Алфа comes
        // first although it was inserted after Бета, so the list is ordered by name, not by id.
        ASSERT_EQ(Customers()->count(), 2) << "customers only, hidden ones left out";
        EXPECT_EQ(Customers()->item(0)->text(), u"Алфа"_s);
        // Nothing has been chosen in the recipe picker, so no parent code is selected.
        EXPECT_TRUE(panel.GetSelectedParentCodes().isEmpty());
    }
}

TEST_F(ConsumptionFilterPanelTest, WithoutTheSoldMaterialsTheCustomersAreDroppedAndDisabled) {
    AddCustomers();
    Panel& panel = Open();
    Check(u"Бета"_s);
    Check(u"Алфа"_s);
    Apply();
    // The ids come back ascending and joined with ", ". Алфа (8) is listed above Бета (3), yet the
    // result is "3, 8".
    EXPECT_EQ(panel.GetSelectedPartnerIds(), u"3, 8"_s);
    Click(Panel::IdcSoldMaterials);
    EXPECT_FALSE(IsChecked(Panel::IdcSoldMaterials));
    EXPECT_FALSE(Customers()->isEnabled());
    Apply();
    // After Apply with sold materials off, the partner filter reports 0 and the counter shows no
    // chosen customers. Unchecking the box dropped the ticks and did not just hide them.
    EXPECT_EQ(panel.IsPartnerFilterActive(), 0);
    EXPECT_EQ(Counter(), u"0 избрани"_s);
    // The production box leaves them as they are.
    Click(Panel::IdcProductionMaterials);
    EXPECT_FALSE(Customers()->isEnabled());
    // Turning sold materials back on re-enables the list, but the earlier ticks stay cleared. Only
    // Алфа, ticked again, is applied, giving "8".
    Click(Panel::IdcSoldMaterials);
    EXPECT_TRUE(Customers()->isEnabled());
    Check(u"Алфа"_s);
    Apply();
    EXPECT_EQ(panel.GetSelectedPartnerIds(), u"8"_s);
    // The drop-listed button of this panel is 9: 7 chooses the recipes.
    Click(Panel::IdcDropShown);
    // The drop button clears the chosen customers, so the counter falls back to zero.
    EXPECT_EQ(Counter(), u"0 избрани"_s);
}

TEST_F(ConsumptionFilterPanelTest, ApplyNeedsADataSetAndRemembersTheReportType) {
    Panel& panel = Open();
    // The recorder captures the message raised by the refused apply, so its count, text and icon
    // flags can be checked below.
    MessageRecorder recorder;
    Click(Panel::IdcSoldMaterials);
    Click(Panel::IdcProductionMaterials);
    // Both data sets are now off, which the panel must refuse.
    Click(CReportFilterPanel::IdcApplyAndClose);
    // Runs the queued events so that whatever the button posted has happened before m_applied and
    // the visibility are read.
    DeliverPosted();
    // The refusal leaves the apply counter at 0 and the panel open, with exactly one message.
    EXPECT_EQ(m_applied, 0);
    EXPECT_TRUE(panel.isVisible());
    ASSERT_EQ(recorder.count(), 1);
    EXPECT_EQ(
        recorder.last().text,
        u"Наборът от параметри на филтъра ще доведе до празен отчет.\r\n\r\nНеобходимо е да активирате поне "
        u"един от двата масива за данни: материали за производство и/или материали за услуги."_s);
    // Only the icon bits are compared, so the button bits of the flags do not matter.
    EXPECT_EQ(recorder.last().flags & mb::IconMask, unsigned(mb::IconError));

    // Production back on with sold still off, and the detailed type chosen, makes a valid set. The
    // panel applies once and hides.
    Click(Panel::IdcProductionMaterials);
    Click(CReportFilterPanel::IdcDetailed);
    Click(CReportFilterPanel::IdcApplyAndClose);
    DeliverPosted();
    EXPECT_EQ(m_applied, 1);
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(panel.IncludesSoldMaterials(), 0);
    EXPECT_EQ(panel.IncludesProductionMaterials(), 1);
    // Choosing detailed stored 0 under the same key the first test reads on Open.
    EXPECT_EQ(Profile::GetInt(Profile::SessionData, u"RptLastSelectedTab4"_s, -1), 0);
}

TEST_F(ConsumptionFilterPanelTest, RecipesAreMarkedInTheItemPickerAndClearedWithoutFilter) {
    // M1 is not a recipe, so the picker should list only the product and the service. The code
    // P''1 is SQL for the stored code P'1 with a single apostrophe.
    exec(ToAnsi(
        u"INSERT INTO stocks (code, stock_name, units, is_recipe, is_service) VALUES "
        u"('M1', 'Материал', 'кг', 0, 0), ('P''1', 'Изделие', 'бр', 1, 0), ('S1', 'Услуга', 'бр', 1, 1);"_s));
    Panel& panel = Open();
    CNomenclatureSelectionDlg* picker = panel.Picker();
    // Runs when the item picker opens modally from the Click below. It drives the picker by
    // keyboard and sends F9 to the dialog.
    OnNextModal([&](QWidget* dialog) {
        ASSERT_TRUE(WaitForActive(dialog));
        // Products and services only.
        ASSERT_TRUE(WaitUntil([&] { return !picker->IsLoading() && picker->Rows().RowCount() == 2; }));
        picker->List()->setFocus();
        // Down then Space marks one row, Up then Space marks the other, so both rows end up
        // marked.
        QTest::keyClick(picker->List(), Qt::Key_Down);
        QTest::keyClick(picker->List(), Qt::Key_Space);
        QTest::keyClick(picker->List(), Qt::Key_Up);
        QTest::keyClick(picker->List(), Qt::Key_Space);
        QTest::keyClick(dialog, Qt::Key_F9);
    });
    Click(Panel::IdcChooseRecipes);
    // The choice made in the picker is not committed until Apply, so no code is selected yet.
    EXPECT_TRUE(panel.GetSelectedParentCodes().isEmpty()) << "the view has them from the apply";
    Apply();
    // Both codes come back, P'1 with its single apostrophe intact.
    EXPECT_EQ(panel.GetSelectedParentCodes(), (QStringList{u"S1"_s, u"P'1"_s}));
    // The no-recipe-filter option clears the chosen codes at the next Apply.
    Click(Panel::IdcNoRecipeFilter);
    Apply();
    EXPECT_TRUE(panel.GetSelectedParentCodes().isEmpty());
}

} // namespace
