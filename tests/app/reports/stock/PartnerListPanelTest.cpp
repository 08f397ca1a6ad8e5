/*
 * Drives a customer filter panel built on CReportFilterPanel through its own widgets, the way an
 * operator would, and checks what the panel hands to its view. CustomerPanel assembles the period,
 * groups, report-type and partner boxes and fills the partner list from a customers query. The
 * fixture opens the panel, and Apply pushes the current choice, so IsPartnerFilterActive and
 * GetSelectedPartnerIds change only after an apply. The helpers read the list as names marked with
 * "+" when checked, toggle rows with Space, read the chosen-count button and type into the search
 * box, waiting until the list matches.
 */
#include "app/data/CBrinvastelDoc.h"
#include "app/data/OptionKeys.h"
#include "app/reports/stock/CReportFilterPanel.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/TextConversion.h"
#include "platform/Profile.h"
#include "tests/app/reports/stock/FilterPanelFixture.h"
#include "tests/support/Waiting.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A panel of customers as the sales report has it: the frame's period, groups, report type
// (remembered as report 7) and the customer list.
class CustomerPanel : public CReportFilterPanel {
public:
    // Ids of the search box and the customer list inside the partner box; Control finds those
    // widgets by these ids.
    enum { IdcSearch = 1761, IdcCustomers = 1160 };
    // The conditions column is built first and the partner box last, and FillPartners runs only
    // after the partner box is in place.
    CustomerPanel(CBrinvastelDoc& doc, QWidget* view) : CReportFilterPanel(doc, view, 1498) {
        auto* layout = new QHBoxLayout(this);
        auto* conditions = new QVBoxLayout;
        conditions->addWidget(PeriodBox(u" за периода:"_s));
        conditions->addWidget(GroupsButton());
        // After the box title come the detailed and summary captions, in that order; the
        // report-type test expects detailed as type 0 and summary as type 1.
        conditions->addWidget(
            ReportTypeBox(u"тип на справката"_s, u"подробна справка"_s, u"обобщена"_s, ReportNumber));
        conditions->addWidget(ApplyAndCloseButton());
        conditions->addWidget(ApplyButton());
        layout->addLayout(conditions);
        layout->addWidget(PartnerBox(
            {u"продажби към избрани клиенти"_s, IdcSearch, IdcCustomers, u" Търсене на клиент"_s,
             u"Изчиства търсенето и показва всички клиенти"_s, u"Добавя показаните клиенти към селекцията"_s,
             u"Премахва показаните клиенти от селекцията"_s, u"Изключва филтъра по клиенти"_s,
             u"Показва в списъка само клиентите, които вече са добавени към селекцията"_s,
             u"Поставянето на отметка пред избрани клиенти ще укаже на програмата да "
             u"покаже справка само за тях"_s,
             u"Съхранява предишната селекция между няколко последователни търсения на "
             u"клиенти"_s}));
        // ORDER BY partner_name gives the alphabetical list the tests compare against, whatever
        // the ids. The customer condition keeps supplier 9 Epsilon out of the list.
        FillPartners(
            "SELECT DISTINCT partner_id, partner_name FROM partners WHERE partner_is_customer = '1' %s "
            "ORDER BY partner_name ASC");
    }
    // Key under which CBrinvastelDoc stores the last report type, shared with SetReportLastTab and
    // GetReportLastTab in the tests.
    static constexpr int ReportNumber = 7;
};

