/*
 * Builds the sales page of the settings sheet in two columns and moves a SalesSettings value
 * between the document and its controls. Load fills the title list and reads the stored settings,
 * ShowValues puts m_values into the controls, and ReadControls starts from a copy of m_values and
 * overwrites every field a control holds, which Store then writes back whole. The document title
 * is the one value no control read gives: OnTitleChosen writes it into m_values as the operator
 * picks it, and refuses a change the administrator check does not allow. The debt-settling box
 * governs its two dependent boxes through RefreshDebtBoxes.
 */
#include "app/settings/CSettingsSales.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/settings/RadioChoice.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int IdcCopies = 1468;
constexpr int IdcTitle = 1655;
constexpr int IdcTitleLabel = 1656;
// Item data of the title list's custom entry, and the mode passed to GetSaleDocTitle for that
// entry's text.
constexpr int CustomTitleMode = -1;

// The control id is kept as the combo box's object name, in decimal text, as the title label also
// gets its id.
QComboBox* AddList(QLayout* layout, int controlId) {
    auto* list = new QComboBox;
    list->setObjectName(QString::number(controlId));
    layout->addWidget(list);
    return list;
}

} // namespace

CSettingsSales::CSettingsSales(CBrinvastelDoc& doc, QWidget* parent) : SettingsValuesPage(doc, parent) {
    LayOutColumns([this](QVBoxLayout* column) { BuildPrintColumn(column); },
                  [this](QVBoxLayout* column) { BuildOptionsColumn(column); });
}

void CSettingsSales::BuildPrintColumn(QVBoxLayout* column) {
    // Each choice is a control id, the value that Value() gives and Select() takes, and its
    // caption; defaultSellOp holds that value, 0 or 1.
    m_sellOp = new RadioChoice(GroupLayout(AddGroup(column, u"документ по подразбиране"_s)),
                               {{1436, 0, u"продажба със стокова разписка"_s},
                                {1437, 1, u"продажба с фактура и стокова разписка"_s}},
                               this);

    QVBoxLayout* invoices = GroupLayout(AddGroup(column, u"опции за печат на фактури"_s));
    m_codesOnInvoices = AddCheck(invoices, 1614, u"отпечатвай номенклатурния код на артикулите"_s);
    m_paymentDate = AddCheck(invoices, 1620, u"отпечатвай срока за плащане"_s);
    m_stockNoteNumber = AddCheck(invoices, 1626, u"отпечатвай номера на свързаната стокова разписка"_s);
    m_copies = AddList(invoices, IdcCopies);
    const QStringList copies{
        u"отпечатвай единствено оригинална фактура"_s, u"отпечатвай оригинална фактура + 1 копие"_s,
        u"отпечатвай оригинална фактура + 2 копия"_s, u"отпечатвай оригинална фактура + 3 копия"_s};
    // An item's data is the number of copies besides the original and equals its index: index 2
    // carries data 2, two copies.
    for (int count = 0; count < copies.size(); ++count)
        m_copies->addItem(copies[count], count);

    QVBoxLayout* notes = GroupLayout(AddGroup(column, u"опции за печат на стокови разписки"_s));
    m_codesOnStockNotes = AddCheck(notes, 1615, u"отпечатвай номенклатурния код на артикулите"_s);
    m_noPrices = AddCheck(notes, 1617, u"отпечатвай стоковите разписки без цени (само с количества)"_s);
    m_partnerFullData = AddCheck(notes, 1618, u"отпечатвай пълната информация за доставчика и клиента"_s);
    auto* titleLabel = new QLabel(u"наименование на документа при отпечатване:"_s);
    titleLabel->setObjectName(QString::number(IdcTitleLabel));
    notes->addWidget(titleLabel);
    m_title = AddList(notes, IdcTitle);
    titleLabel->setBuddy(m_title);
    // activated is emitted only for the operator's own choice, so the setCurrentIndex calls in
    // ShowValues and OnTitleChosen do not re-enter OnTitleChosen.
    connect(m_title, &QComboBox::activated, this, &CSettingsSales::OnTitleChosen);
}

void CSettingsSales::BuildOptionsColumn(QVBoxLayout* column) {
    QVBoxLayout* printing = GroupLayout(AddGroup(column, u"други опции за печат"_s));
    m_directPrint = AddCheck(printing, 1622, u"директен печат"_s);
    m_condensedPrint = AddCheck(printing, 1624, u"кондензиран печат"_s);

    QVBoxLayout* other = GroupLayout(AddGroup(column, u"други опции"_s));
    m_lastCustomer = AddCheck(other, 1457, u"избирай автоматично последния използван клиент"_s);
    m_joinEqual = AddCheck(other, 1458, u"автоматично обединяване на еднаквите артикули"_s);
    m_lastItemType = AddCheck(other, 1465, u"автоматично показвай стоките от последния избран тип"_s);

    QVBoxLayout* debts = GroupLayout(AddGroup(column, u"плащания и автоматично погасяване на задължения"_s));
    m_coverCustomer = AddCheck(
        debts, 1461, u"хронологично погасявай старите задължения на клиента до размера на платената сума"_s);
    // Each toggle refreshes the two dependent boxes at once, not only when values are shown.
    connect(m_coverCustomer, &QCheckBox::toggled, this, &CSettingsSales::RefreshDebtBoxes);
    m_coverOur =
        AddCheck(debts, 1462, u"автоматично погасявай и задълженията към клиента (за върнати стоки)"_s);
    m_coverPrompt =
        AddCheck(debts, 1463, u"искай потвърждение за всяко задължение, което предстои да бъде закрито"_s);
}

