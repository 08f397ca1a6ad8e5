// The document browser on the generated database's year of invoices (see DataOpsDatabase): how soon
// the browser, opened as an operator opens it, shows the first rows of a month of invoices, and how
// long the whole year's list takes beside the engine's command-line shell running the same
// statement right after each opening (counter shell_ms); and the invoice list's export of the year
// beside the shell writing the same rows as a CSV file. Aims: a month's first rows within 300 ms;
// the whole year within 1.5 times the shell; the export within twice the shell.
#include "app/browser/BrowserLoader.h"
#include "app/browser/BrowserModes.h"
#include "app/browser/CReportExportInvoicesList.h"
#include "app/browser/CSelectOldDocumentDlg.h"
#include "app/browser/InvoiceListExport.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "bench/data_ops/BenchSession.h"
#include "bench/data_ops/ExportTiming.h"
#include "bench/data_ops/ShellTiming.h"
#include "bench/data_ops/UiStallMeter.h"
#include "platform/MessageBox.h"

#include <QDateTimeEdit>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int InvoicesMode = 3;

// The generated year is 2023: "today" is the end of March, so that "this month" is a full month.
QDateTime EndOfMarch2023() {
    return QDateTime(QDate(2023, 3, 31), QTime(18, 0));
}

// The statement of the invoices mode with no period: the whole year.
QByteArray YearStatement(CBrinvastelDoc& doc) {
    BrowserQueryInput query;
    query.mode = InvoicesMode;
    BrowserModes::ReadSettings(doc, &query);
    return BrowserModes::Statement(query);
}

// Opens the browser in the invoices mode with the list-period setting given (2 this month, 0 every
// document) and measures the milliseconds until the first rows show (counter) and until the whole
// list is loaded (iteration time), and the longest pause of the window meanwhile. With every
// document listed, the year's statement runs in the shell after each opening, so that both see the
// machine alike (a virtual machine's speed drifts over a run by more than the aim allows).
void MeasureOpening(benchmark::State& state, int docListShowMode) {
    BenchSession& session = BenchSession::Get();
    if (!session.Ready()) {
        state.SkipWithError("the benchmark database could not be made");
        return;
    }
    const bool wholeYear = docListShowMode == 0;
    const QByteArray yearStatement = wholeYear ? YearStatement(*session.doc) : QByteArray();
    const double shellStartUp = wholeYear ? ShellTiming::StartUpSeconds(session.path) : 0;
    if (shellStartUp < 0) {
        state.SkipWithError("the sqlite3 shell cannot be run");
        return;
    }
    double shellMs = 0;
    CBrinvastelDoc::SetDocListShowMode(docListShowMode);
    CSelectOldDocumentDlg::SetClockForTests(&EndOfMarch2023);
    double firstTotalMs = 0;
    double firstMaxMs = 0;
    double gapMaxMs = 0;
    int rows = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        CSelectOldDocumentDlg browser(session.doc.get(), InvoicesMode, 0, 0, QString());
        qint64 firstMs = -1;
        QEventLoop loop;
        // The list is looked at every millisecond, as the window would paint it.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (firstMs < 0 && browser.List()->GetItemCount() > 0)
                firstMs = clock.elapsed();
            if (browser.IsIdle())
                loop.quit();
        });
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        UiStallMeter gaps;
        browser.show();
        watch.start(1);
        loop.exec();
        watch.stop();
        if (!browser.IsIdle()) {
            state.SkipWithError("the browser did not load");
            break;
        }
        const qint64 wholeMs = clock.elapsed();
        if (firstMs < 0)
            firstMs = wholeMs;
        firstTotalMs += double(firstMs);
        firstMaxMs = std::max(firstMaxMs, double(firstMs));
        gapMaxMs = std::max(gapMaxMs, double(gaps.LongestMs()));
        rows = browser.Rows().RowCount();
        state.SetIterationTime(double(wholeMs) / 1000.0);
        if (wholeYear) {
            const double ms = ShellTiming::StatementMs(session.path, yearStatement, shellStartUp);
            if (ms < 0) {
                state.SkipWithError("the sqlite3 shell failed on the statement");
                break;
            }
            shellMs += ms;
        }
    }
    CSelectOldDocumentDlg::SetClockForTests(nullptr);
    if (wholeYear)
        state.counters["shell_ms"] = shellMs / double(std::max<qint64>(1, state.iterations()));
    state.counters["first_rows_ms"] = firstTotalMs / double(std::max<qint64>(1, state.iterations()));
    state.counters["first_rows_max_ms"] = firstMaxMs;
    state.counters["max_ui_gap_ms"] = gapMaxMs;
    state.counters["rows"] = rows;
}

