// The printed sale document read back from PDF: titles and marks by kind, header, parties, lines,
// totals with their discount rows, the amount in words, closing blocks, and the pagination of long
// documents (every line once, the closing blocks after the last line, never lost).
#include "app/sales/SalePrintLayout.h"
#include "app/sales/SaleDocKinds.h"
#include "platform/PrintDC.h"
#include "tests/support/PagePixels.h"
#include "tests/support/PdfText.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WholeOnPaper.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Cell = st_sell_line_cells;

// For up to 99 lines every name has exactly two digits ("Артикул 01" to "Артикул 99"), so no name
// is contained in another and counting a name across pages counts that line alone. The defaults
// give 2 × 10.00 = 20.00 with no discount.
st_sell_line_cells Line(int number, const QString& discount = u"0"_s, const QString& value = u"20.00"_s) {
    st_sell_line_cells line;
    line.Reset();
    line[Cell::Code] = u"A%1"_s.arg(number, 3, 10, QChar(u'0'));
    line[Cell::Name] = u"Артикул %1"_s.arg(number, 2, 10, QChar(u'0'));
    line[Cell::Unit] = u"бр."_s;
    line[Cell::Quantity] = u"2"_s;
    line[Cell::Price] = u"10.00"_s;
    line[Cell::Discount] = discount;
    line[Cell::Value] = value;
    line[Cell::LineNumber] = QString::number(number);
    return line;
}

// The totals are given in the order sum, discount, tax base, VAT, payable, as the credit note case
// shows. For example, Invoice(2) gives 40.00, 0.00, 40.00, 8.00 and 48.00, with VAT at 20.
SalePrintDocument Invoice(int lineCount) {
    SalePrintDocument doc;
    doc.kind = SaleKind::Invoice;
    doc.original = true;
    doc.number = 57;
    doc.date = QDateTime(QDate(2026, 12, 15), QTime(10, 0));
    doc.taxEventDate = doc.date;
    doc.payDate = doc.date;
    doc.stockNoteTitle = u"СТОКОВА РАЗПИСКА"_s;
    doc.proformaTitle = u"ПРОФОРМА ФАКТУРА"_s;
    doc.partner.partner_name = u"Клиент ООД"_s;
    doc.partner.partner_city = u"Варна"_s;
    doc.partner.partner_address = u"ул. Липа 3"_s;
    doc.partner.partner_tax_id = u"123456789"_s;
    doc.partner.partner_bulstat = u"BG123456789"_s;
    doc.partner.partner_mol = u"Иван Петров"_s;
    doc.firm.firm_name = u"Доставчик ЕООД"_s;
    doc.firm.city = u"София"_s;
    doc.firm.address = u"бул. Витоша 1"_s;
    doc.firm.tax_id = u"987654321"_s;
    doc.firm.bulstat = u"BG987654321"_s;
    doc.firm.vat_value = 20;
    for (int number = 1; number <= lineCount; ++number)
        doc.lines.append(Line(number));
    // The totals follow the line count, so a long document still prints consistent figures. 30
    // lines give a sum of 600.00, VAT of 120.00 and 720.00 to pay.
    const double sum = 20.0 * lineCount;
    doc.totals = {QString::asprintf("%.2f", sum), u"0.00"_s, QString::asprintf("%.2f", sum),
                  QString::asprintf("%.2f", sum * 0.2), QString::asprintf("%.2f", sum * 1.2)};
    // The words are fixed and do not follow the sum. The tests only check that they are printed
    // verbatim after "Словом:".
    doc.amountInWords = u"двадесет и четири лв."_s;
    doc.receivedBy = u"Иван Петров"_s;
    doc.compiledBy = u"Мария Иванова"_s;
    doc.givenBy = u"Петър Георгиев"_s;
    return doc;
}

