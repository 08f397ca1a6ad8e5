/*
 * Builds the sales report's filter panel and keeps its choices in three layers: the widgets, the
 * member flags that UpdateData copies to and from them, and the m_applied snapshot that the
 * getters hand to the view. Construction reads the two source rights and picks the allowed data
 * source. It then builds the widgets, lets ApplyRights clear and lock the price kinds the user may
 * not see, pushes the members into the widgets, and fills the customer, author and transporter
 * lists. Clicking a source radio round-trips through UpdateData so the without-invoice box follows
 * the source. An apply is refused when no source is allowed; otherwise AfterApply snapshots the
 * flags and the two chosen names.
 */
#include "app/reports/stock/CFilterSellReportDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/UserRight.h"
#include "app/items/CGroupFilterDlg.h"
#include "app/reports/stock/SellReportChoiceLists.h"
#include "app/reports/stock/SellReportPanelRules.h"
#include "app/shell/widgets/KeyboardConventions.h"
#include "app/shell/widgets/ScreenRoom.h"
#include "platform/MessageBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Every price and payment box is made this way: a check box with its hover text, owned by the
// given group box.
QCheckBox* NewCheck(const QString& text, const QString& tip, QWidget* parent) {
    auto* check = new QCheckBox(text, parent);
    check->setToolTip(tip);
    return check;
}

// Fills a name list: the no-filter entry chosen, then the names. After a failed read only the
// no-filter entry is there, and nothing is chosen: the apply then sets no condition.
void FillNameBox(QComboBox* box, bool loaded, const QStringList& names) {
    // Clearing first lets a list be refilled without keeping earlier names. Index 0 is the
    // no-filter entry, so after a good read the box starts with no condition; index -1 leaves the
    // box showing nothing, and its currentText() is then empty.
    box->clear();
    box->addItem(SellReportChoiceLists::NoFilterEntry());
    box->addItems(names);
    box->setCurrentIndex(loaded ? 0 : -1);
}

} // namespace

CFilterSellReportDlg::CFilterSellReportDlg(CBrinvastelDoc& doc, QWidget* ownerView)
    : CReportFilterPanel(doc, ownerView, IdcPeriodButton) {
    setObjectName(u"CFilterSellReportDlg"_s);
    setWindowTitle(u"филтър - продажби"_s);
    m_mayReadStockNotes = HasRight(m_doc, UserRight::SalesByItemFromStockNotes);
    m_mayReadInvoices = HasRight(m_doc, UserRight::SalesByItemFromInvoices);
    // AllowedDataSource turns the two rights into the starting source; by the getter's contract it
    // is -1 when neither right is held, which RefusesApply turns into a refusal.
    m_dataSource = SellReportPanelRules::AllowedDataSource(m_mayReadStockNotes, m_mayReadInvoices);
    BuildControls();
    ApplyRights();
    // ApplyRights must run before this push so the cleared cost and delivery flags reach their now
    // disabled boxes unchecked; the push in turn needs the widgets that BuildControls made.
    UpdateData(false);
    // The %s placeholder is handed to FillPartners unfilled; the query lists distinct partners
    // flagged as customers, sorted by name.
    FillPartners("SELECT DISTINCT partner_id, partner_name FROM partners WHERE partner_is_customer = '1' %s "
                 "ORDER BY partner_name ASC");
    FillNameBoxes();
    // Snapshots the starting flags so the getters already answer before the first apply.
    m_applied = TakenChoices();
}

CFilterSellReportDlg::~CFilterSellReportDlg() = default;

