// The transfer on screen: a new one, a stored one shown through the document browser, the manual
// correction of a new transfer's number, the receiving store, and the save under the sales' save
// lock.
#include "app/stockops/CTransfersDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/DocumentSaveLock.h"
#include "app/data/UserRight.h"
#include "app/data/records/st_store.h"
#include "app/resources/ProgramStrings.h"
#include "app/shell/DocumentBrowserHook.h"
#include "app/shell/widgets/BalloonMessages.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/DocumentNumberBox.h"
#include "app/shell/widgets/FocusAndSelect.h"
#include "app/shell/widgets/SaveLockWaitBox.h"
#include "app/stockops/TransferDefaults.h"
#include "app/stockops/TransferNumbering.h"
#include "app/stockops/TransferReader.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"
#include "platform/WaitCursor.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

// A transfer moves stock as a sale does: it is stored under the sales' save lock.
const QString SaveLockFile = u"modsales.lock"_s;

} // namespace

void CTransfersDlg::FillTargetStores() {
    // The box's signals are blocked while it is refilled, so the index changes made here reach no
    // connected slot. The placeholder carries -1, the same id as "no receiving store".
    const QSignalBlocker block(m_targetStoreBox);
    m_targetStoreBox->clear();
    m_targetStoreBox->addItem(u"ИЗБЕРИ ОБЕКТ-ПОЛУЧАТЕЛ"_s, -1);
    for (const TransferDefaults::Store& store : TransferDefaults::ReceivingStores(m_doc, m_sourceStoreId))
        m_targetStoreBox->addItem(store.name, store.id);
    m_targetStoreBox->setCurrentIndex(0);
}

void CTransfersDlg::SelectTargetStore(int storeId) {
    const QSignalBlocker block(m_targetStoreBox);
    const int index = m_targetStoreBox->findData(storeId);
    // A store id that is not in the list (findData gives -1) falls back to the placeholder at
    // index 0.
    m_targetStoreBox->setCurrentIndex(std::max(index, 0));
}

void CTransfersDlg::TakeActiveStore() {
    // With no active store the source id becomes -1 and the name empty, and the source record
    // stays default-built when handed to GivenBy. The receiving store is cleared and the list
    // refilled for the new source.
    const st_store active = m_doc.GetActiveStore();
    m_sourceStoreId = active.id;
    st_store source;
    if (active.id != -1)
        m_doc.LoadStore(active.id, &source);
    m_sourceStoreName = active.id != -1 ? source.description : QString();
    m_givenBy = TransferDefaults::GivenBy(m_doc, source.mol);
    m_targetStoreId = -1;
    m_targetStoreText.clear();
    FillTargetStores();
}

bool CTransfersDlg::MayDropTransfer(const QString& question) {
    // The question is asked only for a new, modified transfer; a stored one is dropped without
    // asking.
    return !HasUnsavedData() || ShowMessageBox(question, mb::YesNo | mb::IconWarning) == mb::IdYes;
}

void CTransfersDlg::OnNewTransfer() {
    if (!RequireActiveStore() || RefuseWithoutRight(m_doc, UserRight::CreateTransfers) ||
        !MayDropTransfer(
            u"Въведените данни не са съхранени и ще бъдат загубени. Желаете ли да продължите?"_s))
        return;
    m_isNew = 1;
    m_loaded = false;
    // The number proposed by the numbering stays editable until the transfer is stored.
    m_number = TransferNumbering::GetNextTransferNumber(m_doc);
    m_numberText = GetDocIDAsString(m_number, 0);
    m_numberEdit->setReadOnly(false);
    m_date = QDateTime::currentDateTime();
    TakeActiveStore();
    m_receivedBy.clear();
    m_transporter.clear();
    m_reason.clear();
    m_rows.Clear();
    m_sortColumn = -1;
    m_sortAscending = true;
    UpdateData(false);
    // m_modified is cleared only after the members have been pushed to the controls.
    m_modified = false;
    m_lineList->SetItemCount(0);
    RecalcTotals();
    ShowNumber();
    UpdateHeader();
}

