#include "app/data/TransactionGuard.h"
#include "platform/Event.h"
#include "tests/app/data/StockDataFixture.h"

using namespace Qt::StringLiterals;

class RecipeCostTest : public StockDataFixture {
protected:
    // The worked example: work costs 1.00, A 2 x 3.333 with 10 % overage, B 0.5 x 4.
    void addWorkedExample(const char* recipe = "R1") {
        item("A").CostPrice(3.333).Insert(db());
        item("B").CostPrice(4).Insert(db());
        item(recipe).Recipe(1).Dirty(1).WorkCosts(1.0).Insert(db());
        addComponent(recipe, "A", 2, 10);
        addComponent(recipe, "B", 0.5, 0);
    }

    double lastPrice(const char* code) {
        return number(SqlGateway::Format("SELECT last_price FROM stocks WHERE code = '%q';", code));
    }

    double compute(const char* code, int recompute = 1, int precision = 2, int prefer = 0) {
        return doc().ComputeRecipeCostPrice(QString::fromLatin1(code), recompute, precision, prefer);
    }
};

// A counts 2 x 3.33 x 1.1 = 7.326, B 0.5 x 4 x 1 = 2: the cost is 1 + 9.326 rounded to 10.33.
TEST_F(RecipeCostTest, WorkedExampleIsComputedStoredAndCleared) {
    addWorkedExample();
    EXPECT_DOUBLE_EQ(compute("R1"), 10.33);
    EXPECT_DOUBLE_EQ(lastPrice("R1"), 10.33);
    EXPECT_EQ(isDirty("R1"), 0);
    EXPECT_EQ(recorder().count(), 0);
}

// Three levels, all stale: each level is computed from the one below and stored on the way up.
//   R1 = 10.33 (the worked example)
//   R2 = 0.5 + 3 x 10.33 + 1 x 3.33 x 1.2 = 35.486 -> 35.49
//   R3 = 2 x 35.49 x 1.05 + 0.25 x 4 = 75.529 -> 75.53
TEST_F(RecipeCostTest, ThreeLevelTreeIsComputedBottomUp) {
    addWorkedExample();
    item("R2").Recipe(1).Dirty(1).WorkCosts(0.5).Insert(db());
    addComponent("R2", "R1", 3, 0);
    addComponent("R2", "A", 1, 20);
    item("R3").Recipe(1).Dirty(1).Insert(db());
    addComponent("R3", "R2", 2, 5);
    addComponent("R3", "B", 0.25, 0);

    EXPECT_DOUBLE_EQ(compute("R3"), 75.53);
    EXPECT_DOUBLE_EQ(lastPrice("R1"), 10.33);
    EXPECT_DOUBLE_EQ(lastPrice("R2"), 35.49);
    EXPECT_DOUBLE_EQ(lastPrice("R3"), 75.53);
    EXPECT_EQ(intValue("SELECT SUM(is_dirty) FROM stocks;"), 0);

    // Current now: the stored figures are answered without another computation.
    exec("UPDATE stocks SET cost_price = 100 WHERE code = 'A';");
    EXPECT_DOUBLE_EQ(compute("R3"), 75.53);
}

TEST_F(RecipeCostTest, PrecisionOutsideOneToFiveMeansTheSetting) {
    addWorkedExample();
    const struct {
        int precision;
        double cost;
    } cases[] = {{0, 10.33}, {6, 10.33}, {2, 10.33}, {3, 10.333}, {1, 10.3}};
    for (const auto& c : cases) {
        exec("UPDATE stocks SET is_dirty = 1 WHERE code = 'R1';");
        EXPECT_DOUBLE_EQ(compute("R1", 1, c.precision), c.cost) << c.precision;
    }
}

// A recipe that is current, or stale but not to be computed, answers its stored figures.
TEST_F(RecipeCostTest, StoredFiguresWithoutRecomputation) {
    item("R").CostPrice(7.777).Recipe(1).Dirty(1).LastPrice(5.555).Insert(db());
    item("G").CostPrice(3.337).Insert(db());
    const struct {
        const char* name;
        double quantity;
        int prefer;
        double cost;
    } cases[] = {
        {"in stock, stock cost preferred", 4, 1, 7.78},
        {"none in stock", 0, 1, 5.56},
        {"stock cost not preferred", 4, 0, 5.56},
    };
    for (const auto& c : cases) {
        exec(SqlGateway::Format("UPDATE stocks SET quantity = %.5f WHERE code = 'R';", c.quantity));
        EXPECT_DOUBLE_EQ(compute("R", 0, 2, c.prefer), c.cost) << c.name;
    }
    EXPECT_EQ(isDirty("R"), 1) << "not recomputed: still stale";
    EXPECT_DOUBLE_EQ(compute("G"), 3.34);
    EXPECT_DOUBLE_EQ(compute("NONE"), 0.0);
}