void CFilterSellReportDlg::BuildControls() {
    // Two columns: this vertical one for the conditions and buttons, and the customer panel added
    // on the right at the end.
    auto* columns = new QHBoxLayout(this);
    auto* layout = new QVBoxLayout;
    columns->addLayout(layout);
    auto* period = new QHBoxLayout;
    period->addWidget(PeriodBox(u" за периода:"_s), 1);
    period->addWidget(GroupsButton());
    layout->addLayout(period);
    GroupsButton()->setToolTip(
        u"Позволява генерирането на отчета да се извърши само за артикулите от избрани стокови групи"_s);

    auto* kinds = new QHBoxLayout;
    auto* source = new QGroupBox(u" източник на данни"_s, this);
    auto* sourceLayout = new QVBoxLayout(source);
    // The group makes the two source radios exclusive and tags them with the SellReportPanelRules
    // source values; the without-invoice box sits between them in the layout but outside the
    // group.
    auto* sourceGroup = new QButtonGroup(source);
    m_stockNotesRadio = Named(new QRadioButton(u"издадени стокови разписки"_s, source), IdcStockNotes);
    m_stockNotesRadio->setToolTip(
        u"Информацията в справката се генерира на базата на издадените стокови разписки"_s);
    m_withoutInvoiceCheck = Named(
        NewCheck(u"без фактура"_s,
                 u"Показва само продажбите със стокова разписка, за които не е издадена фактура"_s, source),
        IdcWithoutInvoice);
    m_invoicesRadio = Named(new QRadioButton(u"фактури"_s, source), IdcInvoices);
    m_invoicesRadio->setToolTip(u"Информацията в справката се генерира на базата на издадените фактури"_s);
    sourceGroup->addButton(m_stockNotesRadio, SellReportPanelRules::StockNotes);
    sourceGroup->addButton(m_invoicesRadio, SellReportPanelRules::Invoices);
    sourceLayout->addWidget(m_stockNotesRadio);
    sourceLayout->addWidget(m_withoutInvoiceCheck);
    sourceLayout->addWidget(m_invoicesRadio);
    kinds->addWidget(source);
    QGroupBox* reportType =
        ReportTypeBox(u"тип на справката"_s, u"подробна справка"_s, u"обобщена"_s, ReportNumber);
    // The report type radios are looked up by object name, the control id written as decimal
    // digits, so these tips rely on ReportTypeBox naming its radios that way.
    reportType->findChild<QRadioButton*>(QString::number(IdcDetailed))
        ->setToolTip(
            u"Генерира отчет, в който информацията е представена в подробно, в хронологичен ред и без "
            u"обобщаване по артикули"_s);
    reportType->findChild<QRadioButton*>(QString::number(IdcSummary))
        ->setToolTip(
            u"Генерира отчет, в който информацията е обобщена по артикули (без повторение на еднаквите стоки)"_s);
    kinds->addWidget(reportType);
    layout->addLayout(kinds);

    auto* prices = new QGroupBox(u"продадените по"_s, this);
    auto* pricesLayout = new QGridLayout(prices);
    m_costPriceCheck = Named(NewCheck(u"себестойност"_s,
                                      u"Включва или изключва показването на продажби, реализирани по текуща "
                                      u"себестойност"_s,
                                      prices),
                             IdcCostPrice);
    m_deliveryPriceCheck = Named(NewCheck(u"доставна цена"_s,
                                          u"Включва или изключва показването на продажби, реализирани по "
                                          u"последна доставна цена"_s,
                                          prices),
                                 IdcDeliveryPrice);
    m_salePrice1Check = Named(
        NewCheck(u"продажна цена #1"_s,
                 u"Включва или изключва показването на продажби, реализирани по продажна цена 1"_s, prices),
        IdcSalePrice1);
    m_salePrice2Check = Named(
        NewCheck(u"продажна цена #2"_s,
                 u"Включва или изключва показването на продажби, реализирани по продажна цена 2"_s, prices),
        IdcSalePrice2);
    m_manualPriceCheck = Named(NewCheck(u"ръчно въведена цена"_s,
                                        u"Включва или изключва показването на продажби, реализирани по цена, "
                                        u"която е ръчно въведена в момента на продажбата"_s,
                                        prices),
                               IdcManualPrice);
    m_specialPriceCheck = Named(NewCheck(u"специална цена"_s,
                                         u"Включва или изключва показването на продажби, реализирани по "
                                         u"специална цена за клиента"_s,
                                         prices),
                                IdcSpecialPrice);
    // Three columns of two: cost and delivery price in the first, the two sale prices in the
    // second, manual and special price in the third.
    pricesLayout->addWidget(m_costPriceCheck, 0, 0);
    pricesLayout->addWidget(m_deliveryPriceCheck, 1, 0);
    pricesLayout->addWidget(m_salePrice1Check, 0, 1);
    pricesLayout->addWidget(m_salePrice2Check, 1, 1);
    pricesLayout->addWidget(m_manualPriceCheck, 0, 2);
    pricesLayout->addWidget(m_specialPriceCheck, 1, 2);
    layout->addWidget(prices);

    auto* payments = new QGroupBox(u"начин на плащане"_s, this);
    auto* paymentsLayout = new QGridLayout(payments);
    m_cashCheck = Named(
        NewCheck(u"платени в брой"_s, u"Включва или изключва показването на продажбите в брой"_s, payments),
        IdcCash);
    m_bankTransferCheck = Named(
        NewCheck(u"превод по сметка"_s,
                 u"Включва или изключва показването на продажбите, платени по банкова сметка"_s, payments),
        IdcBankTransfer);
    m_cashOnDeliveryCheck =
        Named(NewCheck(u"НП с ППП"_s,
                       u"Включва или изключва показването на продажбите, платени с наложен "
                       u"платеж чрез пощенски паричен превод"_s,
                       payments),
              IdcCashOnDelivery);
    m_cardCheck =
        Named(NewCheck(u"с карта"_s, u"Включва или изключва показването на продажбите, платени с карта"_s,
                       payments),
              IdcCard);
    // Two by two: cash and bank transfer on the left, cash on delivery and card on the right.
    paymentsLayout->addWidget(m_cashCheck, 0, 0);
    paymentsLayout->addWidget(m_bankTransferCheck, 1, 0);
    paymentsLayout->addWidget(m_cashOnDeliveryCheck, 0, 1);
    paymentsLayout->addWidget(m_cardCheck, 1, 1);
    layout->addWidget(payments);

    auto* people = new QHBoxLayout;
    auto* author = new QGroupBox(u"документът е съставен от:"_s, this);
    m_authorBox = Named(new QComboBox(author), IdcAuthor);
    m_authorBox->setToolTip(
        u"Показване само на продажбите, за които документът за продажба е издаден от избрания служител"_s);
    ScreenRoom::KeepNamesBoxNarrow(m_authorBox);
    (new QVBoxLayout(author))->addWidget(m_authorBox);
    auto* transporter = new QGroupBox(u"превозвачът е:"_s, this);
    m_transporterBox = Named(new QComboBox(transporter), IdcTransporter);
    m_transporterBox->setToolTip(u"Показване само на продажбите, за които превозвачът е фирмата, лицето или "
                                 u"превозното средство, избрано от списъка"_s);
    ScreenRoom::KeepNamesBoxNarrow(m_transporterBox);
    (new QVBoxLayout(transporter))->addWidget(m_transporterBox);
    people->addWidget(author);
    people->addWidget(transporter);
    layout->addLayout(people);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ApplyAndCloseButton());
    buttons->addWidget(ApplyButton());
    layout->addLayout(buttons);

    // The customers come after the other conditions; Tab reaches the two apply buttons last.
    PartnerCheckList* customers = PartnerBox(
        {u"продажби към избрани клиенти"_s, IdcSearch, IdcCustomers, u" Търсене на клиент"_s,
         u"Изчиства търсенето и показва всички клиенти"_s, u"Добавя показаните клиенти към селекцията"_s,
         u"Премахва показаните клиенти от селекцията"_s, u"Изключва филтъра по клиенти"_s,
         u"Показва в списъка само клиентите, които вече са добавени към селекцията"_s,
         u"Поставянето на отметка пред избрани клиенти ще укаже на програмата да покаже справка само "
         u"за тях"_s,
         u"Съхранява предишната селекция между няколко последователни търсения на клиенти"_s});
    columns->addWidget(customers, 1);
    // The list inside the customer panel is found by the IdcCustomers object name so it can be
    // chained to the apply-and-close button.
    QWidget::setTabOrder(customers->findChild<QListWidget*>(QString::number(IdcCustomers)),
                         ApplyAndCloseButton());
    QWidget::setTabOrder(ApplyAndCloseButton(), ApplyButton());
    KeyboardConventions::KeepOwnTabOrder(this);

    // Only the source radios react to clicks; the price, payment and without-invoice boxes are
    // read only when UpdateData(true) runs.
    connect(m_stockNotesRadio, &QRadioButton::clicked, this, &CFilterSellReportDlg::OnDataSource);
    connect(m_invoicesRadio, &QRadioButton::clicked, this, &CFilterSellReportDlg::OnDataSource);
}

