// Stored offers: the number of the next offer, loading a stored offer and saving the one shown.
#include "app/purchasing/COffersDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/DocumentNumbering.h"
#include "app/data/UserRight.h"
#include "app/purchasing/OfferReader.h"
#include "app/purchasing/OfferSave.h"
#include "app/resources/ProgramStrings.h"
#include "app/shell/DocumentBrowserHook.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int OffersBrowserMode = 5;

} // namespace

qint64 COffersDlg::GetMaxOfferNumber() {
    return DocumentNumbering::GetMaxNumber(m_doc, OfferSave::Table);
}

bool COffersDlg::MayDropUnsavedData() {
    if (!HasUnsavedData())
        return true;
    QString question;
    StringTable::Lookup(ProgramString::UnsavedDataWillBeLost, &question);
    return ShowMessageBox(question, mb::YesNo | mb::IconQuestion) != mb::IdNo;
}

void COffersDlg::OnLoadOffer() {
    if (RefuseWithoutRight(m_doc, UserRight::LoadOffers) || !MayDropUnsavedData())
        return;
    DocumentBrowserRequest request;
    request.mode = OffersBrowserMode;
    const std::optional<ChosenDocument> chosen = DocumentBrowserHook::ChooseOne(m_doc, request, this);
    if (!chosen)
        return;
    UpdateData(true);
    StoredOffer stored;
    // An offer that could not be read whole is not shown: the view starts a new offer instead, so
    // that a later save can never replace the stored offer with part of it.
    if (!OfferReader::Read(m_doc, chosen->number, chosen->date, m_pricePrecision, &stored)) {
        StartNewOffer();
        return;
    }
    DeleteAllLines();
    m_isNewOffer = 0;
    TakeHeader(stored.header);
    for (const st_offer_line& line : stored.lines)
        InsertLine(line);
    m_numberEdit->setReadOnly(true);
    m_modified = 0;
    UpdateData(false);
    RefreshCustomerLabel();
    UpdateLineButtons();
    ShowVatBox();
    RecalcTotals();
    RefreshNumberLabel();
    m_loaded.Keep(m_doc, Header(), m_lines.AllLines()); // a failure was reported: the save again then finds
                                                        // nothing to write over
}

void COffersDlg::OnSave() {
    if (!RequireEditRight())
        return;
    if (m_lines.LineCount() == 0) {
        ShowMessageBox(u"Добавете поне един артикул към документа."_s, mb::Ok | mb::IconInformation,
                       u"Добавете артикул"_s);
        return;
    }
    RenumberLines();
    UpdateData(true);
    UpdateLineButtons();
    m_offerNumber = ParseDocID(m_numberText);
    st_offer_header header = Header();
    // A failed save is reported by the store and leaves the view as it was.
    const bool stored = OfferSave::Store(m_doc, &header, m_lines.AllLines(), m_isNewOffer == 1,
                                         m_pricePrecision, m_isNewOffer == 1 ? nullptr : &m_loaded);
    FollowItemRows(); // the codes the lines were stored under
    if (!stored)
        return;
    const bool wasNew = m_isNewOffer == 1;
    m_offerNumber = header.number;
    m_numberText = GetDocIDAsString(m_offerNumber, 0);
    m_isNewOffer = 0;
    m_modified = 0;
    OfferSave::RememberCompiledBy(m_compiledBy);
    UpdateData(false);
    UpdateLineButtons();
    m_numberEdit->setReadOnly(true);
    RefreshNumberLabel();
    // a failure was reported: the next save again finds nothing to write over
    if (wasNew)
        m_loaded.Keep(m_doc, Header(), m_lines.AllLines());
    else
        m_loaded.KeepSaved(m_doc, Header(), m_lines.AllLines(), m_pricePrecision);
    OnPrint();
}
