// The threaded reports' loader as a view uses it: the end of each load with its rows, totals and
// seconds, the operator's Cancel in the wait box, a new load while one runs (replaced, or asked
// about), a failed open or statement reported once the view is usable again, a locked database, and
// a loader destroyed in the middle of a load.
#include "app/reports/stock/ReportLoader.h"
#include "app/reports/stock/ReportLoadWorker.h"
#include "app/shell/widgets/CWaitBoxDlg.h"
#include "tests/app/reports/stock/ReportLoaderFixture.h"
#include "tests/support/Waiting.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

class ReportLoaderTest : public ReportLoaderFixture {
protected:
    ~ReportLoaderTest() override { EXPECT_EQ(ReportLoadWorker::RunningThreads(), 0); }

    // A loader whose ends are kept, with the number of messages shown before each.
    std::unique_ptr<ReportLoader> makeLoader(ReportLoader::Options options = {}) {
        return std::make_unique<ReportLoader>(m_host, options, [this](ReportLoader::End& end) {
            m_messagesAtEnd.append(int(recorder().count()));
            m_ends.push_back(std::move(end));
        });
    }
    bool waitForEnds(const ReportLoader& loader, size_t count) {
        return WaitUntil([&] { return !loader.IsRunning() && m_ends.size() >= count; });
    }
    // Waits until the running load has handed rows over: it is in the middle of its work.
    static bool waitForRows(const ReportLoader& loader) {
        return WaitUntil([&] { return loader.RowsTaken() > 0; });
    }
    bool secondsShown() const {
        const auto pane = m_host.panes.find(5);
        return pane != m_host.panes.end() &&
               QRegularExpression(u"^\\d+\\.\\d\\d сек\\.$"_s).match(pane->second).hasMatch();
    }

    StatusHost m_host;
    std::vector<ReportLoader::End> m_ends;
    QList<int> m_messagesAtEnd;
};

TEST_F(ReportLoaderTest, ALoadEndsWithItsRowsInOrderItsTotalsAndTheSecondsInTheStatusBar) {
    auto loader = makeLoader();
    ASSERT_TRUE(loader->Start(job(AllItems), std::make_shared<ItemRowMaker>()));
    EXPECT_TRUE(loader->IsRunning());
    ASSERT_NE(loader->WaitBox(), nullptr);
    EXPECT_TRUE(loader->WaitBox()->isVisible());
    ASSERT_TRUE(waitForEnds(*loader, 1));
    ASSERT_EQ(m_ends.size(), 1u);
    const ReportLoader::End& end = m_ends[0];
    EXPECT_EQ(end.result, ReportLoadWorker::Done);
    ASSERT_EQ(end.rows.size(), size_t(ItemCount));
    for (int row = 0; row < ItemCount; ++row)
        ASSERT_EQ(end.rows[size_t(row)].Cell(0), u"%1"_s.arg(row + 1, 4, 10, QChar(u'0')));
    EXPECT_EQ(end.totals, std::vector<double>{125125.0});
    EXPECT_GE(end.seconds, 0.0);
    EXPECT_TRUE(secondsShown());
    EXPECT_EQ(loader->WaitBox(), nullptr);
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(ReportLoaderTest, TheOperatorsCancelStopsALoadInTheMiddleAndTheNextLoadWorks) {
    ReportLoader::Options options;
    QList<int> progress;
    options.onProgress = [&progress](int rowsRead) { progress.append(rowsRead); };
    auto loader = makeLoader(options);
    ASSERT_TRUE(loader->Start(job(EndlessRows), std::make_shared<ItemRowMaker>()));
    // The progress tells of the rows read while the load goes on.
    ASSERT_TRUE(WaitUntil([&] { return progress.size() >= 2 && progress.last() > progress.first(); }));
    ASSERT_TRUE(waitForRows(*loader));
    CWaitBoxDlg* box = loader->WaitBox();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->CancelButton(), nullptr);
    EXPECT_EQ(box->findChild<QLabel*>()->text(), ReportLoader::LongWaitText);
    QTest::mouseClick(box->CancelButton(), Qt::LeftButton);
    ASSERT_TRUE(waitForEnds(*loader, 1));
    EXPECT_EQ(m_ends[0].result, ReportLoadWorker::Stopped);
    // Rows handed over before the cancel are dropped: part of a report never passes for all of it.
    EXPECT_TRUE(m_ends[0].rows.empty());
    EXPECT_TRUE(m_ends[0].totals.empty());
    EXPECT_TRUE(secondsShown());
    EXPECT_EQ(loader->WaitBox(), nullptr);
    EXPECT_EQ(ReportLoadWorker::RunningThreads(), 0);

    ASSERT_TRUE(loader->Start(job(AllItems), std::make_shared<ItemRowMaker>()));
    ASSERT_TRUE(waitForEnds(*loader, 2));
    EXPECT_EQ(m_ends[1].result, ReportLoadWorker::Done);
    EXPECT_EQ(m_ends[1].rows.size(), size_t(ItemCount));
    EXPECT_EQ(recorder().count(), 0);
}

