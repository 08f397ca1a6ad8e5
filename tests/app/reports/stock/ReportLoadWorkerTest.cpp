// The threaded reports' worker on a database file of its own: rows in the statement's order with
// their totals, a summary's rows made at the end, the search, an empty statement, a failed
// statement, and a database in a folder with a Cyrillic name.
#include "app/reports/stock/ReportLoadWorker.h"
#include "tests/app/reports/stock/ReportLoaderFixture.h"
#include "tests/support/Waiting.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using ReportLoadWorkerTest = ReportLoaderFixture;

QStringList column(const std::vector<ListRow>& rows, int cell) {
    QStringList texts;
    for (const ListRow& row : rows)
        texts << row.Cell(cell).toString();
    return texts;
}

TEST_F(ReportLoadWorkerTest, RowsComeInTheStatementsOrderWithTheirTotals) {
    auto maker = std::make_shared<ItemRowMaker>();
    std::atomic<int> told{0};
    ReportLoadWorker worker(job(AllItems), maker, [&told] { ++told; });
    worker.Start();
    std::vector<ListRow> rows;
    ASSERT_TRUE(WaitUntil([&] {
        worker.Take(&rows);
        return worker.Result() != ReportLoadWorker::Running;
    }));
    EXPECT_EQ(worker.Result(), ReportLoadWorker::Done);
    EXPECT_GE(told.load(), 1);
    ASSERT_EQ(rows.size(), size_t(ItemCount));
    QStringList codes;
    for (int item = 1; item <= ItemCount; ++item)
        codes << u"%1"_s.arg(item, 4, 10, QChar(u'0'));
    EXPECT_EQ(column(rows, 0), codes);
    EXPECT_EQ(rows[0].Cell(1), u"Артикул 0001"_s);
    EXPECT_EQ(rows[6].Cell(1), u"Кафе Мляно"_s);
    EXPECT_EQ(rows[1].Cell(2), u"0.5"_s);
    // The quantities i / 4 of i = 1..1000.
    const ReportLoadFound found = worker.RunSummary();
    ASSERT_EQ(found.totals.size(), 1u);
    EXPECT_DOUBLE_EQ(found.totals[0], 1000.0 * 1001.0 / 8.0);
    EXPECT_TRUE(worker.Stop());
    EXPECT_EQ(ReportLoadWorker::RunningThreads(), 0);
}

TEST_F(ReportLoadWorkerTest, ASummaryHandsOverTheRowsItMakesAtTheEnd) {
    std::vector<ListRow> rows;
    ReportLoadFound found;
    ASSERT_EQ(ReportLoadWorker::LoadAll(job(AllItems), std::make_shared<ItemRowMaker>(true), &rows, &found),
              ReportLoadWorker::Done);
    EXPECT_EQ(column(rows, 0), (QStringList{u"група 0"_s, u"група 1"_s, u"група 2"_s}));
    // Group 1 holds i = 1, 4, .., 1000: 334 items whose quantities add to (1 + 1000) * 334 / 2 / 4.
    EXPECT_EQ(rows[1].Cell(2), u"41791.75"_s);
    ASSERT_EQ(found.totals.size(), 1u);
    EXPECT_DOUBLE_EQ(found.totals[0], 125125.0);
}

TEST_F(ReportLoadWorkerTest, ASearchKeepsTheRowsWhoseCodeOrNameHoldsTheText) {
    const struct {
        QString search;
        QStringList codes;
    } cases[] = {
        {u"0999"_s, {u"0999"_s}},
        {u"кафе"_s, {u"0007"_s}}, // letter case ignored, also in Cyrillic
        {u"МЛЯНО"_s, {u"0007"_s}},
        {u"артикул 010"_s,
         {u"0100"_s, u"0101"_s, u"0102"_s, u"0103"_s, u"0104"_s, u"0105"_s, u"0106"_s, u"0107"_s, u"0108"_s,
          u"0109"_s}},
        {u"1000\n\tАртикул"_s, {u"1000"_s}}, // the separator is part of the searched text
        {u"1000Артикул"_s, {}},              // but code and name never run together
        {u"няма такъв"_s, {}},
    };
    for (const auto& test : cases) {
        auto maker = std::make_shared<ItemRowMaker>();
        std::vector<ListRow> rows;
        ASSERT_EQ(ReportLoadWorker::LoadAll(job(AllItems, test.search), maker, &rows),
                  ReportLoadWorker::Done);
        EXPECT_EQ(column(rows, 0), test.codes) << test.search.toStdString();
        // Rows the search leaves out never reach the row maker.
        EXPECT_EQ(maker->made.load(), int(test.codes.size())) << test.search.toStdString();
    }
}

TEST_F(ReportLoadWorkerTest, AnEmptyStatementEndsAtOnceAndTouchesNothing) {
    st_report_load_job empty = job({});
    // Not even the file is looked at.
    empty.databasePath = tempPath() + u"/missing/tormex.db"_s;
    auto maker = std::make_shared<ItemRowMaker>();
    std::vector<ListRow> rows;
    ReportLoadFound found;
    EXPECT_EQ(ReportLoadWorker::LoadAll(empty, maker, &rows, &found), ReportLoadWorker::Done);
    EXPECT_TRUE(rows.empty());
    EXPECT_TRUE(found.totals.empty());
    EXPECT_EQ(maker->made.load(), 0);
    EXPECT_FALSE(QFile::exists(empty.databasePath));
}

TEST_F(ReportLoadWorkerTest, AFailedStatementAnswersTheEnginesError) {
    std::vector<ListRow> rows;
    ReportLoadFound found;
    EXPECT_EQ(ReportLoadWorker::LoadAll(job("SELECT code FROM no_such_table;"),
                                        std::make_shared<ItemRowMaker>(), &rows, &found),
              ReportLoadWorker::QueryFailed);
    EXPECT_TRUE(rows.empty());
    EXPECT_NE(found.failure.rc, SQLITE_OK);
    EXPECT_TRUE(found.failure.error.contains("no_such_table")) << found.failure.error.constData();
}

TEST_F(ReportLoadWorkerTest, ADatabaseInAFolderWithACyrillicNameOpens) {
    st_report_load_job cyrillic = job(AllItems);
    cyrillic.databasePath = makeDatabase(tempPath() + u"/Справки на фирмата/база"_s);
    std::vector<ListRow> rows;
    EXPECT_EQ(ReportLoadWorker::LoadAll(cyrillic, std::make_shared<ItemRowMaker>(), &rows),
              ReportLoadWorker::Done);
    EXPECT_EQ(rows.size(), size_t(ItemCount));
}

} // namespace
