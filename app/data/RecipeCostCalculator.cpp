#include "app/data/RecipeCostCalculator.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/StockStatements.h"
#include "app/data/TransactionGuard.h"
#include "helperfunc/Numbers.h"

#include <utility>

RecipeCostCalculator::Rules RecipeCostCalculator::WorkerRules(int precision, std::function<bool()> stop) {
    Rules rules;
    rules.precision = precision;
    rules.workerRules = true;
    rules.report = SqlReport::LogOnly;
    rules.stop = std::move(stop);
    return rules;
}

RecipeCostCalculator::RecipeCostCalculator(sqlite* db, const Rules& rules) : m_db(db), m_rules(rules) {}

RecipeCostCalculator::~RecipeCostCalculator() {
    EndTransaction(false);
}

bool RecipeCostCalculator::Stopped() const {
    return m_rules.stop && m_rules.stop();
}

BusyPolicy RecipeCostCalculator::Busy() const {
    BusyPolicy busy;
    busy.stop = m_rules.stop;
    return busy;
}

bool RecipeCostCalculator::Query(const QByteArray& sql, SqlTable* table) {
    if (SqlGateway::Query(m_db, sql, table, Busy(), m_rules.report))
        return true;
    ++m_failures;
    return false;
}

double RecipeCostCalculator::Compute(const QByteArray& code, int preferStockCost) {
    const double cost = Cost(code, preferStockCost);
    // A worker that was stopped leaves nothing half-written.
    EndTransaction(!Stopped());
    return Stopped() ? 0.0 : cost;
}

bool RecipeCostCalculator::BeginTransaction() {
    if (m_guard)
        return m_guard->IsOpen();
    m_guard = std::make_unique<TransactionGuard>(m_db, Busy(), m_rules.report);
    if (!m_guard->IsOpen())
        ++m_failures;
    return m_guard->IsOpen();
}

void RecipeCostCalculator::EndTransaction(bool commit) {
    if (!m_guard)
        return;
    if (commit)
        m_guard->Commit();
    m_guard.reset(); // rolls back what was not committed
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
        sum += LineCost(component.quantity, component.overage, unitCost, precision);
    }
    m_inProgress.remove(code);
    if (Stopped())
        return 0.0;
    // A component whose cost could not be read would store a wrong cost: the recipe stays stale.
    if (failed)
        return workCosts;

    const double newCost = TotalCost(workCosts, sum, precision);
    // The flag is cleared only once the new cost is stored and the recipes above it are marked: a
    // cost the column cannot hold (or a failed write) is reported, and the recipe stays stale, so
    // that it never passes for current with its old cost.
    if (newCost != oldCost && !StoreCost(code, newCost))
        return newCost;
    if (!SqlGateway::Exec(m_db, StockStatements::ClearDirty(code), Busy(), m_rules.report))
        ++m_failures;
    return newCost;
}

bool RecipeCostCalculator::StoreCost(const QByteArray& code, double cost) {
    // Both or neither: a cost stored without its marks would pass for current at the next
    // computation, which then marks nothing above it.
    TransactionGuard both(m_db, Busy(), m_rules.report);
    if (both.Exec(StockStatements::StoreRecipeCost(code, cost)) &&
        both.Exec(StockStatements::MarkDependentRecipes(code)) && both.Commit())
        return true;
    ++m_failures;
    return false;
}

double RecipeCostCalculator::LineCost(double quantity, double overage, double unitCost, int c) {
    return RoundNumber(RoundNumber(quantity * (1 + overage / 100), 5) * RoundNumber(unitCost, c), c);
}

double RecipeCostCalculator::TotalCost(double workCosts, double linesSum, int c) {
    return RoundNumber(workCosts + linesSum, c);
}

bool RecipeCostCalculator::MarkDependentsDirty(sqlite* db, const QByteArray& code, SqlReport report) {
    return SqlGateway::Exec(db, StockStatements::MarkDependentRecipes(code), {}, report);
}

bool RecipeCostCalculator::ClearDirty(sqlite* db, const QByteArray& code, SqlReport report) {
    return SqlGateway::Exec(db, StockStatements::ClearDirty(code), {}, report);
}
