// The cash operation dialog: its controls, first display and the paid and remainder labels.
#include "app/cash/CNewCaseOpDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/DateEdits.h"
#include "app/shell/widgets/FocusAndSelect.h"
#include "app/shell/widgets/FormBackground.h"
#include "app/shell/widgets/MainWindowParent.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"

#include <QButtonGroup>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <iterator>

using namespace Qt::StringLiterals;

namespace {

// AddLabel fills %1 with "bold" or with nothing, so captions and values share one grey style.
const QString kLabelStyle = u"background: rgb(128, 128, 128); color: white; font: %1 9pt Tahoma;"_s;

QString AmountText(double amount) {
    // The trailing space keeps the right-aligned figures of the paid and remainder labels off the
    // band's edge.
    return RoundNumberAsStr(amount, 2, 2) + u' ';
}

// A caption and its value side by side, as one grey band.
QHBoxLayout* Band(QLabel* caption, QWidget* value) {
    auto* band = new QHBoxLayout;
    band->setSpacing(0);
    band->addWidget(caption);
    // Only the value stretches; the caption keeps its natural width.
    band->addWidget(value, 1);
    return band;
}

} // namespace

CNewCaseOpDlg::CNewCaseOpDlg(CBrinvastelDoc* doc, QWidget* parent)
    : QDialog(parent ? parent : MainWindowParent()), m_doc(doc), m_locks(CBrinvastelDoc::GetDBFolder(0)) {
    setObjectName(u"CNewCaseOpDlg"_s);
    setWindowTitle(u"Създаване | редактиране на операция"_s);
    PaintFormBackground(this);
    // The constructor only builds and wires the controls; values reach them in OnInitDialog, run
    // by DoModal. SetOperation must therefore come before DoModal to show a stored operation.
    BuildControls();
}

CNewCaseOpDlg::~CNewCaseOpDlg() {
    // The lock files taken by OK are let go with the dialog even if the caller did not call
    // ReleaseSaveLocks.
    ReleaseSaveLocks();
}

void CNewCaseOpDlg::SetOperation(const st_cash_operation& operation,
                                 const QList<CDBCaseRecordEntry>& payments, const QString& partnerName) {
    m_operation = operation;
    m_partnerName = partnerName;
    m_payments = payments;
    // These untouched copies are what OK compares against, to write only what changed.
    m_loadedOperation = operation;
    m_loadedPayments = payments;
    // New payments are numbered after the stored ones, so that every row keeps its own record.
    m_paymentCounter = 0;
    for (const CDBCaseRecordEntry& payment : m_payments)
        m_paymentCounter = std::max(m_paymentCounter, payment.GetID());
}

QLabel* CNewCaseOpDlg::AddLabel(int id, const QString& caption, bool bold) {
    const QString style = kLabelStyle.arg(bold ? u"bold"_s : QString());
    auto* captionLabel = new QLabel(caption, this);
    captionLabel->setStyleSheet(style);
    auto* value = new QLabel(this);
    value->setStyleSheet(style);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The value label goes into m_controls and the caption into m_captions under the same id.
    // Control(id) thus yields the value and LabelCaption(id) the caption, which the builders lay
    // out next to it with Band afterwards.
    m_controls.insert(id, value);
    m_captions.insert(id, captionLabel);
    return value;
}

QPushButton* CNewCaseOpDlg::AddButton(int id, const QString& text, QStyle::StandardPixmap icon) {
    auto* button = new QPushButton(text, this);
    // With auto-default off, a focused button does not take over Enter; Enter stays with the save
    // button, the only default.
    button->setAutoDefault(false);
    // Only buttons without text get the icon, so "въведи плащане" shows no icon although one is
    // passed.
    if (text.isEmpty())
        button->setIcon(style()->standardIcon(icon));
    m_controls.insert(id, button);
    return button;
}