void CTransfersDlg::OnLoadTransfer(int browserMode) {
    // The right to open transfers is checked before the unsaved question; a browser closed without
    // a choice leaves the view unchanged.
    if (RefuseWithoutRight(m_doc, UserRight::LoadTransfers) ||
        !MayDropTransfer(LoadMyString(ProgramString::UnsavedDataWillBeLost)))
        return;
    DocumentBrowserRequest request;
    request.mode = browserMode;
    const std::optional<ChosenDocument> chosen = DocumentBrowserHook::ChooseOne(m_doc, request, this);
    if (chosen)
        LoadTransfer(chosen->number);
}

bool CTransfersDlg::LoadTransfer(qint64 number) {
    TransferSaveInput stored;
    // The precision is set before the read.
    stored.precision = m_costPrecision;
    TransferReader::Result result = TransferReader::Result::Failed;
    {
        const WaitCursor wait;
        result = TransferReader::Load(m_doc, number, &stored);
    }
    if (result != TransferReader::Result::Loaded) {
        // A failure has been reported; a transfer deleted meanwhile is said so.
        if (result == TransferReader::Result::NotFound)
            ShowMessageBox(u"Програмата не успя да зареди указания документ."_s, mb::Ok | mb::IconError);
        return false;
    }
    // With m_isNew at 0, MayChangeLines refuses every line command and the number edit becomes
    // read-only.
    m_isNew = 0;
    m_loaded = true;
    m_number = stored.number;
    m_numberText = GetDocIDAsString(m_number, 0);
    m_numberEdit->setReadOnly(true);
    m_date = stored.date;
    m_givenBy = stored.givenBy;
    m_receivedBy = stored.receivedBy;
    m_transporter = stored.transportedBy;
    m_reason = stored.reason;
    st_store source;
    m_doc.LoadStore(stored.storeFrom, &source);
    m_sourceStoreId = stored.storeFrom;
    m_sourceStoreName = source.description;
    st_store target;
    m_doc.LoadStore(stored.storeTo, &target);
    m_targetStoreId = stored.storeTo;
    m_targetStoreText = target.description;
    {
        // The box holds only the placeholder and the stored receiver, with the receiver selected;
        // the full list of stores comes back only when TakeActiveStore runs for a new transfer.
        const QSignalBlocker block(m_targetStoreBox);
        m_targetStoreBox->clear();
        m_targetStoreBox->addItem(u"ИЗБЕРИ ОБЕКТ-ПОЛУЧАТЕЛ"_s, -1);
        m_targetStoreBox->addItem(target.description, stored.storeTo);
        m_targetStoreBox->setCurrentIndex(1);
    }
    m_rows.Clear();
    m_sortColumn = -1;
    m_sortAscending = true;
    const TransferRowFormat format = RowFormat();
    for (const TransferLine& line : stored.lines)
        m_rows.Append(line, format);
    UpdateData(false);
    m_modified = false;
    ShowNumber();
    // The first row is selected when there is one.
    LinesChanged(m_rows.RowCount() > 0 ? 0 : -1);
    return true;
}

void CTransfersDlg::OnCorrectNumber() {
    // Only a new transfer's number can be corrected. After the yes, the edit takes the label's
    // place with its text selected.
    if (m_isNew != 1 || ShowMessageBox(u"Ръчна корекция на номера на операцията?"_s,
                                       mb::YesNo | mb::IconWarning, u"Потвърдете"_s) != mb::IdYes)
        return;
    m_numberLabel->hide();
    m_numberEdit->show();
    FocusAndSelectAll(m_numberEdit);
}

void CTransfersDlg::OnNumberChanged() {
    UpdateData(true);
    // More than DocumentNumberDigits digits on a new transfer shows a balloon and puts the next
    // free number back, selected; any other text is parsed as the number. Both paths mark the
    // transfer modified.
    if (m_numberText.size() > DocumentNumberDigits && m_isNew == 1) {
        ShowBalloonAtWindow(u"Невалиден номер на операция"_s,
                            u"Номерът на операцията не може да надвишава 10 цифри."_s,
                            QPointer<QWidget>(m_numberEdit));
        m_number = TransferNumbering::GetNextTransferNumber(m_doc);
        m_numberText = GetDocIDAsString(m_number, 0);
        UpdateData(false);
        m_numberEdit->selectAll();
    } else {
        m_number = ParseDocID(m_numberText);
    }
    MarkModified();
    ShowNumber();
}

