/*
 * Builds the purge dialog's controls and keeps them in step with one DataPurgeChoice. Every radio
 * button, date edit and check box feeds UpdateControls or OnModeChanged. These read the controls
 * into m_choice with UpdateData(true) and then call ShowRules, which lets DataPurgeRules adjust
 * the choice and report the controls that stay enabled, and then writes the choice back with
 * UpdateData(false). m_updating is set during that write-back, so the signals raised by the
 * setters return early instead of starting the cycle again. The period button shares m_periodFrom
 * and m_periodTo with the dialog and calls UpdateData through its callback.
 */
#include "app/settings/CPeriodFinalizationDlg.h"

#include "app/settings/DataPurgeRules.h"
#include "app/shell/widgets/CDatePeriodsBtn.h"
#include "app/shell/widgets/DateEdits.h"
#include "app/shell/widgets/PageScroller.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

using Purge = DataPurgeChoice;

// Tags a control with its numeric id as its object name and returns the same pointer, so a control
// is created and tagged in one expression; T keeps the caller's exact type.
template <typename T> T* PurgeControl(T* control, int id) {
    control->setObjectName(QString::number(id));
    return control;
}

struct PurgeCheckText {
    int id;
    const char16_t* text;
};

// In the order of DataPurgeChoice::Document.
constexpr std::array<PurgeCheckText, Purge::DocumentCount> kPurgeDocumentChecks{{
    {CPeriodFinalizationDlg::IdcStockNotes, u"Стокови разписки за продажби"},
    {CPeriodFinalizationDlg::IdcSupplies, u"Складови разписки за доставка на стоки"},
    {CPeriodFinalizationDlg::IdcInvoices, u"Фактури"},
    {CPeriodFinalizationDlg::IdcRevisions, u"Ревизии"},
    {CPeriodFinalizationDlg::IdcProduction, u"Производствени операции"},
    {CPeriodFinalizationDlg::IdcSoldMaterials, u"Вложени материали за извършени услуги"},
    {CPeriodFinalizationDlg::IdcProformas, u"Издадени проформ фактури"},
    {CPeriodFinalizationDlg::IdcOffers, u"Оферти и ценови листи"},
    {CPeriodFinalizationDlg::IdcRequests, u"Заявки към доставчици"},
    {CPeriodFinalizationDlg::IdcCashRegister, u"Задължения и плащания в \"Приходи и разходи\""},
    {CPeriodFinalizationDlg::IdcWarranty, u"Гаранционни карти"},
    {CPeriodFinalizationDlg::IdcTransfers, u"Прехвърляне на стоки между обекти"},
}};

// In the order of DataPurgeChoice::Register.
constexpr std::array<PurgeCheckText, Purge::RegisterCount> kPurgeRegisterChecks{{
    {CPeriodFinalizationDlg::IdcPartners, u"Клиенти и доставчици"},
    {CPeriodFinalizationDlg::IdcItems, u"Номенклатура на артикулите"},
    {CPeriodFinalizationDlg::IdcGroups, u"Номенклатура на стоковите групи"},
    {CPeriodFinalizationDlg::IdcBanks, u"Банкови сметки"},
    {CPeriodFinalizationDlg::IdcUnits, u"Мерни единици"},
    {CPeriodFinalizationDlg::IdcVirtualStores, u"Виртуални складови обекти"},
}};

} // namespace

CPeriodFinalizationDlg::CPeriodFinalizationDlg(CBrinvastelDoc& doc, QWidget* parent)
    : QDialog(parent), m_doc(doc) {
    setObjectName(u"CPeriodFinalizationDlg"_s);
    setWindowTitle(u"Унищожаване на данни по тип и период"_s);
    // The period button works on QDateTime targets, so the choice's starting period is copied into
    // them at midnight before the button gets their addresses.
    m_periodFrom = QDateTime(m_choice.periodFrom, QTime(0, 0));
    m_periodTo = QDateTime(m_choice.periodTo, QTime(0, 0));
    BuildControls();
    // The flag the button passes goes straight to UpdateData: true reads the controls into the
    // choice, false copies the targets into the choice and shows it. periodChanged then reruns the
    // rules through UpdateControls.
    m_periodButton->SetTarget(this, &m_periodFrom, &m_periodTo, [this](bool save) { UpdateData(save); });
    connect(m_periodButton, &CDatePeriodsBtn::periodChanged, this, &CPeriodFinalizationDlg::UpdateControls);
    // The first ShowRules applies the rules to the default choice and writes it into the new
    // controls, whose radio buttons all start unchecked.
    ShowRules();
}

