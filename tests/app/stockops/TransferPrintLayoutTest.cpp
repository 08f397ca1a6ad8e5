/*
 * Prints transfer protocols to PDF through TransferPrintLayout and reads the text back to check
 * what reaches the page. Document builds a transfer with fixed parties and n identical lines of 2
 * pieces at 1.5 each. Print gives every job its own file through a running counter. The tests
 * cover the basic protocol, the widest figures and names, page continuation without values, and
 * how TransferPrintPrices revalues lines by price kind.
 */
#include "app/stockops/TransferPrintLayout.h"
#include "app/stockops/TransferPrintPrices.h"

#include "tests/support/DatabaseFixture.h"
#include "tests/support/PdfText.h"
#include "tests/support/TestRecords.h"
#include "tests/support/WholeOnPaper.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class TransferPrintLayoutTest : public DatabaseFixture {
protected:
    TransferPrintDocument Document(int lines) {
        TransferPrintDocument document;
        document.transfer.number = 42;
        document.transfer.date = QDateTime(QDate(2026, 12, 14), QTime(10, 0));
        document.transfer.givenBy = u"Иванов"_s;
        document.transfer.receivedBy = u"Петрова"_s;
        document.transfer.transportedBy = u"Георгиев"_s;
        document.transfer.reason = u"Зареждане"_s;
        document.sourceName = u"Склад"_s;
        document.targetName = u"Магазин"_s;
        // Each line is code Kn and name with n, units, group 0, quantity 2 and unit value 1.5.
        for (int row = 0; row < lines; ++row)
            document.transfer.lines.append(
                {u"K%1"_s.arg(row), u"Артикул %1"_s.arg(row), u"бр."_s, 0, 2, 1.5});
        return document;
    }
    QStringList Print(TransferPrintLayout& layout) {
        return PdfText::PrintAndRead(layout, tempPath() + u"/transfer%1.pdf"_s.arg(++m_jobs));
    }
    int m_jobs = 0;
};

// Two lines give a line value of 3.00, a total quantity of 4 and a total value of 6.00. The number
// 42 is printed padded to ten digits.
TEST_F(TransferPrintLayoutTest, ProtocolShowsBothStoresTheLinesTotalsAndSignatures) {
    TransferPrintLayout layout(Document(2));
    const QStringList pages = Print(layout);
    ASSERT_EQ(pages.size(), 1);
    const QString& page = pages[0];
    for (const QString& text :
         {u"ПРОТОКОЛ ЗА ПРЕХВЪРЛЯНЕ"_s, u"№ 0000000042 / 14.12.2026"_s, u"От обект: Склад"_s,
          u"Към обект: Магазин"_s, u"Причина за прехвърлянето: Зареждане"_s, u"K1"_s, u"Артикул 1"_s,
          u"ед. цена"_s, u"1.50"_s, u"3.00"_s, u"ОБЩО КОЛИЧЕСТВО: 4"_s, u"ОБЩА СТОЙНОСТ: 6.00"_s,
          u"Предал: Иванов"_s, u"Приел: Петрова"_s, u"Превозвач: Георгиев"_s})
        EXPECT_TRUE(page.contains(text)) << text.toStdString() << "\n" << page.toStdString();
}