void CTransfersDlg::OnTargetStoreChosen(int index) {
    // The placeholder at index 0 carries -1: choosing it sets the id back to -1 and clears the
    // text. Otherwise the receiver's name is taken from the chosen store's mol.
    const int storeId = m_targetStoreBox->itemData(index).toInt();
    // The list closed on the store already chosen: nothing was entered.
    if (storeId == m_targetStoreId)
        return;
    UpdateData(true);
    st_store store;
    m_doc.LoadStore(storeId, &store);
    m_receivedBy = store.mol;
    m_targetStoreId = storeId;
    m_targetStoreText = index > 0 ? m_targetStoreBox->itemText(index) : QString();
    UpdateData(false);
    MarkModified();
    UpdateHeader();
}

TransferSaveInput CTransfersDlg::SaveInput() const {
    // Copies the members as they stand; OnSave runs UpdateData(true) before calling it.
    TransferSaveInput input;
    input.number = m_number;
    input.date = m_date;
    input.storeFrom = m_sourceStoreId;
    input.storeTo = m_targetStoreId;
    input.givenBy = m_givenBy;
    input.receivedBy = m_receivedBy;
    input.transportedBy = m_transporter;
    input.reason = m_reason;
    input.precision = m_costPrecision;
    input.lines = m_rows.Lines();
    return input;
}

void CTransfersDlg::OnSave() {
    // Checks run in order: line rights, at least one line, a receiving store, then every quantity
    // above 0.
    m_lineList->setFocus();
    if (!MayChangeLines())
        return;
    UpdateData(true);
    if (m_rows.RowCount() == 0) {
        ShowMessageBox(u"Добавете поне един артикул към документа."_s, mb::Ok | mb::IconInformation,
                       u"Добавете артикул"_s);
        return;
    }
    // Still -1 means the placeholder is selected.
    if (m_targetStoreId < 0) {
        ShowMessageBox(u"Моля, изберете обект-получател."_s, mb::Ok | mb::IconInformation,
                       u"Изберете обект"_s);
        FocusAndSelectAll(m_targetStoreBox);
        return;
    }
    // A line imported with a quantity of 0 or less moves nothing: the operator changes it first.
    const QList<TransferLine> lines = m_rows.Lines();
    for (int row = 0; row < lines.size(); ++row)
        if (!(RoundNumber(lines[row].quantity, 5) > 0.0)) {
            TellQuantityNotPositive();
            LinesChanged(row);
            return;
        }

    // The lock is taken once the operator has answered every question.
    DocumentSaveLock lock(CBrinvastelDoc::GetDBFolder(0), SaveLockFile);
    // Take waits for the lock while the wait box is shown; false gives up the save.
    if (!SaveLockWaitBox(this, u"Друго работно място записва в базата данни.\nМОЛЯ, ИЗЧАКАЙТЕ..."_s)
             .Take(lock))
        return;
    // Not const: StoreNew can change the number and the lines' codes, which are read back below.
    TransferSaveInput input = SaveInput();
    bool stored = false;
    {
        const WaitCursor wait;
        stored = TransferSave::StoreNew(m_doc, input);
    }
    // The lock is released as soon as the store returns, before any message.
    lock.Release();
    // The list is redrawn only when TakeCodes returns true.
    if (m_rows.TakeCodes(input.lines)) // the codes the lines were stored under
        LinesChanged(-1);
    // A number found taken is replaced even when the save fails afterwards.
    if (input.number != m_number) {
        m_number = input.number;
        m_numberText = GetDocIDAsString(m_number, 0);
        UpdateData(false);
    }
    // Only a successful store makes the transfer stored: the number becomes read-only and the
    // unsaved question stops. After a failure it stays new and can be saved again.
    if (stored) {
        m_isNew = 0;
        m_modified = false;
        m_numberEdit->setReadOnly(true);
        ShowMessageBox(u"Операцията беше съхранена успешно."_s, mb::Ok | mb::IconInformation);
    }
    // The number label and header are refreshed whether or not the save succeeded.
    ShowNumber();
    UpdateHeader();
}