// Holds the worker in its first row until the test lets it go, so that a stop has to wait.
class HoldingRowMaker : public ItemRowMaker {
public:
    ListRowPlace MakeRow(int columnCount, const sqlite_cell* cells, ListRow* row) override {
        held = true;
        while (!released)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return ItemRowMaker::MakeRow(columnCount, cells, row);
    }
    std::atomic<bool> held{false};
    std::atomic<bool> released{false};
};

TEST_F(ReportLoaderTest, AStopThatHasToWaitTellsSoAndIgnoresAnotherCancelMeanwhile) {
    auto loader = makeLoader();
    auto maker = std::make_shared<HoldingRowMaker>();
    ASSERT_TRUE(loader->Start(job(AllItems), maker));
    ASSERT_TRUE(WaitUntil([&] { return maker->held.load(); }));
    QString shownWhileWaiting;
    bool startedWhileWaiting = true;
    // Runs while the cancel below waits for the worker.
    QTimer::singleShot(0, [&] {
        shownWhileWaiting = loader->WaitBox()->findChild<QLabel*>()->text();
        loader->Cancel();
        startedWhileWaiting = loader->Start(job(AllItems), std::make_shared<ItemRowMaker>());
        maker->released = true;
    });
    loader->Cancel();
    EXPECT_EQ(shownWhileWaiting, ReportLoader::StoppingText);
    EXPECT_FALSE(startedWhileWaiting);
    ASSERT_EQ(m_ends.size(), 1u);
    EXPECT_EQ(m_ends[0].result, ReportLoadWorker::Stopped);
    EXPECT_FALSE(loader->IsRunning());
    EXPECT_EQ(loader->WaitBox(), nullptr);
}

TEST_F(ReportLoaderTest, ANewLoadReplacesTheRunningOneWhichEndsWithoutRows) {
    auto loader = makeLoader();
    ASSERT_TRUE(loader->Start(job(EndlessRows), std::make_shared<ItemRowMaker>()));
    ASSERT_TRUE(waitForRows(*loader));
    ASSERT_TRUE(loader->Start(job(AllItems, u"кафе"_s), std::make_shared<ItemRowMaker>()));
    ASSERT_TRUE(waitForEnds(*loader, 1));
    // Only the new load ends towards the view.
    ASSERT_EQ(m_ends.size(), 1u);
    EXPECT_EQ(m_ends[0].result, ReportLoadWorker::Done);
    ASSERT_EQ(m_ends[0].rows.size(), 1u);
    EXPECT_EQ(m_ends[0].rows[0].Cell(0), u"0007"_s);
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(ReportLoaderTest, InAskModeTheOperatorDecidesWhetherTheRunningLoadIsInterrupted) {
    ReportLoader::Options options;
    options.whileRunning = ReportLoader::WhileRunning::Ask;
    auto loader = makeLoader(options);
    ASSERT_TRUE(loader->Start(job(EndlessRows), std::make_shared<ItemRowMaker>()));
    ASSERT_TRUE(waitForRows(*loader));

    recorder().pushAnswer(mb::IdNo);
    EXPECT_FALSE(loader->Start(job(AllItems), std::make_shared<ItemRowMaker>()));
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().text, ReportLoader::InterruptQuestion);
    EXPECT_EQ(recorder().last().flags, unsigned(mb::YesNo | mb::IconWarning));
    // No: the running load goes on, its wait box shown again.
    EXPECT_TRUE(loader->IsRunning());
    ASSERT_NE(loader->WaitBox(), nullptr);
    EXPECT_TRUE(loader->WaitBox()->isVisible());
    const int rowsBefore = loader->RowsTaken();
    ASSERT_TRUE(WaitUntil([&] { return loader->RowsTaken() > rowsBefore; }));
    EXPECT_TRUE(m_ends.empty());

    recorder().pushAnswer(mb::IdYes);
    ASSERT_TRUE(loader->Start(job(AllItems), std::make_shared<ItemRowMaker>()));
    ASSERT_TRUE(waitForEnds(*loader, 1));
    EXPECT_EQ(recorder().count(), 2);
    ASSERT_EQ(m_ends.size(), 1u);
    EXPECT_EQ(m_ends[0].result, ReportLoadWorker::Done);
    EXPECT_EQ(m_ends[0].rows.size(), size_t(ItemCount));
}

