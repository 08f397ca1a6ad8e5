// The printed goods receipt note read back from PDF: title, store and invoice line, the party boxes,
// the rows, the closing totals by discount and VAT, signatures and the carrier, and the pages of a
// long delivery (every row once, the closing blocks moved to a page of their own when they do not fit).
#include "app/purchasing/DeliveryPrintLayout.h"
#include "app/data/CBrinvastelDoc.h"
#include "tests/support/PdfText.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WholeOnPaper.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Builds one row. The code is "K" followed by the number padded to three digits, so 7 gives
// "K007", and every code up to 999 is unique and can be counted in the printed text. Each row is
// 20 at 2.50 with no discount, which makes 50.00, and Delivery's totals rely on that.
DeliveryPrintLine Line(int number) {
    return {u"K%1"_s.arg(number, 3, 10, QChar(u'0')),
            u"Стока %1"_s.arg(number, 2, 10, QChar(u'0')),
            u"кг"_s,
            u"20"_s,
            u"2.50"_s,
            u"0"_s,
            u"50.00"_s};
}

// Both party boxes are filled, but only the firm gets a MOL, which the first test counts. The five
// totals are discount 0.00, VAT 0.00, and the line sum given three times. For example, 150 rows
// give "7500.00".
DeliveryPrintDocument Delivery(int lineCount) {
    DeliveryPrintDocument doc;
    doc.number = 12;
    doc.date = QDateTime(QDate(2026, 12, 15), QTime(9, 30));
    doc.invoiceNumber = u"4400123"_s;
    doc.carrier = u"Транс ЕООД"_s;
    doc.storeName = u"Централен склад"_s;
    doc.supplier.partner_name = u"Доставчик АД"_s;
    doc.supplier.partner_city = u"Пловдив"_s;
    doc.supplier.partner_address = u"ул. Роза 5"_s;
    doc.supplier.partner_tax_id = u"111222333"_s;
    doc.supplier.partner_bulstat = u"BG111222333"_s;
    doc.firm.firm_name = u"Моята фирма ООД"_s;
    doc.firm.city = u"Русе"_s;
    doc.firm.address = u"пл. Свобода 2"_s;
    doc.firm.tax_id = u"444555666"_s;
    doc.firm.bulstat = u"BG444555666"_s;
    doc.firm.mol = u"Мария Колева"_s;
    doc.firm.vat_value = 20;
    for (int number = 1; number <= lineCount; ++number)
        doc.lines.append(Line(number));
    // Formats the sum the way the amounts are printed: 2 rows give 50.0 × 2 = "100.00".
    const QString sum = QString::asprintf("%.2f", 50.0 * lineCount);
    doc.totals = {sum, u"0.00"_s, sum, u"0.00"_s, sum};
    doc.receivedBy = u"Иван Стоянов"_s;
    doc.givenBy = u"Петър Димов"_s;
    return doc;
}

// The text with every run of blanks made one blank, for texts that pdftotext spaces out.
QString Squeezed(QString text) {
    // Only spaces and tabs are merged and line breaks stay, so an expected text matches only if it
    // is printed on one line of the page.
    return text.replace(QRegularExpression(u"[ \\t]+"_s), u" "_s);
}

bool Has(const QString& page, const QString& text) {
    // Both sides are squeezed, so an expected text can be written with single blanks however wide
    // the printed column gaps are.
    return Squeezed(page).contains(Squeezed(text));
}

// PrintAndRead returns one string per printed page, and the tests index pages by position in that
// list. Each job writes its own numbered PDF, so several prints in one test do not overwrite each
// other.
class DeliveryPrintLayoutTest : public TestEnvironment {
protected:
    QStringList print(DeliveryPrintLayout& layout) {
        return PdfText::PrintAndRead(layout, tempPath() + u"/delivery%1.pdf"_s.arg(++m_jobs));
    }
    // For tests that need only the texts; tests that later ask the layout for page numbers build
    // the layout themselves and call the other overload.
    QStringList print(const DeliveryPrintDocument& doc) {
        DeliveryPrintLayout layout(doc);
        return print(layout);
    }
    int m_jobs = 0;
};

