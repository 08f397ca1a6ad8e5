// Correcting a new delivery's number by hand in the number edit that replaces the number label.
#include "app/purchasing/CDeliveryDlg.h"

#include "app/shell/widgets/BalloonMessages.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"

#include <QLabel>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

constexpr int NumberDigits = 10;

} // namespace

void CDeliveryDlg::OnNumberLabelClicked() {
    if (m_isNewDocument != 1)
        return;
    if (ShowMessageBox(u"Ръчна корекция на номера на документа?"_s, mb::YesNo | mb::IconWarning,
                       u"Потвърдете"_s) == mb::IdNo)
        return;
    connect(m_numberEdit, &QLineEdit::textEdited, this, &CDeliveryDlg::OnNumberChanged, Qt::UniqueConnection);
    connect(m_numberEdit, &QLineEdit::editingFinished, this, &CDeliveryDlg::OnNumberEditDone,
            Qt::UniqueConnection);
    m_numberLabel->hide();
    m_numberEdit->show();
    m_numberEdit->setFocus();
    m_numberEdit->selectAll();
}

void CDeliveryDlg::OnNumberChanged() {
    UpdateData(true);
    if (m_docNumberText.size() > NumberDigits && m_isNewDocument == 1) {
        ShowBalloonAtWindow(u"Невалиден номер на документ"_s,
                            u"Номерът на документа не може да надвишава 10 цифри."_s,
                            QPointer<QWidget>(m_numberEdit));
        m_docNumberText = m_docNumberText.right(NumberDigits);
        const QSignalBlocker block(m_numberEdit);
        m_numberEdit->setText(m_docNumberText);
    }
    m_docId = ParseDocID(m_docNumberText);
    UpdateTitle();
}

void CDeliveryDlg::OnNumberEditDone() {
    if (!m_numberEdit->isVisible())
        return;
    m_numberEdit->hide();
    m_numberLabel->show();
}
