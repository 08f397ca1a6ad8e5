/*
 * Computes the recipe cost of each given item code on a background worker, over its own database
 * connection, rounded to the cost precision. Start() launches the job. The owner, told through
 * notify, collects the finished costs with TakeCosts(), which also keeps a running count of the
 * codes handled.
 */
#include "app/items/ItemsRegisterCostWorker.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/RecipeCostCalculator.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"

ItemsRegisterCostWorker::ItemsRegisterCostWorker(QStringList codes, int costPrecision,
                                                 std::function<void()> notify)
    : BackgroundWorker(std::move(notify)), m_codes(std::move(codes)), m_costPrecision(costPrecision) {}

void ItemsRegisterCostWorker::Start() {
    // The lambda captures copies of the codes and the precision, so the job never reads the
    // worker's members while it runs.
    BackgroundWorker::Start([codes = m_codes, precision = m_costPrecision](Job& job) {
        // One connection serves every code; it is never the document's.
        if (!job.Connection().Open(CBrinvastelDoc::GetDBFilePath()))
            return job.Stopping() ? Stopped : OpenFailed;
        std::vector<Cost> cost;
        for (const QString& code : codes) {
            if (job.Stopping())
                break;
            RecipeCostCalculator calculator(
                job.Connection().db(),
                RecipeCostCalculator::WorkerRules(precision, [&job] { return job.Stopping(); }));
            const double value = calculator.Compute(ToAnsi(code), 1);
            // A computation cut short answers 0, which is no cost of the item.
            if (job.Stopping())
                break;
            cost.push_back({code, RoundNumberAsStr(value, precision, 2)});
            // Each cost is handed over as soon as it is computed, so costs arrive one by one
            // rather than all at the end.
            job.HandOver(&cost);
        }
        job.Connection().Close();
        return job.Stopping() ? Stopped : Done;
    });
}

void ItemsRegisterCostWorker::TakeCosts(std::vector<Cost>* out, int* handled) {
    const size_t before = out->size();
    Take(out);
    // Only the entries Take() added on this call are counted, since out may already hold earlier
    // costs; m_handled sums them across calls.
    m_handled += int(out->size() - before);
    if (handled != nullptr)
        *handled = m_handled;
}