// Two rows fit on one page. The document number is printed padded to ten digits, as in
// "0000000012". No page number, no discount column and no discount or VAT lines may appear,
// because all of those amounts are zero here.
TEST_F(DeliveryPrintLayoutTest, AShortDeliveryPrintsOnePageWithHeaderPartiesRowsAndClosingBlocks) {
    const QStringList pages = print(Delivery(2));
    ASSERT_EQ(pages.size(), 1);
    const QString& page = pages[0];
    for (const QString& text : {u"СКЛАДОВА РАЗПИСКА"_s,
                                u"№ 0000000012 / 15.12.2026"_s,
                                u"ОБЕКТ: Централен склад"_s,
                                u"КЪМ ФАКТУРА № 4400123"_s,
                                u"ДОСТАВЧИК"_s,
                                u"ПОЛУЧАТЕЛ"_s,
                                u"Име: Доставчик АД"_s,
                                u"Име: Моята фирма ООД"_s,
                                u"Нас. място: Пловдив"_s,
                                u"ИН по ЗДДС: BG444555666"_s,
                                u"МОЛ: Мария Колева"_s,
                                u"№ ном. код наименование мярка к-во ед. цена стойност"_s,
                                u"1 K001 Стока 01 кг 20 2.50 50.00"_s,
                                u"2 K002 Стока 02 кг 20 2.50 50.00"_s,
                                u"СУМА: 100.00"_s,
                                u"Получил: Иван Стоянов"_s,
                                u"Предал: Петър Димов"_s,
                                u"(подпис)"_s,
                                u"Протокол за несъответствие №"_s,
                                u"Превозвач: Транс ЕООД"_s,
                                DeliveryPrintLayout::FooterText()})
        EXPECT_TRUE(Has(page, text)) << text.toStdString() << "\n" << page.toStdString();
    // The supplier has no MOL: its box keeps five rows, the firm's keeps its sixth.
    EXPECT_EQ(Squeezed(page).count(u"МОЛ:"_s), 1);
    // "ДДС " carries a trailing blank so that it does not match the firm's "ИН по ЗДДС:" label,
    // which is printed on this page.
    for (const QString& text :
         {u"СТРАНИЦА"_s, u"Т.О.%"_s, u"ОТСТЪПКА"_s, u"ДАНЪЧНА ОСНОВА"_s, u"ДДС "_s, u"СУМА ЗА ПЛАЩАНЕ"_s})
        EXPECT_FALSE(Has(page, text)) << text.toStdString();
}

