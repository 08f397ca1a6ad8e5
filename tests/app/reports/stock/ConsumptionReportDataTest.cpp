/*
 * Checks the consumption report's statement builder and row maker against the fixture's own
 * per-table queries. LoadStatement runs a statement through ReportLoadWorker::LoadAll with a
 * ConsumptionRowMaker and returns every cell as text plus the totals it found. Conditions maps a
 * ConsumptionCase onto ConsumptionConditions for ConsumptionReportStatements::Build. ReportLines
 * reduces detailed rows to the "document|code|quantity|value|recipe|store" form of ExpectedLines,
 * so both sides sort and compare as text. Hand-written UNION ALL selects then drive the maker
 * directly, covering merging per code, zero sums, NULL cells, hidden amounts and search.
 */
#include "tests/app/reports/stock/ConsumptionReportData.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/reports/stock/ConsumptionConditions.h"
#include "app/reports/stock/ConsumptionReportStatements.h"
#include "app/reports/stock/ConsumptionRowMaker.h"
#include "app/reports/stock/ReportLoadWorker.h"
#include "helperfunc/Numbers.h"

#include <QMap>
#include <algorithm>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Maker = ConsumptionRowMaker;
using Case = ConsumptionCase;

// One load's output: each row's cells as strings, and the totals indexed by Maker::QuantityTotal
// and Maker::ValueTotal.
struct Loaded {
    QList<QStringList> rows;
    std::vector<double> totals;
};

// summary chooses the summary row shape, maySee false hides amounts, search filters the rows, and
// byCode is passed to the maker to order summary rows by code. A failed load is reported through a
// non-fatal EXPECT, so whatever rows arrived are still returned.
Loaded LoadStatement(const QByteArray& statement, bool summary, bool maySee = true,
                     const QString& search = {}, bool byCode = false) {
    st_report_load_job job;
    job.statement = statement;
    // The worker opens the database file by path, the same file the fixture wrote its documents
    // into.
    job.databasePath = CBrinvastelDoc::GetDBFilePath();
    job.summary = summary ? 1 : 0;
    job.maySeeAmounts = maySee ? 1 : 0;
    job.searchText = search;
    std::vector<ListRow> rows;
    ReportLoadFound found;
    EXPECT_EQ(ReportLoadWorker::LoadAll(job, std::make_shared<Maker>(job, byCode), &rows, &found),
              ReportLoadWorker::Done);
    Loaded loaded;
    for (const ListRow& row : rows) {
        QStringList cells;
        for (int cell = 0; cell < row.CellCount(); ++cell)
            cells.append(row.Cell(cell).toString());
        // Every row must have exactly the column count of its shape, or the index constants used
        // below would read the wrong cells.
        EXPECT_EQ(cells.size(), summary ? int(Maker::SummaryColumnCount) : int(Maker::DetailedColumnCount));
        loaded.rows.append(cells);
    }
    loaded.totals = found.totals;
    return loaded;
}

class ConsumptionReportDataTest : public ConsumptionReportFixture {
protected:
    // Seeds the consumption documents before every test of this class.
    ConsumptionReportDataTest() { AddConsumptionDocuments(); }

    // Uses the fixture's period for every case and copies the rest of the case unchanged,
    // including -1 for every store.
    static ConsumptionConditions Conditions(const Case& c) {
        ConsumptionConditions conditions;
        conditions.from = From();
        conditions.to = To();
        conditions.storeId = c.store;
        conditions.soldMaterials = c.sold;
        conditions.productionMaterials = c.production;
        conditions.customerIds = c.customers;
        conditions.recipeCodes = c.recipes;
        conditions.groupIds = c.groups;
        return conditions;
    }

    // The report's rows in the same form.
    static QStringList ReportLines(const Loaded& loaded) {
        // The document number is parsed so its zero padding goes ("0000000900" becomes "900").
        // Quantity and value are reformatted to 3 and 2 decimals, matching ExpectedLines whatever
        // the maker displays.
        QStringList lines;
        for (const QStringList& row : loaded.rows)
            lines.append(QStringList{QString::number(row[Maker::DetDocument].toLongLong()),
                                     row[Maker::DetCode],
                                     QString::number(row[Maker::DetQuantity].toDouble(), 'f', 3),
                                     QString::number(row[Maker::DetValue].toDouble(), 'f', 2),
                                     row[Maker::DetRecipeCode], row[Maker::DetStore]}
                             .join(u'|'));
        // Sorted like ExpectedLines, so the comparison ignores row order. The report's own order
        // is checked separately.
        std::sort(lines.begin(), lines.end());
        return lines;
    }
};