class SalePrintLayoutTest : public TestEnvironment {
protected:
    QStringList print(SalePrintLayout& layout) {
        // Each job writes its own PDF because m_jobs counts up, so several prints in one test
        // never overwrite each other. The result has one string per page.
        return PdfText::PrintAndRead(layout, tempPath() + u"/sale%1.pdf"_s.arg(++m_jobs));
    }
    // This overload is for tests that need only the text. Tests that then ask the layout for
    // PageOfLine or PageOfSection keep the layout and call the other overload.
    QStringList print(const SalePrintDocument& doc) {
        SalePrintLayout layout(doc);
        return print(layout);
    }
    int m_jobs = 0;
};

// The text with every run of blanks made one blank, for texts that pdftotext spaces out.
QString Squeezed(QString text) {
    // Only spaces and tabs are squeezed and newlines are kept, so an expected text split over two
    // printed lines does not match.
    return text.replace(QRegularExpression(u"[ \\t]+"_s), u" "_s);
}

// Both sides are squeezed, so a text written with single blanks matches columns that pdftotext
// spreads apart, as in "ДАНЪЧНА ОСНОВА 40.00".
bool Has(const QString& page, const QString& text) {
    return Squeezed(page).contains(Squeezed(text));
}

// Title and JobTitle are static and need no printing. The original mark is added only to invoices
// and to debit and credit notes, and a job title uses the number padded to ten digits. Proformas
// and stock notes take the titles held in the document, and an unknown kind such as 99 gets the
// generic title.
TEST(SalePrintTitlesTest, TitlesAndJobTitlesByKind) {
    const struct {
        int kind;
        bool original;
        QString title;
        QString jobTitle;
    } cases[] = {
        {SaleKind::StockNote, true, u"ПРИЕМО-ПРЕДАВАТЕЛЕН ПРОТОКОЛ"_s, u"Untitled"_s},
        {SaleKind::ReturnedGoods, true, u"СТОКОВА Р-КА ЗА ВЪРНАТА СТОКА"_s, u"Untitled"_s},
        {SaleKind::Invoice, true, u"ФАКТУРА - ОРИГИНАЛ"_s, u"INVOICE 0000000057 ORIGINAL"_s},
        {SaleKind::Invoice, false, u"ФАКТУРА"_s, u"INVOICE 0000000057"_s},
        {SaleKind::InvoiceForStockNote, true, u"ФАКТУРА - ОРИГИНАЛ"_s, u"INVOICE 0000000057 ORIGINAL"_s},
        {SaleKind::Proforma, true, u"ОФЕРТА-ФАКТУРА"_s, u"PROFORMA INVOICE 0000000057"_s},
        {SaleKind::DebitNote, true, u"ДЕБИТНО ИЗВЕСТИЕ - ОРИГИНАЛ"_s, u"Untitled"_s},
        {SaleKind::CreditNote, false, u"КРЕДИТНО ИЗВЕСТИЕ"_s, u"Untitled"_s},
        {99, true, u"ДОКУМЕНТ"_s, u"Untitled"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Each case starts from a bare document with only kind, original, number and the two
        // titles set. This shows that the titles need nothing else.
        SalePrintDocument doc;
        doc.kind = c.kind;
        doc.original = c.original;
        doc.number = 57;
        doc.stockNoteTitle = u"ПРИЕМО-ПРЕДАВАТЕЛЕН ПРОТОКОЛ"_s;
        doc.proformaTitle = u"ОФЕРТА-ФАКТУРА"_s;
        EXPECT_EQ(SalePrintLayout::Title(doc), c.title);
        EXPECT_EQ(SalePrintLayout::JobTitle(doc), c.jobTitle);
    }
}

TEST_F(SalePrintLayoutTest, AnOriginalInvoicePrintsItsTitleNumberPartiesLinesTotalsAndClosingBlocks) {
    SalePrintDocument doc = Invoice(2);
    doc.place = u"Варна"_s;
    doc.object = u"Склад 1"_s;
    doc.osnovanie = u"Договор 12"_s;
    // Two lines fit on one page, so the page checks below all run on pages[0].
    const QStringList pages = print(doc);
    ASSERT_EQ(pages.size(), 1);
    const QString& page = pages[0];
    // Each expected text is checked, and on failure the whole page is printed to show what came
    // out instead.
    for (const QString& text : {u"ФАКТУРА - ОРИГИНАЛ"_s,
                                u"№ 0000000057 / 15.12.2026"_s,
                                u"Място на сделката: Варна, обект: Склад 1"_s,
                                u"Основание за издаване: Договор 12"_s,
                                u"ПОЛУЧАТЕЛ"_s,
                                u"ДОСТАВЧИК"_s,
                                u"Име: Клиент ООД"_s,
                                u"Име: Доставчик ЕООД"_s,
                                u"ИН по ЗДДС: BG123456789"_s,
                                u"МОЛ: Иван Петров"_s,
                                u"наименование"_s,
                                u"ед. цена"_s,
                                u"стойност"_s,
                                u"A001"_s,
                                u"Артикул 01"_s,
                                u"Артикул 02"_s,
                                u"ДАНЪЧНА ОСНОВА 40.00"_s,
                                u"ДДС 20.00% 8.00"_s,
                                u"СУМА ЗА ПЛАЩАНЕ 48.00"_s,
                                u"Словом: двадесет и четири лв."_s,
                                u"Основание за неначисляване на ДДС"_s,
                                u"ДАТА НА ДАНЪЧНОТО СЪБИТИЕ: 15.12.2026"_s,
                                u"НАЧИН НА ПЛАЩАНЕ: В БРОЙ"_s,
                                u"Получил: Иван Петров"_s,
                                u"Съставил: Мария Иванова"_s,
                                u"(подпис)"_s})
        EXPECT_TRUE(Has(page, text)) << text.toStdString() << "\n" << page.toStdString();
    // Without any discount, neither the discount rows nor the discount column appear. A one-page
    // document also carries no "СТРАНИЦА" page line.
    for (const QString& text : {u"СУМА БЕЗ ОТСТЪПКА"_s, u"ТЪРГОВСКА ОТСТЪПКА"_s, u"Т.О.%"_s, u"СТРАНИЦА"_s})
        EXPECT_FALSE(Has(page, text)) << text.toStdString();
    EXPECT_EQ(SalePrintLayout::JobTitle(doc), u"INVOICE 0000000057 ORIGINAL"_s);
    // Clearing original drops the mark from both the job title and the printed title.
    doc.original = false;
    EXPECT_EQ(SalePrintLayout::JobTitle(doc), u"INVOICE 0000000057"_s);
    EXPECT_EQ(SalePrintLayout::Title(doc), u"ФАКТУРА"_s);
}

TEST_F(SalePrintLayoutTest, AStockNoteHasNoPaymentDataAndIsHandedOverByTheGiver) {
    // Three lines give 60.00 and, with VAT, 72.00 to pay. That payable total is still printed on a
    // stock note.
    SalePrintDocument doc = Invoice(3);
    doc.kind = SaleKind::StockNote;
    const QStringList pages = print(doc);
    ASSERT_EQ(pages.size(), 1);
    for (const QString& text : {u"СТОКОВА РАЗПИСКА"_s, u"№ 0000000057 / 15.12.2026"_s, u"Артикул 03"_s,
                                u"СУМА ЗА ПЛАЩАНЕ 72.00"_s, u"Предал: Петър Георгиев"_s})
        EXPECT_TRUE(Has(pages[0], text)) << text.toStdString() << "\n" << pages[0].toStdString();
    // Invoice() set original, yet a stock note never prints the original mark, and it omits
    // payment data and the compiler's signature.
    for (const QString& text :
         {u"ОРИГИНАЛ"_s, u"НАЧИН НА ПЛАЩАНЕ"_s, u"Основание за неначисляване"_s, u"Съставил"_s})
        EXPECT_FALSE(Has(pages[0], text)) << text.toStdString();
    EXPECT_EQ(SalePrintLayout::JobTitle(doc), u"Untitled"_s);

    // Without prices: no price columns and no totals; the signatures follow the table.
    doc.options.noPrices = true;
    // The same document is printed again, so the only difference is noPrices. The unit price 10.00
    // must vanish along with its columns.
    const QStringList bare = print(doc);
    ASSERT_EQ(bare.size(), 1);
    for (const QString& text : {u"ед. цена"_s, u"стойност"_s, u"СУМА ЗА ПЛАЩАНЕ"_s, u"10.00"_s})
        EXPECT_FALSE(Has(bare[0], text)) << text.toStdString();
    EXPECT_TRUE(Has(bare[0], u"Предал: Петър Георгиев"_s));
}

TEST_F(SalePrintLayoutTest, AProformaNeverCarriesTheOriginalMark) {
    SalePrintDocument doc = Invoice(1);
    doc.kind = SaleKind::Proforma;
    // payBy 1 selects payment by order, and then the bank lines are printed. The bank name comes
    // out in capitals.
    doc.payBy = 1;
    doc.bankName = u"Банка Дунав"_s;
    doc.bankCode = u"DUNVBGSF"_s;
    doc.bankAccount = u"BG11DUNV12345678901234"_s;
    const QStringList pages = print(doc);
    ASSERT_EQ(pages.size(), 1);
    for (const QString& text :
         {u"ПРОФОРМА ФАКТУРА"_s, u"НАЧИН НА ПЛАЩАНЕ: С ПЛАТЕЖНО НАРЕЖДАНЕ"_s, u"БАНКА: БАНКА ДУНАВ"_s,
          u"BIC: DUNVBGSF"_s, u"IBAN: BG11DUNV12345678901234"_s})
        EXPECT_TRUE(Has(pages[0], text)) << text.toStdString() << "\n" << pages[0].toStdString();
    EXPECT_FALSE(Has(pages[0], u"ОРИГИНАЛ"_s));
    EXPECT_EQ(SalePrintLayout::JobTitle(doc), u"PROFORMA INVOICE 0000000057"_s);
}

TEST_F(SalePrintLayoutTest, ACreditNoteWithADocumentDiscountShowsItsInvoiceAndTheDiscountRows) {
    SalePrintDocument doc = Invoice(2);
    doc.kind = SaleKind::CreditNote;
    // The invoice is referred to by its number, padded like the document's own, and by its date.
    doc.toInvoiceId = 41;
    doc.toInvoiceDate = QDateTime(QDate(2026, 11, 30), QTime(9, 0));
    // A document discount of 7.5% on 40.00 is 3.00, leaving a base of 37.00, VAT of 7.40 and 44.40
    // to pay. With no line discount, the first row reads "СУМА" rather than "СУМА БЕЗ ОТСТЪПКА".
    doc.discountPercent = 7.5;
    doc.totals = {u"40.00"_s, u"3.00"_s, u"37.00"_s, u"7.40"_s, u"44.40"_s};
    const QStringList pages = print(doc);
    ASSERT_EQ(pages.size(), 1);
    for (const QString& text : {u"КРЕДИТНО ИЗВЕСТИЕ - ОРИГИНАЛ"_s, u"КЪМ ФАКТУРА № 0000000041 / 30.11.2026"_s,
                                u"СУМА 40.00"_s, u"ТЪРГОВСКА ОТСТЪПКА 7.5% 3.00"_s, u"ДАНЪЧНА ОСНОВА 37.00"_s,
                                u"ДДС 20.00% 7.40"_s, u"СУМА ЗА ПЛАЩАНЕ 44.40"_s})
        EXPECT_TRUE(Has(pages[0], text)) << text.toStdString() << "\n" << pages[0].toStdString();
    EXPECT_FALSE(Has(pages[0], u"СУМА БЕЗ ОТСТЪПКА"_s));
    EXPECT_EQ(SalePrintLayout::JobTitle(doc), u"Untitled"_s);
}

TEST_F(SalePrintLayoutTest, LineDiscountsPrintTheirColumnAndTheSumBeforeDiscount) {
    SalePrintDocument doc = Invoice(1);
    // The second line has a 10% line discount, so it is worth 18.00 instead of 20.00. The totals
    // are 40.00 before discount, 2.00 off, a base of 38.00, VAT of 7.60 and 45.60 to pay.
    doc.lines.append(Line(2, u"10"_s, u"18.00"_s));
    doc.totals = {u"40.00"_s, u"2.00"_s, u"38.00"_s, u"7.60"_s, u"45.60"_s};
    const QStringList pages = print(doc);
    ASSERT_EQ(pages.size(), 1);
    for (const QString& text :
         {u"Т.О.%"_s, u"СУМА БЕЗ ОТСТЪПКА 40.00"_s, u"ТЪРГОВСКА ОТСТЪПКА 2.00"_s, u"СУМА ЗА ПЛАЩАНЕ 45.60"_s})
        EXPECT_TRUE(Has(pages[0], text)) << text.toStdString() << "\n" << pages[0].toStdString();
}

// A description longer than a document prints is kept whole on the line; the printout takes its
// first 500 characters only.
TEST_F(SalePrintLayoutTest, ADescriptionPrintsAtMostItsFirst500Characters) {
    QString description;
    for (int word = 1; word <= 100; ++word)
        description += u"w%1 "_s.arg(word, 3, 10, QChar(u'0')); // 100 x 5 = 500 characters
    // The marker starts at character 501, just past the limit, while "w100" and its blank end
    // exactly at 500.
    description += u"ОТВЪД"_s;
    SalePrintDocument doc = Invoice(1);
    // The description is set on the line itself, so the cut happens only when printing.
    doc.lines[0][Cell::Description] = description;
    const QStringList pages = print(doc);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(u"w001"_s)) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains(u"w100"_s)) << pages[0].toStdString();
    EXPECT_FALSE(pages[0].contains(u"ОТВЪД"_s)) << pages[0].toStdString();
}

