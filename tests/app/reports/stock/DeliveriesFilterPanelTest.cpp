/*
 * Tests the deliveries filter panel through FilterPanelFixture. The constructor seeds the partners
 * table, and each test then calls Open before it reads any control. It drives the list, the
 * buttons and the apply actions, then checks what the panel reports. Two pieces of shared state
 * steer the results: the Profile setting for hidden partners, read when the panel opens, and the
 * report tab that CBrinvastelDoc remembers. The apply buttons post their work, so DeliverPosted
 * must run before m_applied is read.
 */
#include "app/data/CBrinvastelDoc.h"
#include "app/data/OptionKeys.h"
#include "app/reports/stock/CFilterReportSupplies.h"
#include "helperfunc/TextConversion.h"
#include "platform/Profile.h"
#include "tests/app/reports/stock/FilterPanelFixture.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Panel = CFilterReportSupplies;

// The deliveries panel on a database with suppliers 3 and 8 of the same name, the hidden supplier
// 5 and the customer 9.
class DeliveriesFilterPanelTest : public FilterPanelFixture<Panel> {
protected:
    // Partner 8 is a customer as well as a supplier, so it must still be listed; 9 is only a
    // customer, so it must not. ToAnsi converts the UTF-16 statement before exec runs it.
    DeliveriesFilterPanelTest() {
        exec(ToAnsi(
            u"INSERT INTO partners (partner_id, partner_name, partner_is_customer, partner_is_supplier, "
            "is_hidden) VALUES (3, 'Доставчик', 0, 1, 0), (8, 'Доставчик', 1, 1, 0), "
            "(4, 'Агро', 0, 1, 0), (5, 'Скрит', 0, 1, 1), (9, 'Клиент', 1, 0, 0);"_s));
    }
    QListWidget* List() const { return Control<QListWidget>(Panel::IdcSuppliers); }
    // Reads the item texts in row order, so a comparison also checks the order in which the panel
    // lists the suppliers.
    QStringList Listed() const {
        QStringList names;
        for (int row = 0; row < List()->count(); ++row)
            names.append(List()->item(row)->text());
        return names;
    }
};

TEST_F(DeliveriesFilterPanelTest, ListsTheSuppliersEachByItsIdAndTheHiddenOnesOnlyOnRequest) {
    Open();
    EXPECT_EQ(m_panel->windowTitle(), u"филтър - доставки"_s);
    // Supplier 4 comes first, and the two namesakes stay as two separate rows. The hidden 5 and
    // the customer 9 are absent.
    EXPECT_EQ(Listed(), (QStringList{u"Агро"_s, u"Доставчик"_s, u"Доставчик"_s}));
    // Rows 1 and 2 are the two namesakes. The list is focused first so that the space key reaches
    // it and toggles the current row's check.
    for (int row = 1; row < 3; ++row) {
        List()->setFocus();
        List()->setCurrentRow(row);
        QTest::keyClick(List(), Qt::Key_Space);
    }
    Apply();
    EXPECT_EQ(m_panel->IsPartnerFilterActive(), 1);
    // Both ids come back, joined with ", ", so each namesake is told apart by its own id rather
    // than by its name.
    EXPECT_EQ(m_panel->GetSelectedPartnerIds(), u"3, 8"_s);

    // The setting is read at the next Open, so the hidden supplier appears only after the panel is
    // reopened. The reopened panel also drops the choice made before it.
    Profile::WriteInt(Profile::Settings, OptionKeys::kShowHiddenPartners.key, 1);
    Open();
    EXPECT_EQ(Listed(), (QStringList{u"Агро"_s, u"Доставчик"_s, u"Доставчик"_s, u"Скрит"_s}));
    EXPECT_EQ(m_panel->IsPartnerFilterActive(), 0);
    EXPECT_EQ(m_panel->GetSelectedPartnerIds(), QString());
}

TEST_F(DeliveriesFilterPanelTest, ItsControlsCarryTheirTexts) {
    Open();
    const struct {
        int id;
        const char16_t* tip;
    } tips[] = {
        {CReportFilterPanel::IdcFrom, u"Въвеждане/избор на начална дата на периода"},
        {Panel::IdcPeriodButton, u"Бърз избор от предварително дефинирани периоди"},
        {PartnerCheckList::IdcClearSearch, u"Изчиства търсенето и показва всички доставчици"},
        {PartnerCheckList::IdcChooseShown, u"Добавя показаните доставчици към селекцията"},
        {PartnerCheckList::IdcDropShown, u"Премахва показаните доставчици от селекцията"},
        {PartnerCheckList::IdcNoFilter, u"Изключва филтъра по доставчици"},
        {PartnerCheckList::IdcShowChosen,
         u"Показва в списъка само доставчици, които вече са добавени към селекцията"},
        {Panel::IdcSuppliers, u"Поставянето на отметка пред избрани доставчици ще укаже на програмата да "
                              u"покаже справка само за тях"},
        {CReportFilterPanel::IdcDetailed, u"Генерира отчет, в който информацията е представена в подробно, в "
                                          u"хронологичен ред и без обобщаване по артикули"},
        {CReportFilterPanel::IdcSummary, u"Генерира отчет, в който информацията е обобщена по артикули (без "
                                         u"повторение на еднаквите стоки)"},
        {PartnerCheckList::IdcKeepChoice,
         u"Съхранява предишната селекция при няколко последователни търсения на доставчици"},
    };
    // The id is streamed into the failure message so a wrong tooltip names its control.
    for (const auto& entry : tips)
        EXPECT_EQ(Control(entry.id)->toolTip(), QString::fromUtf16(entry.tip)) << entry.id;
    EXPECT_EQ(Control<QAbstractButton>(CReportFilterPanel::IdcDetailed)->text(), u"подробна справка"_s);
    EXPECT_EQ(Control<QAbstractButton>(CReportFilterPanel::IdcSummary)->text(), u"обобщена по артикули"_s);
}

TEST_F(DeliveriesFilterPanelTest, TheReportTypeStartsAsTheSummaryAndIsRememberedAtApply) {
    Open();
    // Report type 1 is the summary and 0 is the detailed list; the checked radio button agrees
    // with it.
    EXPECT_EQ(m_panel->GetReportType(), 1);
    EXPECT_TRUE(IsChecked(CReportFilterPanel::IdcSummary));
    Click(CReportFilterPanel::IdcDetailed);
    // Clicking the detailed button alone leaves the remembered tab at the summary's 1.
    EXPECT_EQ(CBrinvastelDoc::GetReportLastTab(Panel::ReportNumber), 1) << "only an apply remembers it";
    Click(CReportFilterPanel::IdcApply);
    // The apply is counted in m_applied only after DeliverPosted has run.
    DeliverPosted();
    EXPECT_EQ(m_applied, 1);
    EXPECT_EQ(m_panel->GetReportType(), 0);
    EXPECT_EQ(CBrinvastelDoc::GetReportLastTab(Panel::ReportNumber), 0);
    // Apply leaves the panel open, while ApplyAndClose below hides it and counts a second apply.
    EXPECT_TRUE(m_panel->isVisible());
    Click(CReportFilterPanel::IdcApplyAndClose);
    DeliverPosted();
    EXPECT_EQ(m_applied, 2);
    EXPECT_FALSE(m_panel->isVisible());
}

} // namespace