SalesSettings CSettingsSales::Load() {
    // The entries are added here, before ShowValues looks titleMode up among them; entries 0 and 1
    // carry their own mode as data.
    m_title->addItem(CBrinvastelDoc::GetSaleDocTitle(0), 0);
    m_title->addItem(CBrinvastelDoc::GetSaleDocTitle(1), 1);
    const QString custom = CBrinvastelDoc::GetSaleDocTitle(CustomTitleMode);
    // An empty custom title still gets an entry, with a caption saying none is defined, so the
    // custom mode can still be shown and chosen.
    m_title->addItem(custom.isEmpty() ? u"ПОТРЕБИТЕЛСКИ: НЕ Е ДЕФИНИРАН ТАКЪВ ТИП"_s
                                      : u"ПОТРЕБИТЕЛСКИ: "_s + custom,
                     CustomTitleMode);
    return LoadSalesSettings(Doc());
}

void CSettingsSales::ShowValues() {
    m_sellOp->Select(m_values.defaultSellOp);
    m_codesOnInvoices->setChecked(m_values.codesOnInvoices != 0);
    m_paymentDate->setChecked(m_values.printPaymentDate != 0);
    m_stockNoteNumber->setChecked(m_values.stockNoteNumber != 0);
    // Because of this fallback, saving the page turns a stored count of 7 into 1.
    m_copies->setCurrentIndex(m_values.copies >= 0 && m_values.copies <= 3 ? m_values.copies : 1);
    m_codesOnStockNotes->setChecked(m_values.codesOnStockNotes != 0);
    m_noPrices->setChecked(m_values.noStockNotePrices != 0);
    m_partnerFullData->setChecked(m_values.printPartnerFullData != 0);
    // A titleMode with no entry makes findData answer -1, and qMax turns that into the first
    // entry.
    m_title->setCurrentIndex(qMax(0, m_title->findData(m_values.titleMode)));
    m_directPrint->setChecked(m_values.directPrint != 0);
    m_condensedPrint->setChecked(m_values.condensedPrint != 0);
    m_lastCustomer->setChecked(m_values.autoSelectLastCustomer != 0);
    m_joinEqual->setChecked(m_values.autoJoinEqualItems != 0);
    m_lastItemType->setChecked(m_values.rememberLastSellItemType != 0);
    m_coverCustomer->setChecked(m_values.autoCoverCustomerDebts != 0);
    m_coverOur->setChecked(m_values.autoCoverOurDebts != 0);
    m_coverPrompt->setChecked(m_values.autoCoverDebtsPrompt != 0);
    // Runs after m_coverCustomer has its value, so the dependent boxes follow the shown state
    // rather than the previous one.
    RefreshDebtBoxes();
}

SalesSettings CSettingsSales::ReadControls() const {
    // Starting from m_values keeps the fields no control reads, titleMode among them, which only
    // OnTitleChosen sets.
    SalesSettings values = m_values;
    values.defaultSellOp = m_sellOp->Value();
    values.codesOnInvoices = CheckValue(m_codesOnInvoices);
    values.printPaymentDate = CheckValue(m_paymentDate);
    values.stockNoteNumber = CheckValue(m_stockNoteNumber);
    // The list shows 1 for a stored value outside 0 to 3.
    values.copies = m_copies->currentIndex() < 0 ? 0 : m_copies->currentData().toInt();
    values.codesOnStockNotes = CheckValue(m_codesOnStockNotes);
    values.noStockNotePrices = CheckValue(m_noPrices);
    values.printPartnerFullData = CheckValue(m_partnerFullData);
    values.directPrint = CheckValue(m_directPrint);
    values.condensedPrint = CheckValue(m_condensedPrint);
    values.autoSelectLastCustomer = CheckValue(m_lastCustomer);
    values.autoJoinEqualItems = CheckValue(m_joinEqual);
    values.rememberLastSellItemType = CheckValue(m_lastItemType);
    values.autoCoverCustomerDebts = CheckValue(m_coverCustomer);
    values.autoCoverOurDebts = CheckValue(m_coverOur);
    values.autoCoverDebtsPrompt = CheckValue(m_coverPrompt);
    return values;
}

void CSettingsSales::RefreshDebtBoxes() {
    EnableOrClear(m_coverOur, m_coverCustomer->isChecked());
    EnableOrClear(m_coverPrompt, m_coverCustomer->isChecked());
}

void CSettingsSales::OnTitleChosen(int index) {
    // An index of -1 is read as mode 0.
    const int mode = index < 0 ? 0 : m_title->itemData(index).toInt();
    // Only a change away from the loaded mode asks AllowAdministratorChange; a refusal puts the
    // list back on the loaded entry and leaves m_values.titleMode as it was.
    if (mode != m_loaded.titleMode && !AllowAdministratorChange()) {
        m_title->setCurrentIndex(qMax(0, m_title->findData(m_loaded.titleMode)));
        return;
    }
    m_values.titleMode = mode;
}

// The loaded values go unused: all of now is written, changed or not.
void CSettingsSales::Store(const SalesSettings& /*loaded*/, const SalesSettings& now) {
    StoreSalesSettings(Doc(), now);
}
