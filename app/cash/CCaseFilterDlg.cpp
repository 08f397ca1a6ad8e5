/*
 * A modeless dialog holds the cash list's conditions: a period, a status, a type, payment methods
 * and a partner check list. The controls write into the member fields as they change, and
 * UpdateData moves the dates in either direction and pushes all the members back into the
 * controls. Apply checks the period and the methods, copies the controls' conditions into
 * `m_applied` and emits `applied`. Conditions returns only `m_applied`, set once at construction.
 * Closing only hides the dialog, so its state lasts between openings.
 */
#include "app/cash/CCaseFilterDlg.h"

#include "app/cash/CashPartnerChoice.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/shell/widgets/CDatePeriodsBtn.h"
#include "app/shell/widgets/DateEdits.h"
#include "app/shell/widgets/PartnerCheckList.h"
#include "app/shell/widgets/PeriodOrder.h"
#include "platform/MessageBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// This message is shown when Apply finds no payment method checked.
const QString NoPaymentMethod = u"Наборът от параметри на филтъра ще доведе до празен "
                                u"отчет.\r\n\r\nНеобходимо е да активирате поне един от "
                                u"възможните начини на плащане."_s;

// The object name becomes the id's number, so findChild can find the control later, as SetToolTips
// does.
template <typename T> T* Named(T* control, int id) {
    control->setObjectName(QString::number(id));
    return control;
}

// A radio group of three choices in a titled box; the buttons keep `*member` up to date.
QGroupBox* RadioBox(const QString& title, const std::array<std::pair<int, const char16_t*>, 3>& choices,
                    int* member, std::array<QRadioButton*, 3>* buttons, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    // The group id of each button is its index, 0 to 2, so a click stores the position of the
    // choice: the first choice means 0.
    for (int index = 0; index < 3; ++index) {
        auto* button = Named(new QRadioButton(QString::fromUtf16(choices[size_t(index)].second), box),
                             choices[size_t(index)].first);
        group->addButton(button, index);
        layout->addWidget(button);
        (*buttons)[size_t(index)] = button;
    }
    // Only clicks write `*member`. UpdateData's setChecked emits no idClicked, and it sets the
    // buttons from the members anyway.
    QObject::connect(group, &QButtonGroup::idClicked, box, [member](int index) { *member = index; });
    return box;
}

} // namespace

// The dialog is modeless, so the view stays usable while it is open.
CCaseFilterDlg::CCaseFilterDlg(CBrinvastelDoc& doc, QWidget* owner) : QDialog(owner), m_doc(doc) {
    setObjectName(u"CCaseFilterDlg"_s);
    setWindowTitle(u"филтър - приходи и разходи"_s);
    setModal(false);
    // The period: this month's first day to today.
    const QDate today = QDate::currentDate();
    // The times of day set here survive date edits, because UpdateData keeps them. GetDateFrom and
    // GetDateTo still return midnight.
    m_dateFrom = QDateTime(QDate(today.year(), today.month(), 1), QTime(0, 0, 2));
    m_dateTo = QDateTime(today, QTime(23, 59, 58));
    BuildControls();
    SetToolTips();
    // This must come after BuildControls: it fills the built controls from the members.
    UpdateData(false);
    // The period button writes straight into the date members, then calls UpdateData(save) to
    // bring the edits or the members in line.
    m_periodButton->SetTarget(this, &m_dateFrom, &m_dateTo, [this](bool save) { UpdateData(save); });
    // Hidden partners are listed only when the document's option for them is 1.
    m_partners->Fill(m_doc, CashPartnerChoice::Statement(CBrinvastelDoc::GetShowHiddenPartners() == 1),
                     &CashPartnerChoice::KindOf);
    // The view's first load is of the initial conditions.
    m_applied = ControlConditions();
}

CCaseFilterDlg::~CCaseFilterDlg() = default;

void CCaseFilterDlg::BuildControls() {
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(BuildConditions());
    m_partners = BuildPartnerBox();
    // The partner list takes the stretch, so the conditions column keeps its natural width.
    layout->addWidget(m_partners, 1);
}