// Each case starts from two rows, which sum to 100.00. It adds a 5.00 discount or 19.00 of VAT, or
// turns the whole delivery into a return, and lists the closing lines that must and must not be
// printed.
TEST_F(DeliveryPrintLayoutTest, ClosingTotalsFollowTheDiscountsAndTheVAT) {
    struct Case {
        const char* name;
        double documentDiscount;
        bool lineDiscount;
        double vat;
        QStringList shown;
        QStringList absent;
        bool returned = false; // a return to the supplier: every amount negative
    };
    // The VAT line reads "20.00%" because Delivery sets the firm's vat_value to 20; the 19.00 only
    // gives the amount. A document discount prints its percent in the discount line. A line
    // discount instead adds the Т.О.% column and a sum before the discount.
    const QList<Case> cases{
        {"document discount",
         5,
         false,
         0,
         {u"СУМА: 100.00"_s, u"ТЪРГ. ОТСТЪПКА 5%: 5.00"_s, u"ДАНЪЧНА ОСНОВА: 95.00"_s,
          u"СУМА ЗА ПЛАЩАНЕ: 95.00"_s},
         {u"Т.О.%"_s, u"ДДС "_s, u"БЕЗ ТЪРГ"_s}},
        {"line discount",
         0,
         true,
         0,
         {u"Т.О.%"_s, u"СУМА БЕЗ ТЪРГ. ОТСТЪПКА: 100.00"_s, u"ТЪРГ. ОТСТЪПКА 5.00"_s,
          u"ДАНЪЧНА ОСНОВА: 95.00"_s, u"СУМА ЗА ПЛАЩАНЕ: 95.00"_s},
         {u"ДДС "_s, u"ОТСТЪПКА 0%"_s}},
        {"VAT",
         0,
         false,
         19,
         {u"СУМА: 100.00"_s, u"ДДС 20.00%: 19.00"_s, u"СУМА ЗА ПЛАЩАНЕ: 114.00"_s},
         {u"ОТСТЪПКА"_s, u"ДАНЪЧНА ОСНОВА"_s}},
        {"a return with VAT",
         0,
         false,
         19,
         {u"СУМА: -100.00"_s, u"ДДС 20.00%: -19.00"_s, u"СУМА ЗА ПЛАЩАНЕ: -114.00"_s},
         {u"ОТСТЪПКА"_s, u"ДАНЪЧНА ОСНОВА"_s},
         true},
        {"a return with a document discount",
         5,
         false,
         0,
         {u"СУМА: -100.00"_s, u"ТЪРГ. ОТСТЪПКА 5%: -5.00"_s, u"ДАНЪЧНА ОСНОВА: -95.00"_s,
          u"СУМА ЗА ПЛАЩАНЕ: -95.00"_s},
         {u"ДДС "_s},
         true},
    };
    for (const Case& c : cases) {
        DeliveryPrintDocument doc = Delivery(2);
        // Both percent fields get the case's value, so the two always agree.
        doc.documentDiscountPercent = doc.discountPercent = c.documentDiscount;
        doc.lineDiscount = c.lineDiscount;
        // Only row 1 gets a discount, which is enough to bring in the column. 10% of its 50.00 is
        // 5.00, which agrees with discountSum.
        if (c.lineDiscount)
            doc.lines[0].discount = u"10"_s;
        if (c.documentDiscount > 0 || c.lineDiscount) {
            doc.discountSum = 5;
            doc.totals = {u"100.00"_s, u"5.00"_s, u"95.00"_s, u"0.00"_s, u"95.00"_s};
        }
        if (c.vat > 0) {
            doc.vatAmount = c.vat;
            // The totals still give a tax base of 95.00, yet the VAT case requires that no
            // tax-base line is printed. That line therefore follows the discount, not this text.
            doc.totals = {u"100.00"_s, u"0.00"_s, u"95.00"_s, u"19.00"_s, u"114.00"_s};
        }
        // Both amounts are negated, and a '-' is put before every total except "0.00". For
        // example, "114.00" becomes "-114.00", while a zero total stays unsigned.
        if (c.returned) {
            doc.discountSum = -doc.discountSum;
            doc.vatAmount = -doc.vatAmount;
            for (QString& total : doc.totals)
                if (total != u"0.00"_s)
                    total.prepend(u'-');
        }
        const QStringList pages = print(doc);
        ASSERT_EQ(pages.size(), 1) << c.name;
        for (const QString& text : c.shown)
            EXPECT_TRUE(Has(pages[0], text)) << c.name << ": " << text.toStdString() << "\n"
                                             << pages[0].toStdString();
        for (const QString& text : c.absent)
            EXPECT_FALSE(Has(pages[0], text)) << c.name << ": " << text.toStdString();
    }
}

