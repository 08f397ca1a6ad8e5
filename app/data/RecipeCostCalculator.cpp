#include "app/data/RecipeCostCalculator.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/StockStatements.h"
#include "app/data/TransactionGuard.h"
#include "helperfunc/Numbers.h"
#include "platform/Event.h"

RecipeCostCalculator::RecipeCostCalculator(sqlite* db, const Rules& rules) : m_db(db), m_rules(rules) {}

RecipeCostCalculator::~RecipeCostCalculator() {
    EndTransaction(false);
}

bool RecipeCostCalculator::Stopped() const {
    return m_rules.stop != nullptr && m_rules.stop->IsSet();
}

bool RecipeCostCalculator::Query(const QByteArray& sql, SqlTable* table) {
    const SqlOutcome outcome = SqlGateway::TryQuery(m_db, sql, table);
    if (outcome.ok())
        return true;
    ReportFailure(outcome, m_rules.showFailures);
    ++m_failures;
    return false;
}

void RecipeCostCalculator::ReportFailure(const SqlOutcome& outcome, bool showFailures) {
    if (outcome.ok())
        return;
    if (showFailures) {
        SqlGateway::Report(outcome);
        return;
    }
    QString text;
    int rc = outcome.rc == 0 ? 1 : outcome.rc;
    CBrinvastelDoc::ReportDBError(&text, &rc, outcome.error.isEmpty() ? nullptr : outcome.error.constData(),
                                  0, 0, 1);
}

double RecipeCostCalculator::Compute(const QByteArray& code, int preferStockCost) {
    const double cost = Cost(code, preferStockCost);
    // A worker that was stopped leaves nothing half-written.
    EndTransaction(!Stopped());
    return Stopped() ? 0.0 : cost;
}

bool RecipeCostCalculator::BeginTransaction() {
    if (m_inTransaction)
        return true;
    if (m_rules.showFailures) {
        m_guard = std::make_unique<TransactionGuard>(m_db);
        m_inTransaction = m_guard->IsOpen();
    } else {
        // A worker's connection is its own: no transaction of anybody else's can be open on it.
        const SqlOutcome outcome = SqlGateway::TryExec(m_db, QByteArrayLiteral("BEGIN"));
        ReportFailure(outcome, false);
        m_inTransaction = outcome.ok();
    }
    if (!m_inTransaction)
        ++m_failures;
    return m_inTransaction;
}

void RecipeCostCalculator::EndTransaction(bool commit) {
    if (!m_inTransaction)
        return;
    m_inTransaction = false;
    if (m_guard) {
        if (commit)
            m_guard->Commit();
        m_guard.reset(); // rolls back what was not committed
        return;
    }
    const SqlOutcome outcome = commit ? SqlGateway::TryExec(m_db, QByteArrayLiteral("COMMIT")) : SqlOutcome{};
    ReportFailure(outcome, false);
    if (!commit || !outcome.ok())
        SqlGateway::TryExec(m_db, QByteArrayLiteral("ROLLBACK"));
}

double RecipeCostCalculator::Cost(const QByteArray& code, int preferStockCost) {
    SqlTable item;
    if (!Query(StockStatements::CostFigures(code), &item) || item.rows() < 1 || Stopped())
        return 0.0;
    const int precision = m_rules.precision;
    const double costPrice = item.toDouble(1, 0);
    const double lastPrice = item.toDouble(1, 5);
    if (item.toInt(1, 2) == 0)
        return RoundNumber(costPrice, precision);

    // A recipe met again further down its own tree (a stored cycle) counts at its stored cost.
    const bool stale = item.toInt(1, 4) != 0;
    if (stale && (m_rules.workerRules || m_rules.recompute != 0) && !m_inProgress.contains(code))
        return Recompute(code, item.toDouble(1, 1), lastPrice, preferStockCost);
    if (preferStockCost == 1)
        return RoundNumber(item.toDouble(1, 6) > 0 ? costPrice : lastPrice, precision);
    return RoundNumber(m_rules.workerRules ? costPrice : lastPrice, precision);
}

double RecipeCostCalculator::ComponentUnitCost(const Component& component, int preferStockCost) {
    if (m_rules.workerRules)
        return component.isDirty || component.isRecipe ? Cost(component.code, 0) : component.costPrice;
    if (component.isDirty)
        return Cost(component.code, preferStockCost);
    return component.isRecipe ? component.lastPrice : component.costPrice;
}

double RecipeCostCalculator::Recompute(const QByteArray& code, double workCosts, double oldCost,
                                       int preferStockCost) {
    // The new costs, the marks above them and the cleared flags of one computation are stored
    // together: one transaction instead of a commit (and a disk sync) per statement.
    SqlTable rows;
    if (!BeginTransaction() || !Query(StockStatements::RecipeComponents(code), &rows))
        return workCosts;

    const int precision = m_rules.precision;
    m_inProgress.insert(code);
    double sum = 0.0;
    bool failed = false;
    for (int row = 1; row <= rows.rows(); ++row) {
        if (Stopped())
            break;
        // A component that is no longer an item adds nothing.
        if (rows.isNull(row, 0) || rows.isNull(row, 4))
            continue;
        Component component;
        component.code = rows.bytes(row, 0);
        component.costPrice = rows.toDouble(row, 1);
        component.quantity = rows.toDouble(row, 2);
        component.overage = rows.toDouble(row, 3);
        component.isDirty = rows.toInt(row, 4) != 0;
        component.lastPrice = rows.toDouble(row, 6);
        component.isRecipe = rows.toInt(row, 7) != 0;
        const int failuresBefore = m_failures;
        const double unitCost = ComponentUnitCost(component, preferStockCost);
        if (m_failures != failuresBefore) {
            failed = true;
            break;
        }
        sum += RoundNumber(component.quantity, 5) * RoundNumber(unitCost, precision) *
               RoundNumber(1 + component.overage / 100, precision);
    }
    m_inProgress.remove(code);
    if (Stopped())
        return 0.0;
    // A component whose cost could not be read would store a wrong cost: the recipe stays stale.
    if (failed)
        return workCosts;

    const double newCost = RoundNumber(workCosts + sum, precision);
    if (newCost != oldCost) {
        // The stored cost is only a cache of this figure: a failed write is not worth a message.
        SqlGateway::TryExec(m_db, StockStatements::StoreRecipeCost(code, newCost));
        MarkDependentsDirty(m_db, code, m_rules.showFailures);
    }
    ClearDirty(m_db, code, m_rules.showFailures);
    return newCost;
}

void RecipeCostCalculator::MarkDependentsDirty(sqlite* db, const QByteArray& code, bool showFailures) {
    ReportFailure(SqlGateway::TryExec(db, StockStatements::MarkDependentRecipes(code)), showFailures);
}

void RecipeCostCalculator::ClearDirty(sqlite* db, const QByteArray& code, bool showFailures) {
    ReportFailure(SqlGateway::TryExec(db, StockStatements::ClearDirty(code)), showFailures);
}
