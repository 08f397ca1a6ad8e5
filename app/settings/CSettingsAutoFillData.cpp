/*
 * A settings page for the automatic filling of document fields and for item numbering. It builds
 * two columns of mode groups and check boxes with the page base's helpers. ShowValues fills them
 * from an AutoFillSettings, and ReadControls reads them back. Load and Store move the values to
 * and from the document, and Store gets both the loaded and the current values. Item numbering and
 * its length are guarded by AllowAdministratorChange and go into m_values as the operator clicks,
 * so ReadControls does not read them.
 */
#include "app/settings/CSettingsAutoFillData.h"

#include "app/data/CBrinvastelDoc.h"

#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int IdcLength = 1468;
// The fill modes the program offers; the others are shown disabled.
constexpr int NotFilled = 0;
constexpr int LastTyped = 1;
constexpr int FromOperator = 2;
constexpr int FromStore = 3;
// The widest item number the length combo offers; its entries run from 2 up to this many digits.
constexpr int LongestLength = 10;

const QString NotFilledText = u"не попълвай автоматично"_s;
const QString LastTypedText = u"попълвай последната въведена стойност"_s;

} // namespace

CSettingsAutoFillData::CSettingsAutoFillData(CBrinvastelDoc& doc, QWidget* parent)
    : SettingsValuesPage(doc, parent) {
    LayOutColumns([this](QVBoxLayout* left) { BuildNamesColumn(left); },
                  [this](QVBoxLayout* right) { BuildOptionsColumn(right); });
}

void CSettingsAutoFillData::BuildNamesColumn(QVBoxLayout* left) {

    m_nameMode =
        AddModeGroup(left, u"автоматично попълване на името на лицето, приемащо или предаващо стоките"_s,
                     {{1436, NotFilled, NotFilledText},
                      {1437, FromOperator, u"попълвай името на оператора, който съставя документа"_s},
                      {1438, LastTyped, LastTypedText},
                      {1439, FromStore, u"попълвай името на МОЛ на избрания обект"_s}});
    // The two warning checks go inside the name group, taken as the column's last widget right
    // after AddModeGroup and cast to a group box.
    auto* nameGroup = qobject_cast<QGroupBox*>(left->itemAt(left->count() - 1)->widget());
    m_warnSupply = AddCheck(GroupLayout(nameGroup), 1454,
                            u"предупреждавай ме за пропуснато име на предаващото лице при доставка"_s);
    m_warnSell = AddCheck(GroupLayout(nameGroup), 1455,
                          u"предупреждавай ме за пропуснато име на приемащото лице при продажба"_s);
    m_compNameMode =
        AddModeGroup(left, u"автоматично попълване на името на лицето, което съставя документа"_s,
                     {{1440, NotFilled, NotFilledText},
                      {1441, FromOperator, u"попълвай името на оператора, който съставя документа"_s},
                      {1442, LastTyped, LastTypedText},
                      {1443, FromStore, u"попълвай името на МОЛ на избрания обект"_s}});
    m_placeMode = AddModeGroup(left, u"мястото на сделката при продажба"_s,
                               {{1444, NotFilled, NotFilledText},
                                {1445, LastTyped, LastTypedText},
                                {1446, FromStore, u"попълвай нас. място на избрания обект"_s}});
    m_storeNameMode = AddModeGroup(left, u"наименование на обекта при продажба"_s,
                                   {{1447, NotFilled, NotFilledText},
                                    {1448, LastTyped, LastTypedText},
                                    {1449, FromStore, u"попълвай името на избрания обект"_s}});
    // This group offers only the two modes that stay enabled, so none of its buttons is disabled.
    m_osnovanieMode = AddModeGroup(left, u"основание за издаване документ при продажба"_s,
                                   {{1450, NotFilled, NotFilledText}, {1451, LastTyped, LastTypedText}});
}

void CSettingsAutoFillData::BuildOptionsColumn(QVBoxLayout* right) {
    m_vatReason = AddCheck(right, 1648,
                           u"автоматично попълвай последното въведено основание за неначисляване на ДДС при "
                           u"създаване на нова продажба"_s);
    m_partnerCodes = AddAdministratorCheck(
        right, 1650,
        u"автоматично отпечатвай номенклатурния код на контрагента за артикули, които имат такъв"_s);
    m_numbering =
        AddCheck(right, 1654,
                 u"при създаване на нов артикул генерирай автоматично уникален пореден номенклатурен "
                 u"номер на артикула"_s);
    // clicked fires only on the operator's click, not on setChecked in ShowValues, so showing
    // values never asks for administrator rights.
    connect(m_numbering, &QCheckBox::clicked, this, &CSettingsAutoFillData::OnNumberingClicked);
    m_length = new QComboBox;
    m_length->setObjectName(QString::number(IdcLength));
    m_length->addItem(u"без разрядност"_s, 0);
    // After "без разрядност" (data 0), each entry shows a sample number padded to its length;
    // length 4 gives "0001", three zeros and a 1. The item data is the length itself.
    for (int length = 2; length <= LongestLength; ++length)
        m_length->addItem(QString(length - 1, u'0') + u'1', length);
    // activated is emitted only for the operator's choice, so SelectLength does not run
    // OnLengthChosen.
    connect(m_length, &QComboBox::activated, this, &CSettingsAutoFillData::OnLengthChosen);
    right->addWidget(m_length);
    m_descriptions =
        AddShownCheck(right, 1655,
                      u"отпечатвай описанието на артикулите под тяхното наименование в офертите и "
                      u"документите за продажба"_s,
                      false);
    m_skipQtty = AddCheck(right, 1656,
                          u"автоматично въвеждай Количество = 1, когато добавям към операция по няколко "
                          u"артикула наведнъж"_s);
    m_skipPrice = AddCheck(right, 1657,
                           u"не ме питай за цена, когато добавям към операция по няколко артикула наведнъж и "
                           u"тяхната цена е 0"_s);
}

