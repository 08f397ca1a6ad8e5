/*
 * Checks the production and transfers report statements against counts the test computes with its
 * own SQL over the same tables. LoadStatement runs a built statement through the report loader
 * with a QuantityValueRowMaker for the given layout. Each case sets the conditions, derives the
 * matching WHERE clause by hand, and compares row count, quantity total and value total through
 * CountOf and ExpectMatches. Further tests pin one detailed row column by column, the summary unit
 * price on a zero sum, the ordering of whole-number codes and the transfer row's two store names.
 */
#include "tests/app/reports/stock/ProductionReportData.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/reports/stock/ProductionConditions.h"
#include "app/reports/stock/ProductionReportStatements.h"
#include "app/reports/stock/QuantityValueRowMaker.h"
#include "app/reports/stock/ReportLoadWorker.h"
#include "app/reports/stock/TransfersConditions.h"
#include "app/reports/stock/TransfersReportStatements.h"
#include "helperfunc/Numbers.h"
#include "tests/app/reports/stock/LoadedReport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Maker = QuantityValueRowMaker;

// Loads the statement and checks that the load finished and that every row has the column count of
// the chosen layout. The summary and maySee flags go to the job as 0 or 1.
LoadedReport LoadStatement(const QByteArray& statement, const Maker::Layout& layout, bool summary,
                           bool maySee, const QString& search) {
    st_report_load_job job;
    job.statement = statement;
    job.databasePath = CBrinvastelDoc::GetDBFilePath();
    job.summary = summary ? 1 : 0;
    job.maySeeAmounts = maySee ? 1 : 0;
    job.searchText = search;
    // The maker is built from the same job and layout; LoadedReport::Of returns the rows and
    // totals it produced.
    LoadedReport loaded = LoadedReport::Of(job, std::make_shared<Maker>(job, layout));
    EXPECT_EQ(loaded.result, ReportLoadWorker::Done);
    for (const QStringList& row : loaded.rows)
        EXPECT_EQ(row.size(), summary ? int(Maker::SummaryColumnCount) : int(Maker::DetailedColumnCount));
    return loaded;
}

// What the test counts on its own: rows, quantity and value of the lines the case lists.
struct Counted {
    int rows = 0;
    double quantity = 0;
    double value = 0;
};

class ProductionReportDataTest : public ProductionReportFixture {
protected:
    // Every test starts from the full production fixture data, including the extra lines of the
    // day 40 days back.
    ProductionReportDataTest() { AddProductionDocuments(); }

    // Builds an inclusive date range on the named column from the fixture's From and To, for
    // example doc_dt >= 'from' AND doc_dt <= 'to'.
    static QByteArray Period(const char* column) {
        return SqlGateway::Format("%s >= '%s' AND %s <= '%s'", column, Sql(From()).constData(), column,
                                  Sql(To()).constData());
    }
    // Counts on the raw table. Rows are distinct values of rowKey, so a summary counts one row per
    // code. The value rounds each line to 2 decimals before summing, so the report's value total
    // must equal that sum of rounded lines. TOTAL yields 0.0 when nothing matches.
    Counted CountOf(const QByteArray& table, const QByteArray& quantity, const QByteArray& price,
                    const QByteArray& where, const QByteArray& rowKey) {
        Counted count;
        count.rows =
            intValue("SELECT COUNT(DISTINCT " + rowKey + ") FROM " + table + " WHERE " + where + ";");
        count.quantity =
            value("SELECT TOTAL(" + quantity + ") FROM " + table + " WHERE " + where + ";").toDouble();
        count.value = value("SELECT TOTAL(ROUND(" + quantity + " * " + price + ", 2)) FROM " + table +
                            " WHERE " + where + ";")
                          .toDouble();
        return count;
    }
    // The totals must hold exactly two entries. With amounts hidden the value total must be 0,
    // while the quantity is still counted.
    static void ExpectMatches(const LoadedReport& loaded, const Counted& count, bool maySee) {
        EXPECT_EQ(loaded.rows.size(), count.rows);
        ASSERT_EQ(loaded.totals.size(), 2u);
        EXPECT_NEAR(loaded.totals[Maker::QuantityTotal], count.quantity, 1e-6);
        EXPECT_NEAR(loaded.totals[Maker::ValueTotal], maySee ? count.value : 0, 1e-6);
    }
};