QLayout* CNewCaseOpDlg::BuildHeaderRow() {
    m_docDateEdit = CreateDateEdit(this, IdDocDate);
    m_dueDateEdit = CreateDateEdit(this, IdDueDate);
    // The date edits are registered by id like every other control, so SetTabOrder and SetToolTips
    // can reach them through Control.
    m_controls.insert(IdDocDate, m_docDateEdit);
    m_controls.insert(IdDueDate, m_dueDateEdit);

    auto* operationBox = new QGroupBox(u"операция:"_s, this);
    auto* operationRow = new QHBoxLayout(operationBox);
    QLabel* number = AddLabel(IdNumberLabel, u" ОПЕРАЦИЯ № "_s, false);
    // AddLabel must run before LabelCaption, which reads the caption AddLabel has just stored.
    operationRow->addLayout(Band(LabelCaption(IdNumberLabel), number), 1);
    operationRow->addWidget(m_docDateEdit);
    auto* dueBox = new QGroupBox(u"падеж:"_s, this);
    auto* dueRow = new QHBoxLayout(dueBox);
    dueRow->addWidget(m_dueDateEdit);

    auto* row = new QHBoxLayout;
    row->addWidget(operationBox, 1);
    row->addWidget(dueBox);
    return row;
}

QLayout* CNewCaseOpDlg::BuildPaymentsBox() {
    m_totalDueEdit = new CNumericEdit(this);
    m_controls.insert(IdTotalDue, m_totalDueEdit);
    m_incomeRadio = new QRadioButton(u"приход"_s, this);
    m_expenseRadio = new QRadioButton(u"разход"_s, this);
    m_controls.insert(IdIncome, m_incomeRadio);
    m_controls.insert(IdExpense, m_expenseRadio);
    auto* typeGroup = new QButtonGroup(this);
    // The group makes the two radios exclusive, and its ids match op_type: 0 income, 1 expense.
    typeGroup->addButton(m_incomeRadio, 0);
    typeGroup->addButton(m_expenseRadio, 1);

    m_paymentsList = new CSortedListCtrl(this);
    m_controls.insert(IdPayments, m_paymentsList);
    QLabel* paid = AddLabel(IdPaidLabel, u" ПЛАТЕНИ:"_s, true);
    QLabel* remainder = AddLabel(IdRemainderLabel, u" ОСТАТЪК:"_s, true);

    auto* box = new QGroupBox(u"задължение и плащания"_s, this);
    auto* grid = new QGridLayout(box);
    grid->addWidget(m_totalDueEdit, 0, 0, 1, 2);
    grid->addWidget(m_incomeRadio, 0, 2);
    grid->addWidget(m_expenseRadio, 0, 3);
    auto* paymentButtons = new QHBoxLayout;
    paymentButtons->addWidget(AddButton(IdNewPayment, u"въведи плащане"_s, QStyle::SP_FileIcon), 1);
    paymentButtons->addWidget(AddButton(IdEditPayment, QString(), QStyle::SP_FileDialogDetailedView));
    paymentButtons->addWidget(AddButton(IdDeletePayment, QString(), QStyle::SP_TrashIcon));
    paymentButtons->addWidget(AddButton(IdDeleteAllPayments, QString(), QStyle::SP_DialogDiscardButton));
    grid->addLayout(paymentButtons, 1, 0, 1, 4);
    grid->addWidget(m_paymentsList, 2, 0, 1, 4);
    grid->addLayout(Band(LabelCaption(IdPaidLabel), paid), 3, 0, 1, 2);
    grid->addLayout(Band(LabelCaption(IdRemainderLabel), remainder), 3, 2, 1, 2);

    const struct {
        int id;
        const char16_t* text;
    } methods[] = {{IdCash, u"в брой"},
                   {IdTransfer, u"превод по сметка"},
                   {IdCashOnDelivery, u"наложен платеж с ППП"},
                   {IdCard, u"с банкова карта"}};
    auto* methodGroup = new QButtonGroup(this);
    auto* methodRow = new QHBoxLayout;
    for (const auto& method : methods) {
        auto* radio = new QRadioButton(QString::fromUtf16(method.text), this);
        // The size is read before the append, so the group ids and the positions in m_methodRadios
        // run 0 to 3 in table order. TakeValues and FillControls use that position as
        // bank_payment: 0 cash, 1 transfer, 2 cash on delivery, 3 card.
        methodGroup->addButton(radio, int(m_methodRadios.size()));
        m_methodRadios.append(radio);
        m_controls.insert(method.id, radio);
        methodRow->addWidget(radio);
    }
    grid->addLayout(methodRow, 4, 0, 1, 4);

    auto* layout = new QVBoxLayout;
    layout->addWidget(box);
    return layout;
}