TEST_F(TransferPrintLayoutTest, FiguresAtTheirLargestAndTheLongestNamesPrintWhole) {
    // The largest quantity a store holds (3 decimals) and unit value a cost holds (5 decimals), and
    // a line value as large as a document's amounts.
    TransferPrintDocument document = Document(2);
    // The precision of 5 lets the unit value keep all five decimals on paper.
    TransferSaveInput& t = document.transfer;
    t.precision = 5;
    // (A figure's shown decimals come from a double: .75 and .5 are exact ones.)
    t.lines[0].quantity = 9999999999.75;
    t.lines[0].unitValue = 10;
    t.lines[1].quantity = 1;
    t.lines[1].unitValue = 99999999.99999;
    t.givenBy = WholeOnPaper::LongName(u"Предавачкова"_s);
    t.receivedBy = WholeOnPaper::LongName(u"Приемачкова"_s);
    t.transportedBy = WholeOnPaper::LongName(u"Превозвачкова"_s);
    TransferPrintLayout layout(document);
    const QString pdf = tempPath() + u"/largest.pdf"_s;
    ASSERT_EQ(PdfText::PrintAndRead(layout, pdf).size(), 1);
    const WholeOnPaper paper(pdf, 1);
    // 9999999999.75 × 10 gives the line value 99999999997.50. An empty result from WholeOnPaper is
    // what the test expects for each figure and name.
    for (const QString& figure : {u"9999999999.75"_s, u"99999999997.50"_s, u"99999999.99999"_s})
        EXPECT_EQ(paper.Figure(figure), "") << figure.toStdString();
    EXPECT_EQ(paper.Text(u"Предал: "_s + t.givenBy, u"Приел:"_s), "");
    EXPECT_EQ(paper.Text(u"Приел: "_s + t.receivedBy, u"Превозвач:"_s), "");
    EXPECT_EQ(paper.Text(u"Превозвач: "_s + t.transportedBy), "");
}

// 120 lines need at least two pages. Later pages carry a page number but not the store header. The
// signatures appear once, and the last page totals 120 × 2 = 240 pieces. Without values, neither
// the unit price column nor the total value is printed.
TEST_F(TransferPrintLayoutTest, LongTransferGoesOnWithPageNumbersAndQuantitiesOnlyLeaveValuesOut) {
    TransferPrintDocument document = Document(120);
    document.withValues = false;
    TransferPrintLayout layout(document);
    const QStringList pages = Print(layout);
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[1].contains(u"СТРАНИЦА 2"_s));
    EXPECT_FALSE(pages[1].contains(u"От обект:"_s));
    const QString all = pages.join(u'\n');
    EXPECT_TRUE(all.contains(u"Артикул 0"_s));
    EXPECT_TRUE(all.contains(u"Артикул 119"_s));
    EXPECT_EQ(all.count(u"Предал: Иванов"_s), 1);
    EXPECT_TRUE(pages.last().contains(u"ОБЩО КОЛИЧЕСТВО: 240"_s));
    EXPECT_FALSE(all.contains(u"ОБЩА СТОЙНОСТ"_s));
    EXPECT_FALSE(all.contains(u"ед. цена"_s));
}

// Cost keeps each line's 1.5, including K1's, which is no longer in the register. The sale price
// kinds take K0's price, with 2.499 coming back as 2.5, and give 0 to K1. QuantitiesOnly turns
// values off and leaves the unit values as they were.
TEST_F(TransferPrintLayoutTest, PriceKindsValueTheLinesAtTheirCostOrTheItemsSalePrices) {
    TestItem(u"K0"_s).Name(u"Артикул 0"_s).CostPrice(1.5).Price1(2.499).Price2(2.2).Insert(doc());
    const struct Case {
        int kind;
        bool withValues;
        QList<double> values; // K0, then K1 which is no longer in the items register
    } cases[] = {
        {TransferPrintPrices::Cost, true, {1.5, 1.5}},
        {TransferPrintPrices::SalePrice1, true, {2.5, 0}},
        {TransferPrintPrices::SalePrice2, true, {2.2, 0}},
        {TransferPrintPrices::QuantitiesOnly, false, {1.5, 1.5}},
    };
    for (const Case& c : cases) {
        TransferPrintDocument document = Document(2);
        ASSERT_TRUE(TransferPrintPrices::Apply(doc(), c.kind, &document)) << c.kind;
        EXPECT_EQ(document.withValues, c.withValues) << c.kind;
        EXPECT_EQ((QList<double>{document.transfer.lines[0].unitValue, document.transfer.lines[1].unitValue}),
                  c.values)
            << c.kind;
    }
}

} // namespace
