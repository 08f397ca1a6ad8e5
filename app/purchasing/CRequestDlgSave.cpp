// The request's number, loading a stored request and saving.
#include "app/purchasing/CRequestDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/OptionKeys.h"
#include "app/data/StatementTransaction.h"
#include "app/data/UserRight.h"
#include "app/purchasing/RequestNumbering.h"
#include "app/purchasing/RequestReader.h"
#include "app/purchasing/RequestSave.h"
#include "app/shell/DocumentBrowserHook.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/DocumentNumberBox.h"
#include "app/shell/widgets/FocusAndSelect.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "platform/WaitCursor.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

// The mode that DocumentBrowserHook::ChooseOne opens in when a stored request is picked for
// loading.
constexpr int RequestsMode = 8;

} // namespace

void CRequestDlg::OnEditNumber() {
    // Only a request not yet stored (m_isNew 1) may have its number typed by hand. A loaded or
    // saved one keeps the number it was stored under.
    if (m_isNew != 1)
        return;
    if (ShowMessageBox(u"Ръчна корекция на номера на документа?"_s, mb::YesNo | mb::IconWarning,
                       u"Потвърдете"_s) != mb::IdYes)
        return;
    // The label gives way to the edit box. OnNumberKillFocus swaps them back once the box loses
    // the focus.
    m_numberLabel->hide();
    m_numberEdit->show();
    FocusAndSelectAll(m_numberEdit);
    m_numberEdit->selectAll();
}

void CRequestDlg::OnNumberChanged() {
    UpdateData(true);
    // For a new request, KeepDocumentNumberDigits trims the box to its number's digits before
    // parsing. A loaded request's text is parsed as it stands.
    const QString text = m_isNew == 1 ? KeepDocumentNumberDigits(m_numberEdit) : m_numberEdit->text();
    m_number = ParseDocID(text);
    MarkModified();
    UpdateTitle();
}

void CRequestDlg::OnNumberKillFocus() {
    // Also called after loading and saving, when the box may already be hidden. In that case
    // nothing changes.
    if (!m_numberEdit->isVisible())
        return;
    m_numberEdit->hide();
    m_numberLabel->show();
}

void CRequestDlg::OnLoadRequest() {
    // The right to load requests is checked before unsaved changes are offered for discarding.
    // Either refusal leaves the dialog as it is.
    if (RefuseWithoutRight(m_doc, UserRight::LoadRequests) || !MayDiscardChanges())
        return;
    const std::optional<ChosenDocument> chosen =
        DocumentBrowserHook::ChooseOne(m_doc, {RequestsMode, 0, false, {}}, this);
    if (!chosen)
        return;

    const WaitCursor wait;
    RequestDocument stored;
    if (!RequestReader::Read(m_doc, chosen->number, &stored)) {
        // Never a half-loaded request: the view starts a new one of the same kind.
        StartNewRequest(m_hasPrices);
        return;
    }
    // From here the dialog holds a stored request. m_isNew 0 keeps the number read-only and sends
    // SaveRequest down the path that checks the number still exists.
    m_isNew = 0;
    m_number = stored.number;
    // A stored request without a valid date takes the date the chooser showed for it.
    m_date = stored.date.isValid() ? stored.date : chosen->date;
    m_hasPrices = stored.hasPrices;
    m_supplier = stored.supplier;
    m_preparedBy = stored.preparedBy;
    m_carrier = stored.carrier;
    m_notes = stored.notes;
    m_completed = stored.completed;
    m_currency = stored.currency;
    SetupLineColumns();
    m_begunNames.clear();
    for (const st_request_line& line : stored.lines) {
        // m_highestLineNumber is only raised here, through std::max, to the largest seqId among
        // the stored lines. It is not reset first.
        m_highestLineNumber = std::max(m_highestLineNumber, line.seqId);
        InsertLineRow(line);
    }
    m_numberEdit->setReadOnly(true);
    OnNumberKillFocus();
    UpdateData(false);
    RefreshState();
    UpdateTitle();
    // Cleared last, after UpdateData and RefreshState, so the request as loaded counts as
    // unchanged.
    m_modified = false;
    // m_loaded keeps the request as loaded. SaveRequest passes it to RequestSave::Store when this
    // request is saved again.
    m_loaded.Keep(m_doc,
                  Document()); // a failure was reported: the save again then finds nothing to write over
}