class PartnerListPanelTest : public FilterPanelFixture<CustomerPanel> {
protected:
    // The name is formatted straight into the SQL, so it must not contain an apostrophe. Every
    // partner is also marked as a supplier, so only the customer flag decides whether it is
    // listed.
    void AddPartner(int id, const QString& name, int customer = 1, int hidden = 0) {
        exec(ToAnsi(
            u"INSERT INTO partners (partner_id, partner_name, partner_is_customer, partner_is_supplier, "
            u"is_hidden) VALUES (%1, '%2', %3, 1, %4);"_s.arg(id)
                .arg(name)
                .arg(customer)
                .arg(hidden)));
    }
    // Customers 12 Alfa, 7 Beta, 30 Delta and the hidden 5 Gama, with the supplier 9 Epsilon.
    void AddPartners() {
        AddPartner(12, u"Alfa"_s);
        AddPartner(7, u"Beta"_s);
        AddPartner(30, u"Delta"_s);
        AddPartner(5, u"Gama"_s, 1, 1);
        AddPartner(9, u"Epsilon"_s, 0);
    }
    QListWidget* List() const { return Control<QListWidget>(CustomerPanel::IdcCustomers); }
    // The listed names, each with "+" before it when checked.
    QStringList Listed() const {
        QStringList names;
        // Reads the rows in list order, so comparing against an expected list also checks the
        // sort.
        for (int row = 0; row < List()->count(); ++row)
            names.append((List()->item(row)->checkState() == Qt::Checked ? u"+"_s : QString()) +
                         List()->item(row)->text());
        return names;
    }
    // Checks or unchecks the listed partner with Space, as the operator does.
    void Toggle(const QString& name) {
        // Exactly one row must carry the name; a missing or doubled name fails here and leaves the
        // helper without toggling anything.
        const QList<QListWidgetItem*> found = List()->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        // Focus and current item are set first because Space toggles the current row of the
        // focused list.
        List()->setFocus();
        List()->setCurrentItem(found.first());
        QTest::keyClick(List(), Qt::Key_Space);
    }
    // The caption, such as "2 избрани", counts every partner in the choice, including chosen
    // partners a search has hidden.
    QString Counter() const { return Control<QPushButton>(PartnerCheckList::IdcShowChosen)->text(); }
    // Types into the search box and waits until the list follows.
    void Search(const QString& text, const QStringList& expected) {
        auto* search = Control<CNumericEdit>(CustomerPanel::IdcSearch);
        search->setFocus();
        QTest::keyClicks(search, text);
        // On timeout the listed names are printed, comma-joined, to show where the list stopped.
        ASSERT_TRUE(WaitUntil([&] { return Listed() == expected; })) << Listed().join(u',').toStdString();
    }
};

// Toggling changes only the counter. The view-facing calls report the choice as of the last Apply,
// with ids in numeric order: Beta 7 before Alfa 12 gives "7, 12".
TEST_F(PartnerListPanelTest, TheChosenCustomersAreHandedOverByIdInAscendingOrder) {
    AddPartners();
    Open();
    EXPECT_EQ(Listed(), QStringList({u"Alfa"_s, u"Beta"_s, u"Delta"_s}));
    EXPECT_EQ(m_panel->IsPartnerFilterActive(), 0);
    EXPECT_EQ(m_panel->GetSelectedPartnerIds(), QString());
    EXPECT_EQ(Counter(), u"0 избрани"_s);
    Toggle(u"Alfa"_s);
    Toggle(u"Beta"_s);
    EXPECT_EQ(Counter(), u"2 избрани"_s);
    EXPECT_EQ(m_panel->IsPartnerFilterActive(), 0) << "the view has the choice from the apply";
    Apply();
    EXPECT_EQ(m_panel->IsPartnerFilterActive(), 1);
    EXPECT_EQ(m_panel->GetSelectedPartnerIds(), u"7, 12"_s);
    Toggle(u"Alfa"_s);
    Apply();
    EXPECT_EQ(m_panel->GetSelectedPartnerIds(), u"7"_s);
    EXPECT_EQ(Counter(), u"1 избрани"_s);

    // Hidden customers are listed only with the hidden-partners option.
    Profile::WriteInt(Profile::Settings, OptionKeys::kShowHiddenPartners.key, 1);
    // Reopening rereads the list, so the option written just before takes effect.
    Open();
    EXPECT_EQ(Listed(), QStringList({u"Alfa"_s, u"Beta"_s, u"Delta"_s, u"Gama"_s}));
}

// Runs the same steps with and without the keep-choice box. Without it each search drops the
// marks, so Apply hands over nothing. With it Alfa and Delta stay chosen even while a search hides
// Alfa, giving "12, 30".
TEST_F(PartnerListPanelTest, ASearchDropsTheChoiceUnlessItIsKept) {
    AddPartners();
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        Open();
        if (keep)
            Click(PartnerCheckList::IdcKeepChoice);
        Toggle(u"Alfa"_s);
        Toggle(u"Delta"_s);
        // "e" matches Beta and Delta only: Alfa has no e, Gama is hidden and Epsilon is no
        // customer.
        Search(u"e"_s, keep ? QStringList({u"Beta"_s, u"+Delta"_s}) : QStringList({u"Beta"_s, u"Delta"_s}));
        EXPECT_EQ(Counter(), keep ? u"2 избрани"_s : u"0 избрани"_s);
        // Keys are appended, so the box now holds "el" and only Delta matches.
        Search(u"l"_s, keep ? QStringList({u"+Delta"_s}) : QStringList({u"Delta"_s}));
        Apply();
        EXPECT_EQ(m_panel->GetSelectedPartnerIds(), keep ? u"12, 30"_s : QString());
        // Clearing the search lists everyone again with the marks still held.
        Click(PartnerCheckList::IdcClearSearch);
        EXPECT_EQ(Listed(), keep ? QStringList({u"+Alfa"_s, u"Beta"_s, u"+Delta"_s})
                                 : QStringList({u"Alfa"_s, u"Beta"_s, u"Delta"_s}));
        // Once the box is empty, the clear button is disabled.
        EXPECT_FALSE(Control(PartnerCheckList::IdcClearSearch)->isEnabled());
    }
}

