// Recipe costs and the stale flags that keep them current: the document's side of
// RecipeCostCalculator, and the cycle test the recipe card asks before it accepts a component.
#include "app/data/CBrinvastelDoc.h"

#include "app/data/RecipeCostCalculator.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "helperfunc/TextConversion.h"
#include "sqlite2/sqlite.h"

#include <QFile>

namespace {

// A connection of the worker's own on the database file, closed when it goes out of scope. Null
// when the file is missing (opening would create an empty one) or cannot be opened.
class WorkerConnection {
public:
    WorkerConnection() {
        const QString path = CBrinvastelDoc::GetDBFilePath();
        if (!QFile::exists(path))
            return;
        char* error = nullptr;
        m_db = sqlite_open(QFile::encodeName(path).constData(), 0, &error);
        sqlite_freemem(error);
    }
    ~WorkerConnection() { sqlite_close(m_db); }
    WorkerConnection(const WorkerConnection&) = delete;
    WorkerConnection& operator=(const WorkerConnection&) = delete;

    sqlite* db() const { return m_db; }

private:
    sqlite* m_db = nullptr;
};

} // namespace

double CBrinvastelDoc::ComputeRecipeCostPrice(QString code, int recompute, int precision,
                                              int preferStockCost) {
    RecipeCostCalculator::Rules rules;
    rules.recompute = recompute;
    rules.precision = precision >= 1 && precision <= 5 ? precision : GetCostPricePrecision();
    RecipeCostCalculator calculator(GetDB(1), rules);
    return calculator.Compute(ToAnsi(code), preferStockCost);
}

double CBrinvastelDoc::ComputeRecipeCostPriceOwnConnection(QString code, int precision, int preferStockCost,
                                                           Event* stop) {
    // One connection serves the whole walk of the tree; it is never the document's.
    WorkerConnection connection;
    RecipeCostCalculator::Rules rules;
    rules.precision = precision;
    rules.workerRules = true;
    rules.showFailures = false;
    rules.stop = stop;
    RecipeCostCalculator calculator(connection.db(), rules);
    return calculator.Compute(ToAnsi(code), preferStockCost);
}

void CBrinvastelDoc::MarkDependentRecipesDirty(QString code, sqlite* db) {
    // Failures are shown only on the document's connection; others belong to workers.
    const bool documentConnection = db == nullptr || db == m_db;
    RecipeCostCalculator::MarkDependentsDirty(db == nullptr ? GetDB(1) : db, ToAnsi(code),
                                              documentConnection);
}

void CBrinvastelDoc::SetItemDirty(QString code, int /*unused*/, sqlite* db) {
    const bool documentConnection = db == nullptr || db == m_db;
    RecipeCostCalculator::ClearDirty(db == nullptr ? GetDB(1) : db, ToAnsi(code), documentConnection);
}

int CBrinvastelDoc::CheckRecipeCycle(QString rootCode, QString soughtCode) {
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