// Whatever the number of lines, every line is printed once, the page breaks between rows, and the
// closing blocks follow the last line in their order, moving to a new page when they do not fit.
TEST_F(SalePrintLayoutTest, LongDocumentsPaginateWithEveryLineOnceAndTheClosingBlocksLast) {
    // This records whether, for any line count, the totals landed on a page after the last line.
    bool totalsMoved = false;
    // The counts are spread so that the table ends at different heights of its last page. Each
    // count must still need at least two pages.
    for (int lineCount : {60, 30, 34, 36, 38, 40, 42, 44}) {
        SCOPED_TRACE(lineCount);
        SalePrintDocument doc = Invoice(lineCount);
        doc.notes = u"Доставка до обекта."_s;
        // Notes are printed so that NoteSection has content to place among the closing blocks.
        doc.options.printNotes = true;
        SalePrintLayout layout(doc);
        const QStringList pages = print(layout);
        ASSERT_GE(pages.size(), 2);
        for (int number = 1; number <= lineCount; ++number) {
            const QString name = u"Артикул %1"_s.arg(number, 2, 10, QChar(u'0'));
            int seen = 0;
            for (const QString& page : pages)
                seen += int(page.count(name));
            EXPECT_EQ(seen, 1) << name.toStdString();
            // PageOfLine is 1-based, and every line must have been given a page.
            EXPECT_GE(layout.PageOfLine(number - 1), 1);
        }
        // Every page after the first carries its own number; page 1 is not checked for one.
        for (int page = 2; page <= pages.size(); ++page)
            EXPECT_TRUE(Has(pages[page - 1], u"СТРАНИЦА %1"_s.arg(page)));
        // The parties block is printed only on the first page.
        EXPECT_FALSE(Has(pages[1], u"ПОЛУЧАТЕЛ"_s));
        // The blocks in order, each on one page no earlier than the last line, the signatures last.
        int previous = layout.PageOfLine(lineCount - 1);
        for (int section : {SalePrintLayout::TotalsSection, SalePrintLayout::PaymentSection,
                            SalePrintLayout::NoteSection, SalePrintLayout::SignatureSection}) {
            EXPECT_GE(layout.PageOfSection(section), previous) << section;
            previous = layout.PageOfSection(section);
        }
        // The signatures end the job, on the last page.
        EXPECT_EQ(layout.PageOfSection(SalePrintLayout::SignatureSection), pages.size());
        // A page after the last line shows no table, only the title box and its page line.
        for (int page = layout.PageOfLine(lineCount - 1) + 1; page <= pages.size(); ++page) {
            EXPECT_FALSE(Has(pages[page - 1], u"наименование"_s)) << page;
            totalsMoved |= layout.PageOfSection(SalePrintLayout::TotalsSection) == page;
        }
        // Each closing text is counted over all pages after squeezing, so a block printed twice
        // across a break fails here.
        for (const QString& text :
             {u"СУМА ЗА ПЛАЩАНЕ"_s, u"НАЧИН НА ПЛАЩАНЕ"_s, u"Забележка: Доставка"_s, u"Получил:"_s}) {
            int seen = 0;
            for (const QString& page : pages)
                seen += int(Squeezed(page).count(text));
            EXPECT_EQ(seen, 1) << text.toStdString();
        }
    }
    // Some of the documents end their table too low for the totals.
    EXPECT_TRUE(totalsMoved);
}