QWidget* CCaseFilterDlg::BuildConditions() {
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* period = new QGroupBox(u"за периода"_s, column);
    auto* periodLayout = new QGridLayout(period);
    m_fromEdit = CreateDateOnlyEdit(period, IdcFrom);
    m_toEdit = CreateDateOnlyEdit(period, IdcTo);
    m_periodButton = Named(new CDatePeriodsBtn(period), IdcPeriodButton);
    m_periodButton->setText(u"Избор на период"_s);
    m_periodButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    m_periodButton->setFont(font());
    periodLayout->addWidget(m_fromEdit, 0, 0);
    periodLayout->addWidget(m_toEdit, 0, 1);
    periodLayout->addWidget(m_periodButton, 1, 0, 1, 2);
    // Editing either date writes both dates into the members at once.
    for (QDateEdit* edit : {m_fromEdit, m_toEdit})
        connect(edit, &QDateEdit::dateChanged, this, [this] { UpdateData(true); });
    layout->addWidget(period);

    layout->addWidget(RadioBox(u"по статус"_s,
                               {{{IdcStatusAll, u"показване на всички операции"},
                                 {IdcStatusPaid, u"само изплатените"},
                                 {IdcStatusUnpaid, u"само неизплатените"}}},
                               &m_status, &m_statusButtons, column));
    layout->addWidget(RadioBox(u"по тип"_s,
                               {{{IdcTypeAll, u"показване на всички операции"},
                                 {IdcTypeIncome, u"само приходните"},
                                 {IdcTypeExpense, u"само разходните"}}},
                               &m_type, &m_typeButtons, column));

    auto* methods = new QGroupBox(u"начин на плащане"_s, column);
    auto* methodsLayout = new QVBoxLayout(methods);
    const std::pair<int, const char16_t*> methodChecks[] = {{IdcCash, u"в брой"},
                                                            {IdcTransfer, u"превод по сметка"},
                                                            {IdcCashOnDelivery, u"НП с ППП"},
                                                            {IdcCard, u"с карта"}};
    for (size_t index = 0; index < m_methodChecks.size(); ++index) {
        auto* check = Named(new QCheckBox(QString::fromUtf16(methodChecks[index].second), methods),
                            methodChecks[index].first);
        // Each check keeps its `m_methods` entry current; setChecked from UpdateData fires this
        // too, with the same value.
        connect(check, &QCheckBox::toggled, this, [this, index](bool on) { m_methods[index] = on; });
        methodsLayout->addWidget(check);
        m_methodChecks[index] = check;
    }
    layout->addWidget(methods);
    layout->addStretch();

    auto* buttons = new QHBoxLayout;
    auto* applyAndClose = Named(new QPushButton(u"Приложи и затвори"_s, column), IdcApplyAndClose);
    applyAndClose->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    // Enter applies and closes, because the Apply button is kept from becoming the default.
    applyAndClose->setDefault(true);
    auto* apply = Named(new QPushButton(u"Приложи"_s, column), IdcApply);
    apply->setAutoDefault(false);
    connect(applyAndClose, &QPushButton::clicked, this, &CCaseFilterDlg::OnApplyAndClose);
    connect(apply, &QPushButton::clicked, this, &CCaseFilterDlg::OnApply);
    buttons->addWidget(applyAndClose);
    buttons->addWidget(apply);
    layout->addLayout(buttons);
    return column;
}

// The partner box gets its captions, ids and tips. Its three tabs list all partners, clients and
// suppliers, and CashPartnerChoice::IsOnTab decides which partners appear on which tab.
PartnerCheckList* CCaseFilterDlg::BuildPartnerBox() {
    PartnerCheckList::Setup setup{
        u" контрагенти"_s,
        IdcSearch,
        IdcPartners,
        u" Търсене на контрагент"_s,
        u"Изчиства търсенето и показва всички контрагенти от избрания тип"_s,
        u"Добавя показаните контрагенти към селекцията"_s,
        u"Премахва показаните контрагенти от селекцията"_s,
        u"Изключва филтъра по контрагенти"_s,
        u"Показва в списъка само контрагентите, които са добавени към селекцията"_s,
        u"Поставянето на отметка пред избрани контрагенти ще укаже на програмата да покаже справка само за тях"_s,
        u"Съхранява предишната селекция между няколко последователни търсения на контрагенти"_s,
        {u"всички контрагенти"_s, u"клиенти"_s, u"доставчици"_s},
        IdcKindTabs,
        &CashPartnerChoice::IsOnTab,
    };
    return new PartnerCheckList(setup, this);
}