TEST_F(ConsumptionReportDataTest, DetailedRowsAreTheLinesOfTheDocumentsForEachCondition) {
    const QString quoted = QString::fromUtf8(QuotedRecipe);
    // Fields a case leaves out keep their defaults: every store and both data sets. For example,
    // "two customers in store 1" limits sold lines to customers 1 and 2 in store 1, while store
    // 1's production lines stay.
    const Case cases[] = {
        {"both data sets, every store"},
        {"store 0", 0},
        {"store 1", 1},
        {"sold materials of customer 2", -1, true, false, {2}},
        {"production materials of group 501", -1, false, true, {}, {}, {501}},
        {"customer 1 and recipe 2001: its sold and all its production", -1, true, true, {1}, {u"2001"_s}},
        {"a recipe code with an apostrophe", -1, true, true, {}, {quoted}},
        {"group 502: only the deleted material's production", -1, true, true, {}, {}, {502}},
        {"two customers in store 1", 1, true, true, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty statement would mean the builder refused the conditions, which none of these
        // cases should cause.
        const QByteArray statement = ConsumptionReportStatements::Build(Conditions(c));
        ASSERT_FALSE(statement.isEmpty());
        const Loaded loaded = LoadStatement(statement, false);
        const QStringList expected = ExpectedLines(c);
        // Every case must expect some lines, so an empty report cannot pass by matching an empty
        // expectation.
        ASSERT_FALSE(expected.isEmpty());
        // Joined strings are compared so that a mismatch prints both whole line lists.
        EXPECT_EQ(ReportLines(loaded).join(u'\n').toStdString(), expected.join(u'\n').toStdString());
        // In document order, dates of the period as the list shows them.
        for (qsizetype row = 1; row < loaded.rows.size(); ++row)
            EXPECT_LE(loaded.rows[row - 1][Maker::DetDocument].toLongLong(),
                      loaded.rows[row][Maker::DetDocument].toLongLong());
        // Each date must be dd.MM.yyyy within the period, and each document number must be padded
        // to 10 characters, as in 0000000900.
        for (const QStringList& row : loaded.rows) {
            const QDate day = QDate::fromString(row[Maker::DetDate], u"dd.MM.yyyy"_s);
            EXPECT_TRUE(day >= From() && day <= To()) << row[Maker::DetDate].toStdString();
            EXPECT_EQ(row[Maker::DetDocument].size(), 10);
        }
        // The expected totals are the sums of the expected quantity and value columns, compared
        // with the found totals to 1e-6.
        double quantity = 0;
        double value = 0;
        for (const QString& line : expected) {
            quantity += line.section(u'|', 2, 2).toDouble();
            value += line.section(u'|', 3, 3).toDouble();
        }
        // Exactly two totals are reported: quantity and value.
        ASSERT_EQ(loaded.totals.size(), 2u);
        EXPECT_NEAR(loaded.totals[Maker::QuantityTotal], quantity, 1e-6);
        EXPECT_NEAR(loaded.totals[Maker::ValueTotal], value, 1e-6);
    }
}

TEST_F(ConsumptionReportDataTest, TheApostropheCodeAndTheDeletedMaterialAreWhereTheyBelong) {
    // Only document 900 carries the apostrophe recipe, so exactly one row must come back. Its
    // quantity shows as "2.5" while price and value show two decimals, "2.00" and "5.00". The name
    // comes from item 1002's card and the store from its stored name.
    const Loaded quoted = LoadStatement(ConsumptionReportStatements::Build(Conditions(
                                            {"q", -1, true, true, {}, {QString::fromUtf8(QuotedRecipe)}})),
                                        false);
    ASSERT_EQ(quoted.rows.size(), 1);
    EXPECT_EQ(quoted.rows[0], (QStringList{Day(-40).toString(u"dd.MM.yyyy"_s), u"0000000900"_s, u"1002"_s,
                                           u"Захар кристална"_s, u"G501"_s, u"кг"_s, u"2.5"_s, u"2.00"_s,
                                           u"5.00"_s, QString::fromUtf8(QuotedRecipe), u"Магазин А"_s}));
    // The deleted material's sale is gone with its card; its production keeps the stored name.
    const Loaded all = LoadStatement(ConsumptionReportStatements::Build(Conditions({"all"})), false);
    // Collects every row of the deleted code as "document name". Sale 901 is excluded because the
    // code has no card, which leaves only production document 902 with the name stored on its
    // entry.
    QStringList deleted;
    for (const QStringList& row : all.rows)
        if (row[Maker::DetCode] == QLatin1StringView(DeletedCode))
            deleted.append(row[Maker::DetDocument] + u' ' + row[Maker::DetName]);
    EXPECT_EQ(deleted, QStringList{u"0000000902 Изтрит материал"_s});
}

TEST_F(ConsumptionReportDataTest, SummaryMergesEachMaterialCodeOrderedByName) {
    const Case both{"both"};
    const QByteArray statement = ConsumptionReportStatements::Build(Conditions(both));
    const Loaded summary = LoadStatement(statement, true);
    // The test's own sums per code.
    QMap<QString, std::pair<double, double>> sums;
    // Adds up the expected quantity and value per material code, keyed by column 1 of each line.
    for (const QString& line : ExpectedLines(both)) {
        auto& sum = sums[line.section(u'|', 1, 1)];
        sum.first += line.section(u'|', 2, 2).toDouble();
        sum.second += line.section(u'|', 3, 3).toDouble();
    }
    // One summary row per distinct code.
    ASSERT_EQ(summary.rows.size(), sums.size());
    double quantity = 0;
    double value = 0;
    for (const QStringList& row : summary.rows) {
        SCOPED_TRACE(row[Maker::SumCode].toStdString());
        ASSERT_TRUE(sums.contains(row[Maker::SumCode]));
        const auto [q, v] = sums.value(row[Maker::SumCode]);
        EXPECT_NEAR(row[Maker::SumQuantity].toDouble(), q, 1e-5);
        // Allows a cent of difference, because each expected value was rounded to 2 decimals
        // before being summed.
        EXPECT_NEAR(row[Maker::SumValue].toDouble(), v, 0.011);
        // The unit price is value divided by quantity, rounded to 2 places, and 0 when the value
        // is 0. For example, 30 / 5 gives "6.00".
        EXPECT_EQ(row[Maker::SumUnitPrice],
                  RoundNumberAsStr(row[Maker::SumValue].toDouble() == 0 ? 0 : v / q, 2, 2));
        quantity += q;
        value += v;
    }
    // Rows are in ascending name order, ignoring case.
    for (qsizetype row = 1; row < summary.rows.size(); ++row)
        EXPECT_LE(QString::compare(summary.rows[row - 1][Maker::SumName], summary.rows[row][Maker::SumName],
                                   Qt::CaseInsensitive),
                  0);
    EXPECT_NEAR(summary.totals[Maker::QuantityTotal], quantity, 1e-5);
    EXPECT_NEAR(summary.totals[Maker::ValueTotal], value, 0.05);
    // By code when the items are ordered by code.
    const Loaded byCode = LoadStatement(statement, true, true, {}, true);
    QStringList codes;
    for (const QStringList& row : byCode.rows)
        codes.append(row[Maker::SumCode]);
    QStringList sorted = sums.keys();
    EXPECT_EQ(codes, sorted);
}

TEST_F(ConsumptionReportDataTest, NoDataSetOrNoValidPeriodBuildsNoStatement) {
    // Neither data set selected: the builder returns an empty statement.
    ConsumptionConditions none = Conditions({"none", -1, false, false});
    EXPECT_TRUE(ConsumptionReportStatements::Build(none).isEmpty());
    ConsumptionConditions noDate = Conditions({"no date"});
    // A null end date also makes the builder return an empty statement.
    noDate.to = QDate();
    EXPECT_TRUE(ConsumptionReportStatements::Build(noDate).isEmpty());
}

// The rows made of given statement rows: merged quantities, a sum of 0, NULL cells, hidden amounts
// and the search.
TEST_F(ConsumptionReportDataTest, RowsOfGivenResultRows) {
    doc();
    // The placeholders are document, code, name, quantity, price and value. The constant columns
    // show up in the rows as date 05.03.2026, group "G", unit бр, recipe "R" and store "S".
    const QByteArray select =
        "SELECT %1 AS doc_id, '2026-03-05', %2, %3, 501, 'бр', %4, %5, %6, 'G', 'R', 0, 'S'";
    const auto row = [&](int doc, const char* code, const char* name, const char* q, const char* price,
                         const char* v) {
        return ToAnsi(QString::fromUtf8(select).arg(doc).arg(QLatin1StringView(code), QString::fromUtf8(name),
                                                             QLatin1StringView(q), QLatin1StringView(price),
                                                             QLatin1StringView(v)));
    };
    // A appears twice (2 for 10, 3 for 20), Z cancels out (2 for 10, then -2 for -10), and
    // document 5 has NULL in every variable cell.
    const QByteArray statement = row(1, "'A'", "'мед'", "2", "5", "10") + " UNION ALL " +
                                 row(2, "'Z'", "'нула'", "2", "5", "10") + " UNION ALL " +
                                 row(3, "'A'", "'мед'", "3", "6.66667", "20") + " UNION ALL " +
                                 row(4, "'Z'", "'нула'", "-2", "5", "-10") + " UNION ALL " +
                                 row(5, "NULL", "NULL", "NULL", "NULL", "NULL");

    // Three summary rows: the NULL row, A merged to 5 for 30 with unit price 30 / 5 = 6.00, and Z
    // at quantity 0 and value 0. The totals are 2+2+3-2 = 5 and 10+10+20-10 = 30.
    const Loaded summary = LoadStatement(statement, true);
    ASSERT_EQ(summary.rows.size(), 3);
    // By name: the NULL row's empty name first.
    EXPECT_EQ(summary.rows[1],
              (QStringList{u"A"_s, u"мед"_s, u"G"_s, u"бр"_s, u"5"_s, u"6.00"_s, u"30.00"_s}));
    EXPECT_EQ(summary.rows[2],
              (QStringList{u"Z"_s, u"нула"_s, u"G"_s, u"бр"_s, u"0"_s, u"0.00"_s, u"0.00"_s}));
    EXPECT_EQ(summary.totals, (std::vector<double>{5, 30}));

    const Loaded detailed = LoadStatement(statement, false);
    ASSERT_EQ(detailed.rows.size(), 5);
    // NULL code and name become "-", and NULL numbers become "0" with no decimals.
    EXPECT_EQ(detailed.rows[4], (QStringList{u"05.03.2026"_s, u"0000000005"_s, u"-"_s, u"-"_s, u"G"_s,
                                             u"бр"_s, u"0"_s, u"0"_s, u"0"_s, u"R"_s, u"S"_s}));
    // Document 3's price 6.66667 is shown rounded to 6.67.
    EXPECT_EQ(detailed.rows[2][Maker::DetUnitPrice], u"6.67"_s);
    EXPECT_EQ(detailed.totals, (std::vector<double>{5, 30}));

    // Without the right to see amounts: "скрито", and the value total stays 0.
    for (const bool summaryRows : {false, true}) {
        // Row 1 of each shape holds real amounts. Its price and the value column after it are both
        // hidden, and the value total stays 0 while the quantity total is still 5.
        const Loaded hidden = LoadStatement(statement, summaryRows, false);
        const int price = summaryRows ? int(Maker::SumUnitPrice) : int(Maker::DetUnitPrice);
        EXPECT_EQ(hidden.rows[1][price], u"скрито"_s);
        EXPECT_EQ(hidden.rows[1][price + 1], u"скрито"_s);
        EXPECT_EQ(hidden.totals, (std::vector<double>{5, 0}));
    }
    // The search looks in the code and the name, case ignored.
    const Loaded found = LoadStatement(statement, false, true, u"МЕД"_s);
    ASSERT_EQ(found.rows.size(), 2);
    EXPECT_EQ(found.rows[0][Maker::DetCode], u"A"_s);
}

} // namespace