void CFilterSellReportDlg::ApplyRights() {
    // Cost and delivery prices are not shown to a user who may not see them, nor are the sales
    // made at them.
    if (!HasRight(m_doc, UserRight::CostPrices)) {
        // The cleared flags reach the boxes through the later UpdateData(false), and with the
        // boxes disabled UpdateData(true) keeps reading false, so these sales stay left out at
        // every apply.
        m_deliveryPrice = false;
        m_costPrice = false;
        m_deliveryPriceCheck->setEnabled(false);
        m_costPriceCheck->setEnabled(false);
    }
    // A radio the user has no right to stays disabled; with neither right both are, and no source
    // can be picked.
    m_stockNotesRadio->setEnabled(m_mayReadStockNotes);
    m_invoicesRadio->setEnabled(m_mayReadInvoices);
}

void CFilterSellReportDlg::FillNameBoxes() {
    QStringList names;
    // The author and transporter lists are each read once here; a failed read leaves its box with
    // no entry chosen.
    bool loaded = SellReportChoiceLists::LoadAuthors(m_doc, &names);
    FillNameBox(m_authorBox, loaded, names);
    loaded = SellReportChoiceLists::LoadTransporters(m_doc, &names);
    FillNameBox(m_transporterBox, loaded, names);
}

void CFilterSellReportDlg::UpdateData(bool fromControls) {
    CReportFilterPanel::UpdateData(fromControls);
    if (fromControls) {
        // With neither radio checked, as when both are disabled, the source keeps its earlier
        // value.
        if (m_stockNotesRadio->isChecked())
            m_dataSource = SellReportPanelRules::StockNotes;
        else if (m_invoicesRadio->isChecked())
            m_dataSource = SellReportPanelRules::Invoices;
        m_withoutInvoice = m_withoutInvoiceCheck->isChecked();
        m_deliveryPrice = m_deliveryPriceCheck->isChecked();
        m_salePrice1 = m_salePrice1Check->isChecked();
        m_salePrice2 = m_salePrice2Check->isChecked();
        m_manualPrice = m_manualPriceCheck->isChecked();
        m_specialPrice = m_specialPriceCheck->isChecked();
        m_costPrice = m_costPriceCheck->isChecked();
        m_bankTransfer = m_bankTransferCheck->isChecked();
        m_cash = m_cashCheck->isChecked();
        m_cashOnDelivery = m_cashOnDeliveryCheck->isChecked();
        m_card = m_cardCheck->isChecked();
        return;
    }
    // Any other source, such as -1, checks neither radio here.
    if (m_dataSource == SellReportPanelRules::StockNotes)
        m_stockNotesRadio->setChecked(true);
    else if (m_dataSource == SellReportPanelRules::Invoices)
        m_invoicesRadio->setChecked(true);
    // "без фактура" concerns the stock notes only.
    m_withoutInvoiceCheck->setEnabled(m_mayReadStockNotes &&
                                      m_dataSource == SellReportPanelRules::StockNotes);
    // The without-invoice box keeps its tick while disabled, so a tick set under stock notes stays
    // in the flag after a switch to invoices; the view receives both the source and the flag.
    m_withoutInvoiceCheck->setChecked(m_withoutInvoice);
    m_deliveryPriceCheck->setChecked(m_deliveryPrice);
    m_salePrice1Check->setChecked(m_salePrice1);
    m_salePrice2Check->setChecked(m_salePrice2);
    m_manualPriceCheck->setChecked(m_manualPrice);
    m_specialPriceCheck->setChecked(m_specialPrice);
    m_costPriceCheck->setChecked(m_costPrice);
    m_bankTransferCheck->setChecked(m_bankTransfer);
    m_cashCheck->setChecked(m_cash);
    m_cashOnDeliveryCheck->setChecked(m_cashOnDelivery);
    m_cardCheck->setChecked(m_card);
}