// This finds the two buttons by their id names, so it must run after BuildControls.
void CCaseFilterDlg::SetToolTips() {
    const std::pair<QWidget*, const char16_t*> tips[] = {
        {m_fromEdit, u"Въвеждане/избор на начална дата на периода"},
        {m_toEdit, u"Въвеждане/избор на крайна дата на периода"},
        {m_periodButton, u"Бърз избор от предварително дефинирани периоди"},
        {findChild<QWidget*>(QString::number(IdcApplyAndClose)),
         u"Прилага параметрите на филтъра и генерира отчета след затваряне на този екран"},
        {findChild<QWidget*>(QString::number(IdcApply)),
         u"Прилага параметрите на филтъра и генерира отчета без да затваря този екран"},
    };
    for (const auto& [control, text] : tips)
        control->setToolTip(QString::fromUtf16(text));
}

// With `fromControls`, only the dates are read from the edits, each keeping its member's time of
// day; status, type and methods are already current through their signals. In the other direction,
// the edits' signals are blocked, so setting one date does not write the half-updated pair back.
void CCaseFilterDlg::UpdateData(bool fromControls) {
    if (fromControls) {
        m_dateFrom = QDateTime(m_fromEdit->date(), m_dateFrom.time());
        m_dateTo = QDateTime(m_toEdit->date(), m_dateTo.time());
        return;
    }
    const QSignalBlocker blockFrom(m_fromEdit);
    const QSignalBlocker blockTo(m_toEdit);
    m_fromEdit->setDate(m_dateFrom.date());
    m_toEdit->setDate(m_dateTo.date());
    // `m_status` and `m_type` index the button arrays, so each must stay in 0..2.
    m_statusButtons[size_t(m_status)]->setChecked(true);
    m_typeButtons[size_t(m_type)]->setChecked(true);
    for (size_t index = 0; index < m_methodChecks.size(); ++index)
        m_methodChecks[index]->setChecked(m_methods[index]);
}

QDateTime CCaseFilterDlg::GetDateFrom() const {
    return QDateTime(m_dateFrom.date(), QTime(0, 0));
}

QDateTime CCaseFilterDlg::GetDateTo() const {
    return QDateTime(m_dateTo.date(), QTime(0, 0));
}

int CCaseFilterDlg::IsPartnerFilterActive() const {
    return m_partners->IsPartnerFilterActive();
}

QString CCaseFilterDlg::GetSelectedPartnerIds() const {
    return m_partners->GetSelectedPartnerIds();
}

const PartnerChoice& CCaseFilterDlg::Choice() const {
    return m_partners->Choice();
}

// This returns the last applied conditions, so changes in the controls not yet applied do not
// reach the view.
CashListFilter CCaseFilterDlg::Conditions() const {
    return m_applied;
}

// This reads the controls' current state, including the partners chosen in the list right now.
CashListFilter CCaseFilterDlg::ControlConditions() const {
    CashListFilter filter;
    filter.from = GetDateFrom();
    filter.to = GetDateTo();
    filter.status = m_status;
    filter.type = m_type;
    filter.methods = m_methods;
    filter.partnerIds = m_partners->Choice().ChosenIds();
    return filter;
}

// It returns false and leaves `m_applied` unchanged when the period runs backwards or no method is
// checked. For example, with all four checks cleared the error message is shown and nothing is
// applied.
bool CCaseFilterDlg::OnApply() {
    UpdateData(true);
    if (PeriodOrder::RefuseReversed(m_dateFrom.date(), m_dateTo.date()))
        return false;
    if (std::none_of(m_methods.begin(), m_methods.end(), [](bool on) { return on; })) {
        ShowMessageBox(NoPaymentMethod, mb::Ok | mb::IconError);
        return false;
    }
    m_applied = ControlConditions();
    emit applied();
    return true;
}

// The dialog stays open after a refusal, so the operator can correct the conditions.
void CCaseFilterDlg::OnApplyAndClose() {
    if (OnApply())
        hide();
}

// Escape and the close button only hide the dialog, which keeps its controls and `m_applied` for
// the next opening.
void CCaseFilterDlg::reject() {
    hide();
}