// A row taller than a whole page is printed cut off on a page of its own; the job still ends with
// every line and the signatures.
TEST_F(SalePrintLayoutTest, ARowTallerThanAPageDoesNotStopThePrintout) {
    SalePrintDocument doc = Invoice(3);
    // A name of 120 lines (a description prints at most 500 characters, too few to fill a page).
    QStringList name;
    for (int line = 1; line <= 120; ++line)
        name << u"ред %1"_s.arg(line);
    // Joining with newlines makes a single cell 120 text lines tall, taller than a page.
    doc.lines[1][Cell::Name] = name.join(u'\n');
    SalePrintLayout layout(doc);
    const QStringList pages = print(layout);
    ASSERT_GE(pages.size(), 3);
    EXPECT_LE(pages.size(), 5);
    EXPECT_EQ(layout.PageOfLine(0), 1);
    EXPECT_EQ(layout.PageOfLine(1), 2);
    EXPECT_GT(layout.PageOfLine(2), 2);
    EXPECT_TRUE(Has(pages.last(), u"Получил: Иван Петров"_s));
}

int ShadedPixels(const QImage& image) {
    // This counts the pixels of the shading grey on a rendered page.
    return PagePixels::Count(image, PagePixels::ShadeGrey);
}

// The title box, caption cells, table header and total values are shaded, except in economic print.
TEST_F(SalePrintLayoutTest, EconomicPrintShadesNothing) {
    SalePrintDocument doc = Invoice(2);
    SalePrintLayout shaded(doc);
    // The shaded page must exceed 2000 grey pixels, and the economic one must stay under 100. The
    // gap allows for stray anti-aliased pixels.
    EXPECT_GT(ShadedPixels(PagePixels::FirstPageOf(shaded)), 2000);
    doc.options.economic = true;
    SalePrintLayout economic(doc);
    EXPECT_LT(ShadedPixels(PagePixels::FirstPageOf(economic)), 100);
}