// Each field left out keeps its default: all stores (-1), detailed rows, no group or maker filter,
// no search and amounts shown.
struct ProductionCase {
    const char* name;
    int store = -1;
    bool summary = false;
    QByteArray groups = {};
    QStringList producers = {};
    QString search = {};
    bool maySee = true;
};

TEST_F(ProductionReportDataTest, ListsEveryCaseAsCountedOnTheProductLines) {
    const QString maker0 = QString::fromUtf8(MakerStore0);
    const QString maker1 = QString::fromUtf8(MakerStore1);
    // Entries are positional, so each one fills the fields in declaration order up to the last
    // value it gives.
    const ProductionCase cases[] = {
        {"whole firm"},
        {"store 1", 1},
        {"group 502", -1, false, "502"},
        {"maker with an apostrophe", -1, false, {}, {maker1}},
        {"both makers", -1, false, {}, {maker0, maker1}},
        {"search", -1, false, {}, {}, u"сладк"_s},
        {"amounts hidden", -1, false, {}, {}, {}, false},
        {"summary", -1, true},
        {"summary store 0", 0, true},
        {"summary maker with an apostrophe", -1, true, {}, {maker1}},
    };
    for (const ProductionCase& c : cases) {
        SCOPED_TRACE(c.name);
        ProductionConditions conditions;
        conditions.from = From();
        conditions.to = To();
        conditions.storeId = c.store;
        conditions.summary = c.summary;
        conditions.groupIds = c.groups;
        conditions.producers = c.producers;
        const LoadedReport loaded =
            LoadStatement(ProductionReportStatements::Build(conditions),
                          ProductionReportStatements::RowLayout(), c.summary, c.maySee, c.search);
        // The report lists only lines whose group exists, which leaves out the line of deleted
        // group 777. Detailed rows also need an existing store.
        QByteArray where = Period("doc_dt") + " AND group_id IN (SELECT id FROM groups)";
        if (!c.summary)
            where += " AND store_id IN (SELECT id FROM stores)";
        if (c.store >= 0)
            where += " AND store_id = " + QByteArray::number(c.store);
        if (!c.groups.isEmpty())
            where += " AND group_id IN (" + c.groups + ")";
        if (!c.producers.isEmpty()) {
            QByteArray names;
            for (const QString& name : c.producers)
                names += (names.isEmpty() ? "" : ", ") + SqlGateway::Format("'%q'", ToAnsi(name).constData());
            where += " AND produced_by IN (" + names + ")";
        }
        // The search matches code or name, and the name is also tried with its first letter
        // upper-cased, so "сладк" finds "Сладкиш". SQLite's LIKE folds case only for ASCII
        // letters.
        if (!c.search.isEmpty())
            where += " AND (code LIKE '%" + ToAnsi(c.search) + "%' OR stock_name LIKE '%" + ToAnsi(c.search) +
                     "%' OR stock_name LIKE '%" + ToAnsi(c.search.at(0).toUpper() + c.search.mid(1)) + "%')";
        const Counted count = CountOf("production_cmp", "quantity", "cost_price", where,
                                      c.summary ? "code" : "doc_id || '/' || seq_id || '/' || code");
        // Each case must select at least one line, so an empty report cannot pass by matching an
        // empty count.
        EXPECT_GT(count.rows, 0);
        ExpectMatches(loaded, count, c.maySee);
        // With amounts hidden, every value cell must read "скрито".
        if (!c.maySee) {
            for (const QStringList& row : loaded.rows)
                EXPECT_EQ(row[Maker::DetValue], u"скрито"_s);
        }
    }
}