void BM_MonthOfInvoices(benchmark::State& state) {
    MeasureOpening(state, 2);
}
BENCHMARK(BM_MonthOfInvoices)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_YearOfInvoices(benchmark::State& state) {
    MeasureOpening(state, 0);
}
BENCHMARK(BM_YearOfInvoices)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The year's rows made by the browser's loader on this thread, without a window: the part of the
// whole list that is the statement and the rows' texts.
void BM_LoaderYearOfInvoices(benchmark::State& state) {
    BenchSession& session = BenchSession::Get();
    if (!session.Ready()) {
        state.SkipWithError("the benchmark database could not be made");
        return;
    }
    BrowserLoadInput input;
    input.databasePath = session.path;
    input.statement = YearStatement(*session.doc);
    input.context.mode = InvoicesMode;
    input.context.costRights = true;
    std::vector<ListRow> rows;
    for (auto _ : state) {
        rows.clear();
        QElapsedTimer clock;
        clock.start();
        if (BrowserLoader::LoadAll(input, &rows) != BrowserLoader::Done) {
            state.SkipWithError("the loader failed");
            break;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    state.counters["rows"] = double(rows.size());
}
BENCHMARK(BM_LoaderYearOfInvoices)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// One export of the period as a CSV file (or an HTML page) from the dialog, as the operator runs it:
// the milliseconds from the click on "Експортирай" to its end, or -1 when it wrote no file. The
// page's question whether to open it is answered No.
double ExportFromDialog(CBrinvastelDoc& doc, const InvoiceExportOptions& options, const QString& file,
                        const QStringList& messages, ExportTiming::Pauses* pauses, bool html = false) {
    QStringList pageMessages;
    const UserMessageHook earlier = html ? SetUserMessageHook([&pageMessages](const UserMessage& message) {
        pageMessages.append(message.text);
        return int(mb::IdNo);
    })
                                         : UserMessageHook();
    CReportExportInvoicesList dialog(&doc);
    double ms = -1;
    QTimer::singleShot(0, &dialog, [&] {
        static_cast<QDateTimeEdit*>(dialog.Control(CReportExportInvoicesList::IdFrom))->setDate(options.from);
        static_cast<QDateTimeEdit*>(dialog.Control(CReportExportInvoicesList::IdTo))->setDate(options.to);
        if (html)
            static_cast<QRadioButton*>(dialog.Control(CReportExportInvoicesList::IdHtml))->setChecked(true);
        ms = pauses->Time([&dialog] {
            static_cast<QPushButton*>(dialog.Control(CReportExportInvoicesList::IdExport))->click();
        });
        dialog.reject();
    });
    dialog.DoModal();
    if (html)
        SetUserMessageHook(earlier);
    const bool written =
        (html ? pageMessages == QStringList{u"Данните бяха експортирани успешно. Зареждане?"_s}
              : messages == QStringList{u"Документите бяха експортирани успешно."_s}) &&
        QFile::exists(file);
    return written ? ms : -1;
}

// The invoice list's export of the year (40,000 documents) as a CSV file, as the operator runs it
// from its dialog: the documents read on the export's worker, the file chosen, the lines made and the
// file written whole (iteration time, from the click to the message), beside the sqlite3 shell
// writing the same statement's rows as a CSV file right after each export (counter shell_ms), and
// the window's longest pause meanwhile. Aims: within twice the shell; the window answers within
// 50 ms.
void BM_InvoiceListExportYear(benchmark::State& state) {
    BenchSession& session = BenchSession::Get();
    if (!session.Ready()) {
        state.SkipWithError("the benchmark database could not be made");
        return;
    }
    InvoiceExportOptions options;
    options.from = QDate(2023, 1, 1);
    options.to = QDate(2023, 12, 31);
    const QString file = QFileInfo(session.path).absolutePath() + u"/invoices-2023.csv"_s;
    ExportTiming::MeasureBesideShell(state, session.path, InvoiceListExport::Statement(options), file,
                                     [&](const QStringList& messages, ExportTiming::Pauses* pauses) {
                                         return ExportFromDialog(*session.doc, options, file, messages,
                                                                 pauses);
                                     });
}
BENCHMARK(BM_InvoiceListExportYear)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The same year written as the HTML page (iteration time, from the click to the question whether to
// open it), and the window's longest pause meanwhile, the page made, written and freed off the
// window's thread. Aim: the window answers within 50 ms.
void BM_InvoiceListExportYearHtml(benchmark::State& state) {
    BenchSession& session = BenchSession::Get();
    if (!session.Ready()) {
        state.SkipWithError("the benchmark database could not be made");
        return;
    }
    InvoiceExportOptions options;
    options.from = QDate(2023, 1, 1);
    options.to = QDate(2023, 12, 31);
    const QString file = QFileInfo(session.path).absolutePath() + u"/invoices-2023.html"_s;
    ExportTiming::MeasureBesideShell(state, session.path, InvoiceListExport::Statement(options), file,
                                     [&](const QStringList& messages, ExportTiming::Pauses* pauses) {
                                         return ExportFromDialog(*session.doc, options, file, messages,
                                                                 pauses, true);
                                     });
}
BENCHMARK(BM_InvoiceListExportYearHtml)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