CPeriodFinalizationDlg::~CPeriodFinalizationDlg() = default;

void CPeriodFinalizationDlg::BuildControls() {
    // The choices scroll on a small screen; OK and "Отказ" stay in view.
    auto* choices = new QVBoxLayout;
    choices->addWidget(BuildModeBox());
    choices->addWidget(BuildDateBox());
    choices->addWidget(BuildDocumentBox());
    choices->addWidget(BuildRegisterBox());

    m_backupCheck = PurgeControl(
        new QCheckBox(u"Архивирай базата данни преди да започнеш изтриването"_s, this), IdcBackupFirst);
    m_backupCheck->setStyleSheet(u"QCheckBox { color: rgb(0, 0, 255); }"_s);
    m_zeroStockCheck =
        PurgeControl(new QCheckBox(u"Нулирай наличността на всички артикули"_s, this), IdcZeroStock);
    // Both checks rerun the rules when toggled. ShowRules can disable the stock check but never
    // touches the backup check's enabled state.
    for (QCheckBox* check : {m_backupCheck, m_zeroStockCheck}) {
        connect(check, &QCheckBox::toggled, this, [this] { UpdateControls(); });
        choices->addWidget(check);
    }

    auto* buttons = new QDialogButtonBox(this);
    auto* ok = PurgeControl(buttons->addButton(u"OK"_s, QDialogButtonBox::AcceptRole), IdcOk);
    auto* cancel = PurgeControl(buttons->addButton(u"Отказ"_s, QDialogButtonBox::RejectRole), IdcCancel);
    ok->setDefault(true);
    // OK runs its checks first; the box's own accepted signal would close at once.
    connect(ok, &QPushButton::clicked, this, &CPeriodFinalizationDlg::OnOK);
    // Cancel closes with Rejected at once, so DoModal ends without a purge.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageScroller::OfLayout(choices));
    layout->addWidget(buttons);
}

QWidget* CPeriodFinalizationDlg::BuildModeBox() {
    auto* box = new QGroupBox(u"Тип на изтриването:"_s, this);
    auto* layout = new QVBoxLayout(box);
    // The order here is the order of m_modeButtons, and a button's index is what UpdateData stores
    // as purgeMode; for example, the third button gives 2.
    const PurgeCheckText modes[] = {
        {IdcSelective, u"Избирателно унищожаване документи, операции и номенклатури"},
        {IdcFull, u"Пълно унищожаване на документи и операции + изтриване на избрани видове номенклатури"},
        {IdcPreviousPeriod,
         u"Изтриване на операции и документи за предишен период + ревизия към датата на изтриване"},
    };
    // m_modeButtons and modes both have three entries, so each mode gets exactly one button.
    for (size_t index = 0; index < m_modeButtons.size(); ++index) {
        auto* button =
            PurgeControl(new QRadioButton(QString::fromUtf16(modes[index].text), box), modes[index].id);
        // Switching radio buttons emits toggled twice: off for the old button and on for the new
        // one. Reacting only to on applies the preset once per change.
        connect(button, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                OnModeChanged();
        });
        layout->addWidget(button);
        m_modeButtons[index] = button;
    }
    return box;
}