// Store 1, the extra day and the apostrophe maker together leave a single bread line.
TEST_F(ProductionReportDataTest, DetailedRowShowsTheLineAndItsStore) {
    ProductionConditions conditions;
    conditions.from = Day(-40);
    conditions.to = Day(-40);
    conditions.storeId = 1;
    conditions.producers = {QString::fromUtf8(MakerStore1)};
    const LoadedReport loaded = LoadStatement(ProductionReportStatements::Build(conditions),
                                              ProductionReportStatements::RowLayout(), false, true, {});
    ASSERT_EQ(loaded.rows.size(), 1); // the cake line of that day has the other maker
    const QStringList& bread = loaded.rows[0];
    // 10 + 60 * 0.25 + 3 = 28, so the expected value is 28 × 0.45 = 12.60, rounded to 2 decimals.
    const double quantity = 10 + 60 * 0.25 + 3;
    EXPECT_EQ(bread, (QStringList{Day(-40).toString(u"dd.MM.yyyy"_s), bread[Maker::DetDocument], u"2001"_s,
                                  u"Хляб Добруджа"_s, u"G502"_s, u"кг"_s, RoundNumberAsStr(quantity, 5, 0),
                                  u"0.45"_s, RoundNumberAsStr(RoundNumber(quantity * BreadCost, 2), 2, 2),
                                  QString::fromUtf8(MakerStore1), u"Склад Б"_s}));
    // The document number is checked only by its length of 10 characters, as in the zero-padded
    // "0000000953" of the transfers test.
    EXPECT_EQ(bread[Maker::DetDocument].size(), 10);
}

// Code 2002 has lines of 2 and -2 in the period, so its summary quantity is 0 and its unit price
// must still read 0.00. Bread's unit price stays 0.45.
TEST_F(ProductionReportDataTest, SummedQuantityOfNothingGivesUnitPriceZero) {
    ProductionConditions conditions;
    conditions.from = From();
    conditions.to = To();
    conditions.summary = true;
    const LoadedReport loaded = LoadStatement(ProductionReportStatements::Build(conditions),
                                              ProductionReportStatements::RowLayout(), true, true, {});
    const auto zero = std::find_if(loaded.rows.begin(), loaded.rows.end(),
                                   [](const QStringList& row) { return row[Maker::SumCode] == u"2002"_s; });
    ASSERT_NE(zero, loaded.rows.end());
    EXPECT_EQ((*zero)[Maker::SumQuantity], u"0"_s);
    EXPECT_EQ((*zero)[Maker::SumUnitPrice], u"0.00"_s);
    const auto bread = std::find_if(loaded.rows.begin(), loaded.rows.end(),
                                    [](const QStringList& row) { return row[Maker::SumCode] == u"2001"_s; });
    ASSERT_NE(bread, loaded.rows.end());
    EXPECT_EQ((*bread)[Maker::SumUnitPrice], u"0.45"_s);
}

// Ordered as text, "95" sorts after "2009". With numericCodes the codes compare as numbers, so 95
// comes first.
TEST_F(ProductionReportDataTest, ASummaryByWholeNumberCodesIsOrderedByTheirValue) {
    for (const bool numeric : {false, true}) {
        SCOPED_TRACE(numeric);
        TransfersConditions conditions;
        conditions.from = From();
        conditions.to = To();
        conditions.summary = true;
        conditions.orderByCode = true;
        conditions.numericCodes = numeric;
        const LoadedReport loaded = LoadStatement(TransfersReportStatements::Build(conditions),
                                                  TransfersReportStatements::RowLayout(), true, true, {});
        QStringList codes;
        for (const QStringList& row : loaded.rows)
            codes << row[Maker::SumCode];
        EXPECT_EQ(codes.join(u' '),
                  numeric ? u"95 1001 1002 1003 1004 1006 2009"_s : u"1001 1002 1003 1004 1006 2009 95"_s);
    }
}

