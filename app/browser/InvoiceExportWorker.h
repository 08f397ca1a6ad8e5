#pragma once

#include "app/browser/InvoiceListExport.h"
#include "app/data/BackgroundWorker.h"
#include "app/data/SqlGateway.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>

// What the export's worker found besides its rows.
struct InvoiceExportFound {
    SqlOutcome failure; // how the open or a statement failed (OpenFailed, QueryFailed)
};

// The invoice list export's reading, on a worker with a connection of its own, as the other long
// jobs run: the window keeps painting, the operator sees how far it has come and may cancel it.
// It counts the period's documents (the progress's whole), prepares the owners of the period's
// shared lines when the cost is shown, runs the statement and hands the written rows over in order.
class InvoiceExportWorker : public BackgroundWorker<QStringList, InvoiceExportFound> {
public:
    static constexpr size_t RowsPerBatch = 500;

    InvoiceExportWorker(const QString& databasePath, const InvoiceExportOptions& options,
                        std::function<void()> notify);

    void Start();
    // The statement's rows read so far, and the documents of the period (0 until counted); safe from
    // any thread.
    int RowsRead() const { return m_progress->read.load(std::memory_order_relaxed); }
    int RowsTotal() const { return m_progress->total.load(std::memory_order_relaxed); }

    // The whole reading on the calling thread, without a thread: the rows go into *rows.
    static int LoadAll(const QString& databasePath, const InvoiceExportOptions& options,
                       QList<QStringList>* rows, InvoiceExportFound* found = nullptr);

private:
    struct Progress {
        std::atomic<int> read{0};
        std::atomic<int> total{0};
    };
    static Body ReadBody(const QString& databasePath, const InvoiceExportOptions& options,
                         std::shared_ptr<Progress> progress);

    std::shared_ptr<Progress> m_progress = std::make_shared<Progress>();
    Body m_body;
};
