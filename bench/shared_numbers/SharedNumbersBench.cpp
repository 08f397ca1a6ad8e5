// An older firm's database: ten years of invoices each with its credit note under the same number
// (300 numbers a year, an invoice of 8 lines and a credit note of 4, 3,000 shared numbers in all),
// and then a year of the same documents under numbers of their own. The sales report over invoices
// (detailed) and the invoice list export with the cost, each over the last year of shared numbers,
// beside the same rows under numbers of their own, measured between the iterations (counter
// own_ms). Aim: within 1.3 times the year of own numbers, whatever the other years share.
#include "app/browser/InvoiceExportWorker.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "app/data/TransactionGuard.h"
#include "app/reports/sales/SalesReportConditions.h"
#include "app/reports/sales/SalesReportStatements.h"
#include "app/reports/sales/SalesRowMaker.h"
#include "app/reports/stock/ReportLoadWorker.h"
#include "bench/data_ops/BatchInsert.h"
#include "bench/data_ops/BenchDataFolder.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace {

constexpr int FirstYear = 2014;
constexpr int SharedYears = 10;
constexpr int OwnYear = FirstYear + SharedYears; // the same documents under numbers of their own
constexpr int LastSharedYear = OwnYear - 1;
constexpr int NumbersPerYear = 300;
constexpr int InvoiceLines = 8;
constexpr int CreditLines = 4;
constexpr const char* FinishedKey = "bench_shared_numbers";
constexpr int FinishedVersion = 1;

QByteArray Day(int year, int document) {
    return QByteArray::number(year) + '-' + QByteArray::number(1 + document % 12).rightJustified(2, '0') +
           '-' + QByteArray::number(1 + document % 28).rightJustified(2, '0');
}

// The rows of the database, in the order saves store them: each document's header and copies, then
// its lines numbered from 1.
class Fill {
public:
    explicit Fill(TransactionGuard& transaction)
        : m_mains(transaction,
                  "INSERT INTO invoices_main (doc_id, doc_dt, doc_type, partner_id, discount, "
                  "all_sum, discount_sum, oblagaema_sum, vat_sum, total_sum, store_id, canceled, "
                  "pay_by)"),
          m_lines(transaction, "INSERT INTO invoices_items (doc_id, doc_dt, seq_id, sel_price, item_code, "
                               "item_name, item_group, item_units, quantity, price, end_price, cost_price, "
                               "store_id)"),
          m_partners(transaction, "INSERT INTO invoices_partners (doc_id, doc_dt, partner_name)"),
          m_firm(transaction,
                 "INSERT INTO invoices_firmdata (doc_id, doc_dt, firm_vat_reg, firm_vat_value)") {}

    void Document(qint64 number, const QByteArray& day, int docType, int lines) {
        const double sign = docType == 2 ? -1 : 1;
        const double sum = sign * lines * 12.5;
        m_mains.Add(SqlGateway::Format("(%lld, '%s', %d, %d, 0, %.2f, 0, %.2f, %.2f, %.2f, 0, 0, 0)", number,
                                       day.constData(), docType, 1 + int(number % 50), sum, sum, sum * 0.2,
                                       sum * 1.2));
        m_partners.Add(
            SqlGateway::Format("(%lld, '%s', 'Partner %d')", number, day.constData(), int(number % 50)));
        m_firm.Add(SqlGateway::Format("(%lld, '%s', 1, 20)", number, day.constData()));
        for (int seq = 1; seq <= lines; ++seq)
            m_lines.Add(SqlGateway::Format("(%lld, '%s', %d, 1, '%d', 'Item %d', 0, 'pcs', %.5f, 12.5, %.5f, "
                                           "7.5, 0)",
                                           number, day.constData(), seq, seq, seq, sign, sign * 12.5));
    }

private:
    BatchInsert m_mains;
    BatchInsert m_lines;
    BatchInsert m_partners;
    BatchInsert m_firm;
};