// Each field left out keeps its default: all stores, neither direction box, no other store,
// detailed rows and no group filter.
struct TransferCase {
    const char* name;
    int store = -1;
    bool leaves = false;
    bool receives = false;
    int other = -1;
    bool summary = false;
    QByteArray groups = {};
};

TEST_F(ProductionReportDataTest, TransfersListEveryStoreAndDirectionAsCounted) {
    const TransferCase cases[] = {
        {"every store"},
        {"store 0 either way", 0},
        {"store 0 outgoing", 0, true},
        {"store 0 incoming", 0, false, true},
        {"store 1 both boxes", 1, true, true},
        {"store 1 incoming from store 0", 1, false, true, 0},
        {"group 501", -1, false, false, -1, false, "501"},
        {"summary", -1, false, false, -1, true},
        {"summary store 1 outgoing", 1, true, false, -1, true},
    };
    for (const TransferCase& c : cases) {
        SCOPED_TRACE(c.name);
        TransfersConditions conditions;
        conditions.from = From();
        conditions.to = To();
        conditions.storeId = c.store;
        conditions.leaves = c.leaves;
        conditions.receives = c.receives;
        conditions.otherStoreId = c.other;
        conditions.summary = c.summary;
        conditions.groupIds = c.groups;
        const LoadedReport loaded =
            LoadStatement(TransfersReportStatements::Build(conditions),
                          TransfersReportStatements::RowLayout(), c.summary, true, {});
        // Expected filter: outgoing alone keeps store_from, incoming alone keeps store_to, and
        // both boxes or neither box accept either side. Another store must appear on either side
        // of the transfer.
        QByteArray where = Period("doc_dt");
        if (c.store >= 0) {
            const QByteArray s = QByteArray::number(c.store);
            if (c.leaves && !c.receives)
                where += " AND store_from = " + s;
            else if (c.receives && !c.leaves)
                where += " AND store_to = " + s;
            else
                where += " AND " + s + " IN (store_from, store_to)";
        }
        if (c.other >= 0)
            where += " AND " + QByteArray::number(c.other) + " IN (store_from, store_to)";
        if (!c.groups.isEmpty())
            where += " AND item_group IN (" + c.groups + ")";
        const Counted count = CountOf("transfers_items", "item_qtty", "item_costprice", where,
                                      c.summary ? "item_code" : "doc_id || '/' || id");
        EXPECT_GT(count.rows, 0);
        ExpectMatches(loaded, count, true);
    }
}

// Store 0 receiving on the extra day includes document 953, whose group 777 no longer exists. That
// row is kept with "-" as its group and a value of 5 × 2.00 = 10.00.
TEST_F(ProductionReportDataTest, TransferRowNamesBothStoresAndKeepsADeletedGroup) {
    TransfersConditions conditions;
    conditions.from = Day(-40);
    conditions.to = Day(-40);
    conditions.storeId = 0;
    conditions.receives = true;
    const LoadedReport loaded = LoadStatement(TransfersReportStatements::Build(conditions),
                                              TransfersReportStatements::RowLayout(), false, true, {});
    const auto deleted = std::find_if(loaded.rows.begin(), loaded.rows.end(), [](const QStringList& row) {
        return row[Maker::DetCode] == u"2009"_s;
    });
    ASSERT_NE(deleted, loaded.rows.end());
    EXPECT_EQ(*deleted,
              (QStringList{Day(-40).toString(u"dd.MM.yyyy"_s), u"0000000953"_s, u"2009"_s, u"Изтрита група"_s,
                           u"-"_s, u"бр"_s, u"5"_s, u"2.00"_s, u"10.00"_s, u"Склад Б"_s, u"Магазин А"_s}));
    // Every row of this query has store 0 as its receiving store, in the second store column.
    for (const QStringList& row : loaded.rows)
        EXPECT_EQ(row[Maker::DetSecondText], u"Магазин А"_s);
}

} // namespace
