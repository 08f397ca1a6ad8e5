// Recipe costs and the stale flags that keep them current: the document's side of
// RecipeCostCalculator, and the cycle test the recipe card asks before it accepts a component.
#include "app/data/CBrinvastelDoc.h"

#include "app/data/RecipeCostCalculator.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "app/data/WorkerConnection.h"
#include "helperfunc/TextConversion.h"
#include "platform/Event.h"

namespace {

// Failures are shown only on the document's connection (null: the document's); others belong to
// workers, which show no message.
SqlReport RecipeFlagReport(sqlite* db, sqlite* documentDb) {
    return db == nullptr || db == documentDb ? SqlReport::ShowAndLog : SqlReport::LogOnly;
}

} // namespace

double CBrinvastelDoc::ComputeRecipeCostPrice(const QString& code, int recompute, int precision,
                                              int preferStockCost, bool* ok) {
    RecipeCostCalculator::Rules rules;
    rules.recompute = recompute;
    rules.precision = precision >= 1 && precision <= 5 ? precision : GetCostPricePrecision();
    RecipeCostCalculator calculator(GetDB(1), rules);
    const double cost = calculator.Compute(ToAnsi(code), preferStockCost);
    if (ok != nullptr)
        *ok = calculator.Failures() == 0;
    return cost;
}

double CBrinvastelDoc::ComputeRecipeCostPriceOwnConnection(const QString& code, int precision,
                                                           int preferStockCost, Event* stop) {
    // One connection serves the whole walk of the tree; it is never the document's. The stop also
    // interrupts a statement under way.
    const auto stopped = [stop] { return stop != nullptr && stop->IsSet(); };
    WorkerConnection connection(stopped);
    if (!connection.Open(GetDBFilePath()))
        return 0.0;
    RecipeCostCalculator calculator(connection.db(), RecipeCostCalculator::WorkerRules(precision, stopped));
    return calculator.Compute(ToAnsi(code), preferStockCost);
}

int CBrinvastelDoc::MarkDependentRecipesDirty(const QString& code, sqlite* db) {
    return RecipeCostCalculator::MarkDependentsDirty(db == nullptr ? GetDB(1) : db, ToAnsi(code),
                                                     RecipeFlagReport(db, m_db))
               ? 1
               : 0;
}

void CBrinvastelDoc::SetItemDirty(const QString& code, int /*unused*/, sqlite* db) {
    RecipeCostCalculator::ClearDirty(db == nullptr ? GetDB(1) : db, ToAnsi(code), RecipeFlagReport(db, m_db));
}

int CBrinvastelDoc::CheckRecipeCycle(const QString& rootCode, const QString& soughtCode) {
    // Every component under the root, each visited once (UNION), so the walk ends even on a stored
    // tree that already holds a cycle.
    const QByteArray sql = SqlGateway::Format(
        "WITH RECURSIVE tree(code) AS (SELECT code FROM stocks_cmp WHERE owner_code = '%q' UNION SELECT "
        "sc.code FROM stocks_cmp AS sc INNER JOIN tree AS t ON sc.owner_code = t.code) "
        "SELECT code FROM tree WHERE code = '%q' LIMIT 1;",
        ToAnsi(rootCode).constData(), ToAnsi(soughtCode).constData());
    SqlTable table;
    // A tree that could not be read is not known to be free of the code: the candidate is refused.
    if (!SqlGateway::Query(GetDB(1), sql, &table))
        return 0;
    return table.rows() > 0 ? 0 : 1;
}