TEST_F(SalePrintLayoutTest, StockNotePricesWithVATAndTheCustomerDebt) {
    SalePrintDocument doc = Invoice(2);
    doc.kind = SaleKind::StockNote;
    // With VAT, the unit price of 10.00 prints as 12.00 and the line value as 24.00. Two lines
    // give 48.00 to pay, and the tax rows and the amount in words are left out.
    doc.options.pricesWithVAT = true;
    // The debt is printed with two decimals and "ЛВ.": 150.5 becomes "150.50 ЛВ.".
    doc.customerDebt = 150.5;
    const QStringList pages = print(doc);
    ASSERT_EQ(pages.size(), 1);
    for (const QString& text : {u"бр. 2 12.00 24.00"_s, u"СУМА ЗА ПЛАЩАНЕ 48.00"_s,
                                u"ОБЩО ТЕКУЩИ ЗАДЪЛЖЕНИЯ НА КЛИЕНТА: 150.50 ЛВ."_s})
        EXPECT_TRUE(Has(pages[0], text)) << text.toStdString() << "\n" << pages[0].toStdString();
    for (const QString& text : {u"ДАНЪЧНА ОСНОВА"_s, u"ДДС 20.00%"_s, u"Словом"_s})
        EXPECT_FALSE(Has(pages[0], text)) << text.toStdString();
}

