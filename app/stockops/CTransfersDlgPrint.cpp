// The printout: the price kind chosen in the print task dialog, then the stored transfer's protocol
// in the print preview, from where the operator prints it.
#include "app/stockops/CTransfersDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/UserRight.h"
#include "app/data/records/st_store.h"
#include "app/shell/PrintOrientation.h"
#include "app/shell/ProgramPrinter.h"
#include "app/stockops/TransferPrintPrices.h"
#include "app/stockops/TransferReader.h"
#include "platform/MessageBox.h"
#include "platform/TaskDialog.h"
#include "platform/WaitCursor.h"

using namespace Qt::StringLiterals;

void CTransfersDlg::OnPrintMenu() {
    TaskDialog dialog;
    dialog.SetTitle(u"Печат"_s);
    dialog.SetMainInstruction(u"Печат на документ"_s);
    dialog.SetContent(u"Моля, изберете типа на цената, която желаете да се отпечата в документа."_s);
    dialog.SetCommonButtons(TaskDialog::CancelButton);
    dialog.AddCommandLink(IdPrintCost,
                          u"Отпечатай със себестойности\nОтпечатва документ, който освен "
                          u"количеството ще съдържа и себестойността на прехвърлените артикули"_s);
    dialog.AddCommandLink(IdPrintPrice1,
                          u"Отпечатай с продажна цена #1\nДокументът ще включва избраната продажна цена"_s);
    dialog.AddCommandLink(IdPrintPrice2,
                          u"Отпечатай с продажна цена #2\nДокументът ще включва избраната продажна цена"_s);
    dialog.AddCommandLink(IdPrintQuantities, u"Отпечатай само с количества\nДокументът ще бъде отпечатан без "
                                             u"информация за цената на артикулите"_s);
    const int chosen = dialog.DoModal(this);
    if (chosen == IdPrintCost || chosen == IdPrintPrice1 || chosen == IdPrintPrice2 ||
        chosen == IdPrintQuantities)
        HandleCommand(chosen);
}

void CTransfersDlg::PrintTransfer(int priceKind) {
    // A transfer composed here prints with the right to make transfers, a stored one opened
    // through the browser with the right to open them.
    if (RefuseWithoutRight(m_doc, m_loaded ? UserRight::LoadTransfers : UserRight::CreateTransfers))
        return;
    if (m_isNew == 1) {
        ShowMessageBox(u"Необходимо е първо да запишете операцията."_s, mb::Ok | mb::IconInformation,
                       u"Не е записана"_s);
        return;
    }
    // Cost values are printed only for who may see them.
    if (priceKind == PrintCost && RefuseWithoutRight(m_doc, UserRight::CostPrices))
        return;

    TransferPrintDocument document;
    document.transfer.precision = m_costPrecision;
    {
        const WaitCursor wait;
        // The printout is what is stored, whatever the screen shows.
        const TransferReader::Result read = TransferReader::Load(m_doc, m_number, &document.transfer);
        if (read == TransferReader::Result::NotFound)
            ShowMessageBox(u"Програмата не успя да зареди указания документ."_s, mb::Ok | mb::IconError);
        if (read != TransferReader::Result::Loaded ||
            !TransferPrintPrices::Apply(m_doc, priceKind, &document))
            return;
        st_store store;
        m_doc.LoadStore(document.transfer.storeFrom, &store);
        document.sourceName = store.description;
        m_doc.LoadStore(document.transfer.storeTo, &store);
        document.targetName = store.description;
    }
    TransferPrintLayout layout(std::move(document));
    SetPrintOrientation(0);
    ProgramPrinter::Preview(layout, this, TransferPrintLayout::PrintoutName(m_number));
}
