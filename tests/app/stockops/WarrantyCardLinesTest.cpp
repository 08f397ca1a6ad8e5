/*
 * Tests the WarrantyCardLines helpers. Term helpers turn a line's stored term into its cell, its
 * expiry date and the dialog's starting value, and map the dialog's answer back. Split turns a
 * line of a whole quantity into lines of one piece, and Merge adds a matching line into another.
 * Line builds fully filled lines so that copies and merge results can be checked field by field.
 */
#include "app/stockops/WarrantyCardLines.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
namespace lines = WarrantyCardLines;

namespace {

// validFor defaults to CardTerm, the stored value for a line that follows the card's term.
WarrantyCardLine Line(const QString& code, double quantity, int validFor = WarrantyTerm::CardTerm,
                      const QString& units = u"бр."_s) {
    return {code, u"Име "_s + code, units, quantity, u"SN-"_s + code, validFor, u"бел."_s};
}

// QString::number gives the shortest form, so quantities read as "A=2" or "A=2.5".
QStringList Quantities(const QList<WarrantyCardLine>& list) {
    QStringList out;
    for (const WarrantyCardLine& line : list)
        out.append(line.code + u'=' + QString::number(line.quantity));
    return out;
}

// Holds the expected term cell, the expiry for a sale on 31.01.2024, and the dialog's starting
// term, all with a card term of 12.
struct TermCase {
    int validFor;
    QString termCell;
    QString expiry;
    int dialogTerm;
};

class WarrantyTermTest : public ::testing::TestWithParam<TermCase> {};

TEST_P(WarrantyTermTest, ShowsTheLinesTermAndExpiryAndOpensTheDialogOnIt) {
    const TermCase& c = GetParam();
    const WarrantyCardLine line = Line(u"A"_s, 1, c.validFor);
    const int defaultTerm = 12;
    EXPECT_EQ(lines::TermCell(line, defaultTerm), c.termCell);
    EXPECT_EQ(lines::ExpiryCell(line, QDate(2024, 1, 31), defaultTerm), c.expiry);
    EXPECT_EQ(lines::DialogTerm(line, defaultTerm), c.dialogTerm);
}

// CardTerm shows "12*" and expires a year later; NoMonths shows "0", has no expiry and opens the
// dialog at -1; one month from 31.01.2024 expires 01.03.2024.
INSTANTIATE_TEST_SUITE_P(Cases, WarrantyTermTest,
                         ::testing::Values(TermCase{WarrantyTerm::CardTerm, u"12*"_s, u"31.01.2025"_s, 12},
                                           TermCase{WarrantyTerm::NoMonths, u"0"_s, QString(), -1},
                                           TermCase{1, u"1"_s, u"01.03.2024"_s, 1},
                                           TermCase{36, u"36"_s, u"31.01.2027"_s, 36}));

TEST(WarrantyCardLinesTest, TheDialogsTermIsStoredAsTheCardsTermNoMonthsOrMonths) {
    EXPECT_EQ(lines::StoredTerm(12, 12), WarrantyTerm::CardTerm);
    EXPECT_EQ(lines::StoredTerm(0, 12), WarrantyTerm::NoMonths);
    EXPECT_EQ(lines::StoredTerm(6, 12), 6);
    // A line that equals the card's term follows later changes of it.
    const WarrantyCardLine line = Line(u"A"_s, 1, lines::StoredTerm(12, 12));
    // Stored as CardTerm rather than 12, the line shows "24*" once the card's term becomes 24.
    EXPECT_EQ(lines::TermCell(line, 24), u"24*"_s);
}

TEST(WarrantyCardLinesTest, SplitMakesOneLineOfOnePiecePerUnitAboveTheLine) {
    QList<WarrantyCardLine> list = {Line(u"A"_s, 2), Line(u"B"_s, 3, 6), Line(u"C"_s, 1)};
    // Only index 1 is split: B's three pieces become three lines in its place, and A and C keep
    // their positions.
    lines::Split(&list, 1);
    EXPECT_EQ(Quantities(list), (QStringList{u"A=2"_s, u"B=1"_s, u"B=1"_s, u"B=1"_s, u"C=1"_s}));
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(list[i].name, u"Име B"_s);
        EXPECT_EQ(list[i].units, u"бр."_s);
        EXPECT_EQ(list[i].serial, u"SN-B"_s);
        EXPECT_EQ(list[i].validFor, 6);
        EXPECT_EQ(list[i].notes, u"бел."_s);
    }
}

TEST(WarrantyCardLinesTest, OnlyWholeQuantitiesAboveOneAreSplit) {
    EXPECT_EQ(lines::SplitCount(3), 3);
    // 2.000001 still counts as two whole pieces, so wholeness allows a small tolerance.
    EXPECT_EQ(lines::SplitCount(2.000001), 2);
    EXPECT_EQ(lines::SplitCount(2.5), 0);
    EXPECT_FALSE(lines::IsWholeQuantity(2.5));
    EXPECT_TRUE(lines::IsWholeQuantity(1));
    EXPECT_FALSE(lines::CanSplit(1));
    EXPECT_FALSE(lines::CanSplit(0));
    // CanSplit refuses 1 and 0, and also a count as large as 1e12.
    EXPECT_FALSE(lines::CanSplit(1e12));
    QList<WarrantyCardLine> list = {Line(u"A"_s, 2.5), Line(u"B"_s, 1)};
    // A non-whole quantity, a quantity of one and an index past the end all leave the list
    // unchanged.
    lines::Split(&list, 0);
    lines::Split(&list, 1);
    lines::Split(&list, 5);
    EXPECT_EQ(Quantities(list), (QStringList{u"A=2.5"_s, u"B=1"_s}));
}

TEST(WarrantyCardLinesTest, MergeSumsTwoLinesOfTheSameItemIntoTheFirst) {
    QList<WarrantyCardLine> list = {Line(u"A"_s, 1, 6), Line(u"X"_s, 4), Line(u"A"_s, 1.5)};
    list[2].serial = u"other"_s;
    EXPECT_TRUE(lines::CanMerge(list[0], list[2]));
    EXPECT_DOUBLE_EQ(lines::MergedQuantity(list[0], list[2]), 2.5);
    // The sum 1 + 1.5 goes into the first line and the later line is removed. The first line keeps
    // its own serial and term 6, so a different serial or term does not stop a merge.
    lines::Merge(&list, 0, 2);
    EXPECT_EQ(Quantities(list), (QStringList{u"A=2.5"_s, u"X=4"_s}));
    EXPECT_EQ(list[0].serial, u"SN-A"_s);
    EXPECT_EQ(list[0].validFor, 6);
}

TEST(WarrantyCardLinesTest, LinesOfTheSameCodeButAnotherUnitOrNameDoNotMerge) {
    QList<WarrantyCardLine> list = {Line(u"A"_s, 1), Line(u"A"_s, 2, WarrantyTerm::CardTerm, u"м"_s),
                                    Line(u"A"_s, 3)};
    list[2].name = u"Друго"_s;
    EXPECT_FALSE(lines::CanMerge(list[0], list[1]));
    EXPECT_FALSE(lines::CanMerge(list[0], list[2]));
    // A refused pair, or a line merged with itself, leaves the list as it was.
    lines::Merge(&list, 0, 1);
    lines::Merge(&list, 0, 2);
    lines::Merge(&list, 0, 0);
    EXPECT_EQ(Quantities(list), (QStringList{u"A=1"_s, u"A=2"_s, u"A=3"_s}));
}

} // namespace