QLayout* CNewCaseOpDlg::BuildGroundBox() {
    m_groundEdit = new CNumericEdit(this);
    m_controls.insert(IdGround, m_groundEdit);
    // OnInitDialog changes this caption to a delivery for an expense.
    QLabel* basedOn = AddLabel(IdBasedOnLabel, u" ПРОДАЖБА № "_s, true);
    QLabel* invoice = AddLabel(IdInvoiceLabel, u" ФАКТУРА № "_s, true);

    auto* box = new QGroupBox(u"основание и референтен документ"_s, this);
    auto* grid = new QGridLayout(box);
    grid->addWidget(m_groundEdit, 0, 0, 1, 4);
    grid->addLayout(Band(LabelCaption(IdBasedOnLabel), basedOn), 1, 0);
    grid->addWidget(AddButton(IdPreviewBasedOn, QString(), QStyle::SP_FileDialogContentsView), 1, 1);
    grid->addLayout(Band(LabelCaption(IdInvoiceLabel), invoice), 1, 2);
    grid->addWidget(AddButton(IdPreviewInvoice, QString(), QStyle::SP_FileDialogContentsView), 1, 3);
    auto* layout = new QVBoxLayout;
    layout->addWidget(box);
    return layout;
}

QLayout* CNewCaseOpDlg::BuildButtonRow() {
    QPushButton* save = AddButton(IdOk, u"запиши"_s, QStyle::SP_DialogSaveButton);
    save->setDefault(true);
    QPushButton* cancel = AddButton(IdCancel, u"откажи"_s, QStyle::SP_DialogCancelButton);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(save);
    row->addWidget(cancel);
    return row;
}

void CNewCaseOpDlg::BuildControls() {
    m_descriptionEdit = new CNumericEdit(this);
    m_controls.insert(IdDescription, m_descriptionEdit);
    auto* descriptionBox = new QGroupBox(u"описание на операцията"_s, this);
    (new QVBoxLayout(descriptionBox))->addWidget(m_descriptionEdit);

    QLabel* partner = AddLabel(IdPartnerLabel, u" КОНТРАГЕНТ: "_s, true);
    partner->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* partnerRow = Band(LabelCaption(IdPartnerLabel), partner);
    partnerRow->addSpacing(4);
    partnerRow->addWidget(AddButton(IdChoosePartner, QString(), QStyle::SP_DirHomeIcon));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(BuildHeaderRow());
    layout->addWidget(descriptionBox);
    layout->addLayout(partnerRow);
    layout->addLayout(BuildPaymentsBox(), 1);
    layout->addLayout(BuildGroundBox());
    layout->addLayout(BuildButtonRow());
    // The connections and the tab order look controls up through Control, so both must run after
    // every builder has registered its controls.
    ConnectControls();
    SetTabOrder();
}

void CNewCaseOpDlg::SetTabOrder() {
    const int order[] = {IdDocDate,     IdDueDate,        IdDescription,       IdChoosePartner,
                         IdTotalDue,    IdIncome,         IdExpense,           IdNewPayment,
                         IdEditPayment, IdDeletePayment,  IdDeleteAllPayments, IdPayments,
                         IdCash,        IdTransfer,       IdCashOnDelivery,    IdCard,
                         IdGround,      IdPreviewBasedOn, IdPreviewInvoice,    IdOk,
                         IdCancel};
    // Consecutive ids are chained, so the 21 ids make 20 setTabOrder calls.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(Control(order[i - 1]), Control(order[i]));
}

