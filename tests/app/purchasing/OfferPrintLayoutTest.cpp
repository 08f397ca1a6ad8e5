// The printed offer and price list read back from PDF: the columns each form prints, the totals by
// discount and VAT (the 150.00 / 15.00 / 135.00 / 27.00 / 162.00 example), the closing blocks moved
// to a page of their own, and item pictures read only from the pictures folder.
#include "app/purchasing/OfferPrintLayout.h"
#include "app/purchasing/OfferPicturePath.h"
#include "tests/support/PdfText.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WholeOnPaper.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Builds one priced row with the unit "бр." and leaves the value to UpdateValue(2), which runs
// after every field is set. The tests expect 10 × 10.00 to print as 100.00, and 10 × 10.00 with a
// 10 discount to print as 90.00.
st_offer_line PrintedLine(const QString& code, const QString& name, const QString& quantity,
                          const QString& price, const QString& discount = u"0"_s) {
    st_offer_line line;
    line[st_offer_line::Code] = code;
    line[st_offer_line::Name] = name;
    line[st_offer_line::Unit] = u"бр."_s;
    line[st_offer_line::Quantity] = quantity;
    line[st_offer_line::Price] = price;
    line[st_offer_line::Discount] = discount;
    line.UpdateValue(2);
    return line;
}

// Two lines worth 100.00 and 50.00, no VAT, no discount.
OfferPrintDocument Offer() {
    OfferPrintDocument doc;
    doc.header.number = 7;
    doc.header.date = QDateTime(QDate(2024, 5, 1), QTime(9, 30));
    doc.header.toPerson = u"г-н Петров"_s;
    doc.header.customerName = u"Клиент ООД"_s;
    doc.header.signedBy = u"Мария Иванова"_s;
    doc.lines = {PrintedLine(u"1001"_s, u"Болт М8"_s, u"10"_s, u"10.00"_s),
                 PrintedLine(u"1002"_s, u"Гайка М8"_s, u"5"_s, u"10.00"_s)};
    // The five totals go in the order sum, discount, tax base, VAT, grand total. The
    // discount-and-VAT case shows the order: 150.00 less 15.00 gives 135.00, and 135.00 plus 27.00
    // gives 162.00.
    doc.totals = {u"150.00"_s, u"0.00"_s, u"150.00"_s, u"0.00"_s, u"150.00"_s};
    doc.firmName = u"Моята фирма ООД"_s;
    // The rate prints as "ДДС 20.00%", while the VAT amount printed beside it comes from the
    // totals.
    doc.vatRate = 20;
    return doc;
}

// The text with every run of blanks made one blank, for texts that pdftotext spaces out.
QString Squeezed(QString text) {
    // Only blanks and tabs are squeezed, so newlines stay and the tests that split a page into
    // text lines still work.
    return text.replace(QRegularExpression(u"[ \\t]+"_s), u" "_s);
}

// Both sides are squeezed, so an expected text written with single blanks matches however widely
// pdftotext spaced the columns.
bool Has(const QString& page, const QString& text) {
    return Squeezed(page).contains(Squeezed(text));
}

// Shared fixture: each print goes to a new numbered PDF under tempPath(), so no job reads
// another's file.
class OfferPrintLayoutTest : public TestEnvironment {
protected:
    // Takes the layout by reference so the caller can still ask it about pages and pictures after
    // printing. Returns one string per printed page.
    QStringList print(OfferPrintLayout& layout) {
        return PdfText::PrintAndRead(layout, tempPath() + u"/offer%1.pdf"_s.arg(++m_jobs));
    }
    QStringList print(const OfferPrintDocument& doc) {
        OfferPrintLayout layout(doc);
        return print(layout);
    }
    // A missing shown text dumps the whole page to help find the misplaced text; an unexpected
    // absent text reports only itself.
    void expectShown(const QString& page, const QStringList& shown, const QStringList& absent,
                     const char* name) {
        for (const QString& text : shown)
            EXPECT_TRUE(Has(page, text)) << name << ": " << text.toStdString() << "\n" << page.toStdString();
        for (const QString& text : absent)
            EXPECT_FALSE(Has(page, text)) << name << ": " << text.toStdString();
    }
    // Pre-incremented in print(), so the first file is offer1.pdf.
    int m_jobs = 0;
};

