/*
 * Checks the stock movement report against a ledger built from the same fixture documents. Each
 * test turns conditions into a statement with StockMovementStatements. It runs that statement
 * through ReportLoadWorker with a StockMovementRowMaker and reads the rows back as texts keyed by
 * item code. Amounts are then compared with LedgerSum sums to within 1e-6. The tests assume each
 * row holds four texts, then the opening, seven movements and the closing in cells 4 to 12. A
 * last, standalone test checks how a single amount is written.
 */
#include "app/data/CBrinvastelDoc.h"
#include "app/reports/stock/ReportLoadWorker.h"
#include "app/reports/stock/StockMovementConditions.h"
#include "app/reports/stock/StockMovementRowMaker.h"
#include "app/reports/stock/StockMovementStatements.h"
#include "app/shell/widgets/ListRow.h"
#include "tests/app/reports/stock/StockMovementData.h"

#include <QMap>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Row = st_movement_report_row;

// A loaded report: its rows by code (each as its 13 texts) in the order listed, and its totals.
struct Report {
    // Item codes in the order the worker delivered the rows; rows is keyed by code and so does not
    // keep that order.
    QStringList codes;
    QMap<QString, QStringList> rows;
    std::vector<double> totals;
};

// Reverses the report's dash for zero: "-" reads as 0 and any other text as its number.
double Amount(const QString& text) {
    return text == u"-" ? 0 : text.toDouble();
}

class StockMovementComputationTest : public StockMovementFixture {
protected:
    StockMovementComputationTest() { AddDocuments(); }

    // Defaults to the fixture's period, Day(-60) through Day(-20); store -1 asks for the whole
    // firm.
    static StockMovementConditions Period(int store, const QDate& from = From(), const QDate& to = To()) {
        StockMovementConditions conditions;
        conditions.from = from;
        conditions.to = to;
        conditions.storeId = store;
        return conditions;
    }

    // Runs the whole load at once through LoadAll and fails the test unless it ends Done. Each row
    // must have Row::ColumnCount cells. Its first cell, the code, is appended to codes and used as
    // the key in rows, so a repeated code keeps only its last row in rows.
    Report Load(const StockMovementConditions& conditions, bool movementOnly = false,
                const QString& search = {}) {
        st_movement_report_job job;
        job.statement = StockMovementStatements::Build(conditions);
        job.searchText = search;
        job.databasePath = CBrinvastelDoc::GetDBFilePath();
        // The conditions decide whether a stock count opens the period; the job takes that answer
        // as 0 or 1.
        job.revisionStart = conditions.RevisionStart() ? 1 : 0;
        job.movementOnly = movementOnly ? 1 : 0;
        EXPECT_FALSE(job.statement.isEmpty());
        std::vector<ListRow> rows;
        ReportLoadFound found;
        EXPECT_EQ(ReportLoadWorker::LoadAll(job, std::make_shared<StockMovementRowMaker>(job), &rows, &found),
                  ReportLoadWorker::Done);
        Report report;
        for (const ListRow& row : rows) {
            QStringList cells;
            for (int cell = 0; cell < row.CellCount(); ++cell)
                cells.append(row.Cell(cell).toString());
            EXPECT_EQ(cells.size(), Row::ColumnCount);
            report.codes.append(cells.value(0));
            report.rows.insert(cells.value(0), cells);
        }
        report.totals = found.totals;
        return report;
    }

    // The ledger's sum of the kinds for an item within the period (corrections after its first day).
    double PeriodSum(const QString& code, int store, const QByteArrayList& kinds, const QDate& from,
                     const QDate& to) {
        // A correction dated on the first day is left out here because the opening sum already
        // includes it, so no correction is counted twice. The kinds are joined into a list: {"pc",
        // "sm"} becomes kind IN ('pc', 'sm').
        const QByteArray days =
            SqlGateway::Format("day >= '%s' AND day <= '%s' AND (kind != 'corr' OR day > '%s')",
                               Sql(from).constData(), Sql(to).constData(), Sql(from).constData());
        return LedgerSum(code.toLatin1(), store, days + " AND kind IN ('" + kinds.join("', '") + "')");
    }