QWidget* CPeriodFinalizationDlg::BuildDateBox() {
    auto* box = new QGroupBox(u"За периода:"_s, this);
    auto* layout = new QGridLayout(box);
    m_dateButtons[0] = PurgeControl(
        new QRadioButton(u"Изтриване на всички от избраните типове, без значение на датата"_s, box),
        IdcAllDates);
    m_dateButtons[1] =
        PurgeControl(new QRadioButton(u"Изтриване на издадените до тази дата:"_s, box), IdcUpToDate);
    m_dateButtons[2] =
        PurgeControl(new QRadioButton(u"Изтриване на издадените в периода:"_s, box), IdcInPeriod);
    // Indexes 0, 1 and 2 of m_dateButtons are the dateMode values UpdateData stores; on OK, index
    // 2 is compared with DataPurgeChoice::InPeriod. Only the button being turned on reruns the
    // rules.
    for (QRadioButton* button : m_dateButtons)
        connect(button, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                UpdateControls();
        });
    // Every date change reruns the rules; while UpdateData writes dates back, m_updating makes
    // those calls return at once.
    m_cutDateEdit = CreateDateOnlyEdit(box, IdcCutDate);
    m_fromEdit = CreateDateOnlyEdit(box, IdcPeriodFrom);
    m_toEdit = CreateDateOnlyEdit(box, IdcPeriodTo);
    for (QDateEdit* edit : {m_cutDateEdit, m_fromEdit, m_toEdit})
        connect(edit, &QDateEdit::dateChanged, this, [this] { UpdateControls(); });
    m_periodButton = PurgeControl(new CDatePeriodsBtn(box), IdcPeriodButton);
    m_periodButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    m_periodButton->setToolTip(u"Бърз избор от предварително дефинирани периоди"_s);

    // Row 0 holds the all-dates button across five columns. Rows 1 and 2 pair a button with its
    // date edits, and the period row continues with "-", the end date and the period button in
    // columns 2 to 4.
    layout->addWidget(m_dateButtons[0], 0, 0, 1, 5);
    layout->addWidget(m_dateButtons[1], 1, 0);
    layout->addWidget(m_cutDateEdit, 1, 1);
    layout->addWidget(m_dateButtons[2], 2, 0);
    layout->addWidget(m_fromEdit, 2, 1);
    layout->addWidget(new QLabel(u"-"_s, box), 2, 2);
    layout->addWidget(m_toEdit, 2, 3);
    layout->addWidget(m_periodButton, 2, 4);
    // The empty sixth column takes the spare width, keeping the edits next to their captions.
    layout->setColumnStretch(5, 1);
    return box;
}

QWidget* CPeriodFinalizationDlg::BuildDocumentBox() {
    auto* box = new QGroupBox(u"Унищожаване на следните типове операции и документи:"_s, this);
    auto* layout = new QGridLayout(box);
    // Rounding up splits the checks into two columns with the larger half first. With 12 documents
    // half is 6, so index 7 lands at row 1, column 1 (7 % 6 and 7 / 6).
    const int half = int(kPurgeDocumentChecks.size() + 1) / 2;
    for (size_t index = 0; index < kPurgeDocumentChecks.size(); ++index) {
        auto* check = PurgeControl(new QCheckBox(QString::fromUtf16(kPurgeDocumentChecks[index].text), box),
                                   kPurgeDocumentChecks[index].id);
        connect(check, &QCheckBox::toggled, this, [this] { UpdateControls(); });
        layout->addWidget(check, int(index) % half, int(index) / half);
        m_documentChecks[index] = check;
    }
    return box;
}

QWidget* CPeriodFinalizationDlg::BuildRegisterBox() {
    auto* box = new QGroupBox(u"Унищожаване на следните типове номенклатури:"_s, this);
    auto* layout = new QGridLayout(box);
    // Same split for the six registers: half is 3, so indexes 0 to 2 fill column 0 and indexes 3
    // to 5 fill column 1.
    const int half = int(kPurgeRegisterChecks.size() + 1) / 2;
    for (size_t index = 0; index < kPurgeRegisterChecks.size(); ++index) {
        auto* check = PurgeControl(new QCheckBox(QString::fromUtf16(kPurgeRegisterChecks[index].text), box),
                                   kPurgeRegisterChecks[index].id);
        connect(check, &QCheckBox::toggled, this, [this] { UpdateControls(); });
        layout->addWidget(check, int(index) % half, int(index) / half);
        m_registerChecks[index] = check;
    }
    return box;
}