// In the plain offer, codes, the discount column, the partial totals, the validity line and page
// numbers all stay hidden. The number 7 is padded to ten digits (0000000007), and only the date of
// the 09:30 timestamp prints.
TEST_F(OfferPrintLayoutTest, AnOfferPrintsItsHeaderRowsTotalAndSignature) {
    const QStringList pages = print(Offer());
    ASSERT_EQ(pages.size(), 1);
    expectShown(pages[0],
                {u"Доставчик: Моята фирма ООД"_s, u"На вниманието на: г-н Петров"_s, u"Клиент ООД"_s,
                 u"ОФЕРТА № 0000000007"_s, u"Дата на съставяне: 01.05.2024"_s,
                 u"# Наименование Мярка Кол-во Ед. цена Стойност"_s, u"1 Болт М8 бр. 10 10.00 100.00"_s,
                 u"2 Гайка М8 бр. 5 10.00 50.00"_s, u"ВСИЧКО: 150.00"_s, u"Съставил:"_s, u"Мария Иванова"_s,
                 OfferPrintLayout::FooterText()},
                {u"Код"_s, u"1001"_s, u"Т.О.%"_s, u"СУМА:"_s, u"ДАНЪЧНА ОСНОВА"_s, u"ДДС"_s, u"Валидна до"_s,
                 u"страница"_s},
                "offer");
}

// The VAT amount and the five totals are set per case, and the rate always comes from vatRate. The
// sum and discount lines print only when the document discount is not 0; the 10 % case names its
// percentage in the discount label.
TEST_F(OfferPrintLayoutTest, TheTotalsFollowTheDiscountAndTheVAT) {
    struct Case {
        const char* name;
        double discount;
        double vat;
        std::array<QString, 5> totals;
        QStringList shown;
        QStringList absent;
    };
    const QList<Case> cases{
        {"VAT 20 %",
         0,
         30,
         {u"150.00"_s, u"0.00"_s, u"150.00"_s, u"30.00"_s, u"180.00"_s},
         {u"ДАНЪЧНА ОСНОВА: 150.00"_s, u"ДДС 20.00%: 30.00"_s, u"ВСИЧКО: 180.00"_s},
         {u"СУМА:"_s, u"ОТСТЪПКА"_s}},
        {"document discount 10 % and VAT",
         10,
         27,
         {u"150.00"_s, u"15.00"_s, u"135.00"_s, u"27.00"_s, u"162.00"_s},
         {u"СУМА: 150.00"_s, u"ТЪРГОВСКА ОТСТЪПКА 10%: 15.00"_s, u"ДАНЪЧНА ОСНОВА: 135.00"_s,
          u"ДДС 20.00%: 27.00"_s, u"ВСИЧКО: 162.00"_s},
         {u"Т.О.%"_s}},
    };
    // Each case starts from a fresh Offer(), so no discount or VAT carries over into the next
    // case.
    for (const Case& c : cases) {
        OfferPrintDocument doc = Offer();
        doc.header.discount = c.discount;
        doc.vatAmount = c.vat;
        doc.totals = c.totals;
        const QStringList pages = print(doc);
        ASSERT_EQ(pages.size(), 1) << c.name;
        expectShown(pages[0], c.shown, c.absent, c.name);
    }
}

// A discount on one line adds the Т.О.% column between the unit price and the value. That row then
// prints 90.00, and the discount total has no percentage because it comes from the lines.
TEST_F(OfferPrintLayoutTest, ALineDiscountPrintsItsColumnAndTheLineDiscountTotal) {
    OfferPrintDocument doc = Offer();
    doc.lines[0] = PrintedLine(u"1001"_s, u"Болт М8"_s, u"10"_s, u"10.00"_s, u"10"_s);
    doc.totals = {u"150.00"_s, u"10.00"_s, u"140.00"_s, u"0.00"_s, u"140.00"_s};
    const QStringList pages = print(doc);
    ASSERT_EQ(pages.size(), 1);
    expectShown(pages[0],
                {u"Ед. цена Т.О.% Стойност"_s, u"1 Болт М8 бр. 10 10.00 10 90.00"_s, u"СУМА: 150.00"_s,
                 u"ТЪРГОВСКА ОТСТЪПКА: 10.00"_s, u"ДАНЪЧНА ОСНОВА: 140.00"_s, u"ВСИЧКО: 140.00"_s},
                {u"ОТСТЪПКА 10%"_s}, "line discount");
}

