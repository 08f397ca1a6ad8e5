// Correcting a new delivery's number by hand in the number edit that replaces the number label.
#include "app/purchasing/CDeliveryDlg.h"

#include "app/shell/widgets/DocumentNumberBox.h"
#include "app/shell/widgets/FocusAndSelect.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"

#include <QLabel>

using namespace Qt::StringLiterals;

// Only a new document's number can be corrected, and only after confirmation. UniqueConnection
// keeps repeated clicks from connecting the edit's signals more than once.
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
    FocusAndSelectAll(m_numberEdit);
    m_numberEdit->selectAll();
}

// Each keystroke passes the edit through KeepDocumentNumberDigits and parses the id again, so the
// title follows the typing.
void CDeliveryDlg::OnNumberChanged() {
    UpdateData(true);
    if (m_isNewDocument == 1)
        m_docNumberText = KeepDocumentNumberDigits(m_numberEdit);
    m_docId = ParseDocID(m_docNumberText);
    UpdateTitle();
}

void CDeliveryDlg::OnNumberEditDone() {
    // editingFinished can arrive while the edit is already hidden; the visibility check makes the
    // swap back to the label happen only once.
    if (!m_numberEdit->isVisible())
        return;
    m_numberEdit->hide();
    m_numberLabel->show();
}