// Moves the choice in one direction. true reads every control into m_choice and refreshes the
// period button's targets. false takes the period from those targets and sets every control from
// m_choice.
void CPeriodFinalizationDlg::UpdateData(bool fromControls) {
    if (fromControls) {
        // If no button of a group is checked, the previous purgeMode or dateMode stays.
        for (size_t index = 0; index < m_modeButtons.size(); ++index)
            if (m_modeButtons[index]->isChecked())
                m_choice.purgeMode = int(index);
        for (size_t index = 0; index < m_dateButtons.size(); ++index)
            if (m_dateButtons[index]->isChecked())
                m_choice.dateMode = int(index);
        m_choice.cutDate = m_cutDateEdit->date();
        m_choice.periodFrom = m_fromEdit->date();
        m_choice.periodTo = m_toEdit->date();
        // Keeping the targets equal to the edits lets the false branch take the period from them
        // without losing a date the operator typed.
        m_periodFrom = QDateTime(m_choice.periodFrom, QTime(0, 0));
        m_periodTo = QDateTime(m_choice.periodTo, QTime(0, 0));
        for (size_t index = 0; index < m_documentChecks.size(); ++index)
            m_choice.documents[index] = m_documentChecks[index]->isChecked();
        for (size_t index = 0; index < m_registerChecks.size(); ++index)
            m_choice.registers[index] = m_registerChecks[index]->isChecked();
        m_choice.backupFirst = m_backupCheck->isChecked();
        m_choice.zeroStock = m_zeroStockCheck->isChecked();
        return;
    }
    // The period button writes its targets and then asks for them to be shown.
    m_choice.periodFrom = m_periodFrom.date();
    m_choice.periodTo = m_periodTo.date();
    // std::exchange saves the old flag so a nested call does not clear it too early. The setters
    // below raise toggled and dateChanged, which would otherwise call UpdateControls or
    // OnModeChanged again.
    const bool wasUpdating = std::exchange(m_updating, true);
    // purgeMode and dateMode index the three-button arrays directly, so each must lie between 0
    // and 2.
    m_modeButtons[size_t(m_choice.purgeMode)]->setChecked(true);
    m_dateButtons[size_t(m_choice.dateMode)]->setChecked(true);
    m_cutDateEdit->setDate(m_choice.cutDate);
    m_fromEdit->setDate(m_choice.periodFrom);
    m_toEdit->setDate(m_choice.periodTo);
    for (size_t index = 0; index < m_documentChecks.size(); ++index)
        m_documentChecks[index]->setChecked(m_choice.documents[index]);
    for (size_t index = 0; index < m_registerChecks.size(); ++index)
        m_registerChecks[index]->setChecked(m_choice.registers[index]);
    m_backupCheck->setChecked(m_choice.backupFirst);
    m_zeroStockCheck->setChecked(m_choice.zeroStock);
    m_updating = wasUpdating;
}

// Only a new purge mode loads its preset. The controls are read first so the preset starts from
// the current choice, and the rules then adjust it.
void CPeriodFinalizationDlg::OnModeChanged() {
    if (m_updating)
        return;
    UpdateData(true);
    DataPurgeRules::ApplyModePreset(&m_choice);
    ShowRules();
}

// Ignored while UpdateData writes the choice back; otherwise the write-back's own signals would
// read controls that are only partly updated.
void CPeriodFinalizationDlg::UpdateControls() {
    if (m_updating)
        return;
    UpdateData(true);
    ShowRules();
}

// The rules may change the choice, so it is written back before the enabled states are set; a
// disabled control still shows the value the rules left.
void CPeriodFinalizationDlg::ShowRules() {
    const DataPurgeRules::Enabled enabled = DataPurgeRules::ApplyControlRules(&m_choice);
    UpdateData(false);
    m_dateButtons[0]->setEnabled(enabled.allDates);
    m_dateButtons[1]->setEnabled(enabled.upToDate);
    m_cutDateEdit->setEnabled(enabled.cutDate);
    m_dateButtons[2]->setEnabled(enabled.inPeriod);
    // The two period edits and the period button are enabled together under the single period
    // flag.
    for (QWidget* control : std::initializer_list<QWidget*>{m_fromEdit, m_toEdit, m_periodButton})
        control->setEnabled(enabled.period);
    for (size_t index = 0; index < m_documentChecks.size(); ++index)
        m_documentChecks[index]->setEnabled(enabled.documents[index]);
    for (size_t index = 0; index < m_registerChecks.size(); ++index)
        m_registerChecks[index]->setEnabled(enabled.registers[index]);
    m_zeroStockCheck->setEnabled(enabled.zeroStock);
}