TEST_F(ReportLoaderTest, AFailedStatementIsReportedOnceTheViewHasItsEnd) {
    auto loader = makeLoader();
    ASSERT_TRUE(loader->Start(job("SELECT code FROM no_such_table;"), std::make_shared<ItemRowMaker>()));
    ASSERT_TRUE(waitForEnds(*loader, 1));
    EXPECT_EQ(m_ends[0].result, ReportLoadWorker::QueryFailed);
    EXPECT_TRUE(m_ends[0].rows.empty());
    // The view had restored its controls before the message.
    EXPECT_EQ(m_messagesAtEnd, QList<int>{0});
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().text, u"Възникна грешка в SQL заявката към базата данни."_s);
    EXPECT_EQ(recorder().last().caption, u"Грешка в БД"_s);
    EXPECT_TRUE(secondsShown());
}

TEST_F(ReportLoaderTest, ADatabaseThatCannotBeOpenedIsReported) {
    auto loader = makeLoader();
    st_report_load_job missing = job(AllItems);
    missing.databasePath = tempPath() + u"/Справки/няма/tormex.db"_s;
    ASSERT_TRUE(loader->Start(missing, std::make_shared<ItemRowMaker>()));
    ASSERT_TRUE(waitForEnds(*loader, 1));
    EXPECT_EQ(m_ends[0].result, ReportLoadWorker::OpenFailed);
    EXPECT_EQ(m_messagesAtEnd, QList<int>{0});
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().text, u"Грешка: Базата данни не може да бъде заредена."_s);
    // Opening never makes a database where there was none.
    EXPECT_FALSE(QFile::exists(missing.databasePath));
}

TEST_F(ReportLoaderTest, ALoadWaitsForALockedDatabaseAndACancelEndsTheWait) {
    sqlite* other = sqlite_open(QFile::encodeName(m_path).constData(), 0, nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(SqlGateway::Exec(other, "BEGIN EXCLUSIVE;"));
    auto loader = makeLoader();

    ASSERT_TRUE(loader->Start(job(AllItems), std::make_shared<ItemRowMaker>()));
    loader->Cancel();
    ASSERT_EQ(m_ends.size(), 1u);
    EXPECT_EQ(m_ends[0].result, ReportLoadWorker::Stopped);
    EXPECT_FALSE(loader->IsRunning());

    ASSERT_TRUE(loader->Start(job(AllItems), std::make_shared<ItemRowMaker>()));
    // Nothing can be read while the lock is held: the load does not end within a moment.
    EXPECT_TRUE(NothingHappensWithin(300, [&] { return !loader->IsRunning(); }));
    ASSERT_TRUE(SqlGateway::Exec(other, "COMMIT;"));
    sqlite_close(other);
    ASSERT_TRUE(waitForEnds(*loader, 2));
    EXPECT_EQ(m_ends[1].result, ReportLoadWorker::Done);
    EXPECT_EQ(m_ends[1].rows.size(), size_t(ItemCount));
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(ReportLoaderTest, DestroyingTheLoaderInTheMiddleOfALoadStopsAndJoinsItsWorker) {
    auto loader = makeLoader();
    ASSERT_TRUE(loader->Start(job(EndlessRows), std::make_shared<ItemRowMaker>()));
    ASSERT_TRUE(waitForRows(*loader));
    loader.reset();
    // The worker's thread has ended, none is left behind; the view gets no end and no message.
    EXPECT_EQ(ReportLoadWorker::RunningThreads(), 0);
    EXPECT_TRUE(NothingHappensWithin(0, [&] { return !m_ends.empty(); }));
    EXPECT_TRUE(m_ends.empty());
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(ReportLoaderTest, AnEmptyStatementStartsNoLoad) {
    auto loader = makeLoader();
    EXPECT_FALSE(loader->Start(job({}), std::make_shared<ItemRowMaker>()));
    EXPECT_FALSE(loader->IsRunning());
    EXPECT_EQ(loader->WaitBox(), nullptr);
    EXPECT_TRUE(m_ends.empty());
}

} // namespace
