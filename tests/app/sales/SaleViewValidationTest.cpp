// The sale view's validation before a save or a print: the document it rebuilds from what the
// view shows, and what the operator is told.
#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/CGenericSellDoc.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"
#include "tests/app/sales/SaleLineTestRows.h"
#include "tests/app/sales/SaleViewFixture.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TestRecords.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

class SaleViewValidationTest : public SaleViewFixture {
protected:
    // Stores the firm (VAT-registered at 20), item 1001 with 5 in store 1 and partner 7 before
    // Open, so the new invoice (document type 2) can load partner 7; UpdateData(false) then puts
    // the partner, compiler and receiver into the controls that validation reads back.
    void SetUp() override {
        SaleViewFixture::SetUp();
        exec("DELETE FROM firmdata; INSERT INTO firmdata (firm_name, firm_name_lat, city, address, tax_id, "
             "bulstat, vat_registered, vat_value) VALUES ('Фирма', '', 'Варна', 'ул. 1', '', '123456789', 1, "
             "20);");
        TestItem(u"1001"_s)
            .Name(u"Болт М8"_s)
            .Group(1)
            .Units(u"бр."_s)
            .Quantity(5)
            .InStore(1, 5)
            .Insert(doc());
        TestPartner(7, u"Клиент ООД"_s)
            .City(u"Варна"_s)
            .Address(u"ул. Морска 1"_s)
            .TaxId(u"123"_s)
            .Insert(doc());
        UseStore();
        SetDefaultSellOp(0);
        Open();
        m_view->OnNewInvoiceSale();
        ASSERT_EQ(m_view->m_docType, 2);
        ASSERT_EQ(doc().LoadPartner(7, &m_view->m_partner), 1);
        m_view->m_compiledBy = u"Иван Петров"_s;
        m_view->m_receivedBy = u"Петър Иванов"_s;
        m_view->UpdateData(false);
    }

    // Fills one line of item 1001 at price 10 with the given quantity, then sizes the list to the
    // line count and refreshes the control states so the view shows the line before
    // ValidateDocument runs.
    void putLine(double quantity) {
        SaleLineTestRows::Fill(m_view->m_lines, {{u"1001"_s, quantity, 10.0}}, doc());
        m_view->LineList()->SetItemCount(m_view->m_lines.LineCount());
        m_view->UpdateControlStates(1, 0);
    }

    // Records each message shown to the operator and answers queued prompts with the replies
    // pushed into it.
    MessageRecorder recorder;
};

TEST_F(SaleViewValidationTest, AValidInvoiceIsRebuiltForTheSave) {
    // 2 of the 5 in stock passes, so validation returns 1 with no message and rebuilds m_pSellDoc
    // from the view's number, partner and line.
    putLine(2.0);
    ASSERT_EQ(m_view->ValidateDocument(), 1);
    EXPECT_EQ(recorder.count(), 0);
    ASSERT_NE(m_view->m_pSellDoc, nullptr);
    EXPECT_EQ(m_view->m_pSellDoc->doc_id, m_view->m_docId);
    EXPECT_EQ(m_view->m_pSellDoc->partner.partner_name, u"Клиент ООД"_s);
    ASSERT_EQ(m_view->m_pSellDoc->GetLines().size(), 1);
    EXPECT_EQ(m_view->m_pSellDoc->GetLines()[0].item_code, u"1001"_s);
    EXPECT_DOUBLE_EQ(m_view->m_pSellDoc->GetLines()[0].quantity, 2.0);
}

TEST_F(SaleViewValidationTest, ALineAboveTheStockStopsWithTheShortageMessage) {
    // 6 exceeds the 5 in stock, so validation returns 0 after one shortage message naming code
    // 1001 and builds no document.
    putLine(6.0);
    EXPECT_EQ(m_view->ValidateDocument(), 0);
    ASSERT_EQ(recorder.count(), 1);
    EXPECT_EQ(recorder.last().caption, u"Недостатъчна наличност"_s);
    EXPECT_TRUE(recorder.last().text.contains(u"номенклатурен код 1001."_s));
    EXPECT_EQ(m_view->m_pSellDoc, nullptr);
}

TEST_F(SaleViewValidationTest, ATakenNumberAcceptedShowsTheNextFreeNumber) {
    putLine(1.0);
    const qint64 typed = m_view->m_docId;
    // Storing an invoice under the typed number makes it taken; the queued Yes accepts the offered
    // number, typed + 1, in the view, the document and the number label.
    TestDocument::Invoice(typed).Insert(doc());
    recorder.pushAnswer(mb::IdYes);
    ASSERT_EQ(m_view->ValidateDocument(), 1);
    EXPECT_EQ(recorder.last().caption, u"Номерът е зает"_s);
    EXPECT_EQ(m_view->m_docId, typed + 1);
    EXPECT_EQ(m_view->m_pSellDoc->doc_id, typed + 1);
    EXPECT_EQ(m_view->NumberLabel()->text().trimmed(), GetDocIDAsString(typed + 1, 0));
}

TEST_F(SaleViewValidationTest, AMissingReceiverShowsTheBalloonOfTheInvoice) {
    putLine(1.0);
    m_view->m_receivedBy.clear();
    // Pushes the cleared receiver into its control, since validation reads the controls rather
    // than the member.
    m_view->UpdateData(false);
    EXPECT_EQ(m_view->ValidateDocument(), 0);
    ASSERT_EQ(recorder.count(), 1);
    EXPECT_EQ(recorder.last().kind, UserMessage::Kind::Balloon);
    EXPECT_EQ(recorder.last().caption, u"Въведете името на получателя на фактурата"_s);
    EXPECT_EQ(recorder.last().text, u"Можете да изключите това изискване от настройките на програмата."_s);
}

} // namespace
