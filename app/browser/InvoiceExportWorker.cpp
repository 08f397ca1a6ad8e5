/*
 * Reads the invoice list export, either on a background worker or, through LoadAll, on the
 * caller's thread, with both paths running the same body built by ReadBody. The body opens a
 * connection of its own, counts the period's headers into the shared progress, and prepares the
 * line owners when the cost column is on. It then streams the statement's rows, turns each into
 * texts through InvoiceListExport::WrittenRow and hands them over in batches. The Progress object
 * is held both by the body and by the worker object, so RowsRead and RowsTotal can be polled while
 * the body runs.
 */
#include "app/browser/InvoiceExportWorker.h"

#include "app/data/InvoiceFamilyLines.h"
#include "app/data/SqlTable.h"

#include <vector>

InvoiceExportWorker::InvoiceExportWorker(const QString& databasePath, const InvoiceExportOptions& options,
                                         std::function<void()> notify)
    : BackgroundWorker(std::move(notify)), m_body(ReadBody(databasePath, options, m_progress)) {}

InvoiceExportWorker::Body InvoiceExportWorker::ReadBody(const QString& databasePath,
                                                        const InvoiceExportOptions& options,
                                                        std::shared_ptr<Progress> progress) {
    return [databasePath, options, progress](Job& job) {
        WorkerConnection& connection = job.Connection();
        // Every failure stores the connection's last failure in the summary and closes the
        // connection; if the job is stopping, the result is Stopped instead of the failure's own
        // code.
        const auto failed = [&job, &connection](int result) {
            job.summary.failure = connection.LastFailure();
            connection.Close();
            return job.Stopping() ? int(Stopped) : result;
        };
        if (!connection.Open(databasePath))
            return failed(OpenFailed);
        const QByteArray from = InvoiceListExport::PeriodFrom(options);
        const QByteArray to = InvoiceListExport::PeriodTo(options);
        SqlTable count;
        if (!connection.Query(
                SqlGateway::Format("SELECT COUNT(*) FROM invoices_main WHERE doc_dt >= '%s' AND "
                                   "doc_dt <= '%s';",
                                   from.constData(), to.constData()),
                &count))
            return failed(QueryFailed);
        progress->total.store(count.toInt(1, 0), std::memory_order_relaxed);
        if (options.showCost && !InvoiceFamilyLines::PrepareLineOwners(connection, from, to))
            return failed(QueryFailed);
        std::vector<QStringList> batch;
        QStringList written;
        const bool read = connection.StreamCells(
            InvoiceListExport::Statement(options), [&](int columnCount, const sqlite_cell* cells) {
                // Answering false ends the stream, which makes read false, so a cancel goes
                // through failed and comes out as Stopped.
                if (job.Stopping())
                    return false;
                // Every streamed row counts as read, including the canceled rows that WrittenRow
                // drops, so the count can reach the total of headers.
                progress->read.fetch_add(1, std::memory_order_relaxed);
                if (InvoiceListExport::WrittenRow(options, columnCount, cells, &written))
                    batch.push_back(written);
                // Rows are handed over every RowsPerBatch (500) rows, so the window receives them
                // while the reading goes on.
                if (batch.size() >= RowsPerBatch)
                    job.HandOver(&batch);
                return true;
            });
        if (!read)
            return failed(QueryFailed);
        connection.Close();
        if (job.Stopping())
            return int(Stopped);
        // The last batch, which may be short or empty, is handed over only after a complete read
        // that was not stopped.
        job.HandOver(&batch);
        return int(Done);
    };
}

void InvoiceExportWorker::Start() {
    BackgroundWorker::Start(m_body);
}

int InvoiceExportWorker::LoadAll(const QString& databasePath, const InvoiceExportOptions& options,
                                 QList<QStringList>* rows, InvoiceExportFound* found) {
    std::vector<QStringList> out;
    InvoiceExportFound summary;
    // A fresh Progress is enough here, because nothing polls it on this path.
    const int result = RunHere(ReadBody(databasePath, options, std::make_shared<Progress>()), &out, &summary);
    rows->clear();
    // On any result other than Done, rows is left empty, whatever the body read before it stopped.
    if (result == Done) {
        rows->reserve(qsizetype(out.size()));
        for (QStringList& row : out)
            rows->append(std::move(row));
    }
    if (found != nullptr)
        *found = summary;
    return result;
}
