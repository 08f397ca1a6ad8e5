// Every printout proposes its PDF file under its own name in Bulgarian: a document's kind and
// number, a register's or list's title. A sale document's job keeps the title its printer queue
// shows ("INVOICE ... ORIGINAL", "Untitled").
#include "app/browser/DocumentListPrintLayout.h"
#include "app/cash/CashListPrintLayout.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/items/ItemsRegisterPrintLayout.h"
#include "app/partners/PartnersPrintLayout.h"
#include "app/purchasing/DeliveryPrintLayout.h"
#include "app/purchasing/OfferPrintLayout.h"
#include "app/purchasing/RequestPrintLayout.h"
#include "app/reports/stock/StockCardPrinter.h"
#include "app/sales/SaleDocKinds.h"
#include "app/sales/SalePrintLayout.h"
#include "app/stockops/ProductionPrintLayout.h"
#include "app/stockops/RevisionPrintLayout.h"
#include "app/stockops/TransferPrintLayout.h"
#include "app/stockops/WarrantyCardPrintLayout.h"
#include "platform/PrintOutput.h"
#include "tests/support/TestEnvironment.h"

#include <QDate>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Sale builds the one input that both sale tests use. Only kind, number and original vary between
// cases, and the titles stay fixed; the expected names show that titleMode 1 turns a stock note's
// file into a protocol, while 0 keeps the stock note's name.
SalePrintDocument Sale(int kind, qint64 number, bool original = true, int titleMode = 0) {
    SalePrintDocument document;
    document.kind = kind;
    document.number = number;
    document.original = original;
    // The stock note's title comes from the document's setting for titleMode, so the protocol case
    // can differ from a plain stock note only through this field.
    document.stockNoteTitle = CBrinvastelDoc::GetSaleDocTitle(titleMode);
    document.proformaTitle = u"ПРОФОРМА ФАКТУРА"_s;
    return document;
}

// Only the mode and the header's number are set: AsOffer expects a numbered "Оферта" file, while
// PriceListWithQuantities expects "Ценова листа" with no number even though the number is 3.
OfferPrintDocument Offer(int mode, qint64 number) {
    OfferPrintDocument document;
    document.mode = mode;
    document.header.number = number;
    return document;
}

// The period is fixed, so the expected name can spell its bounds out. They appear in the file name
// only when periodOn is true; mode 16 has no title, so the generic list name is expected.
DocumentListPrintData BrowserList(int mode, bool periodOn) {
    DocumentListPrintData data;
    data.mode = mode;
    data.periodOn = periodOn;
    data.from = QDate(2026, 11, 1);
    data.to = QDate(2026, 11, 30);
    return data;
}

// Only the item code is filled in, and the expected name ends with it, as in "КАРТОН НА СТОКА
// V440".
StockCardRows StockCard(const QString& code) {
    StockCardRows rows;
    rows.itemCode = code;
    return rows;
}

using PrintoutNamesTest = TestEnvironment;