void CNewCaseOpDlg::ConnectControls() {
    const auto button = [this](int id) { return static_cast<QPushButton*>(Control(id)); };
    connect(button(IdChoosePartner), &QPushButton::clicked, this, &CNewCaseOpDlg::OnChoosePartner);
    // Editing the description runs UpdateTotals, which reads every control back into m_operation,
    // not only the description.
    connect(m_descriptionEdit, &QLineEdit::textChanged, this, &CNewCaseOpDlg::UpdateTotals);
    // The total due goes to OnAmountChange, which recomputes the paid sum from the listed rows
    // without reading the other controls.
    connect(m_totalDueEdit, &QLineEdit::textChanged, this, &CNewCaseOpDlg::OnAmountChange);
    connect(button(IdNewPayment), &QPushButton::clicked, this, &CNewCaseOpDlg::OnNewPayment);
    connect(button(IdEditPayment), &QPushButton::clicked, this, &CNewCaseOpDlg::OnEditPayment);
    connect(m_paymentsList, &QAbstractItemView::doubleClicked, this, &CNewCaseOpDlg::OnEditPayment);
    connect(m_paymentsList, &CSortedListCtrl::openRequested, this, &CNewCaseOpDlg::OnEditPayment);
    connect(button(IdDeletePayment), &QPushButton::clicked, this, &CNewCaseOpDlg::OnDeletePayment);
    connect(button(IdDeleteAllPayments), &QPushButton::clicked, this, &CNewCaseOpDlg::OnDeleteAllPayments);
    // Selection changes re-enable or disable the edit and delete buttons through UpdateTotals.
    connect(m_paymentsList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CNewCaseOpDlg::UpdateTotals);
    connect(button(IdPreviewBasedOn), &QPushButton::clicked, this, &CNewCaseOpDlg::OnPreviewBasedOnDocument);
    connect(button(IdPreviewInvoice), &QPushButton::clicked, this, &CNewCaseOpDlg::OnPreviewInvoice);
    connect(button(IdOk), &QPushButton::clicked, this, &CNewCaseOpDlg::OnOK);
    // Cancel goes through the overridden reject, which can ignore it while the save locks are
    // awaited.
    connect(button(IdCancel), &QPushButton::clicked, this, &CNewCaseOpDlg::reject);
}

void CNewCaseOpDlg::SetToolTips() {
    const struct {
        int id;
        const char16_t* tip;
    } tips[] = {
        {IdDocDate, u"Дата на възникване на задължението (дата на документа)"},
        {IdDueDate, u"Краен срок за плащане по това задължение"},
        {IdChoosePartner, u"Избор на контрагент от списъка с контрагенти или създаване на нов"},
        {IdNewPayment, u"Натиснете за да добавите ново плащане, погасяващо това задължение"},
        {IdEditPayment, u"Корекция на сумата или на датата на плащането, избрано в списъка"},
        {IdDeletePayment, u"Изтрива маркираното плащане"},
        {IdDeleteAllPayments, u"Изтрива всички въведени плащания по това задължение"},
        {IdIncome, u"Указва, че задължението е по приходна операция (продажба)"},
        {IdExpense, u"Указва, че задължението е по разходна операция (доставка)"},
        {IdCash, u"Поставете отметка ако плащането по задължението е направено в брой"},
        {IdTransfer,
         u"Поставете отметка ако плащането по задължението е направено с превод по банкова сметка"},
        {IdCashOnDelivery,
         u"Поставете отметка ако плащането по задължението е направено чрез наложен платеж с "
         u"пощенски паричен превод, постъпващ по банковата сметка"},
        {IdCard, u"Поставете отметка ако плащането по задължението е направено с банкова карта"},
        {IdGround, u"Показва референтия документ или номер на поръчка, когато такива са въведени при "
                   u"съставяне на оригиналния документ"},
        {IdPreviewBasedOn, u"Натиснете за бърз преглед на стоковата или складовата разписка"},
        {IdPreviewInvoice, u"Натиснете за бърз преглед на издадената фактура (само за продажби)"},
        {IdTotalDue, u"Общият размер на задължението по тази операция"},
        {IdPayments, u"Списък на плащанията, погасяващи това задължение. Чукнете двукратно за корекция на "
                     u"избрано плащане"},
        {IdDescription, u"Въведете кратък текст, описващ операцията, свързана с това задължение"},
    };
    // Each id in the table must have a registered control, since the result of Control is used
    // without a check.
    for (const auto& entry : tips)
        Control(entry.id)->setToolTip(QString::fromUtf16(entry.tip));
}