bool Generate() {
    CBrinvastelDoc doc;
    if (doc.CreateNewDatabase() != 1 || doc.GetDB(1) == nullptr)
        return false;
    TransactionGuard transaction(doc.GetDB(1));
    {
        Fill fill(transaction);
        for (int year = FirstYear; year < OwnYear; ++year)
            for (int document = 0; document < NumbersPerYear; ++document) {
                const qint64 number = qint64(year) * 1000 + document;
                fill.Document(number, Day(year, document), 0, InvoiceLines);
                fill.Document(number, Day(year, document), 2, CreditLines);
            }
        for (int document = 0; document < NumbersPerYear; ++document) {
            const qint64 number = qint64(OwnYear) * 1000 + 2 * document;
            fill.Document(number, Day(OwnYear, document), 0, InvoiceLines);
            fill.Document(number + 1, Day(OwnYear, document), 2, CreditLines);
        }
    }
    return transaction.Exec(
               SqlGateway::Format("INSERT INTO settings (key_name, key_value) VALUES ('%s', %d);",
                                  FinishedKey, FinishedVersion)) &&
           transaction.Commit();
}

// The database, made on first use under $BV_BENCH_DATA/shared_numbers; empty when it could not be
// made.
const QString& DatabasePath() {
    static const QString path = [] {
        const QString made = UseBenchDataFolder(QStringLiteral("shared_numbers"));
        if (IsFinishedBenchDatabase(made, FinishedKey, FinishedVersion))
            return made;
        QFile::remove(made);
        return Generate() ? made : QString();
    }();
    return path;
}

// The milliseconds of one load of the year, or -1 after a failure.
using YearLoad = std::function<double(int year)>;

double SalesReportMs(int year) {
    SalesReportConditions conditions;
    conditions.from = QDate(year, 1, 1);
    conditions.to = QDate(year, 12, 31);
    conditions.dataSource = SellReportPanelRules::Invoices;
    st_sell_report_job job;
    job.Reset();
    job.statement = SalesReportStatements::Build(conditions);
    job.prepare = SalesReportStatements::Preparation(conditions);
    job.databasePath = DatabasePath();
    job.dataSource = conditions.dataSource;
    job.maySeeAmounts = 1;
    std::vector<ListRow> rows;
    QElapsedTimer clock;
    clock.start();
    if (ReportLoadWorker::LoadAll(job, std::make_shared<SalesRowMaker>(job, false), &rows) !=
            ReportLoadWorker::Done ||
        rows.size() != size_t(NumbersPerYear * (InvoiceLines + CreditLines)))
        return -1;
    return double(clock.nsecsElapsed()) / 1e6;
}

double ExportMs(int year) {
    InvoiceExportOptions options;
    options.from = QDate(year, 1, 1);
    options.to = QDate(year, 12, 31);
    options.showCost = true;
    QList<QStringList> rows;
    QElapsedTimer clock;
    clock.start();
    if (InvoiceExportWorker::LoadAll(DatabasePath(), options, &rows) != InvoiceExportWorker::Done ||
        rows.size() != 2 * NumbersPerYear)
        return -1;
    return double(clock.nsecsElapsed()) / 1e6;
}

// The year of shared numbers, each iteration beside the same rows under numbers of their own.
void MeasureBeside(benchmark::State& state, const YearLoad& load) {
    if (DatabasePath().isEmpty()) {
        state.SkipWithError("the benchmark database could not be made");
        return;
    }
    double ownMs = 0;
    bool ownFirst = false;
    for (auto _ : state) {
        // Taken in turns first, so that neither gains from what the other left in the caches.
        const double own = ownFirst ? load(OwnYear) : 0;
        const double ms = load(LastSharedYear);
        const double ownAfter = ownFirst ? own : load(OwnYear);
        ownFirst = !ownFirst;
        if (ms < 0 || ownAfter < 0) {
            state.SkipWithError("the year could not be read whole");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
        ownMs += ownAfter;
    }
    state.counters["own_ms"] = ownMs / double(std::max<qint64>(1, state.iterations()));
}

void BM_SalesReportYearOfSharedNumbers(benchmark::State& state) {
    MeasureBeside(state, SalesReportMs);
}
BENCHMARK(BM_SalesReportYearOfSharedNumbers)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_InvoiceExportYearOfSharedNumbers(benchmark::State& state) {
    MeasureBeside(state, ExportMs);
}
BENCHMARK(BM_InvoiceExportYearOfSharedNumbers)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

} // namespace
