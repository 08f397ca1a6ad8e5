#include "app/reports/stock/ReportLoader.h"

#include "app/data/SqlGateway.h"
#include "app/data/UiWait.h"
#include "app/reports/stock/ReportLoadWorker.h"
#include "app/reports/stock/ReportRowMaker.h"
#include "app/shell/IViewHost.h"
#include "app/shell/widgets/CWaitBoxDlg.h"
#include "platform/MessageBox.h"
#include "sqlite2/sqlite.h"

#include <QGuiApplication>
#include <QObject>
#include <QPushButton>
#include <QTimer>

using namespace Qt::StringLiterals;

const QString ReportLoader::WaitText = u"Програмата генерира Вашата справка. Моля, почакайте..."_s;
const QString ReportLoader::LongWaitText =
    u"Програмата генерира Вашата справка. Това може да отнеме известно време. Моля, почакайте..."_s;
const QString ReportLoader::StoppingText = u"Прекъсвам обработката на данните. Моля, почакайте..."_s;
const QString ReportLoader::InterruptQuestion =
    u"В момента програмата обработва друга Ваша заявка. Желаете ли да прекъснете този процес?"_s;

namespace {

// A stop interrupts the worker's statement, so it ends at once as a rule; only a longer wait shows
// the stopping text.
constexpr int QuickStopWaitMs = 100;
constexpr int StopWaitStepMs = 20;

} // namespace

ReportLoader::ReportLoader(IViewHost& host, Options options, EndFunction onEnd)
    : m_host(host), m_options(std::move(options)), m_onEnd(std::move(onEnd)),
      m_receiver(std::make_unique<QObject>()), m_poll(new QTimer(m_receiver.get())) {
    m_poll->setInterval(PollMs);
    QObject::connect(m_poll, &QTimer::timeout, m_receiver.get(), [this] {
        if (m_options.onProgress && IsRunning())
            m_options.onProgress(RowsRead());
    });
}

ReportLoader::~ReportLoader() {
    Stop();
}

bool ReportLoader::Start(const st_report_load_job& job, std::shared_ptr<ReportRowMaker> maker) {
    if (job.statement.isEmpty() || maker == nullptr || m_stopping)
        return false;
    if (IsRunning() && m_options.whileRunning == WhileRunning::Ask) {
        if (m_waitBox)
            m_waitBox->hide();
        const int answer = ShowMessageBox(InterruptQuestion, mb::YesNo | mb::IconWarning);
        if (answer != mb::IdYes) {
            if (m_waitBox)
                m_waitBox->show();
            return false;
        }
    }
    // The load asked about may have ended while the question was open.
    if (IsRunning())
        StopWorker();

    m_clock.start();
    m_rows.clear();
    const int load = ++m_load;
    QObject* receiver = m_receiver.get();
    // The worker only posts; its rows are taken on this thread.
    m_worker = std::make_unique<ReportLoadWorker>(job, std::move(maker), [this, receiver, load] {
        QMetaObject::invokeMethod(
            receiver, [this, load] { TakeRows(load); }, Qt::QueuedConnection);
    });
    ShowWaitBox(m_options.waitText);
    m_worker->Start();
    if (m_options.onProgress)
        m_poll->start();
    return true;
}

int ReportLoader::RowsRead() const {
    return m_worker ? m_worker->RowsRead() : 0;
}

void ReportLoader::Cancel() {
    if (!IsRunning() || m_stopping)
        return;
    StopWorker();
    End end;
    end.result = ReportLoadWorker::Stopped;
    Finish(std::move(end), SqlOutcome{});
}

void ReportLoader::Stop() {
    if (m_stopping)
        return;
    m_poll->stop();
    if (IsRunning())
        StopWorker();
    CloseWaitBox();
}

void ReportLoader::TakeRows(int load) {
    if (load != m_load || !m_worker)
        return;
    m_worker->Take(&m_rows);
    const int result = m_worker->Result();
    if (result == ReportLoadWorker::Running)
        return;
    const ReportLoadFound found = m_worker->RunSummary();
    m_worker->Stop(); // it has ended: joined at once
    m_worker.reset();
    ++m_load;
    End end;
    end.result = result;
    if (result == ReportLoadWorker::Done) {
        end.rows = std::move(m_rows);
        end.totals = found.totals;
    }
    std::vector<ListRow>().swap(m_rows);
    Finish(std::move(end), found.failure);
}

void ReportLoader::Finish(End end, const SqlOutcome& failure) {
    m_poll->stop();
    end.seconds = double(m_clock.elapsed()) / 1000.0;
    CloseWaitBox();
    m_host.SetStatusPaneText(5, QString::number(end.seconds, 'f', 2) + u" сек."_s);
    const bool failed =
        end.result == ReportLoadWorker::OpenFailed || end.result == ReportLoadWorker::QueryFailed;
    if (m_onEnd)
        m_onEnd(end);
    // Told once the view is usable again; a failure is never an empty report.
    if (failed) {
        SqlOutcome report = failure;
        if (report.ok())
            report.rc = end.result == ReportLoadWorker::OpenFailed ? SQLITE_CANTOPEN : SQLITE_ERROR;
        report.stopped = false;
        SqlGateway::Report(report, SqlReport::ShowAndLog);
    }
}

void ReportLoader::StopWorker() {
    // Calls the worker queued before the stop find another load's number and are passed over.
    ++m_load;
    m_stopping = true;
    m_worker->RequestStop();
    if (!m_worker->WaitForEnd(QuickStopWaitMs)) {
        ShowWaitBox(m_options.stoppingText);
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        QElapsedTimer waited;
        waited.start();
        {
            // One wait until the worker's end, what was typed in its last moment dropped too.
            const UiWait::WaitScope waiting;
            while (!m_worker->WaitForEnd(StopWaitStepMs) && waited.elapsed() < StopWaitMs)
                UiWait::PumpWaitingEvents();
        }
        QGuiApplication::restoreOverrideCursor();
    }
    // Joins a thread that has ended; one that has not is left to end by itself, holding only its
    // own share of the load.
    m_worker->Stop(0);
    m_worker.reset();
    std::vector<ListRow>().swap(m_rows);
    m_stopping = false;
}

void ReportLoader::ShowWaitBox(const QString& text) {
    if (!m_waitBox) {
        m_waitBox = std::make_unique<CWaitBoxDlg>();
        m_waitBox->Create(nullptr);
        if (m_options.cancellable) {
            m_waitBox->EnableCancel();
            // Queued: the cancel closes the box whose button is still telling of the click.
            QObject::connect(
                m_waitBox->CancelButton(), &QPushButton::clicked, m_receiver.get(), [this] { Cancel(); },
                Qt::QueuedConnection);
        }
    }
    m_waitBox->SetText(text);
    m_waitBox->show();
}

void ReportLoader::CloseWaitBox() {
    if (!m_waitBox)
        return;
    m_waitBox->hide();
    // It may be telling of a click still: it goes once the events of the moment are done.
    m_waitBox.release()->deleteLater();
}