// Price lists print neither the offer number, the totals nor the signer. With gross prices they
// show price, discount and discounted price: 10.00 less 10% is 9.00. With net prices only 9.00 is
// shown.
TEST_F(OfferPrintLayoutTest, APriceListPrintsNoNumberNoTotalsAndItsPricesAfterTheDiscount) {
    struct Case {
        const char* name;
        int mode;
        bool gross;
        QStringList shown;
        QStringList absent;
    };
    const QList<Case> cases{
        {"without quantities, gross prices",
         OfferPrintDocument::PriceListWithoutQuantities,
         true,
         {u"ЦЕНОВА ЛИСТА"_s, u"Към дата: 01.05.2024 г."_s,
          u"# Код Наименование Мярка Ед. цена Т.О.% Ед. цена с Т.О."_s, u"1 Болт М8 бр. 10.00 10.00 9.00"_s,
          u"2 Гайка М8 бр. 10.00 10.00 9.00"_s},
         {u"ОФЕРТА"_s, u"0000000007"_s, u"Кол-во"_s, u"ВСИЧКО"_s, u"Съставил:"_s, u"Мария Иванова"_s,
          u"Дата на съставяне"_s}},
        {"without quantities, net prices",
         OfferPrintDocument::PriceListWithoutQuantities,
         false,
         {u"# Код Наименование Мярка Ед. цена"_s, u"1 1001 Болт М8 бр. 9.00"_s},
         {u"Т.О.%"_s, u"с Т.О."_s, u"10.00"_s, u"Кол-во"_s}},
        {"with quantities",
         OfferPrintDocument::PriceListWithQuantities,
         true,
         {u"# Код Наименование Мярка Кол-во Ед. цена Т.О.% Ед. цена с Т.О."_s,
          u"1 1001 Болт М8 бр. 10 10.00 10.00 9.00"_s},
         {u"ВСИЧКО"_s}},
    };
    for (const Case& c : cases) {
        OfferPrintDocument doc = Offer();
        doc.mode = c.mode;
        doc.header.discount = 10;
        doc.options.grossPricesInPricelists = c.gross;
        // The totals are set only to show they do not print in a price list.
        doc.totals = {u"150.00"_s, u"15.00"_s, u"135.00"_s, u"0.00"_s, u"135.00"_s};
        const QStringList pages = print(doc);
        ASSERT_EQ(pages.size(), 1) << c.name;
        expectShown(pages[0], c.shown, c.absent, c.name);
        EXPECT_TRUE(Has(pages[0], OfferPrintLayout::FooterText())) << c.name;
    }
}

