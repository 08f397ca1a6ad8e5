/*
 * Prints production documents through ProductionPrintLayout into PDF files and reads their text or
 * pixels back. The fixture builds a document with numbered product and material rows. The material
 * price cells hold a marker text, so a print without prices can be checked for leaving it out. The
 * cases cover the widest figures at the largest items font, an operation without lines, a document
 * long enough for several pages, and the grey fills that economic print mode drops.
 */
#include "app/stockops/ProductionPrintLayout.h"
#include "app/data/CBrinvastelDoc.h"
#include "platform/PrintDC.h"
#include "platform/PrintInfo.h"

#include "tests/support/DatabaseFixture.h"
#include "tests/support/PagePixels.h"
#include "tests/support/PdfText.h"
#include "tests/support/WholeOnPaper.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class ProductionPrintLayoutTest : public DatabaseFixture {
protected:
    // Each row holds code, name, unit, quantity, unit price and value as ready-made text. Number
    // 12 and the producer fill the title block.
    ProductionPrintDocument Document(int products, int materials) {
        ProductionPrintDocument document;
        document.number = 12;
        document.date = QDateTime(QDate(2026, 4, 7), QTime(8, 0));
        document.producer = u"Иванов"_s;
        for (int row = 0; row < products; ++row)
            document.products.append(
                {u"P%1"_s.arg(row), u"Изделие %1"_s.arg(row), u"бр."_s, u"2"_s, u"3.00"_s, u"6.00"_s});
        for (int row = 0; row < materials; ++row)
            document.materials.append(
                {u"M%1"_s.arg(row), u"Материал %1"_s.arg(row), u"кг"_s, u"1.5"_s, u"скрито"_s, u"скрито"_s});
        return document;
    }
    // Every print gets its own file name from the job counter, so two prints in one test never
    // write the same file.
    QStringList Print(ProductionPrintLayout& layout) {
        return PdfText::PrintAndRead(layout, tempPath() + u"/production%1.pdf"_s.arg(++m_jobs));
    }
    int m_jobs = 0;
};

TEST_F(ProductionPrintLayoutTest, FiguresAtTheirLargestPrintWhole) {
    // The largest quantity (3 decimals) and unit cost (5 decimals) a line holds, and a value as
    // large as a document's amounts, at the largest items font.
    CBrinvastelDoc::SetItemsFontSize(2);
    ProductionPrintDocument document = Document(1, 1);
    document.products[0] = {
        u"P0"_s, u"Изделие"_s, u"бр."_s, u"9999999999.999"_s, u"99999999.99999"_s, u"99999999999.98"_s};
    // The material row copies the product row, so both tables carry the widest figures and each
    // must fit whole on page 1.
    document.materials[0] = document.products[0];
    ProductionPrintLayout layout(document);
    const QString pdf = tempPath() + u"/largest.pdf"_s;
    ASSERT_EQ(PdfText::PrintAndRead(layout, pdf).size(), 1);
    const WholeOnPaper paper(pdf, 1);
    for (const QString& figure : {u"9999999999.999"_s, u"99999999.99999"_s, u"99999999999.98"_s})
        EXPECT_EQ(paper.Figure(figure), "") << figure.toStdString();
}

// The number is printed padded to ten digits. With no material rows, the materials heading is left
// out while the value caption still prints.
TEST_F(ProductionPrintLayoutTest, OperationWithoutLinesPrintsItsHeadOnOnePage) {
    ProductionPrintLayout layout(Document(0, 0));
    const QStringList pages = Print(layout);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(u"№ 0000000012 / 07.04.2026"_s)) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains(u"стойност"_s));
    EXPECT_FALSE(pages[0].contains(u"ВЛОЖЕНИ МАТЕРИАЛИ"_s));
}

// 40 products and 60 materials run past one page. Across all pages the materials heading must
// appear once, the last row of each table must be printed, and neither the hidden price text nor
// the unit price caption may appear.
TEST_F(ProductionPrintLayoutTest, LongOperationGoesOnWithPageNumbersAndWithoutPricesLeavesTheirColumnsOut) {
    ProductionPrintDocument document = Document(40, 60);
    document.withPrices = false;
    ProductionPrintLayout layout(document);
    const QStringList pages = Print(layout);
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(u"произвел: Иванов"_s));
    EXPECT_TRUE(pages[1].contains(u"СТРАНИЦА 2"_s));
    const QString all = pages.join(u'\n');
    EXPECT_EQ(all.count(u"ВЛОЖЕНИ МАТЕРИАЛИ"_s), 1);
    EXPECT_TRUE(all.contains(u"Изделие 39"_s));
    EXPECT_TRUE(all.contains(u"Материал 59"_s));
    EXPECT_FALSE(all.contains(u"скрито"_s));
    EXPECT_FALSE(all.contains(u"ед. цена"_s));
}

// The grey fill's pixels of the first page.
int GreyPixelsOfFirstPage(ProductionPrintLayout& layout) {
    return PagePixels::Count(PagePixels::FirstPageOf(layout), PagePixels::ShadeGrey);
}

// The title block and the header cells are filled grey, unless in economic print mode.
TEST_F(ProductionPrintLayoutTest, TheTitleBlockAndTheHeaderCellsAreGreyUnlessInEconomicMode) {
    ProductionPrintLayout shaded(Document(1, 1));
    const int grey = GreyPixelsOfFirstPage(shaded);
    // 5000 pixels is the floor that shows the fills are drawn at all.
    EXPECT_GT(grey, 5000);
    // Economic print mode is program-wide state, so it is set back to 0 at the end for the tests
    // that follow.
    CBrinvastelDoc::SetEconomicPrintMode(1);
    ProductionPrintLayout economic(Document(1, 1));
    // The fills cover areas; smoothed text edges may hit the grey in a few pixels.
    EXPECT_LT(GreyPixelsOfFirstPage(economic), grey / 100);
    CBrinvastelDoc::SetEconomicPrintMode(0);
}

} // namespace
