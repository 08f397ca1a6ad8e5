/*
 * The deliveries report's filter panel. It builds the period, groups and report-type controls,
 * adds tooltips to the two report-type choices, and lists the partners flagged as suppliers in a
 * check list. It keeps no state of its own; syncing and applying are left to CReportFilterPanel.
 */
#include "app/reports/stock/CFilterReportSupplies.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

CFilterReportSupplies::CFilterReportSupplies(CBrinvastelDoc& doc, QWidget* ownerView)
    : CReportFilterPanel(doc, ownerView, IdcPeriodButton) {
    setObjectName(u"CFilterReportSupplies"_s);
    setWindowTitle(u"филтър - доставки"_s);
    BuildControls();
    // Only partners flagged as suppliers are listed.
    FillPartners("SELECT DISTINCT partner_id, partner_name FROM partners WHERE partner_is_supplier = '1' %s "
                 "ORDER BY partner_name ASC");
    UpdateData(false);
}

CFilterReportSupplies::~CFilterReportSupplies() = default;

void CFilterReportSupplies::BuildControls() {
    auto* layout = new QHBoxLayout(this);
    auto* conditions = new QVBoxLayout;
    auto* period = new QHBoxLayout;
    period->addWidget(PeriodBox(u" за периода:"_s), 1);
    period->addWidget(GroupsButton());
    conditions->addLayout(period);
    QGroupBox* type =
        ReportTypeBox(u"тип на справката"_s, u"подробна справка"_s, u"обобщена по артикули"_s, ReportNumber);
    conditions->addWidget(type);
    // Looks up the report-type radio buttons by an object name that is the decimal text of
    // IdcDetailed or IdcSummary. A button that is not found simply goes without its tooltip.
    if (auto* detailed = type->findChild<QRadioButton*>(QString::number(IdcDetailed)))
        detailed->setToolTip(u"Генерира отчет, в който информацията е представена в подробно, в хронологичен "
                             "ред и без обобщаване по артикули"_s);
    if (auto* summary = type->findChild<QRadioButton*>(QString::number(IdcSummary)))
        summary->setToolTip(u"Генерира отчет, в който информацията е обобщена по артикули (без повторение на "
                            "еднаквите стоки)"_s);
    conditions->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ApplyAndCloseButton());
    buttons->addWidget(ApplyButton());
    conditions->addLayout(buttons);
    layout->addLayout(conditions);

    // The seven texts after the search prompt fill the remaining Setup fields in order. Unlike the
    // consumption panel, no drop-shown id is set.
    const PartnerCheckList::Setup suppliers{
        u"продажби към избрани доставчици"_s,
        IdcSearch,
        IdcSuppliers,
        u" Търсене на доставчик"_s,
        u"Изчиства търсенето и показва всички доставчици"_s,
        u"Добавя показаните доставчици към селекцията"_s,
        u"Премахва показаните доставчици от селекцията"_s,
        u"Изключва филтъра по доставчици"_s,
        u"Показва в списъка само доставчици, които вече са добавени към селекцията"_s,
        u"Поставянето на отметка пред избрани доставчици ще укаже на програмата да покаже справка само за тях"_s,
        u"Съхранява предишната селекция при няколко последователни търсения на доставчици"_s};
    // Stretch factor 1 gives the supplier list the spare width beside the conditions column.
    layout->addWidget(PartnerBox(suppliers), 1);
}