int CNewCaseOpDlg::DoModal() {
    OnInitDialog();
    // Only an accepted dialog gives mb::IdOk; any other exec result gives mb::IdCancel.
    return exec() == QDialog::Accepted ? int(mb::IdOk) : int(mb::IdCancel);
}

void CNewCaseOpDlg::OnInitDialog() {
    // The columns must exist before RefillPaymentRows below fills the rows.
    SetupPaymentColumns();
    // The based-on document is a sale's stock note for an income, a delivery note for an expense.
    m_basedOnKind = m_operation.op_type == 0 ? 0 : 2;
    LabelCaption(IdBasedOnLabel)->setText(m_basedOnKind == 0 ? u" ПРОДАЖБА № "_s : u" ДОСТАВКА № "_s);
    m_groundEdit->SetAllowText(1, 1);
    m_descriptionEdit->SetAllowText(1, 1);
    m_totalDueEdit->SetPrefix(u" ОБЩО ЗАДЪЛЖЕНИЕ:"_s, 0, 0);
    m_totalDueEdit->SetAllowNegative(1);
    m_totalDueEdit->SetAllowText(0, 1);
    m_totalDueEdit->SetMaxPrecision(1, 2);
    static_cast<QLabel*>(Control(IdNumberLabel))->setText(GetDocIDAsString(m_operation.rec_id, 1) + u' ');
    // An id of 0 leaves the label empty, which keeps its preview button disabled in UpdateTotals.
    const auto number = [](long long id) { return id != 0 ? GetDocIDAsString(id, 0) : QString(); };
    static_cast<QLabel*>(Control(IdBasedOnLabel))->setText(number(m_operation.based_on_doc_id));
    static_cast<QLabel*>(Control(IdInvoiceLabel))->setText(number(m_operation.invoice_id));
    FillControls();
    // This is taken after FillControls has put the amount into the box, so it pairs the stored
    // amount with the text the box first shows. Later reads of the box go through it with From.
    m_shownAmount = ShownFigure(m_operation.amount, m_totalDueEdit->text());
    // An id of 0 lists the payments with none selected.
    RefillPaymentRows(0);
    UpdateTotals();
    SetToolTips();
    FocusAndSelectAll(m_descriptionEdit);
}

void CNewCaseOpDlg::TakeValues() {
    // Only the date comes from the edit; the stored time of day is kept.
    m_operation.doc_dt = QDateTime(m_docDateEdit->date(), m_operation.doc_dt.time());
    m_operation.pay_to_dt = QDateTime(m_dueDateEdit->date(), m_operation.pay_to_dt.time());
    m_operation.op_type = m_expenseRadio->isChecked() ? 1 : 0;
    m_operation.description = m_descriptionEdit->text();
    m_operation.amount = m_shownAmount.From(m_totalDueEdit->text(), 2);
    m_operation.osnovanie = m_groundEdit->text();
    // The last checked radio wins. When none is checked, bank_payment keeps its earlier value.
    for (int method = 0; method < m_methodRadios.size(); ++method)
        if (m_methodRadios[method]->isChecked())
            m_operation.bank_payment = method;
}