// WholeOnPaper returns an empty string when the text or figure is printed whole, so "" is the
// passing value.
TEST_F(OfferPrintLayoutTest, FiguresAtTheirLargestAndTheLongestSignerPrintWhole) {
    // The largest an offer line's quantity, price and discount hold (2 decimals), and values and
    // totals as large as a document's; a price list prints the price after the discount.
    const QString largest = u"99999999999.99"_s;
    // (A quantity's shown decimals come from a double: .75 is exactly one.)
    const QString quantity = u"99999999999.75"_s;
    const QString amount = u"99999999999.98"_s;
    const struct {
        const char* name;
        int mode;
        int fontSize;
        QStringList figures;
    } cases[] = {
        {"offer", OfferPrintDocument::AsOffer, 2, {quantity, largest, u"99.99"_s, amount}},
        {"price list",
         OfferPrintDocument::PriceListWithQuantities,
         0,
         {quantity, largest, u"10.00"_s, u"89999999999.99"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OfferPrintDocument doc = Offer();
        doc.mode = c.mode;
        doc.options.itemsFontSize = c.fontSize;
        doc.options.grossPricesInPricelists = true;
        const bool offer = c.mode == OfferPrintDocument::AsOffer;
        doc.header.discount = offer ? 0 : 10;
        for (st_offer_line& line : doc.lines) {
            line[st_offer_line::Quantity] = quantity;
            line[st_offer_line::Price] = largest;
            line[st_offer_line::Discount] = offer ? u"99.99"_s : u"0"_s;
            line[st_offer_line::Value] = amount;
        }
        doc.totals = {amount, amount, amount, amount, amount};
        doc.vatAmount = 1;
        doc.header.signedBy = WholeOnPaper::LongName(u"Съставителкова"_s);

        // The file name differs per mode, and the path is kept so WholeOnPaper can read the same
        // PDF that was printed.
        const QString pdf = tempPath() + u"/largest%1.pdf"_s.arg(c.mode);
        OfferPrintLayout layout(doc);
        ASSERT_EQ(PdfText::PrintAndRead(layout, pdf).size(), 1);
        const WholeOnPaper paper(pdf, 1);
        for (const QString& figure : c.figures)
            EXPECT_EQ(paper.Figure(figure), "") << figure.toStdString();
        // The signer is checked only for the offer, since price lists print no signer.
        if (offer) {
            EXPECT_EQ(paper.Text(doc.header.signedBy), "");
        }
    }
}

// The validity text is over 50 characters. Only its first 49, up to "наличие в", are expected on
// the page, and "склада" beyond them must not print. The ASSERT_GT keeps that cut in play.
TEST_F(OfferPrintLayoutTest, CodesDescriptionsValidityAndTheIntroductionPrintAsGiven) {
    OfferPrintDocument doc = Offer();
    // Codes print only when offersWithoutCodes is false.
    doc.options.offersWithoutCodes = false;
    doc.lines[1][st_offer_line::Description] = u"поцинкована"_s;
    doc.header.subtitle = u"Уважаеми госпожи и господа, предлагаме Ви следното."_s;
    doc.header.validity = st_offer_header::OtherTerm;
    doc.header.otherValidity = u"Тридесет дни от датата на офертата, при наличие в склада на фирм"_s;
    ASSERT_GT(doc.header.otherValidity.size(), 50);
    const QStringList pages = print(doc);
    ASSERT_EQ(pages.size(), 1);
    expectShown(pages[0],
                {u"# Код Наименование"_s, u"1 1001 Болт М8"_s, u"Гайка М8"_s, u"поцинкована"_s,
                 u"Валидна до: Тридесет дни от датата на офертата, при наличие в"_s,
                 u"Уважаеми госпожи и господа, предлагаме Ви следното."_s},
                {u"наличие в склада"_s}, "codes");
    // The description is printed under the name, in the same cell.
    const QStringList lines = pages[0].split(u'\n');
    // The description counts as under the name if it appears within the name's text line and the
    // two lines after it.
    const qsizetype name = lines.indexOf(QRegularExpression(u".*Гайка М8.*"_s));
    ASSERT_GE(name, 0);
    EXPECT_TRUE(lines.mid(name, 3).join(u'\n').contains(u"поцинкована"_s)) << pages[0].toStdString();
}

// 120 one-unit rows force several pages. The numbers are padded to three digits, so no row's text
// is contained in another's. A count of exactly 1 per row therefore shows that no row was lost or
// repeated across a page break.
TEST_F(OfferPrintLayoutTest, ALongOfferPrintsEveryRowOnceAndMovesTheClosingBlocksOn) {
    OfferPrintDocument doc = Offer();
    doc.lines.clear();
    for (int number = 1; number <= 120; ++number)
        doc.lines.append(PrintedLine(u"K%1"_s.arg(number, 3, 10, QChar(u'0')),
                                     u"Стока %1"_s.arg(number, 3, 10, QChar(u'0')), u"1"_s, u"1.00"_s));
    doc.header.note = u"Цените са валидни при плащане в брой."_s;
    OfferPrintLayout layout(doc);
    const QStringList pages = print(layout);
    ASSERT_GE(pages.size(), 2);
    const QString all = Squeezed(pages.join(u'\n'));
    for (int number = 1; number <= 120; ++number)
        EXPECT_EQ(all.count(u"Стока %1"_s.arg(number, 3, 10, QChar(u'0'))), 1) << number;
    // Every page after the first carries "страница: N" and no title.
    for (int page = 2; page <= pages.size(); ++page) {
        EXPECT_TRUE(Has(pages[page - 1], u"страница: %1"_s.arg(page))) << page;
        EXPECT_FALSE(Has(pages[page - 1], u"ОФЕРТА №"_s)) << page;
    }
    EXPECT_EQ(layout.PageOfSection(OfferPrintLayout::SignatureSection), pages.size());
    EXPECT_TRUE(Has(pages.last(), u"Цените са валидни при плащане в брой."_s));

    // Rows that fill page 1 to the end: the totals, note and signature go to page 2, which has no
    // table header.
    OfferPrintDocument full = doc;
    // Counts the rows printed before page 2's page marker and takes them as the rows page 1 holds.
    // Reprinting just that many fills page 1, so only the closing blocks spill over.
    const int firstPageRows = int(all.left(all.indexOf(u"страница: 2"_s)).count(u"Стока "_s));
    full.lines = doc.lines.mid(0, firstPageRows);
    OfferPrintLayout fullLayout(full);
    const QStringList fullPages = print(fullLayout);
    ASSERT_EQ(fullPages.size(), 2);
    // PageOfLine takes a zero-based row index and returns a one-based page, so the last row, at
    // index firstPageRows - 1, is on page 1.
    EXPECT_EQ(fullLayout.PageOfLine(firstPageRows - 1), 1);
    EXPECT_EQ(fullLayout.PageOfSection(OfferPrintLayout::TotalsSection), 2);
    expectShown(fullPages[1], {u"страница: 2"_s, u"ВСИЧКО:"_s, u"Съставил:"_s},
                {u"Наименование"_s, u"Стока"_s}, "closing page");
}

// Adds a pictures folder holding one 40×20 red PNG named 1001, two copies outside it, and a link
// named "outside" inside it that points to one of those copies.
class OfferPicturesTest : public OfferPrintLayoutTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(tempPath()).mkpath(u"data/Images"_s));
        m_folder = tempPath() + u"/data/Images"_s;
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::red);
        // Saved without an extension, with the format given explicitly, so the file name is
        // exactly the code.
        ASSERT_TRUE(picture.save(m_folder + u"/1001"_s, "PNG"));
        // Pictures a hostile code would reach outside the folder.
        ASSERT_TRUE(picture.save(tempPath() + u"/data/secret"_s, "PNG"));
        ASSERT_TRUE(picture.save(tempPath() + u"/secret"_s, "PNG"));
        // The link's name lies inside the folder but its target does not, so it is refused only if
        // the path is resolved through the link.
        ASSERT_TRUE(QFile::link(tempPath() + u"/secret"_s, m_folder + u"/outside"_s));
    }
    QString m_folder;
};