// Beta is chosen before the keep box is checked, and the keep box then carries that choice through
// both searches.
TEST_F(PartnerListPanelTest, TheListedCustomersAreChosenOrDroppedTogether) {
    AddPartners();
    Open();
    Toggle(u"Beta"_s);
    Click(PartnerCheckList::IdcKeepChoice);
    // "a" matches Alfa, Beta and Delta regardless of case.
    Search(u"a"_s, QStringList({u"Alfa"_s, u"+Beta"_s, u"Delta"_s}));
    // The box now holds "alf", which lists only Alfa; choosing the shown rows adds Alfa to the
    // kept Beta, giving "7, 12".
    Search(u"lf"_s, QStringList({u"Alfa"_s}));
    Click(PartnerCheckList::IdcChooseShown);
    Apply();
    EXPECT_EQ(m_panel->GetSelectedPartnerIds(), u"7, 12"_s);
    EXPECT_EQ(Counter(), u"2 избрани"_s);

    // The counter's button lists only the chosen ones, and all again when released.
    Click(PartnerCheckList::IdcShowChosen);
    EXPECT_EQ(Listed(), QStringList({u"+Alfa"_s, u"+Beta"_s}));
    Click(PartnerCheckList::IdcShowChosen);
    EXPECT_EQ(Listed(), QStringList({u"+Alfa"_s, u"+Beta"_s, u"Delta"_s}));

    Search(u"Be"_s, QStringList({u"+Beta"_s}));
    // Only Beta is listed, so dropping the shown rows removes Beta and leaves Alfa's 12.
    Click(PartnerCheckList::IdcDropShown);
    Apply();
    EXPECT_EQ(m_panel->GetSelectedPartnerIds(), u"12"_s);
    // Beta stays listed, now unchecked, because the search still holds.
    EXPECT_EQ(Listed(), QStringList({u"Beta"_s}));

    // "Без филтър" drops the whole choice and lists everyone.
    Click(PartnerCheckList::IdcNoFilter);
    EXPECT_EQ(Listed(), QStringList({u"Alfa"_s, u"Beta"_s, u"Delta"_s}));
    EXPECT_EQ(Counter(), u"0 избрани"_s);
    Apply();
    // With the choice emptied, the apply turns the partner filter off.
    EXPECT_EQ(m_panel->IsPartnerFilterActive(), 0);
}

TEST_F(PartnerListPanelTest, TheReportTypeIsRememberedAtEveryApply) {
    // Starting from a remembered type 0 makes the first open check Detailed. Summary plus Apply
    // then stores 1 under report 7, and the next Open reads it back.
    CBrinvastelDoc::SetReportLastTab(CustomerPanel::ReportNumber, 0);
    Open();
    EXPECT_TRUE(Control<QRadioButton>(CReportFilterPanel::IdcDetailed)->isChecked());
    Click(CReportFilterPanel::IdcSummary);
    // The apply button is clicked directly, so the test waits for the fixture's m_applied counter
    // instead of using Apply().
    Click(CReportFilterPanel::IdcApply);
    ASSERT_TRUE(WaitUntil([&] { return m_applied == 1; }));
    EXPECT_EQ(m_panel->GetReportType(), 1);
    EXPECT_EQ(CBrinvastelDoc::GetReportLastTab(CustomerPanel::ReportNumber), 1);
    Open();
    EXPECT_TRUE(Control<QRadioButton>(CReportFilterPanel::IdcSummary)->isChecked());
    // The view's tab change sets the type; the radio buttons follow.
    m_panel->SetReportType(0);
    EXPECT_TRUE(Control<QRadioButton>(CReportFilterPanel::IdcDetailed)->isChecked());
}

TEST_F(PartnerListPanelTest, AFailedCustomerStatementIsReportedAndLeavesTheListEmpty) {
    // Dropping the table makes the list's statement fail. The panel must report that, keep the
    // list empty and still apply and hide itself on Apply and Close.
    exec("DROP TABLE partners;");
    Open();
    EXPECT_EQ(List()->count(), 0);
    // The fixture's recorder must hold at least one message about the failed statement.
    ASSERT_GE(recorder().count(), 1);
    EXPECT_EQ(m_panel->GetSelectedPartnerIds(), QString());
    Click(CReportFilterPanel::IdcApplyAndClose);
    ASSERT_TRUE(WaitUntil([&] { return m_applied == 1; }));
    EXPECT_FALSE(m_panel->isVisible());
}

} // namespace
