/*
 * Edits one payment's date and amount, opened with a date, the operation's remainder and the
 * payment's old amount, and hands both back after OK. The constructor rounds the figures and
 * builds the controls; DoModal prepares the amount box, fills the controls from the members and
 * runs the dialog. TakeValues and FillControls copy values between members and controls in each
 * direction, and OnFullSettlement and OnOK call TakeValues first so they work on what was typed.
 * OK refuses a zero amount, offers to flip a sign opposite to the expected amount's, and asks
 * before accepting an amount larger in size than expected.
 */
#include "app/cash/CNewCaseOpNewPaymentDlg.h"

#include "app/shell/widgets/BalloonMessages.h"
#include "app/shell/widgets/DateEdits.h"
#include "app/shell/widgets/FocusAndSelect.h"
#include "app/shell/widgets/MainWindowParent.h"
#include "app/shell/widgets/StorableTextCheck.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"

#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

using namespace Qt::StringLiterals;

// m_initialAmount is copied from the already rounded m_amount, which works because m_amount is
// declared before it. m_givenAmount keeps the unrounded amount for GetAmount.
CNewCaseOpNewPaymentDlg::CNewCaseOpNewPaymentDlg(CBrinvastelDoc* doc, const QDateTime& date, double remainder,
                                                 double amount, QWidget* parent)
    : QDialog(parent ? parent : MainWindowParent()), m_amount(RoundNumber(amount, 2)), m_date(date),
      m_initialAmount(m_amount), m_remainder(RoundNumber(remainder, 2)), m_givenAmount(amount), m_doc(doc) {
    setObjectName(u"CNewCaseOpNewPaymentDlg"_s);
    setWindowTitle(u"Плащане"_s);
    BuildControls();
}

CNewCaseOpNewPaymentDlg::~CNewCaseOpNewPaymentDlg() = default;

// Full settlement and Cancel are not auto-default, so Enter presses OK. m_controls maps the
// control ids to their widgets for Control().
void CNewCaseOpNewPaymentDlg::BuildControls() {
    m_dateEdit = CreateDateEdit(this, IdDate);
    m_amountEdit = new CNumericEdit(this);
    auto* fullSettlement = new QPushButton(u"Пълно погасяване"_s, this);
    fullSettlement->setAutoDefault(false);
    auto* ok = new QPushButton(u"OK"_s, this);
    ok->setDefault(true);
    auto* cancel = new QPushButton(u"Откажи"_s, this);
    cancel->setAutoDefault(false);

    auto* group = new QGroupBox(u"плащане"_s, this);
    auto* fields = new QHBoxLayout(group);
    fields->addWidget(m_dateEdit);
    fields->addWidget(m_amountEdit, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(fullSettlement);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);

    connect(fullSettlement, &QPushButton::clicked, this, &CNewCaseOpNewPaymentDlg::OnFullSettlement);
    connect(ok, &QPushButton::clicked, this, &CNewCaseOpNewPaymentDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    m_controls = {{IdDate, m_dateEdit},
                  {IdAmount, m_amountEdit},
                  {IdFullSettlement, fullSettlement},
                  {IdOk, ok},
                  {IdCancel, cancel}};
}

// The box is set up here rather than in the constructor, so each run starts from the members.
// Accepted maps to mb::IdOk and any other result to mb::IdCancel.
int CNewCaseOpNewPaymentDlg::DoModal() {
    OnInitDialog();
    return exec() == QDialog::Accepted ? int(mb::IdOk) : int(mb::IdCancel);
}

void CNewCaseOpNewPaymentDlg::OnInitDialog() {
    m_amountEdit->SetAllowNegative(1);
    m_amountEdit->SetAllowText(0, 1);
    m_amountEdit->SetMaxPrecision(1, 2);
    m_amountEdit->SetPrefix(u"ПЛАТЕНА СУМА:"_s, 0, 0);
    FillControls();
    // This must follow FillControls, because it pairs the given amount with the text just shown.
    // For example, a given 12.3456 is shown as "12.35", and GetAmount answers 12.3456 while that
    // text is left unchanged.
    m_shownAmount = ShownFigure(m_givenAmount, m_amountEdit->text());
    FocusAndSelectAll(m_amountEdit);
    m_amountEdit->selectAll();
}

// Reads the box's current text rather than m_amount, so a sign flip made by OK, which rewrites the
// text, is part of the result.
double CNewCaseOpNewPaymentDlg::GetAmount() const {
    return m_shownAmount.From(m_amountEdit->text(), 2);
}

// Only the calendar day comes from the date box; the time of day of the date the dialog was given
// is kept.
void CNewCaseOpNewPaymentDlg::TakeValues() {
    m_amount = CNumericEdit::ValueOf(m_amountEdit->text());
    m_date = QDateTime(m_dateEdit->date(), m_date.time());
}

void CNewCaseOpNewPaymentDlg::FillControls() {
    m_dateEdit->setDate(m_date.date());
    m_amountEdit->setText(RoundNumberAsStr(m_amount, 2, 2));
}

// The typed date is kept and the amount becomes the expected one: with a remainder of 40.00 and an
// old amount of 60.00, the box shows 100.00.
void CNewCaseOpNewPaymentDlg::OnFullSettlement() {
    TakeValues();
    m_amount = RoundNumber(ExpectedAmount(), 2);
    FillControls();
}

void CNewCaseOpNewPaymentDlg::OnOK() {
    TakeValues();
    if (m_amount == 0.0) {
        ShowBalloonAtWindow(u"Въведете сума"_s,
                            u"Сумата на плащането трябва да бъде стойност, различна от 0."_s, m_amountEdit);
        FocusAndSelectAll(m_amountEdit);
        return;
    }
    if (!CheckStorableNumbers({{m_amountEdit, m_amount, 2}}))
        return;
    // When the expected amount is 0, neither sign change is offered.
    const double expected = ExpectedAmount();
    const auto offerSignChange = [this](const QString& text) {
        if (ShowMessageBox(text, mb::YesNo | mb::IconWarning) == mb::IdYes) {
            m_amount = -m_amount;
            FillControls();
        }
    };
    if (expected < 0.0 && m_amount > 0.0)
        offerSignChange(u"За тази операция програмата очаква да въведете отрицателна стойност, но въведената "
                        u"сума е положително число. Желаете ли програмата да коригира това?"_s);
    else if (expected > 0.0 && m_amount < 0.0)
        offerSignChange(u"За тази операция програмата очаква да въведете положителна стойност, но въведената "
                        u"сума е отрицателно число. Желаете ли програмата да коригира това?"_s);
    // Compares rounded sizes after any sign flip. For example, with an expected -50.00 and a typed
    // 80.00, a flip to -80.00 is offered first, and then, flipped or not, 80 is above 50, so OK
    // still asks for confirmation.
    if (std::fabs(RoundNumber(m_amount, 2)) > std::fabs(RoundNumber(expected, 2)) &&
        ShowMessageBox(u"Въведената сума надвишава остатъка за плащане по тази операция. Сигурни ли сте, че "
                       u"желаете това?"_s,
                       mb::YesNo | mb::IconWarning) != mb::IdYes)
        return;
    accept();
}