// A row with a picture is taller than a text-only row. Without pictures the two rows are 1 text
// line apart; with pictures they must be more than 4 apart.
TEST_F(OfferPicturesTest, APictureNamedAsTheCodePrintsAtTheRightOfItsName) {
    // The text lines from the first row to the second: a row with a picture is as tall as the picture.
    const auto rowSpan = [](const QString& page) {
        const QStringList lines = page.split(u'\n');
        return lines.indexOf(QRegularExpression(u".*Гайка М8.*"_s)) -
               lines.indexOf(QRegularExpression(u".*Болт М8.*"_s));
    };
    OfferPrintDocument doc = Offer();
    doc.picturesFolder = m_folder;
    doc.options.pictures = true;
    OfferPrintLayout layout(doc);
    const QStringList pages = print(layout);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(layout.PrintedPicture(0));
    EXPECT_FALSE(layout.PrintedPicture(1)); // 1002 has no picture: the row prints without one

    doc.options.pictures = false;
    OfferPrintLayout without(doc);
    const QStringList plain = print(without);
    ASSERT_EQ(plain.size(), 1);
    EXPECT_FALSE(without.PrintedPicture(0));
    EXPECT_EQ(rowSpan(plain[0]), 1);
    EXPECT_GT(rowSpan(pages[0]), 4) << pages[0].toStdString();
}

// A plain code resolves to the canonical path of its file. Every other code listed must resolve to
// an empty string, and the printed row then has no picture. These cover parent steps with either
// separator, dot names, a leading slash, a subfolder, the outgoing link, an empty code, a code
// ending in a NUL, and an absolute path.
TEST_F(OfferPicturesTest, ACodeNeverReachesOutsideThePicturesFolder) {
    EXPECT_EQ(OfferPicturePath::Resolve(m_folder, u"1001"_s),
              QFileInfo(m_folder + u"/1001"_s).canonicalFilePath());
    for (const QString& code :
         {u"../secret"_s, u"..\\secret"_s, u"../../secret"_s, u".."_s, u"."_s, u"/1001"_s, u"sub/1001"_s,
          u"outside"_s, QString(), u"1001\0"_s, tempPath() + u"/secret"_s}) {
        EXPECT_TRUE(OfferPicturePath::Resolve(m_folder, code).isEmpty()) << code.toStdString();
        OfferPrintDocument doc = Offer();
        doc.picturesFolder = m_folder;
        doc.options.pictures = true;
        doc.lines[0][st_offer_line::Code] = code;
        OfferPrintLayout layout(doc);
        ASSERT_EQ(print(layout).size(), 1);
        EXPECT_FALSE(layout.PrintedPicture(0)) << code.toStdString();
    }
}

} // namespace