TEST_F(SalePrintLayoutTest, FiguresAtTheirLargestAndTheLongestNamesPrintWhole) {
    // The largest amounts the document's columns hold: a line's quantity and price, and totals up
    // to what an invoice can reach; stock-note prices printed with VAT grow past them.
    // (A quantity's shown decimals come from a double: .75 is exactly one.)
    const QString quantity = u"99999999999.75"_s;
    // This is the largest value a price column holds.
    const QString largest = u"99999999999.99"_s;
    // This is the largest total an invoice reaches, so it is used for every total and line value.
    const QString invoiceLimit = u"99999999999.98"_s;
    const struct {
        const char* what;
        int kind;
        int fontSize;
        bool withVAT;
    } cases[] = {
        {"invoice, large items font", SaleKind::Invoice, 2, false},
        {"invoice, small items font", SaleKind::CreditNote, 0, false},
        {"stock note with VAT", SaleKind::StockNote, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SalePrintDocument doc = Invoice(3);
        doc.kind = c.kind;
        // The font sizes 2 and 0 cover the large and small item fonts, since narrower or wider
        // glyphs change what fits.
        doc.options.itemsFontSize = c.fontSize;
        doc.options.pricesWithVAT = c.withVAT;
        doc.discountPercent = 0;
        QStringList figures;
        for (st_sell_line_cells& line : doc.lines) {
            line[Cell::Quantity] = quantity;
            // With VAT, 83333333333.33 × 1.2 = 99999999999.996 prints as 100000000000.00, and
            // 83333333333.32 × 1.2 = 99999999999.984 prints as 99999999999.98. These are the two
            // figures added for that case below.
            line[Cell::Price] = c.withVAT ? u"83333333333.33"_s : largest;
            line[Cell::Discount] = u"99.99"_s;
            line[Cell::Value] = c.withVAT ? u"83333333333.32"_s : invoiceLimit;
        }
        doc.totals = {invoiceLimit, invoiceLimit, invoiceLimit, invoiceLimit, invoiceLimit};
        doc.sumWithVAT = 99999999999.98;
        doc.discountWithVAT = 99999999999.98;
        figures << quantity << u"99.99"_s << invoiceLimit;
        if (!c.withVAT)
            figures << largest;
        if (c.withVAT)
            figures << u"100000000000.00"_s << u"99999999999.98"_s;
        doc.receivedBy = WholeOnPaper::LongName(u"Получателкова"_s);
        doc.compiledBy = WholeOnPaper::LongName(u"Съставителкова"_s);
        doc.givenBy = WholeOnPaper::LongName(u"Предавачкова"_s);
        // The partner name is cut to 255 characters.
        doc.partner.partner_name = WholeOnPaper::LongName(u"Клиентова"_s).repeated(3).left(255);

        const QString pdf = tempPath() + u"/largest%1.pdf"_s.arg(++m_jobs);
        SalePrintLayout layout(doc);
        // Even at the largest figures and longest names, the document must stay on one page.
        ASSERT_EQ(PdfText::PrintAndRead(layout, pdf).size(), 1);
        const WholeOnPaper paper(pdf, 1);
        for (const QString& figure : figures)
            EXPECT_EQ(paper.Figure(figure), "") << figure.toStdString();
        // A stock note is signed by the giver and other kinds by the compiler, so the right-hand
        // label depends on the kind.
        const QString right = c.kind == SaleKind::StockNote ? u"Предал:"_s : u"Съставил:"_s;
        // The receiver's text is measured up to the right-hand label, so a long name must neither
        // be cut nor run into that label.
        EXPECT_EQ(paper.Text(u"Получил: "_s + doc.receivedBy, right), "");
        EXPECT_EQ(paper.Text(right + u' ' + (c.kind == SaleKind::StockNote ? doc.givenBy : doc.compiledBy)),
                  "");
    }
}

} // namespace