// The setting is put back to 1 before any ASSERT, so a failing assertion cannot leave it off for
// the tests that follow. With the setting off, each box keeps only the name row, with no city,
// address, IDs or MOL.
TEST_F(DeliveryPrintLayoutTest, WithoutFullPartnerDataEachBoxHoldsOnlyTheName) {
    CBrinvastelDoc::SetPrintPartnerFullData(0);
    const QStringList pages = print(Delivery(1));
    CBrinvastelDoc::SetPrintPartnerFullData(1);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(Has(pages[0], u"Име: Доставчик АД"_s));
    EXPECT_TRUE(Has(pages[0], u"Име: Моята фирма ООД"_s));
    for (const QString& text : {u"Нас. място"_s, u"Адрес:"_s, u"Идент. №"_s, u"ИН по ЗДДС"_s, u"МОЛ:"_s})
        EXPECT_FALSE(Has(pages[0], text)) << text.toStdString();
}

// The test repeats for each of three font sizes. Counting every code once across all pages catches
// rows that are dropped or repeated at a page break. The invoice number is cleared for this
// document.
TEST_F(DeliveryPrintLayoutTest, ALongDeliveryPrintsEveryRowOnceOverNumberedPages) {
    for (int fontSize : {0, 1, 2}) {
        CBrinvastelDoc::SetItemsFontSize(fontSize);
        DeliveryPrintDocument doc = Delivery(150);
        doc.invoiceNumber.clear();
        DeliveryPrintLayout layout(doc);
        const QStringList pages = print(layout);
        ASSERT_GE(pages.size(), 2) << fontSize;
        const QString all = Squeezed(pages.join(u'\n'));
        for (int number = 1; number <= 150; ++number) {
            const QString code = u"K%1"_s.arg(number, 3, 10, QChar(u'0'));
            EXPECT_EQ(all.count(code), 1) << code.toStdString();
        }
        // Pages after the first repeat the page number, the store and the column header, but not
        // the party boxes.
        for (int page = 2; page <= pages.size(); ++page) {
            EXPECT_TRUE(Has(pages[page - 1], u"СТРАНИЦА %1"_s.arg(page))) << page;
            EXPECT_TRUE(Has(pages[page - 1], u"ОБЕКТ: Централен склад"_s)) << page;
            EXPECT_TRUE(Has(pages[page - 1], u"наименование"_s)) << page;
            EXPECT_FALSE(Has(pages[page - 1], u"ДОСТАВЧИК"_s)) << page;
        }
        // The closing blocks are printed only once, on the last page. 150 × 50.00 gives "СУМА:
        // 7500.00" there, and page 1 has no sum at all.
        EXPECT_EQ(layout.ClosingPage(), pages.size());
        EXPECT_TRUE(Has(pages.last(), u"СУМА: 7500.00"_s));
        EXPECT_FALSE(Has(pages[0], u"СУМА:"_s));
    }
    // Puts the font size back to 1 for later tests.
    CBrinvastelDoc::SetItemsFontSize(1);
}

// The loop ends with break as soon as the last row moves to page 2, and then FAIL runs. Counts
// whose closing blocks still fit on page 1 are skipped.
TEST_F(DeliveryPrintLayoutTest, ClosingBlocksThatDoNotFitUnderTheLastRowGetAPageOfTheirOwn) {
    // The first row count whose last row still ends page 1 but leaves too little room below it.
    for (int rows = 20; rows <= 60; ++rows) {
        DeliveryPrintLayout layout(Delivery(rows));
        const QStringList pages = print(layout);
        ASSERT_FALSE(pages.isEmpty());
        if (layout.PageOfLine(rows - 1) != 1)
            break;
        if (layout.ClosingPage() != 2)
            continue;
        ASSERT_EQ(pages.size(), 2);
        // The closing page repeats the title, page number, invoice and column header. Its sum is
        // 50 × rows, so 30 rows give "1500.00".
        for (const QString& text : {u"СКЛАДОВА РАЗПИСКА"_s, u"СТРАНИЦА 2"_s, u"КЪМ ФАКТУРА № 4400123"_s,
                                    u"наименование"_s, u"СУМА: %1.00"_s.arg(50 * rows), u"Получил:"_s})
            EXPECT_TRUE(Has(pages[1], text)) << text.toStdString() << "\n" << pages[1].toStdString();
        // Every code up to K099 starts with "K0", and all rows here stay at or below 60. No row
        // may therefore spill onto the closing page.
        EXPECT_FALSE(Has(pages[1], u"K0"_s));
        EXPECT_FALSE(Has(pages[0], u"Получил:"_s));
        return;
    }
    // Reached when the rows moved to page 2 before any row count, from 20 up, left the closing
    // blocks alone on page 2.
    FAIL() << "no row count left the closing blocks for page 2";
}