    // Every goods or product row against the ledger: opening, each kind of the period, closing.
    void ExpectLedgerAgrees(const Report& report, int store, const QDate& from, const QDate& to) {
        ASSERT_FALSE(report.rows.isEmpty());
        for (const QStringList& cells : report.rows) {
            const QString code = cells[0];
            SCOPED_TRACE(code.toStdString());
            if (code == u"3001")
                continue; // a service: its own test
            // The opening is everything before the first day plus that day's corrections, which
            // matches the exclusion in PeriodSum.
            const QByteArray opening = SqlGateway::Format("(day < '%s' OR (kind = 'corr' AND day = '%s'))",
                                                          Sql(from).constData(), Sql(from).constData());
            // Outgoing kinds are negated because the balance check below subtracts them, so the
            // report shows them as positive amounts. The closing is the ledger's quantity through
            // the last day.
            const double expected[Row::AmountCount] = {
                LedgerSum(code.toLatin1(), store, opening),
                PeriodSum(code, store, {"do"}, from, to),
                PeriodSum(code, store, {"pr"}, from, to),
                -PeriodSum(code, store, {"pc", "sm"}, from, to),
                -PeriodSum(code, store, {"out"}, from, to), // the firm: every transfer
                PeriodSum(code, store, {"in"}, from, to),
                -PeriodSum(code, store, {"sold"}, from, to),
                PeriodSum(code, store, {"corr"}, from, to),
                LedgerQuantity(code.toLatin1().constData(), store, to),
            };
            for (int amount = 0; amount < Row::AmountCount; ++amount)
                EXPECT_NEAR(Amount(cells[Row::TextCount + amount]), expected[amount], 1e-6)
                    << "amount " << amount;
            // Apart from the ledger, each row must balance on its own. Opening plus deliveries,
            // production, incoming transfers and corrections, minus consumption, outgoing
            // transfers and sales, gives the closing. For example, opening 10, delivered 5 and
            // sold 3, with nothing else, closes at 12.
            double balance = Amount(cells[4]);
            const int signs[] = {1, 1, -1, -1, 1, -1, 1};
            for (int movement = 0; movement < 7; ++movement)
                balance += signs[movement] * Amount(cells[5 + movement]);
            EXPECT_NEAR(balance, Amount(cells[12]), 1e-6);
        }
    }
};

