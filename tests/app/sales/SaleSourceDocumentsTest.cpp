/*
 * Loads stock notes, proformas and invoices through SaleSourceDocuments from rows that the
 * TestDocument builders insert. It then checks the resulting SaleSourceDocument: header fields,
 * the partner, firm and bank copies, and the lines with their discount and VAT amounts. Shown
 * passes the loaded document to SaleConversionLines::TakenLines and compares the cells a
 * conversion would take. SetUp turns the auto-join option off before every test, so lines with
 * equal codes stay apart unless a test switches it on. Failing statements are checked through
 * MessageRecorder counts and through the empty optional or the ok flag the loaders return.
 */
#include "app/sales/SaleSourceDocuments.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/OptionKeys.h"
#include "app/sales/SaleConversionLines.h"
#include "helperfunc/TextConversion.h"
#include "platform/Profile.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TestRecords.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
namespace Source = SaleSourceDocuments;
using Cell = st_sell_line_cells;

namespace {

class SaleSourceDocumentsTest : public DatabaseFixture {
protected:
    // The option is written to the profile, so it is reset here for each test; otherwise a test
    // that switches it on could leave it on for the tests after it.
    void SetUp() override { SetAutoJoin(0); }

    static void SetAutoJoin(int on) {
        Profile::WriteInt(Profile::Settings, OptionKeys::kAutoJoinEqualItems.key, on);
    }
    // Each line is named "Име " plus its code, which the expected rows of Shown repeat, and
    // carries the given seq_id.
    static TestDocumentLine Line(int seq, const QString& code, double quantity, double price) {
        return TestDocumentLine(code)
            .Name(u"Име "_s + code)
            .Quantity(quantity)
            .Price(price)
            .Set("seq_id", seq);
    }
    // The cells of every line a conversion takes.
    static QList<QStringList> Shown(const SaleSourceDocument& source, bool fromProforma) {
        QList<QStringList> shown;
        // The cells are copied into plain string lists so that whole rows compare in one
        // EXPECT_EQ; fromProforma is passed as the last member of the braced argument.
        for (const st_sell_line_cells& line :
             SaleConversionLines::TakenLines(*source.document, {2, 2, fromProforma}))
            shown.append(QStringList(line.cells.begin(), line.cells.end()));
        return shown;
    }
};

TEST_F(SaleSourceDocumentsTest, StockNoteWithDocumentDiscountGivesItsLinesThePercentAndSkipsInvoicedLines) {
    // The bank row with id 4 is inserted before the firm data points at it, so the loader can fill
    // bankAccount from it (id 4, account BG11).
    exec("INSERT INTO banks (id, name, branch, code, acc) VALUES (4, 'Банка', 'Варна', 'BIC1', 'BG11');");
    // Stock note 12 carries a 10 % document discount, and line B2 is marked as invoiced to invoice
    // 40, which the load is expected to skip.
    TestDocument::StockNote(12)
        .Date(u"2026-03-02"_s)
        .PartnerId(9)
        .Discount(10)
        .Set("given_by", u"Иван"_s)
        .Set("pay_dt", u"2026-03-16"_s)
        .Set("invoiced", 0)
        .Set("notes", u"бележка"_s)
        .Set("tax_event_dt", u"2026-03-03"_s)
        .Set("osnovanie_vat", u"чл. 1"_s)
        .PartnerName(u"Клиент ООД"_s)
        .FirmName(u"Фирма АД"_s)
        .FirmVat(1, 20)
        .Set("store_id", 1)
        .Line(Line(1, u"A1"_s, 3, 12.35).Set("vis_code", u"K-1"_s).CostPrice(7.5))
        .Line(Line(2, u"B2"_s, 1, 99).Set("invoiced", 1).Set("invoice_id", 40))
        .Line(Line(3, u"C3"_s, 2, 5).Discount(4))
        .Insert(doc());
    // The firm's bank and city are set directly in the stored firm data. The city goes in through
    // ToAnsi, so the expected "Русе" on the source's firm shows that the loader converts it back.
    exec("UPDATE stokovi_firmdata SET firm_bank_id = 4, firm_city = '" + ToAnsi(u"Русе"_s) + "';");

    // Recording starts here, so the final count shows that neither the load nor Shown reported a
    // message.
    MessageRecorder recorder;
    const std::optional<SaleSourceDocument> source = Source::LoadStockNote(doc(), 12, {});
    ASSERT_TRUE(source.has_value());
    const CGenericSellDoc& document = *source->document;
    EXPECT_EQ(document.doc_id, 12);
    EXPECT_EQ(document.partner.partner_id, 9);
    EXPECT_EQ(document.partner.partner_name, u"Клиент ООД"_s);
    EXPECT_EQ(document.given_by, u"Иван"_s);
    EXPECT_EQ(document.discount, 10.0);
    EXPECT_EQ(document.pay_dt.date(), QDate(2026, 3, 16));
    EXPECT_EQ(document.tax_event_dt.date(), QDate(2026, 3, 3));
    EXPECT_EQ(document.osnovanie_vat, u"чл. 1"_s);
    EXPECT_EQ(document.firm.firm_name, u"Фирма АД"_s);
    EXPECT_EQ(source->firm.city, u"Русе"_s);
    EXPECT_EQ(source->bankAccount.id, 4);
    EXPECT_EQ(source->bankAccount.acc, u"BG11"_s);
    EXPECT_EQ(source->notes, u"бележка"_s);

    // The invoiced line is not read; the others carry the document discount (a line with its own
    // keeps it) and amounts of 10 % of their gross value, VAT on what remains.
    ASSERT_EQ(document.GetLines().size(), 2);
    // A1 has no discount of its own and takes the document's 10; its gross value is 3 x 12.35 =
    // 37.05.
    const CDBStockSellEntry& first = document.GetLines()[0];
    EXPECT_EQ(first.discount, 10.0);
    EXPECT_DOUBLE_EQ(first.discount_sum, 3.71); // 37.05 x 10 %
    EXPECT_DOUBLE_EQ(first.vat_sum, 6.67);      // (37.05 - 3.71) x 20 %
    EXPECT_EQ(first.cost_price, 7.5);
    EXPECT_EQ(document.GetLines()[1].discount, 4.0);
    // C3 keeps its own 4 %, yet its amount is 10 % of 2 x 5 = 10.00, that is 1.0.
    EXPECT_DOUBLE_EQ(document.GetLines()[1].discount_sum, 1.0);

    // Shown with their gross values and no discount of their own: the document discount covers them.
    EXPECT_EQ(Shown(*source, false),
              (QList<QStringList>{{u"A1"_s, u"Име A1"_s, u""_s, u"3"_s, u"12.35"_s, u"0"_s, u"37.05"_s,
                                   u"K-1"_s, u""_s, u"1"_s, u"0"_s, u"0"_s, u"7.50"_s},
                                  {u"C3"_s, u"Име C3"_s, u""_s, u"2"_s, u"5.00"_s, u"0"_s, u"10.00"_s, u""_s,
                                   u""_s, u"3"_s, u"0"_s, u"0"_s, u"0.00"_s}}));
    EXPECT_EQ(recorder.count(), 0);
}

TEST_F(SaleSourceDocumentsTest, ProformaKeepsTheLinePercentTakesTheViewsVatValuesAndMarksItsLinesInvoiced) {
    TestDocument::Proforma(5)
        .Date(u"2026-02-01"_s)
        .Discount(5)
        .Set("invoiced", 1)
        .Set("invoice_id", 77)
        .Set("osnovanie_vat", u"съхранено"_s)
        .Line(Line(1, u"A1"_s, 2.123456, 10.004).Discount(3.333))
        .Line(Line(2, u"A2"_s, 1, 20))
        .Insert(doc());

    // The settings' tax event date and VAT reason replace those stored on the proforma, so its
    // stored reason "съхранено" is expected to be gone.
    SaleSourceSettings settings;
    settings.taxEventDate = QDateTime(QDate(2026, 4, 1), QTime(0, 0, 1));
    settings.vatReason = u"от изгледа"_s;
    const std::optional<SaleSourceDocument> source = Source::LoadProforma(doc(), 5, settings);
    ASSERT_TRUE(source.has_value());
    const CGenericSellDoc& document = *source->document;
    EXPECT_EQ(document.invoiced, 1);
    EXPECT_EQ(document.invoice_id, 77);
    EXPECT_EQ(document.tax_event_dt, settings.taxEventDate);
    EXPECT_EQ(document.osnovanie_vat, u"от изгледа"_s);
    ASSERT_EQ(document.GetLines().size(), 2);
    const CDBStockSellEntry& first = document.GetLines()[0];
    // Values are rounded on reading: the quantity 2.123456 to five places (2.12346), the price
    // 10.004 to two (10.0) and the percent 3.333 to two (3.33).
    EXPECT_DOUBLE_EQ(first.quantity, 2.12346);
    EXPECT_DOUBLE_EQ(first.price, 10.0);
    EXPECT_DOUBLE_EQ(first.discount, 3.33);
    EXPECT_DOUBLE_EQ(first.discount_sum, 1.06); // 21.2346 x 5 %
    EXPECT_EQ(document.GetLines()[1].discount, 0.0);
    // The proforma's invoiced mark and invoice id 77 are copied onto each line, including A2,
    // which had neither set.
    for (const CDBStockSellEntry& line : document.GetLines()) {
        EXPECT_EQ(line.invoiced, 1);
        EXPECT_EQ(line.invoice_id, 77);
    }
    // Every line is taken, without client code and cost.
    const QList<QStringList> shown = Shown(*source, true);
    ASSERT_EQ(shown.size(), 2);
    // Taken from a proforma, the value 2.12346 x 10.0 = 21.2346 shows as 21.23, and the discount
    // cell shows 0 although the line keeps 3.33 %.
    EXPECT_EQ(shown[0][Cell::Value], u"21.23"_s);
    EXPECT_EQ(shown[0][Cell::Discount], u"0"_s);
    EXPECT_EQ(shown[0][Cell::ClientCode], QString());
    EXPECT_EQ(shown[0][Cell::CostPrice], u"0"_s);
}

TEST_F(SaleSourceDocumentsTest, VatAmountFollowsTheStoredFirmAndThePrice) {
    struct Case {
        int registered;
        double rate;
        double price;
        double vat;
    } const cases[] = {
        {1, 20, 10, 4.0}, {0, 20, 10, 0.0}, {1, 0, 10, 0.0}, {1, 20, 0, 0.0}, {1, 20, -5, 0.0}};
    // Each case inserts its own invoice, numbered 101 to 105, so no load picks up a row from an
    // earlier case.
    qint64 number = 100;
    for (const Case& c : cases) {
        TestDocument::Invoice(++number)
            .FirmVat(c.registered, c.rate)
            .Line(Line(1, u"A"_s, 2, c.price))
            .Insert(doc());
        const std::optional<SaleSourceDocument> source = Source::LoadInvoice(doc(), number, -1, {});
        ASSERT_TRUE(source.has_value());
        ASSERT_EQ(source->document->GetLines().size(), 1);
        // With two units at 10 and a rate of 20 % the VAT is 20 x 20 % = 4.0. An unregistered
        // firm, a zero rate, or a price of zero or below each give no VAT.
        EXPECT_DOUBLE_EQ(source->document->GetLines()[0].vat_sum, c.vat) << c.registered << ' ' << c.rate;
    }
}

TEST_F(SaleSourceDocumentsTest, WithoutCopiesTheClientKeepsItsIdAndTheFirmIsTheResetRecord) {
    // The invoice gets a partner id and a line, but no partner or firm copies.
    TestDocument::Invoice(3).PartnerId(8).Line(Line(1, u"A"_s, 1, 10)).Insert(doc());
    const std::optional<SaleSourceDocument> source = Source::LoadInvoice(doc(), 3, -1, {});
    ASSERT_TRUE(source.has_value());
    EXPECT_EQ(source->document->partner.partner_id, 8);
    EXPECT_EQ(source->document->partner.partner_name, QString());
    // With no firm copy, the firm is a reset record that still reads as VAT-registered at 20 %, so
    // the line's VAT is 10 x 20 % = 2.0.
    EXPECT_EQ(source->firm.firm_name, QString());
    EXPECT_EQ(source->firm.vat_registered, 1);
    EXPECT_EQ(source->firm.vat_value, 20.0);
    EXPECT_EQ(source->bankAccount.id, 0);
    EXPECT_DOUBLE_EQ(source->document->GetLines()[0].vat_sum, 2.0);
}

TEST_F(SaleSourceDocumentsTest, EqualLinesJoinOnlyWithAutoJoinOn) {
    for (int on : {1, 0}) {
        SetAutoJoin(on);
        // The numbers 21 and 20 keep the stock notes of the two runs apart in the same database.
        const qint64 number = 20 + on;
        TestDocument::StockNote(number)
            .Line(Line(1, u"A"_s, 2, 10))
            .Line(Line(2, u"A"_s, 3, 10))
            .Line(Line(3, u"B"_s, 1, 10))
            .Insert(doc());
        const std::optional<SaleSourceDocument> source = Source::LoadStockNote(doc(), number, {});
        ASSERT_TRUE(source.has_value());
        const QList<CDBStockSellEntry>& lines = source->document->GetLines();
        // With joining on, the two A lines merge into one line of 2 + 3 = 5 and B stays alone.
        // With it off, all three lines stay and the first keeps 2.
        ASSERT_EQ(lines.size(), on ? 2 : 3);
        EXPECT_EQ(lines[0].quantity, on ? 5.0 : 2.0);
    }
}

TEST_F(SaleSourceDocumentsTest, InvoiceRowIsChosenByKindWhereKindsShareTheNumber) {
    TestDocument::Invoice(30)
        .Type(0)
        .Discount(2)
        .Set("given_by", u"фактура"_s)
        .PartnerName(u"Клиент на фактурата"_s)
        .FirmName(u"Фирма 1"_s)
        .Insert(doc());
    TestDocument::Invoice(30)
        .Type(1)
        .Discount(7)
        .Set("given_by", u"дебитно"_s)
        .PartnerName(u"Клиент на известието"_s)
        .FirmName(u"Фирма 2"_s)
        .Insert(doc());
    // The third argument picks the row of type 1 among the invoices numbered 30, which was
    // inserted with discount 7 and given_by "дебитно".
    const std::optional<SaleSourceDocument> debit = Source::LoadInvoice(doc(), 30, 1, {});
    ASSERT_TRUE(debit.has_value());
    EXPECT_EQ(debit->document->given_by, u"дебитно"_s);
    // Its own copies too.
    EXPECT_EQ(debit->document->partner.partner_name, u"Клиент на известието"_s);
    EXPECT_EQ(debit->document->firm.firm_name, u"Фирма 2"_s);
    const std::optional<SaleSourceDocument> invoice = Source::LoadInvoice(doc(), 30, 0, {});
    ASSERT_TRUE(invoice.has_value());
    EXPECT_EQ(invoice->document->partner.partner_name, u"Клиент на фактурата"_s);
    EXPECT_EQ(invoice->document->firm.firm_name, u"Фирма 1"_s);
    EXPECT_EQ(Source::InvoiceDiscount(doc(), 30, 1), 7.0);
    EXPECT_EQ(Source::InvoiceDiscount(doc(), 30, 0), 2.0);
    // Number 31 has no row: InvoiceDiscount gives 0 and still sets ok to true. A missing invoice
    // is told apart from a failed read only through ok, as the last test shows.
    bool ok = false;
    EXPECT_EQ(Source::InvoiceDiscount(doc(), 31, -1, &ok), 0.0);
    EXPECT_TRUE(ok);
}

TEST_F(SaleSourceDocumentsTest, OwnLineDiscountWithoutDocumentDiscountShowsTheNetValue) {
    // Only the line has a discount: 3 x 10 = 30 less 15 % is 25.50. Shown keeps 15 in the Discount
    // cell, whereas in the stock note test the document discount made that cell 0 and left the
    // value gross.
    TestDocument::Invoice(40).Line(Line(1, u"A"_s, 3, 10).Discount(15)).Insert(doc());
    const std::optional<SaleSourceDocument> source = Source::LoadInvoice(doc(), 40, -1, {});
    ASSERT_TRUE(source.has_value());
    const QList<QStringList> shown = Shown(*source, false);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0][Cell::Discount], u"15"_s);
    EXPECT_EQ(shown[0][Cell::Value], u"25.50"_s);
}

TEST_F(SaleSourceDocumentsTest, FailedStatementIsReportedAndGivesNoDocument) {
    TestDocument::StockNote(50).Line(Line(1, u"A"_s, 1, 1)).Insert(doc());
    // Dropping the line table makes a statement of the load fail; exactly one message and no
    // document are expected.
    exec("DROP TABLE stokovi_items;");
    MessageRecorder recorder;
    EXPECT_FALSE(Source::LoadStockNote(doc(), 50, {}).has_value());
    EXPECT_EQ(recorder.count(), 1);
    // ok starts as true, so the false below proves that InvoiceDiscount wrote it once its table
    // was gone; the returned value is still 0, as it is for a missing row.
    bool ok = true;
    exec("DROP TABLE invoices_main;");
    EXPECT_EQ(Source::InvoiceDiscount(doc(), 1, -1, &ok), 0.0);
    EXPECT_FALSE(ok);
}

} // namespace
