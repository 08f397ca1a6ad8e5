/*
 * The consumption report's filter panel. The constructor builds the controls, lists the customer
 * partners, writes the default working values into the controls and enables the customer list to
 * match. Check-box clicks read the controls back into m_soldMaterials and m_productionMaterials.
 * RefusesApply blocks an apply with neither data set chosen. AfterApply copies the working values
 * and the picker's marked codes into the applied fields the view reads. Marks live in the picker
 * the panel owns, so they outlast each opening of the picker.
 */
#include "app/reports/stock/CFilterReportConsumativesDlg.h"

#include "app/items/CNomenclatureSelectionDlg.h"
#include "platform/MessageBox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Shown by RefusesApply when both data-set check boxes are off.
const QString NoConsumptionDataSet =
    u"Наборът от параметри на филтъра ще доведе до празен отчет.\r\n\r\nНеобходимо е да "
    u"активирате поне един от двата масива за данни: материали за производство и/или "
    u"материали за услуги."_s;

// The item picker of the recipes: products and services, marked with check boxes.
CNomenclatureSelectionDlg::Options RecipePickerOptions() {
    CNomenclatureSelectionDlg::Options options;
    // Only products and services can be marked. Several can be marked at once, and the picker
    // works in mark mode.
    options.kindMask = CNomenclatureSelectionDlg::KindProducts | CNomenclatureSelectionDlg::KindServices;
    options.initialTab = 0;
    options.multiSelect = true;
    options.callerKind = 0;
    options.markMode = true;
    return options;
}

} // namespace

CFilterReportConsumativesDlg::CFilterReportConsumativesDlg(CBrinvastelDoc& doc, QWidget* ownerView)
    : CReportFilterPanel(doc, ownerView, IdcPeriodButton) {
    setObjectName(u"CFilterReportConsumativesDlg"_s);
    setWindowTitle(u"филтър - вложени материали"_s);
    // Made once per panel, before the controls, so its marks persist between the times the picker
    // is shown.
    m_picker = std::make_unique<CNomenclatureSelectionDlg>(&m_doc, RecipePickerOptions(), this);
    BuildControls();
    // Only partners flagged as customers are listed, because the customer filter serves the sold
    // materials. FillPartners fills in the %s slot.
    FillPartners("SELECT DISTINCT partner_id, partner_name FROM partners WHERE partner_is_customer = '1' %s "
                 "ORDER BY partner_name ASC");
    // Controls get the defaults first, so EnableCustomers reads the sold-materials flag they show.
    UpdateData(false);
    EnableCustomers();
}

CFilterReportConsumativesDlg::~CFilterReportConsumativesDlg() = default;

void CFilterReportConsumativesDlg::BuildControls() {
    auto* layout = new QHBoxLayout(this);
    auto* conditions = new QVBoxLayout;
    auto* period = new QHBoxLayout;
    period->addWidget(PeriodBox(u" за периода:"_s), 1);
    period->addWidget(GroupsButton());
    conditions->addLayout(period);
    conditions->addWidget(
        ReportTypeBox(u"тип справка"_s, u"подробна справка"_s, u"обобщена"_s, ReportNumber));

    m_productionCheck =
        Named(new QCheckBox(u"материали, вложени в производство на изделия"_s, this), IdcProductionMaterials);
    m_soldCheck =
        Named(new QCheckBox(u"материали, използвани за извършване на услуги"_s, this), IdcSoldMaterials);
    conditions->addWidget(m_productionCheck);
    conditions->addWidget(m_soldCheck);

    auto* recipes = new QGroupBox(u"изделия и услуги"_s, this);
    auto* recipeButtons = new QHBoxLayout(recipes);
    auto* choose = Named(new QPushButton(u"Избор на изделия или услуги"_s, recipes), IdcChooseRecipes);
    choose->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    auto* noRecipeFilter = Named(new QPushButton(u"Без филтър"_s, recipes), IdcNoRecipeFilter);
    // Kept from being auto-default, so neither button becomes the panel's default button when it
    // gets focus.
    for (QPushButton* button : {choose, noRecipeFilter}) {
        button->setAutoDefault(false);
        recipeButtons->addWidget(button);
    }
    conditions->addWidget(recipes);
    conditions->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ApplyAndCloseButton());
    buttons->addWidget(ApplyButton());
    conditions->addLayout(buttons);
    layout->addLayout(conditions);

    // Only the title, the search and list ids and the search prompt are given; the other texts
    // stay empty. The drop-shown button's id is set by name after that.
    PartnerCheckList::Setup customers{u"услуги към избрани клиенти"_s,
                                      IdcSearch,
                                      IdcCustomers,
                                      u" Търсене на клиент"_s,
                                      {},
                                      {},
                                      {},
                                      {},
                                      {},
                                      {},
                                      {}};
    customers.dropShownId = IdcDropShown;
    m_customers = PartnerBox(customers);
    layout->addWidget(m_customers, 1);

    connect(m_soldCheck, &QCheckBox::clicked, this, &CFilterReportConsumativesDlg::OnSoldMaterialsClicked);
    // The production data set does not touch the customers, so this click keeps their choice,
    // unlike the sold-materials click.
    connect(m_productionCheck, &QCheckBox::clicked, this, [this] {
        UpdateData(true);
        EnableCustomers();
    });
    connect(choose, &QPushButton::clicked, this, &CFilterReportConsumativesDlg::OnChooseRecipes);
    connect(noRecipeFilter, &QPushButton::clicked, this, &CFilterReportConsumativesDlg::OnNoRecipeFilter);
}

// The base panel syncs its own controls first. true reads this panel's check boxes into the
// working fields, and false writes the fields back into the check boxes.
void CFilterReportConsumativesDlg::UpdateData(bool fromControls) {
    CReportFilterPanel::UpdateData(fromControls);
    if (fromControls) {
        m_soldMaterials = m_soldCheck->isChecked();
        m_productionMaterials = m_productionCheck->isChecked();
        return;
    }
    m_soldCheck->setChecked(m_soldMaterials);
    m_productionCheck->setChecked(m_productionMaterials);
}

void CFilterReportConsumativesDlg::EnableCustomers() {
    // Disabled as a whole: its controls keep their own states for when it comes back.
    m_customers->setEnabled(m_soldMaterials);
}

// Reads the controls before enabling, so the customer list follows the new check state.
void CFilterReportConsumativesDlg::OnSoldMaterialsClicked() {
    UpdateData(true);
    EnableCustomers();
    // The customers were chosen for the sold materials: a change of that data set drops them.
    m_customers->ClearChoice();
}

// Reads the controls before the modal picker runs, so the working values match what is on screen.
void CFilterReportConsumativesDlg::OnChooseRecipes() {
    UpdateData(true);
    m_picker->DoModal();
}

// Clears the marks in the picker only; the applied codes change at the next apply.
void CFilterReportConsumativesDlg::OnNoRecipeFilter() {
    m_picker->OnClearMarks();
}

// Relies on the working values, which each check-box click keeps current.
bool CFilterReportConsumativesDlg::RefusesApply() {
    if (!m_soldMaterials && !m_productionMaterials) {
        ShowMessageBox(NoConsumptionDataSet, mb::Ok | mb::IconError);
        return true;
    }
    return false;
}

// Runs only after an apply that was not refused, so the view keeps reading the last accepted
// choices.
void CFilterReportConsumativesDlg::AfterApply() {
    m_appliedSold = m_soldMaterials;
    m_appliedProduction = m_productionMaterials;
    m_appliedRecipeCodes = m_picker->GetMarkedCodes();
}