// Covers both stores and the firm. It also covers a period reaching past today, so documents dated
// Day(30) fall inside it, and a period ending today.
TEST_F(StockMovementComputationTest, OpeningMovementsAndClosingAgreeWithTheDocumentsInEachStoreAndTheFirm) {
    doc();
    const struct {
        const char* name;
        int store;
        QDate from;
        QDate to;
    } cases[] = {
        {"store 0", 0, From(), To()},
        {"store 1", 1, From(), To()},
        {"the whole firm", -1, From(), To()},
        {"a period ending after today", 0, Day(-40), Day(40)},
        {"a period ending today", 1, Day(-10), Day(0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Report report = Load(Period(c.store, c.from, c.to));
        ExpectLedgerAgrees(report, c.store, c.from, c.to);
    }
}

TEST_F(StockMovementComputationTest, ARevisionStartOpensWithTheCountedQuantitiesAndClosesAsTheDocuments) {
    doc();
    StockMovementConditions conditions = Period(1);
    // Document 4 is the fourth count the fixture enters: counts 1 and 2 are on Day(-90), and 3 and
    // 4 are the Day(-60) counts of stores 0 and 1.
    conditions.revisionDocId = FirstDayCountStore1;
    conditions.revisionLastOfDay = true;
    const Report report = Load(conditions);
    // The count is the last operation of the first day: the period begins after it.
    ExpectLedgerAgrees(report, 1, From().addDays(1), To());

    // Counted also with the documents of the count's own day, the period holds that day again.
    conditions.revisionLastOfDay = false;
    const Report sameDay = Load(conditions);
    // Cell 5 holds deliveries. When the count's own day is counted as well, exactly that day's
    // deliveries are added to it.
    EXPECT_NEAR(Amount(sameDay.rows.value(u"1001"_s).value(5)) -
                    Amount(report.rows.value(u"1001"_s).value(5)),
                PeriodSum(u"1001"_s, 1, {"do"}, From(), From()), 1e-6);
}

TEST_F(StockMovementComputationTest,
       AServiceShowsOnlyItsSalesFromTheCurrentQuantityAndItsReadMovementsFromACount) {
    doc();
    const Report current = Load(Period(0));
    const QStringList service = current.rows.value(u"3001"_s);
    ASSERT_EQ(service.size(), Row::ColumnCount);
    const QString sold = QString::number(-PeriodSum(u"3001"_s, 0, {"sold"}, From(), To()));
    // Without a count, a service row shows only its sales, the seventh amount in cell 10. Every
    // other amount, opening and closing included, is a dash.
    EXPECT_EQ(service.mid(4).join(u' '), u"- - - - - - "_s + sold + u" - -"_s);

    StockMovementConditions conditions = Period(1);
    conditions.revisionDocId = FirstDayCountStore1;
    conditions.revisionLastOfDay = true;
    // Opened from store 1's count, the service shows its deliveries made after the count's day.
    const QStringList counted = Load(conditions).rows.value(u"3001"_s);
    ASSERT_EQ(counted.size(), Row::ColumnCount);
    const QString delivered = QString::number(PeriodSum(u"3001"_s, 1, {"do"}, From().addDays(1), To()));
    EXPECT_EQ(counted[5], delivered); // shown, and counted in the total
    EXPECT_EQ(counted[12], u"-");     // but no balance
}

TEST_F(StockMovementComputationTest, ListsOnlyVisibleItemsOfExistingGroupsAndOfTheStoreInTheKindsAsked) {
    doc();
    // The name order follows the Cyrillic names: Брашно, Доставка, Захар, Олио, Сол, Хляб. Hidden
    // 1003 is absent, and so is 1004, whose group 999 does not exist.
    EXPECT_EQ(Load(Period(0)).codes.join(u' '), u"1001 3001 1002 1006 1005 2001"_s) << "ordered by name";
    EXPECT_EQ(Load(Period(1)).codes.join(u' '), u"1001 3001 1002 1005 2001"_s)
        << "no quantity row in store 1";
    StockMovementConditions conditions = Period(-1);
    conditions.showHiddenItems = true;
    conditions.orderByName = false;
    // With hidden items shown and code order, only 1004 stays out because its group does not
    // exist.
    EXPECT_EQ(Load(conditions).codes.join(u' '), u"1001 1002 1003 1005 1006 2001 3001"_s);
    const struct {
        bool goods, products, services;
        const char16_t* codes;
    } kinds[] = {
        {true, false, false, u"1001 1002 1005 1006 3001"},
        {false, true, false, u"2001"},
        {false, false, true, u"3001"},
        {false, true, true, u"2001 3001"},
    };
    for (const auto& k : kinds) {
        StockMovementConditions only = Period(0);
        only.orderByName = false;
        only.goods = k.goods;
        only.products = k.products;
        only.services = k.services;
        EXPECT_EQ(Load(only).codes.join(u' '), QString::fromUtf16(k.codes));
    }
    StockMovementConditions group = Period(0);
    // Group 502 holds salt, bread and the service; the group is passed as text.
    group.groupIds = "502";
    group.orderByName = false;
    EXPECT_EQ(Load(group).codes.join(u' '), u"1005 2001 3001"_s);

    // No kind box checked: no condition on the kind, items of every kind.
    StockMovementConditions none = Period(0);
    none.orderByName = false;
    none.goods = none.products = none.services = false;
    EXPECT_EQ(Load(none).codes.join(u' '), u"1001 1002 1005 1006 2001 3001"_s);
}

TEST_F(StockMovementComputationTest, OnlyItemsWithMovementAreKeptAndTheTotalsAddWhatTheKeptRowsShow) {
    doc();
    const Report all = Load(Period(0));
    const Report moved = Load(Period(0), true);
    EXPECT_TRUE(all.rows.contains(u"1005"_s));
    EXPECT_NE(all.rows.value(u"1005"_s).value(4), u"-") << "salt opens with its delivery";
    EXPECT_FALSE(moved.rows.contains(u"1005"_s)) << "but does not move";
    EXPECT_EQ(moved.codes.size(), all.codes.size() - 1);
    // The totals must equal the per-amount sums over the kept rows, opening and closing included,
    // so a dropped row such as salt adds nothing.
    for (int amount = 0; amount < Row::AmountCount; ++amount) {
        double sum = 0;
        for (const QStringList& cells : moved.rows)
            sum += Amount(cells[Row::TextCount + amount]);
        ASSERT_EQ(moved.totals.size(), size_t(Row::AmountCount));
        EXPECT_NEAR(moved.totals[size_t(amount)], sum, 1e-9) << "amount " << amount;
    }
}

TEST_F(StockMovementComputationTest, TheSearchMatchesTheCodeOrTheNameIgnoringCaseButNotAcrossThem) {
    doc();
    const struct {
        const char16_t* search;
        const char16_t* codes;
    } cases[] = {
        {u"брашно", u"1001"}, {u"ЗАХАР", u"1002"}, {u"200", u"2001"}, {u"1001Бр", u""}, {u"хляб", u"2001"},
    };
    for (const auto& c : cases) {
        StockMovementConditions conditions = Period(0);
        EXPECT_EQ(Load(conditions, false, QString::fromUtf16(c.search)).codes.join(u' '),
                  QString::fromUtf16(c.codes))
            << QString::fromUtf16(c.search).toStdString();
    }
}

TEST_F(StockMovementComputationTest, TheWholeFirmShowsEveryTransferBothWays) {
    doc();
    const QStringList flour = Load(Period(-1)).rows.value(u"1001"_s);
    ASSERT_EQ(flour.size(), Row::ColumnCount);
    // Cells 8 and 9 are outgoing and incoming transfers. Across the firm, each transfer between
    // stores 0 and 1 leaves one store and enters the other, so the two cells are equal and not
    // zero.
    EXPECT_NE(flour[8], u"-");
    EXPECT_EQ(flour[8], flour[9]);
}

TEST(StockMovementRowTest, AnAmountIsADashOnlyWhenItIsZero) {
    const struct {
        double value;
        const char16_t* text;
    } cases[] = {{0, u"-"},
                 {2.5, u"2.5"},
                 {12.123456, u"12.12346"},
                 {7, u"7"},
                 // Ten deliveries of the largest quantity a line holds, whole to the last stored digit.
                 {99999999999.99, u"99999999999.99"},
                 {-99999999999.99, u"-99999999999.99"}};
    for (const auto& c : cases)
        EXPECT_EQ(Row::AmountText(c.value), QString::fromUtf16(c.text)) << c.value;
}

} // namespace
