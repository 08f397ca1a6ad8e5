// The operation on screen: a new one, a stored one loaded through the document browser, and the
// manual correction of a new operation's number.
#include "app/stockops/CProductionDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/UserRight.h"
#include "app/resources/ProgramStrings.h"
#include "app/shell/DocumentBrowserHook.h"
#include "app/shell/widgets/BalloonMessages.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/FocusAndSelect.h"
#include "app/stockops/ProductionNumbering.h"
#include "app/stockops/ProductionReader.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"
#include "platform/WaitCursor.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

// The document browser's production mode.
constexpr int BrowserModeProduction = 7;
// The longest number text a new operation may take; OnNumberChanged compares the edit's text
// length against it.
constexpr int NumberDigits = 10;

} // namespace

// Answers whether the operation on screen may be thrown away: only an m_unsaved of exactly 1 leads
// to the question, and then only a Yes lets the caller go on.
bool CProductionDlg::ConfirmDiscard() {
    return m_unsaved != 1 || ShowMessageBox(LoadMyString(ProgramString::UnsavedDataWillBeLost),
                                            mb::YesNo | mb::IconWarning) == mb::IdYes;
}

// Starts an empty operation with the cost precision, restarts line ids at 0, forgets the loaded
// document and empties both lists; the number, date, producer and flags are left to the callers.
void CProductionDlg::ResetOperation() {
    m_operation = std::make_unique<CProductionOperation>(m_costPrecision);
    m_lineCounter = 0;
    m_loaded = ProductionLoaded();
    m_productList->DeleteAllItems();
    m_materialList->DeleteAllItems();
}

// The focus moves before the checks, so it lands on the product list even when the right is
// missing or the operator keeps the unsaved data.
void CProductionDlg::OnNewOperation() {
    m_productList->setFocus();
    if (RefuseWithoutRight(m_doc, UserRight::CreateProductions) || !ConfirmDiscard())
        return;
    ResetOperation();
    m_producer.clear();
    // The proposed number is one past the highest stored id, e.g. 41 when the highest is 40; the
    // edit becomes writable so OnCorrectNumber can change it.
    m_docId = ProductionNumbering::GetMaxDocId(m_doc) + 1;
    m_docNumberText = GetDocIDAsString(m_docId, 0);
    m_numberEdit->setReadOnly(false);
    m_date = QDateTime::currentDateTime();
    // m_composing 1 marks a new operation: saving then creates it, and only then may the number be
    // corrected; nothing is entered yet, so m_unsaved is cleared.
    m_composing = 1;
    m_unsaved = 0;
    UpdateData(false);
    RefreshMaterialLists(0);
    UpdateNumberLabel();
}

void CProductionDlg::OnLoadOperation() {
    m_productList->setFocus();
    if (RefuseWithoutRight(m_doc, UserRight::LoadProductions) || !ConfirmDiscard())
        return;
    DocumentBrowserRequest request;
    request.mode = BrowserModeProduction;
    // A cancelled browser returns nothing and the screen stays as it was.
    const std::optional<ChosenDocument> chosen = DocumentBrowserHook::ChooseOne(m_doc, request, this);
    if (!chosen)
        return;
    LoadOperation(chosen->number);
}

// Resets first, so a failed read leaves an empty, read-only operation under the asked number; the
// lists are refilled either way and the result only tells whether reading succeeded.
bool CProductionDlg::LoadOperation(qint64 number) {
    ResetOperation();
    m_composing = 0;
    m_unsaved = 0;
    m_docId = number;
    m_docNumberText = GetDocIDAsString(number, 0);
    m_numberEdit->setReadOnly(true);
    st_stored_production stored;
    bool read = false;
    {
        const WaitCursor wait;
        read = ProductionReader::Load(m_doc, number, m_costPrecision, &stored);
    }
    if (read) {
        *m_operation = stored.operation;
        // New lines then get ids after the last stored one instead of restarting at 0.
        m_lineCounter = stored.lastLineId;
        m_date = stored.date;
        m_producer = stored.producer;
        m_loaded.Keep(m_doc, number, m_date, m_producer); // a failure was reported: nothing to save over
    } else {
        m_loaded = ProductionLoaded(); // not read: a save again is refused as of a document gone
    }
    RefillProductList();
    UpdateData(false);
    RefreshMaterialLists(1);
    if (m_productList->GetItemCount() > 0) {
        m_productList->SelectItem(0);
        m_productList->setFocus();
    }
    UpdateNumberLabel();
    return read;
}

void CProductionDlg::OnCorrectNumber() {
    // Only a new operation's number may be corrected, and only after the operator confirms; the
    // label then gives way to the edit, focused with its text selected.
    if (m_composing != 1 || ShowMessageBox(u"Ръчна корекция на номера на операцията?"_s,
                                           mb::YesNo | mb::IconWarning, u"Потвърдете"_s) == mb::IdNo)
        return;
    m_numberLabel->hide();
    m_numberEdit->show();
    FocusAndSelectAll(m_numberEdit);
}

void CProductionDlg::OnNumberChanged() {
    UpdateData(true);
    // The check applies only while composing: an 11-digit text such as 12345678901 brings the
    // balloon and the next free number back, while a shorter text is parsed into m_docId.
    if (m_docNumberText.size() > NumberDigits && m_composing == 1) {
        ShowBalloon(u"Невалиден номер на операция"_s,
                    u"Номерът на операцията не може да надвишава 10 цифри."_s,
                    m_numberEdit->mapToGlobal(m_numberEdit->rect().bottomLeft()));
        m_docId = ProductionNumbering::GetMaxDocId(m_doc) + 1;
        m_docNumberText = GetDocIDAsString(m_docId, 0);
        UpdateData(false);
    } else {
        m_docId = ParseDocID(m_docNumberText);
    }
    UpdateNumberLabel();
}
