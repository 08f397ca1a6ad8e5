#include "app/shell/widgets/ListRow.h"

#include <QString>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A row of two cells: the row's number and a text that grows with it, so rows differ in length.
ListRow PackedRow(ListRow& builder, int number) {
    builder.Clear();
    builder.Add(QString::number(number));
    builder.Add(QString(number % 97, QChar(u'а' + number % 30)));
    builder.tag = quint32(number);
    return builder.Packed();
}

void ExpectRow(const ListRow& row, int number) {
    ASSERT_EQ(row.CellCount(), 2) << number;
    EXPECT_EQ(row.Cell(0), QString::number(number));
    EXPECT_EQ(row.Cell(1), QString(number % 97, QChar(u'а' + number % 30))) << number;
    EXPECT_EQ(row.tag, quint32(number));
}

} // namespace

// Packed rows share blocks of memory: each keeps its text whatever happens to the rows packed
// before and after it, and a change to one is seen in that one only.
TEST(ListRowTest, PackedRowsKeepTheirOwnTextsWhateverHappensToTheOthers) {
    ListRow builder;
    std::vector<ListRow> rows;
    for (int number = 0; number < 5000; ++number)
        rows.push_back(PackedRow(builder, number));
    // Every other row goes; the rest, spread over many blocks, still read as packed.
    std::vector<ListRow> kept;
    for (int number = 0; number < 5000; number += 2)
        kept.push_back(std::move(rows[size_t(number)]));
    rows.clear();
    for (size_t index = 0; index < kept.size(); ++index)
        ExpectRow(kept[index], int(index) * 2);
    // A text ends with the zero every text has after its characters.
    const QString& text = kept[10].Text();
    EXPECT_EQ(text.utf16()[text.size()], 0);
    // Changing one row leaves its neighbours in the block as they were.
    kept[10].AppendToLastCell(u"!"_s);
    kept[10].Text().append(u"?"_s);
    EXPECT_EQ(kept[10].Cell(1), QString(20 % 97, QChar(u'а' + 20 % 30)) + u"!"_s);
    ExpectRow(kept[9], 18);
    ExpectRow(kept[11], 22);
    // The builder's own text is its own: clearing it changes no packed row.
    builder.Clear();
    builder.Add(u"друго"_s);
    ExpectRow(kept[2499], 4998);
}

// Rows packed on a worker thread outlive it; a long text is packed whole.
TEST(ListRowTest, RowsPackedOnAWorkerOutliveItAndLongTextsArePackedWhole) {
    std::vector<ListRow> rows;
    std::thread worker([&rows] {
        ListRow builder;
        for (int number = 0; number < 3000; ++number)
            rows.push_back(PackedRow(builder, number));
        builder.Clear();
        builder.Add(QString(100000, QChar(u'я')));
        rows.push_back(builder.Packed());
    });
    worker.join();
    for (int number = 0; number < 3000; ++number)
        ExpectRow(rows[size_t(number)], number);
    EXPECT_EQ(rows.back().Cell(0), QString(100000, QChar(u'я')));
}
