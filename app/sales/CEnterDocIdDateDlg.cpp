/*
 * A modal dialog that asks for an invoice number and date typed by hand. The constructor builds
 * the number box, the date box and the two buttons. DoModal has OnInitDialog load the boxes from
 * the kept text and date before exec. OnOK copies them back, refuses an empty, over-long or
 * unreadable number and accepts only when ParseDocID gives a non-zero id. The controls map lets a
 * caller reach each widget by its numeric id.
 */
#include "app/sales/CEnterDocIdDateDlg.h"

#include "app/shell/widgets/DateEdits.h"
#include "app/shell/widgets/FocusAndSelect.h"
#include "app/shell/widgets/MainWindowParent.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"

#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The longest invoice number: ten digits.
constexpr int MaxNumberLength = 10;

} // namespace

// Without a parent the main window becomes the parent. The date starts at the current moment, and
// OK keeps its time of day.
CEnterDocIdDateDlg::CEnterDocIdDateDlg(CBrinvastelDoc* doc, QWidget* parent)
    : QDialog(parent ? parent : MainWindowParent()), m_date(QDateTime::currentDateTime()), m_doc(doc) {
    setObjectName(u"CEnterDocIdDateDlg"_s);
    setWindowTitle(u"въведете номер и дата на фактура:"_s);

    m_numberEdit = new CNumericEdit(this);
    m_dateEdit = CreateDateEdit(this, IdDate);
    auto* ok = new QPushButton(u"OK"_s, this);
    ok->setDefault(true);
    ok->setAutoDefault(true);
    auto* cancel = new QPushButton(u"Отказ"_s, this);
    cancel->setAutoDefault(false);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(u"фактура №"_s, this), 0, 0);
    fields->addWidget(m_numberEdit, 0, 1);
    fields->addWidget(new QLabel(u"от дата:"_s, this), 1, 0);
    fields->addWidget(m_dateEdit, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &CEnterDocIdDateDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Maps the numeric ids to the widgets for Control(); an id missing here yields null.
    m_controls = {{IdNumber, m_numberEdit}, {IdDate, m_dateEdit}, {IdOk, ok}, {IdCancel, cancel}};
}

CEnterDocIdDateDlg::~CEnterDocIdDateDlg() = default;

// OnInitDialog runs before every exec, so a second DoModal shows the text that OK last read.
int CEnterDocIdDateDlg::DoModal() {
    OnInitDialog();
    return exec() == QDialog::Accepted ? int(mb::IdOk) : int(mb::IdCancel);
}

void CEnterDocIdDateDlg::OnInitDialog() {
    m_numberEdit->SetAllowNegative(0);
    m_numberEdit->SetAllowText(0, 1);
    m_numberEdit->SetMaxPrecision(1, 0);
    m_numberEdit->setText(m_docIdText);
    m_dateEdit->setDateTime(m_date);
    FocusAndSelectAll(m_numberEdit);
}

void CEnterDocIdDateDlg::OnOK() {
    m_docIdText = m_numberEdit->text();
    // Only the date part comes from the box; the time part stays the one m_date already holds.
    m_date = QDateTime(m_dateEdit->date(), m_date.time());
    // A refusal shows an error and returns the focus to the number box. The dialog stays open.
    const auto refuse = [this](const QString& text) {
        ShowMessageBox(text, mb::Ok | mb::IconError);
        FocusAndSelectAll(m_numberEdit);
    };
    if (m_docIdText.isEmpty()) {
        refuse(u"Номерът на фактурата е задължителен реквизит."_s);
        return;
    }
    // The limit counts characters of the text, so an eleven-digit number such as 12345678901 is
    // refused before it is parsed.
    if (m_docIdText.size() > MaxNumberLength) {
        refuse(u"Номерът на фактурата надвишава максималната допустима дължина от 10 цифри."_s);
        return;
    }
    m_docId = ParseDocID(m_docIdText);
    // A result of 0 is refused, so after OK GetDocId is always above 0.
    if (m_docId == 0) {
        refuse(u"Въведеният номер на фактура е невалиден."_s);
        return;
    }
    accept();
}
