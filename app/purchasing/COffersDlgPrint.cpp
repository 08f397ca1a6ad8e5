// The print command: the saved offer as an offer or a price list, in the print preview.
#include "app/purchasing/COffersDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/purchasing/OfferPicturePath.h"
#include "app/purchasing/OfferPrintLayout.h"
#include "app/resources/ProgramStrings.h"
#include "app/shell/PrintOrientation.h"
#include "app/shell/ProgramPrinter.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/TaskDialog.h"

using namespace Qt::StringLiterals;

namespace {

// Explains the three print choices. It is shown in the print dialog's expandable section.
QString PrintChoicesExplained() {
    return u"При избор на отпечатване на документа като оферта програмата ще отпечата всички попълнени "
           u"реквизити и колони по начина, показан на екрана.\r\n\r\nАко изберете отпечатване като ценова "
           u"листа програмата няма да отпечата номера на документа, сборовете по редовете и съдържанието на "
           u"колоната \"стойност\". Съдържанието на колоната \"количество\" също няма да бъде отпечатано на "
           u"принтер, освен ако изрично не изберете отпечатване на ценова листа с "
           u"количества.\r\n\r\nСнимката на "
           u"артикулите (които имат такава) не се отпечатана в документа, освен ако не сте разрешили това "
           u"чрез активиране на опцията по-долу."_s;
}

} // namespace

// Refuses to print an unsaved new offer. Otherwise it asks whether to print as an offer, a price
// list, or a price list with quantities. The string ids double as the command link ids, so the
// answer maps straight back to a mode. Cancel returns before the picture choice is stored.
void COffersDlg::OnPrint() {
    if (m_isNewOffer == 1) {
        ShowMessageBox(u"Моля, съхранете документа преди да го отпечатате."_s, mb::Ok | mb::IconInformation,
                       u"Не е съхранен"_s);
        return;
    }
    UpdateData(true);
    TaskDialog dialog;
    dialog.SetTitle(u"Печат"_s);
    dialog.SetMainInstruction(u"Отпечатване на принтер?"_s);
    dialog.SetIcon(mb::IconInformation);
    dialog.SetCommonButtons(TaskDialog::CancelButton);
    for (unsigned id : {ProgramString::PrintAsOffer, ProgramString::PrintAsPriceList,
                        ProgramString::PrintAsPriceListWithQuantities})
        dialog.AddCommandLink(int(id), StringTable::Text(id));
    dialog.SetExpandedInformation(PrintChoicesExplained(), u"Покажи допълнителна информация"_s,
                                  u"Скрий допълнителната информация"_s);
    dialog.SetVerification(u"Отпечатвай снимката на артикулите"_s, m_printPictures == 1);
    // The initial mode is replaced on every path that reaches the preview.
    int mode = OfferPrintDocument::AsOffer;
    switch (dialog.DoModal(this)) {
    case int(ProgramString::PrintAsOffer):
        mode = OfferPrintDocument::AsOffer;
        break;
    case int(ProgramString::PrintAsPriceList):
        mode = OfferPrintDocument::PriceListWithoutQuantities;
        break;
    case int(ProgramString::PrintAsPriceListWithQuantities):
        mode = OfferPrintDocument::PriceListWithQuantities;
        break;
    default:
        return;
    }
    // The picture checkbox is remembered only when the user goes on to print.
    m_printPictures = dialog.IsVerificationChecked() ? 1 : 0;
    OfferPrintLayout layout(PrintDocument(mode));
    // Orientation 0 is set before the preview builds its pages.
    SetPrintOrientation(0);
    ProgramPrinter::Preview(layout, this, OfferPrintLayout::PrintoutName(layout.Document()));
}

// Copies everything the printout needs: the header, all lines, the trimmed total texts, the VAT
// and the precision. The print options start from the profile, and then the view's supplier-name
// and picture choices override them.
OfferPrintDocument COffersDlg::PrintDocument(int mode) const {
    OfferPrintDocument print;
    print.mode = mode;
    print.header = Header();
    print.lines = m_lines.AllLines();
    for (int row = 0; row < OfferPrintDocument::TotalRows; ++row)
        print.totals[size_t(row)] = m_totals.ValueText(row).trimmed();
    print.vatAmount = m_totals.Amounts().vat;
    print.vatRate = m_vatRate;
    print.firmName = m_firmName;
    print.pricePrecision = m_pricePrecision;
    print.picturesFolder = OfferPicturePath::PicturesFolder();
    print.options = OfferPrintOptions::FromProfile();
    print.options.supplierName = m_printSupplierName == 1;
    print.options.pictures = m_printPictures == 1;
    return print;
}
