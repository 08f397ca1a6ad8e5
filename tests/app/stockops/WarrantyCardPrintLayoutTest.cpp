/*
 * Checks the text that WarrantyCardPrintLayout prints to PDF for one warranty card: the header
 * data, the lines with their expiry dates, the signatures, and where the conditions fall. Document
 * builds a card with a chosen number of lines and a conditions placement, 0 for above the table
 * and 1 for under it. Print writes each job to its own PDF in the fixture's temp path and returns
 * the text of each page. Notes on lines must never reach the paper, and codes appear only while
 * withCodes is set.
 */
#include "app/stockops/WarrantyCardPrintLayout.h"

#include "tests/support/DatabaseFixture.h"
#include "tests/support/PdfText.h"
#include "tests/support/WholeOnPaper.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class WarrantyCardPrintLayoutTest : public DatabaseFixture {
protected:
    static WarrantyCardPrintDocument Document(int lines, int placement) {
        WarrantyCardPrintDocument document;
        WarrantyCard& card = document.card;
        card.number = 17;
        card.date = QDateTime(QDate(2024, 1, 31), QTime(10, 0));
        card.customerName = u"Клиент ООД"_s;
        card.receivedBy = u"Петров"_s;
        card.compiledBy = u"Иванова"_s;
        card.baseKind = WarrantyBase::Invoice;
        card.baseNumber = 2000000123;
        card.termMonths = 12;
        card.conditions = {placement, u"УСЛОВИЯ НА ГАРАНЦИЯТА\nНе покрива механични повреди."_s};
        for (int i = 0; i < lines; ++i)
            card.lines.append({u"K%1"_s.arg(i), u"Артикул %1"_s.arg(i), u"бр."_s, 1, u"SN%1"_s.arg(i),
                               i == 0 ? 1 : WarrantyTerm::CardTerm, u"не се печата"_s});
        return document;
    }
    // m_jobs grows on every call, so two prints in one test never share a file name.
    QStringList Print(WarrantyCardPrintLayout& layout) {
        return PdfText::PrintAndRead(layout, tempPath() + u"/card%1.pdf"_s.arg(++m_jobs));
    }
    int m_jobs = 0;
};

TEST_F(WarrantyCardPrintLayoutTest, ACardPrintsItsDataLinesConditionsAboveAndSignatures) {
    WarrantyCardPrintLayout layout(Document(2, 0));
    const QStringList pages = Print(layout);
    ASSERT_EQ(pages.size(), 1);
    const QString& page = pages[0];
    EXPECT_TRUE(page.contains(u"ГАРАНЦИОННА КАРТА"_s)) << page.toStdString();
    // Card number 17 is printed padded with zeros to ten digits.
    EXPECT_TRUE(page.contains(u"0000000017"_s));
    EXPECT_TRUE(page.contains(u"31.01.2024"_s));
    EXPECT_TRUE(page.contains(u"Клиент: Клиент ООД"_s));
    EXPECT_TRUE(page.contains(u"Към фактура № 2000000123"_s));
    EXPECT_TRUE(page.contains(u"K0"_s));
    EXPECT_TRUE(page.contains(u"01.03.2024"_s));
    EXPECT_TRUE(page.contains(u"31.01.2025"_s));
    EXPECT_TRUE(page.contains(u"Приел: Петров"_s));
    EXPECT_TRUE(page.contains(u"Съставил: Иванова"_s));
    // Every line carries this note text, so its absence shows that notes are left out of the
    // print.
    EXPECT_FALSE(page.contains(u"не се печата"_s));
    // With placement 0 the conditions heading comes before the first line of the table.
    EXPECT_LT(page.indexOf(u"УСЛОВИЯ НА ГАРАНЦИЯТА"_s), page.indexOf(u"Артикул 0"_s));
}

TEST_F(WarrantyCardPrintLayoutTest, TheLargestQuantityAndTheLongestNamesPrintWhole) {
    // A quantity as long as the largest a card's line holds (2 decimals; .75 is exact in a double,
    // whose shown decimals it prints).
    WarrantyCardPrintDocument document = Document(2, 0);
    document.card.lines[0].quantity = 99999999999.75;
    document.card.receivedBy = WholeOnPaper::LongName(u"Приемачкова"_s);
    document.card.compiledBy = WholeOnPaper::LongName(u"Съставителкова"_s);
    WarrantyCardPrintLayout layout(document);
    const QString pdf = tempPath() + u"/largest.pdf"_s;
    ASSERT_EQ(PdfText::PrintAndRead(layout, pdf).size(), 1);
    // Each check below returns an empty string when the text was found whole on the page, and a
    // description of the problem otherwise.
    const WholeOnPaper paper(pdf, 1);
    EXPECT_EQ(paper.Figure(u"99999999999.75"_s), "");
    EXPECT_EQ(paper.Text(u"Приел: "_s + document.card.receivedBy, u"Съставил:"_s), "");
    EXPECT_EQ(paper.Text(u"Съставил: "_s + document.card.compiledBy), "");
}

TEST_F(WarrantyCardPrintLayoutTest, ConditionsUnderTheTableFollowTheLastLineAcrossPagesWithoutCodes) {
    // 80 lines are more than one page holds, so the table runs onto a second page and the
    // conditions follow under the last line.
    WarrantyCardPrintDocument document = Document(80, 1);
    document.withCodes = false;
    WarrantyCardPrintLayout layout(document);
    const QStringList pages = Print(layout);
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[1].contains(u"СТРАНИЦА 2"_s));
    const QString all = pages.join(u'\n');
    // Each line is counted once across the joined pages, so no line is repeated at a page break.
    EXPECT_EQ(all.count(u"Артикул 79"_s), 1);
    EXPECT_EQ(all.count(u"УСЛОВИЯ НА ГАРАНЦИЯТА"_s), 1);
    EXPECT_GT(all.indexOf(u"УСЛОВИЯ НА ГАРАНЦИЯТА"_s), all.indexOf(u"Артикул 79"_s));
    // With withCodes off, no item code is printed, even though every line has one.
    EXPECT_FALSE(all.contains(u"K5"_s));
    // The signatures come after the table, so they end up on the last page.
    EXPECT_TRUE(pages.last().contains(u"Съставил: Иванова"_s));
}

} // namespace