TEST_F(RecipeCostTest, ComponentThatIsNoLongerAnItemAddsNothing) {
    addWorkedExample();
    addComponent("R1", "GONE", 5, 0);
    EXPECT_DOUBLE_EQ(compute("R1"), 10.33);
}

// An unchanged cost writes nothing and marks nothing above, but the flag is still cleared.
TEST_F(RecipeCostTest, UnchangedCostMarksNothingAbove) {
    addWorkedExample();
    item("UP").Recipe(1).Dirty(0).Insert(db());
    addComponent("UP", "R1", 1, 0);
    exec("UPDATE stocks SET last_price = 10.33 WHERE code = 'R1';");
    EXPECT_DOUBLE_EQ(compute("R1"), 10.33);
    EXPECT_EQ(isDirty("R1"), 0);
    EXPECT_EQ(isDirty("UP"), 0);

    exec("UPDATE stocks SET is_dirty = 1, last_price = 9 WHERE code = 'R1';");
    EXPECT_DOUBLE_EQ(compute("R1"), 10.33);
    EXPECT_EQ(isDirty("UP"), 1) << "the cost moved: the recipe above is stale";
}

TEST_F(RecipeCostTest, MarkingFollowsEveryRecipeAboveACurrentUser) {
    item("X").Insert(db());
    item("R1").Recipe(1).Insert(db());
    item("R2").Recipe(1).Insert(db());
    item("R3").Recipe(1).Dirty(1).Insert(db());
    item("R4").Recipe(1).Insert(db());
    item("OTHER").Recipe(1).Insert(db());
    addComponent("R1", "X", 1, 0);
    addComponent("R2", "R1", 1, 0);
    addComponent("R3", "R2", 1, 0);
    addComponent("R4", "R3", 1, 0);
    addComponent("OTHER", "A", 1, 0);
    doc().MarkDependentRecipesDirty(u"X"_s, nullptr);
    EXPECT_EQ(rows("SELECT code, is_dirty FROM stocks ORDER BY code;"),
              (QStringList{u"OTHER|0"_s, u"R1|1"_s, u"R2|1"_s, u"R3|1"_s, u"R4|1"_s, u"X|0"_s}));
}

TEST_F(RecipeCostTest, MarkingNeedsACurrentDirectUser) {
    item("X").Insert(db());
    item("STALE").Recipe(1).Dirty(1).Insert(db());
    item("ABOVE").Recipe(1).Insert(db());
    addComponent("STALE", "X", 1, 0);
    addComponent("ABOVE", "STALE", 1, 0);
    doc().MarkDependentRecipesDirty(u"X"_s, nullptr);
    EXPECT_EQ(isDirty("ABOVE"), 0);
}

// A stored tree that already holds a cycle (A uses B uses A) must not hang any walk.
TEST_F(RecipeCostTest, StoredCycleEndsEveryWalk) {
    item("G").CostPrice(2).Insert(db());
    item("CA").Recipe(1).Dirty(1).WorkCosts(1).Insert(db());
    item("CB").Recipe(1).Dirty(1).LastPrice(3).Insert(db());
    addComponent("CA", "CB", 1, 0);
    addComponent("CB", "CA", 1, 0);
    addComponent("CB", "G", 1, 0);

    // CB is computed inside CA; CA, met again inside CB, counts at its stored cost (0). CA's new
    // cost then makes CB, which uses it, stale again.
    EXPECT_DOUBLE_EQ(compute("CA"), 3.0);
    EXPECT_EQ(isDirty("CA"), 0);
    EXPECT_EQ(isDirty("CB"), 1);

    exec("UPDATE stocks SET is_dirty = 0;");
    doc().MarkDependentRecipesDirty(u"G"_s, nullptr);
    EXPECT_EQ(isDirty("CA"), 1);
    EXPECT_EQ(isDirty("CB"), 1);
    EXPECT_EQ(doc().CheckRecipeCycle(u"CA"_s, u"NOWHERE"_s), 1);
    EXPECT_EQ(doc().CheckRecipeCycle(u"CA"_s, u"G"_s), 0);
}