void CRequestDlg::OnSaveRequest() {
    // Printing is offered only after a save that succeeded.
    if (!SaveRequest())
        return;
    if (ShowMessageBox(u"Отпечатване на принтер?"_s, mb::YesNo | mb::IconQuestion, u"Печат"_s) == mb::IdYes)
        PrintPreview();
}

bool CRequestDlg::SaveRequest() {
    // A request with prices also needs the right to cost prices.
    if (!MayChangeRequest() || (m_hasPrices != 0 && RefuseWithoutRight(m_doc, UserRight::CostPrices)))
        return false;
    UpdateData(true);
    if (LineCount() == 0) {
        ShowMessageBox(u"Добавете поне един артикул към документа."_s, mb::Ok | mb::IconInformation,
                       u"Добавете артикул"_s);
        return false;
    }
    // partner_id 0 means no supplier has been chosen.
    if (m_supplier.partner_id == 0) {
        ShowMessageBox(u"Моля, изберете доставчик."_s, mb::Ok | mb::IconInformation, u"Изберете доставчик"_s);
        Control(IdChooseSupplier)->setFocus();
        return false;
    }
    // Taken before m_isNew is cleared below, so that Store and the m_loaded update know which path
    // this save took.
    const bool isNew = m_isNew == 1;
    if (isNew) {
        // The number in the box is only the starting point. ResolveNewNumber may replace it, and
        // the dialog then shows the resolved number.
        qint64 number = ParseDocID(m_numberEdit->text());
        // A failed lookup has been reported: nothing is numbered from a guess.
        if (!RequestNumbering::ResolveNewNumber(m_doc, &number))
            return false;
        m_number = number;
        UpdateData(false);
        UpdateTitle();
    } else {
        bool ok = false;
        // ok false means the lookup itself failed and was reported. exists false means the stored
        // request is no longer there.
        const bool exists = RequestNumbering::NumberExists(m_doc, m_number, &ok);
        if (!ok)
            return false;
        if (!exists) {
            ShowMessageBox(u"Промените по тази операция не могат да бъдат отразени в момента!"_s, mb::Ok);
            return false;
        }
    }

    const WaitCursor wait;
    // The preparer's name is kept in the session profile under the requests' autocomplete key.
    Profile::WriteString(Profile::SessionData, OptionKeys::kRequestsLastAutoCompleteCompName.key,
                         m_preparedBy);
    ComputeTotals();
    // Store may write a different number back into storedNumber. It is compared with m_number
    // below.
    qint64 storedNumber = m_number;
    // Set up before Store, so that a refusal reported during the save can be told apart from any
    // other failure below.
    const SaveRefusalWatch refusal;
    const bool stored = RequestSave::Store(m_doc, Document(), isNew, m_doc.GetActiveStore().id, &storedNumber,
                                           isNew ? nullptr : &m_loaded);
    FollowItemRows(); // the codes the lines were stored under
    if (!stored) {
        // A refusal of the save (the request or its supplier gone meanwhile) is its one message.
        if (!refusal.Refused())
            ShowMessageBox(
                u"Възникна грешка. Програмата не успя да съхрани данните. Моля, опитайте отново."_s,
                mb::Ok | mb::IconError);
        return false;
    }
    if (storedNumber != m_number) {
        // Another workstation stored the number meanwhile: the request went under the next one.
        m_number = storedNumber;
        UpdateData(false);
    }
    m_numberEdit->setReadOnly(true);
    OnNumberKillFocus();
    // After a successful save the request counts as stored, so later saves take the path that
    // checks the number exists.
    m_isNew = 0;
    m_modified = false;
    UpdateTitle();
    RefreshState();
    // a failure was reported: the next save again finds nothing to write over
    if (isNew)
        m_loaded.Keep(m_doc, Document());
    else
        m_loaded.KeepSaved(m_doc, Document());
    return true;
}
