#include "app/items/RecipeTotals.h"

#include "app/data/RecipeCostCalculator.h"
#include "app/data/SchemaStatements.h"
#include "app/data/SqlGateway.h"
#include "helperfunc/Numbers.h"
#include "sqlite2/sqlite.h"

namespace {

// The scratch recipe's code; its components are "C1", "C2"... in list order.
constexpr const char* kScratchRecipe = "R";

} // namespace

RecipeTotals::RecipeTotals() = default;

RecipeTotals::~RecipeTotals() {
    if (m_scratch != nullptr)
        sqlite_close(m_scratch);
}

sqlite* RecipeTotals::Scratch() {
    if (m_scratch != nullptr || m_scratchFailed)
        return m_scratch;
    char* error = nullptr;
    m_scratch = sqlite_open(":memory:", 0, &error);
    sqlite_freemem(error);
    const bool ready =
        m_scratch != nullptr &&
        SqlGateway::TryExec(m_scratch, SchemaStatements::CreateTableStatement("stocks")).ok() &&
        SqlGateway::TryExec(m_scratch, SchemaStatements::CreateTableStatement("stocks_cmp")).ok();
    if (!ready) {
        if (m_scratch != nullptr)
            sqlite_close(m_scratch);
        m_scratch = nullptr;
        m_scratchFailed = true;
    }
    return m_scratch;
}

double RecipeTotals::ProductionCost(const QList<st_recipe_component_entry>& entries, double workCosts,
                                    int c) {
    sqlite* scratch = Scratch();
    if (scratch == nullptr) {
        // Without the scratch database the lines are summed one by one, each rounded.
        double total = RoundNumber(workCosts, c);
        for (const st_recipe_component_entry& entry : entries)
            total += RoundNumber(RoundNumber(entry.sum_qtty, 5) * RoundNumber(entry.cost_price, c), c);
        return RoundNumber(total, c);
    }
    // The recipe as it would be stored: a stale recipe over components whose unit cost is the one
    // the card shows; the data layer's computation then walks it as it walks any stored recipe.
    QByteArray sql = "DELETE FROM stocks; DELETE FROM stocks_cmp;";
    sql += SqlGateway::Format(
        "INSERT INTO stocks (code, work_costs, is_recipe, is_dirty) VALUES ('%q', '%.5f', 1, 1);",
        kScratchRecipe, RoundNumber(workCosts, c));
    int number = 0;
    for (const st_recipe_component_entry& entry : entries) {
        const QByteArray code = "C" + QByteArray::number(++number);
        sql += SqlGateway::Format(
            "INSERT INTO stocks (code, cost_price, is_recipe, is_dirty) VALUES ('%q', '%.5f', 0, 0);",
            code.constData(), entry.cost_price);
        sql += SqlGateway::Format("INSERT INTO stocks_cmp VALUES('%q', '%q', '%.5f', '%.2f');",
                                  kScratchRecipe, code.constData(), entry.quantity, entry.randeman);
    }
    if (!SqlGateway::TryExec(scratch, sql).ok())
        return RoundNumber(workCosts, c);
    RecipeCostCalculator::Rules rules;
    rules.recompute = 1;
    rules.precision = c;
    rules.report = SqlReport::LogOnly;
    RecipeCostCalculator calculator(scratch, rules);
    return calculator.Compute(kScratchRecipe, 0);
}

RecipeTotals::Sums RecipeTotals::Compute(const QList<st_recipe_component_entry>& entries, double workCosts,
                                         int c, int s) {
    Sums sums;
    double mainSum = 0.0;
    double auxiliarySum = 0.0;
    double sum1 = 0.0;
    double sum2 = 0.0;
    for (const st_recipe_component_entry& entry : entries) {
        const double value = RoundNumber(entry.sum_qtty * entry.cost_price, c);
        if (entry.material_type == 1)
            mainSum += value;
        else if (entry.material_type == 2)
            auxiliarySum += value;
        sum1 += RoundNumber(entry.price_1 * entry.sum_qtty, s);
        sum2 += RoundNumber(entry.price_2 * entry.sum_qtty, s);
    }
    sums.mainMaterials = mainSum;
    sums.auxiliaryMaterials = auxiliarySum;
    sums.allMaterials = RoundNumber(RoundNumber(auxiliarySum, c) + RoundNumber(mainSum, c), c);
    sums.salePrice1 = RoundNumber(sum1, s);
    sums.salePrice2 = RoundNumber(sum2, s);
    sums.productionCost = ProductionCost(entries, workCosts, c);
    return sums;
}