void CNewCaseOpDlg::FillControls() {
    // Each setDate and setText below emits a change signal. With m_filling set, UpdateTotals and
    // OnAmountChange return at once instead of reading half-filled controls back into m_operation.
    m_filling = true;
    m_docDateEdit->setDate(m_operation.doc_dt.date());
    m_dueDateEdit->setDate(m_operation.pay_to_dt.date());
    (m_operation.op_type == 1 ? m_expenseRadio : m_incomeRadio)->setChecked(true);
    if (m_descriptionEdit->text() != m_operation.description)
        m_descriptionEdit->setText(m_operation.description);
    // The box is rewritten when its figure, read through m_shownAmount, differs from the stored
    // amount, or when it is empty, as before the first fill.
    if (m_shownAmount.From(m_totalDueEdit->text(), 2) != m_operation.amount ||
        m_totalDueEdit->text().isEmpty())
        m_totalDueEdit->setText(RoundNumberAsStr(m_operation.amount, 2, 0));
    if (m_groundEdit->text() != m_operation.osnovanie)
        m_groundEdit->setText(m_operation.osnovanie);
    // A bank_payment outside 0 to 3 leaves the method radios as they are.
    if (m_operation.bank_payment >= 0 && m_operation.bank_payment < m_methodRadios.size())
        m_methodRadios[m_operation.bank_payment]->setChecked(true);
    static_cast<QLabel*>(Control(IdPartnerLabel))
        ->setText(m_operation.partner_id != 0 ? m_partnerName : QString());
    m_filling = false;
}

void CNewCaseOpDlg::ShowPaidAndRemainder(double paid, double remainder) {
    // The sums are also stored in m_operation, so GetOperation returns them.
    m_operation.paid_amount = paid;
    m_operation.remaining_amount = remainder;
    static_cast<QLabel*>(Control(IdPaidLabel))->setText(AmountText(paid));
    static_cast<QLabel*>(Control(IdRemainderLabel))->setText(AmountText(remainder));
}

void CNewCaseOpDlg::UpdateTotals() {
    if (m_filling)
        return;
    // The controls are read first, so the remainder uses the amount as it stands in the box.
    TakeValues();
    const bool selected = m_paymentsList->GetFirstSelectedItem() >= 0;
    Control(IdEditPayment)->setEnabled(selected);
    Control(IdDeletePayment)->setEnabled(selected);
    Control(IdDeleteAllPayments)->setEnabled(m_paymentsList->GetItemCount() > 0);
    const double paid = PaidSum();
    // The remainder is rounded to two places. For example, a total of 100 with 30.1 paid shows
    // 69.9.
    ShowPaidAndRemainder(paid, RoundNumber(m_operation.amount - paid, 2));
    // The preview buttons are enabled only while their labels show a number.
    Control(IdPreviewBasedOn)->setEnabled(!static_cast<QLabel*>(Control(IdBasedOnLabel))->text().isEmpty());
    Control(IdPreviewInvoice)->setEnabled(!static_cast<QLabel*>(Control(IdInvoiceLabel))->text().isEmpty());
}

void CNewCaseOpDlg::OnAmountChange() {
    if (m_filling)
        return;
    // Unlike UpdateTotals, only the amount is read here. The paid sum comes from the text of the
    // list's second column, not from PaidSum. For example, rows of 40.00 and 25.50 with a total of
    // 100 give 65.5 paid and 34.5 remaining.
    m_operation.amount = m_shownAmount.From(m_totalDueEdit->text(), 2);
    double listed = 0.0;
    for (int row = 0; row < m_paymentsList->GetItemCount(); ++row)
        listed += CNumericEdit::ValueOf(m_paymentsList->GetItemText(row, 1));
    const double paid = RoundNumber(listed, 2);
    ShowPaidAndRemainder(paid, RoundNumber(m_operation.amount - paid, 2));
}