TEST_F(RecipeCostTest, CycleTestSearchesTheWholeTreeBelowTheRoot) {
    addComponent("R", "C", 1, 0);
    addComponent("C", "X", 1, 0);
    addComponent("X", "R", 1, 0);
    addComponent("W", "lower", 1, 0);
    const struct {
        const char* root;
        const char* sought;
        int answer;
    } cases[] = {
        {"R", "X", 0},     // a component of a component
        {"C", "X", 0},     // a direct component
        {"X", "C", 0},     // through R, which X uses
        {"C", "W", 1},     // W uses nothing of C's tree
        {"EMPTY", "R", 1}, // no components
        {"W", "LOWER", 1}, // codes compare exactly
    };
    for (const auto& c : cases)
        EXPECT_EQ(doc().CheckRecipeCycle(QString::fromLatin1(c.root), QString::fromLatin1(c.sought)),
                  c.answer)
            << c.root << " / " << c.sought;
}

TEST_F(RecipeCostTest, FailedComponentQueryLeavesTheRecipeStale) {
    addWorkedExample();
    exec("DROP TABLE stocks_cmp;");
    EXPECT_DOUBLE_EQ(compute("R1"), 1.0) << "the work costs";
    EXPECT_EQ(isDirty("R1"), 1);
    EXPECT_EQ(recorder().count(), 1);
    EXPECT_EQ(doc().CheckRecipeCycle(u"R1"_s, u"A"_s), 0) << "an unreadable tree refuses the candidate";
}

// What a computation stores joins a caller's open transaction (as a savepoint) and goes with it.
TEST_F(RecipeCostTest, ComputationInsideACallersTransactionGoesWithIt) {
    addWorkedExample();
    {
        TransactionGuard callers(db());
        EXPECT_DOUBLE_EQ(compute("R1"), 10.33);
        EXPECT_EQ(isDirty("R1"), 0);
    } // not committed: rolled back
    EXPECT_EQ(isDirty("R1"), 1);
    EXPECT_DOUBLE_EQ(lastPrice("R1"), 0.0);
    EXPECT_EQ(recorder().count(), 0);
}

// ---- The worker's form on its own connection ----------------------------------------------------

TEST_F(RecipeCostTest, WorkerFormGivesTheSameFigure) {
    addWorkedExample();
    EXPECT_DOUBLE_EQ(CBrinvastelDoc::ComputeRecipeCostPriceOwnConnection(u"R1"_s, 2, 1, nullptr), 10.33);
    EXPECT_DOUBLE_EQ(lastPrice("R1"), 10.33);
    EXPECT_EQ(isDirty("R1"), 0);
}

// The worker values a current recipe at its cost price where the document takes its last price.
TEST_F(RecipeCostTest, WorkerFormValuesCurrentRecipesAtCostPrice) {
    item("R").CostPrice(7.777).Recipe(1).Dirty(0).LastPrice(5.555).Insert(db());
    EXPECT_DOUBLE_EQ(CBrinvastelDoc::ComputeRecipeCostPriceOwnConnection(u"R"_s, 2, 0, nullptr), 7.78);
    EXPECT_DOUBLE_EQ(compute("R", 1, 2, 0), 5.56);
}

TEST_F(RecipeCostTest, WorkerGivesUpWhenStopped) {
    addWorkedExample();
    Event stop(true, true);
    EXPECT_DOUBLE_EQ(CBrinvastelDoc::ComputeRecipeCostPriceOwnConnection(u"R1"_s, 2, 1, &stop), 0.0);
    EXPECT_EQ(isDirty("R1"), 1);
    EXPECT_DOUBLE_EQ(lastPrice("R1"), 0.0);
}

TEST_F(RecipeCostTest, WorkerShowsNoMessage) {
    addWorkedExample();
    exec("DROP TABLE stocks_cmp;");
    EXPECT_DOUBLE_EQ(CBrinvastelDoc::ComputeRecipeCostPriceOwnConnection(u"R1"_s, 2, 1, nullptr), 1.0);
    EXPECT_EQ(recorder().count(), 0);
}
