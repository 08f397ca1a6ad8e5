// Stored offers: the number of the next offer, loading, saving and printing.
#include "app/purchasing/COffersDlg.h"

#include "app/data/DocumentNumbering.h"
#include "app/purchasing/OfferSave.h"
#include "app/shell/ModuleNotAvailable.h"

using namespace Qt::StringLiterals;

qint64 COffersDlg::GetMaxOfferNumber() {
    return DocumentNumbering::GetMaxNumber(m_doc, OfferSave::Table);
}

void COffersDlg::OnLoadOffer() {
    ShowModuleNotAvailable(u"ЗАРЕЖДАНЕ"_s);
}

void COffersDlg::OnSave() {
    ShowModuleNotAvailable(u"ЗАПИС  |  F9"_s);
}

void COffersDlg::OnPrint() {
    ShowModuleNotAvailable(u"ПЕЧАТ"_s);
}
