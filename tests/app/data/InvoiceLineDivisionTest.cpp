#include "app/data/InvoiceLineDivision.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace Qt::StringLiterals;
using InvoiceLineDivision::StoredHeader;
using InvoiceLineDivision::StoredLine;

namespace {

// A stored line: rowid, line number (0: none stored) and value; its quantity has the value's sign.
struct Line {
    qint64 rowid;
    qint64 seq;
    double value;
};

// Headers 100, 200, ... in order with their stored sums, the last of several a credit note; the
// answer names each line's document by its header's place ("1" the first), in line order, and
// whether the division is decided.
QString Owners(const QList<Line>& given, const QList<double>& sums) {
    QList<StoredLine> lines;
    for (const Line& line : given)
        lines.append({line.rowid, line.seq > 0 ? std::optional<qint64>(line.seq) : std::nullopt,
                      line.value < 0 ? -1.0 : (line.value > 0 ? 1.0 : 0.0), line.value});
    QList<StoredHeader> headers;
    for (qsizetype i = 0; i < sums.size(); ++i)
        headers.append({100 * (i + 1), sums.size() > 1 && i == sums.size() - 1, sums[i], sums[i]});
    const InvoiceLineDivision::Division division = InvoiceLineDivision::Divide(lines, headers);
    QStringList owners;
    for (const StoredLine& line : lines)
        owners.append(QString::number(division.ownerOfLine.value(line.rowid) / 100));
    return owners.join(u',') + (division.decided ? u" decided"_s : u" undecided"_s);
}

} // namespace

// The lines one save wrote stay together whatever their sign or value; where the runs do not match
// the headers, the cut whose sums match the stored sums holds, and none or several leave the
// division undecided.
TEST(InvoiceLineDivisionTest, EachDocumentOwnsTheRunItsSaveWrote) {
    const struct {
        const char* name;
        QList<Line> lines;
        QList<double> sums;
        QString expected;
    } cases[] = {
        {"a zero line of the credit note stays in its run",
         {{1, 1, 12}, {2, 2, 8}, {3, 1, 6}, {4, 1, -5}, {5, 2, 0}},
         {20, 6, -5},
         u"1,1,2,3,3 decided"_s},
        {"a positive correction line of the credit note stays in its run",
         {{1, 1, 12}, {2, 2, 8}, {3, 1, 6}, {4, 1, -5}, {5, 2, 2}},
         {20, 6, -3},
         u"1,1,2,3,3 decided"_s},
        {"a run broken by another number's line",
         {{1, 1, 12}, {2, 2, 8}, {4, 1, 6}, {7, 1, -5}},
         {20, 6, -5},
         u"1,1,2,3 decided"_s},
        {"two saves numbered on: the sums cut them",
         {{1, 1, 12}, {2, 2, 6}, {3, 1, -5}},
         {12, 6, -5},
         u"1,2,3 decided"_s},
        {"a zero line at a cut goes with the run it began",
         {{1, 1, 12}, {2, 2, 6}, {3, 1, 0}, {4, 2, -5}},
         {12, 6, -5},
         u"1,2,3,3 decided"_s},
        {"no cut matches the sums", {{1, 1, 12}, {2, 2, 6}, {3, 1, -5}}, {25, 6, -5}, u"1,2,3 undecided"_s},
        {"several cuts match the sums alike",
         {{1, 1, 6}, {2, 2, 0}, {3, 3, 6}, {4, 1, -5}},
         {6, 6, -5},
         u"1,2,2,3 undecided"_s},
        {"lines stored without numbers are one run: the sums cut it",
         {{1, 0, 2}, {2, 0, 1}, {3, 0, -1}},
         {3, -1},
         u"1,1,2 decided"_s},
        {"a document alone owns every line", {{1, 1, 12}, {5, 1, 8}}, {7}, u"1,1 decided"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Owners(c.lines, c.sums), c.expected) << c.name;
}