RadioChoice* CSettingsAutoFillData::AddModeGroup(QBoxLayout* column, const QString& caption,
                                                 const QList<RadioChoice::Button>& buttons) {
    // Each button whose value is neither NotFilled nor LastTyped, such as FromOperator or
    // FromStore, is shown but disabled.
    auto* choice = new RadioChoice(GroupLayout(AddGroup(column, caption)), buttons, this);
    for (const RadioChoice::Button& button : buttons)
        if (button.value != NotFilled && button.value != LastTyped)
            choice->ButtonOf(button.value)->setEnabled(false);
    return choice;
}

AutoFillSettings CSettingsAutoFillData::Load() {
    return LoadAutoFillSettings(Doc());
}

void CSettingsAutoFillData::ShowValues() {
    m_nameMode->Select(m_values.nameMode);
    m_warnSupply->setChecked(m_values.warnOnMissingSupplyName != 0);
    m_warnSell->setChecked(m_values.warnOnMissingSellName != 0);
    m_compNameMode->Select(m_values.compNameMode);
    m_placeMode->Select(m_values.placeMode);
    m_storeNameMode->Select(m_values.storeNameMode);
    m_osnovanieMode->Select(m_values.osnovanieMode);
    m_vatReason->setChecked(m_values.autoSetLastVATReason != 0);
    m_partnerCodes->setChecked(m_values.usePartnerCodes != 0);
    m_numbering->setChecked(m_values.itemCodeNumbering != 0);
    // The stored length is shown only while numbering is on. With numbering off, the combo shows
    // "без разрядност" and is disabled, whatever length is stored.
    SelectLength(m_values.itemCodeNumbering != 0 ? m_values.itemCodeLength : 0);
    m_length->setEnabled(m_values.itemCodeNumbering != 0);
    m_descriptions->setChecked(m_values.printItemDescriptions != 0);
    m_skipQtty->setChecked(m_values.skipQttyForMultiItemSelection != 0);
    m_skipPrice->setChecked(m_values.skipPriceForMultiItemSelection != 0);
}

void CSettingsAutoFillData::SelectLength(int length) {
    // findData gives -1 for a length the combo lacks, for example 12, and qMax turns that into
    // index 0, "без разрядност".
    m_length->setCurrentIndex(qMax(0, m_length->findData(length)));
}

AutoFillSettings CSettingsAutoFillData::ReadControls() const {
    // Starts from m_values, so the numbering flag and length, which the two handlers keep there,
    // carry over unchanged.
    AutoFillSettings values = m_values;
    values.nameMode = m_nameMode->Value();
    values.warnOnMissingSupplyName = CheckValue(m_warnSupply);
    values.warnOnMissingSellName = CheckValue(m_warnSell);
    values.compNameMode = m_compNameMode->Value();
    values.placeMode = m_placeMode->Value();
    values.storeNameMode = m_storeNameMode->Value();
    values.osnovanieMode = m_osnovanieMode->Value();
    values.autoSetLastVATReason = CheckValue(m_vatReason);
    values.usePartnerCodes = CheckValue(m_partnerCodes);
    values.skipQttyForMultiItemSelection = CheckValue(m_skipQtty);
    values.skipPriceForMultiItemSelection = CheckValue(m_skipPrice);
    return values;
}

void CSettingsAutoFillData::OnNumberingClicked(bool checked) {
    // Without administrator rights the click is undone by restoring the previous check state, and
    // m_values stays as it was.
    if (!AllowAdministratorChange()) {
        m_numbering->setChecked(!checked);
        return;
    }
    m_values.itemCodeNumbering = checked ? 1 : 0;
    // Turning numbering off also clears the length, both in m_values and in the combo.
    if (!checked) {
        m_values.itemCodeLength = 0;
        SelectLength(0);
    }
    m_length->setEnabled(checked);
}

void CSettingsAutoFillData::OnLengthChosen(int index) {
    // A negative index counts as length 0.
    const int length = index < 0 ? 0 : m_length->itemData(index).toInt();
    // Choosing the length already held needs no rights check.
    if (length == m_values.itemCodeLength)
        return;
    if (!AllowAdministratorChange()) {
        // A refused change shows the length as loaded, not the value held in m_values.
        SelectLength(m_loaded.itemCodeLength);
        return;
    }
    m_values.itemCodeLength = length;
}

// StoreAutoFillSettings receives the loaded values alongside the values now shown.
void CSettingsAutoFillData::Store(const AutoFillSettings& loaded, const AutoFillSettings& now) {
    StoreAutoFillSettings(Doc(), loaded, now);
}