void CFilterSellReportDlg::OnDataSource() {
    // Reading the controls first records the clicked source; writing them back then enables or
    // disables the without-invoice box to match it.
    UpdateData(true);
    UpdateData(false);
}

CFilterSellReportDlg::Choices CFilterSellReportDlg::TakenChoices() const {
    // Braced initialisation follows the declaration order of Choices, which differs from the
    // members' order for cash and bank transfer; a field added to Choices needs its value at the
    // same position here.
    return {m_dataSource, m_withoutInvoice, m_deliveryPrice,  m_salePrice1,
            m_salePrice2, m_manualPrice,    m_specialPrice,   m_costPrice,
            m_cash,       m_bankTransfer,   m_cashOnDelivery, m_card};
}

int CFilterSellReportDlg::IsPaymentFilterOff() const {
    // Reads the applied snapshot, not the live flags, so ticks changed since the last apply do not
    // count; the flags go in the order cash, bank transfer, cash on delivery, card.
    return SellReportPanelRules::IsPaymentFilterOff(
        {m_applied.cash, m_applied.bankTransfer, m_applied.cashOnDelivery, m_applied.card});
}

bool CFilterSellReportDlg::RefusesApply() {
    // A user who may read the sales from neither source has no report to be shown.
    if (m_dataSource == SellReportPanelRules::NoDataSource) {
        ShowMessageBox(NoRightMessage(), mb::Ok | mb::IconError);
        return true;
    }
    return false;
}

void CFilterSellReportDlg::AfterApply() {
    // The names are taken from the boxes as they stand at apply time; a box with no entry chosen
    // gives an empty currentText().
    m_applied = TakenChoices();
    m_chosenTransporter = SellReportChoiceLists::ChosenName(m_transporterBox->currentText());
    m_chosenAuthor = SellReportChoiceLists::ChosenName(m_authorBox->currentText());
    // The group filter window is hidden once the choices are taken.
    GetGroupFilter()->hide();
}