// The 36-character code must not appear in one piece, yet both of its ends must be printed, so it
// wraps inside its column. Economic mode is switched back before the assertions. Its page texts
// must equal the shaded ones, so the two modes differ only in what the text does not carry.
TEST_F(DeliveryPrintLayoutTest, ALongCodeWrapsInItsColumnAndEconomicModePrintsTheSameTexts) {
    DeliveryPrintDocument doc = Delivery(1);
    doc.lines[0].code = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"_s;
    const QStringList shaded = print(doc);
    CBrinvastelDoc::SetEconomicPrintMode(1);
    const QStringList economic = print(doc);
    CBrinvastelDoc::SetEconomicPrintMode(0);
    ASSERT_EQ(shaded.size(), 1);
    EXPECT_EQ(shaded, economic);
    EXPECT_FALSE(Has(shaded[0], doc.lines[0].code));
    EXPECT_TRUE(Has(shaded[0], u"ABCDEF"_s));
    EXPECT_TRUE(Has(shaded[0], u"6789"_s));
}

// The test is run at two font sizes. For each value the WholeOnPaper checks return an empty string
// when the figure or name prints whole. Any other string is a failure, which EXPECT_EQ shows.
TEST_F(DeliveryPrintLayoutTest, FiguresAtTheirLargestAndTheLongestNamesPrintWhole) {
    // The largest a delivery line's quantity (3 decimals) and price (5 decimals) hold, and amounts
    // up to what a document's totals hold.
    const QString quantity = u"9999999999.999"_s;
    const QString price = u"99999999.99999"_s;
    const QString amount = u"99999999999.98"_s;
    for (const int fontSize : {0, 2}) {
        SCOPED_TRACE(fontSize);
        CBrinvastelDoc::SetItemsFontSize(fontSize);
        // discountSum and vatAmount are set to 1 so that they are not zero, which brings in the
        // discount and VAT lines; every amount there must fit too.
        DeliveryPrintDocument doc = Delivery(3);
        doc.lineDiscount = true;
        doc.documentDiscountPercent = 0;
        doc.discountSum = 1;
        doc.vatAmount = 1;
        for (DeliveryPrintLine& line : doc.lines) {
            line.quantity = quantity;
            line.price = price;
            line.discount = u"99.99"_s;
            line.value = amount;
        }
        doc.totals = {amount, amount, amount, amount, amount};
        doc.receivedBy = WholeOnPaper::LongName(u"Получателкова"_s);
        doc.givenBy = WholeOnPaper::LongName(u"Предавачкова"_s);
        doc.carrier = WholeOnPaper::LongName(u"Превозвачкова"_s);

        const QString pdf = tempPath() + u"/largest%1.pdf"_s.arg(fontSize);
        DeliveryPrintLayout layout(doc);
        ASSERT_EQ(PdfText::PrintAndRead(layout, pdf).size(), 1);
        // Reads page 1 of the PDF the layout just printed.
        const WholeOnPaper paper(pdf, 1);
        for (const QString& figure : {quantity, price, u"99.99"_s, amount})
            EXPECT_EQ(paper.Figure(figure), "") << figure.toStdString();
        EXPECT_EQ(paper.Text(u"Получил: "_s + doc.receivedBy, u"Предал:"_s), "");
        EXPECT_EQ(paper.Text(u"Предал: "_s + doc.givenBy), "");
        EXPECT_EQ(paper.Text(u"Превозвач: "_s + doc.carrier), "");
    }
}

} // namespace