// Numbered documents are padded to ten digits, so 12 becomes 0000000012. An invoice's original and
// copy propose the same file, which the job-title test does not share.
TEST_F(PrintoutNamesTest, EveryPrintoutProposesItsOwnName) {
    // Each case pairs the name a layout gives with the file path it should propose; the printout
    // label only identifies the case.
    const struct Case {
        const char* printout;
        QString name;
        QString proposed; // in the documents folder
    } cases[] = {
        {"stock note", SalePrintLayout::PrintoutName(Sale(SaleKind::StockNote, 12)),
         u"Стокова разписка 0000000012.pdf"_s},
        {"stock note titled as a protocol",
         SalePrintLayout::PrintoutName(Sale(SaleKind::StockNote, 12, true, 1)),
         u"Приемо-предавателен протокол 0000000012.pdf"_s},
        {"returned goods", SalePrintLayout::PrintoutName(Sale(SaleKind::ReturnedGoods, 13)),
         u"Стокова разписка за върната стока 0000000013.pdf"_s},
        {"invoice, original", SalePrintLayout::PrintoutName(Sale(SaleKind::Invoice, 57)),
         u"Фактура 0000000057.pdf"_s},
        {"invoice, copy", SalePrintLayout::PrintoutName(Sale(SaleKind::Invoice, 57, false)),
         u"Фактура 0000000057.pdf"_s},
        {"invoice for a stock note", SalePrintLayout::PrintoutName(Sale(SaleKind::InvoiceForStockNote, 58)),
         u"Фактура 0000000058.pdf"_s},
        {"invoice for a proforma", SalePrintLayout::PrintoutName(Sale(SaleKind::InvoiceForProforma, 59)),
         u"Фактура 0000000059.pdf"_s},
        {"proforma", SalePrintLayout::PrintoutName(Sale(SaleKind::Proforma, 4)),
         u"Проформа фактура 0000000004.pdf"_s},
        {"debit note", SalePrintLayout::PrintoutName(Sale(SaleKind::DebitNote, 60)),
         u"Дебитно известие 0000000060.pdf"_s},
        {"credit note", SalePrintLayout::PrintoutName(Sale(SaleKind::CreditNote, 61)),
         u"Кредитно известие 0000000061.pdf"_s},
        {"delivery", DeliveryPrintLayout::PrintoutName(1), u"Складова разписка 0000000001.pdf"_s},
        {"request", RequestPrintLayout::PrintoutName(2), u"Заявка 0000000002.pdf"_s},
        {"offer", OfferPrintLayout::PrintoutName(Offer(OfferPrintDocument::AsOffer, 3)),
         u"Оферта 0000000003.pdf"_s},
        {"price list", OfferPrintLayout::PrintoutName(Offer(OfferPrintDocument::PriceListWithQuantities, 3)),
         u"Ценова листа.pdf"_s},
        {"transfer", TransferPrintLayout::PrintoutName(5), u"Протокол за прехвърляне 0000000005.pdf"_s},
        {"production", ProductionPrintLayout::PrintoutName(6), u"Производствена операция 0000000006.pdf"_s},
        {"stock count", RevisionPrintLayout::PrintoutName(7), u"Протокол за инвентаризация 0000000007.pdf"_s},
        {"warranty card", WarrantyCardPrintLayout::PrintoutName(8), u"Гаранционна карта 0000000008.pdf"_s},
        {"items register", ItemsRegisterPrintLayout::Title(), u"НОМЕНКЛАТУРА НА АРТИКУЛИТЕ.pdf"_s},
        {"partners register", PartnersPrintLayout::Title(), u"НОМЕНКЛАТУРА НА КОНТРАГЕНТИТЕ.pdf"_s},
        {"cash register", CashListPrintLayout::Title(), u"ПРИХОДИ И РАЗХОДИ.pdf"_s},
        {"browser's list of a period", DocumentListPrintLayout::PrintoutName(BrowserList(3, true)),
         u"ИЗДАДЕНИ ФАКТУРИ ЗА ПЕРИОДА ОТ 01.11.2026 ДО 30.11.2026.pdf"_s},
        {"browser's list", DocumentListPrintLayout::PrintoutName(BrowserList(0, false)),
         u"ИЗДАДЕНИ СКЛАДОВИ РАЗПИСКИ.pdf"_s},
        {"browser's list of transfers (no title)",
         DocumentListPrintLayout::PrintoutName(BrowserList(16, false)), u"Списък на документите.pdf"_s},
        {"stock card", StockCardPrinter::PrintoutName(StockCard(u"V440"_s)), u"КАРТОН НА СТОКА V440.pdf"_s},
    };
    // Every case is checked even after one fails, since EXPECT_EQ does not stop the loop.
    for (const Case& c : cases) {
        // A failure then reports which printout it came from, not just the mismatched paths.
        SCOPED_TRACE(c.printout);
        // The expected path is the documents folder followed by the name with a .pdf ending, so
        // the registers' plain titles and the layouts' names go through the same proposal.
        EXPECT_EQ(PrintOutput::ProposedPdfPath(c.name), documentsFolder() + c.proposed);
    }
}

// The sale documents' jobs keep their titles in the printer queue, which the file names do not follow.
TEST_F(PrintoutNamesTest, SaleDocumentsKeepTheirJobTitles) {
    // Stock notes, returned goods, debit notes and credit notes all expect "Untitled". Invoices
    // add "ORIGINAL" only when original is true, and the copy case uses the
    // invoice-for-a-stock-note kind.
    const struct Case {
        const char* printout;
        SalePrintDocument document;
        QString jobTitle;
    } cases[] = {
        {"stock note", Sale(SaleKind::StockNote, 12), u"Untitled"_s},
        {"returned goods", Sale(SaleKind::ReturnedGoods, 13), u"Untitled"_s},
        {"invoice, original", Sale(SaleKind::Invoice, 57), u"INVOICE 0000000057 ORIGINAL"_s},
        {"invoice, copy", Sale(SaleKind::InvoiceForStockNote, 57, false), u"INVOICE 0000000057"_s},
        {"proforma", Sale(SaleKind::Proforma, 4), u"PROFORMA INVOICE 0000000004"_s},
        {"debit note", Sale(SaleKind::DebitNote, 60), u"Untitled"_s},
        {"credit note", Sale(SaleKind::CreditNote, 61), u"Untitled"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printout);
        // JobTitle is checked on its own, apart from PrintoutName, because the same document's job
        // title and file name differ.
        EXPECT_EQ(SalePrintLayout::JobTitle(c.document), c.jobTitle);
    }
}

} // namespace
