/*
 * Checks the cash list loader and the cash summary against the month of data that CashMonthFixture
 * adds in its constructor. Load fills a CashLoadInput from the database path, a filter and a mode
 * (0 lists operations, 1 lists payments), and expects LoadAll to finish with Done. The tests
 * compare row cells, or only the operation numbers in the first cell. The summary is read through
 * a query callback on the document's database and, in one test, through the loader itself.
 */
#include "app/cash/CashListLoader.h"
#include "app/cash/CashSummary.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "tests/app/cash/CashMonthData.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class CashListLoaderTest : public CashMonthFixture {
protected:
    // The data is added before each test, so every case filters the same seven operations.
    CashListLoaderTest() { AddMonth(); }

    // The rows a load of the mode lists for the conditions, each as its cells.
    std::vector<ListRow> Load(const CashListFilter& filter, int mode, bool withStore = true) {
        CashLoadInput input;
        input.databasePath = CBrinvastelDoc::GetDBFilePath();
        input.filter = filter;
        input.mode = mode;
        input.withStore = withStore;
        std::vector<ListRow> rows;
        // A result other than Done fails the test, but the rows filled so far are still returned.
        EXPECT_EQ(CashListLoader::LoadAll(input, &rows), CashListLoader::Done);
        return rows;
    }
    static QStringList Cells(const ListRow& row) {
        QStringList cells;
        for (int cell = 0; cell < row.CellCount(); ++cell)
            cells.append(row.Cell(cell).toString());
        return cells;
    }
    static QString Numbers(const std::vector<ListRow>& rows) {
        QStringList numbers;
        for (const ListRow& row : rows)
            numbers.append(row.Cell(0).toString());
        return numbers.join(u' ');
    }
};

TEST_F(CashListLoaderTest, EachConditionListsTheOperationsItAdmits) {
    doc();
    // November lists 2, 3, 4, 6, 5 by date; operation 1 (October 28) and operation 7 (December 1)
    // fall outside it, and each case adds one condition to that list.
    const struct {
        const char* name;
        std::function<void(CashListFilter&)> set;
        const char16_t* operations;
    } cases[] = {
        {"the period", [](CashListFilter&) {}, u"2 3 4 6 5"},
        {"the active store", [](CashListFilter& f) { f.storeId = 1; }, u"2 3 4 5"},
        {"income only", [](CashListFilter& f) { f.type = CashListFilter::IncomeOnly; }, u"2 4 6"},
        {"expense only", [](CashListFilter& f) { f.type = CashListFilter::ExpenseOnly; }, u"3 5"},
        {"paid only", [](CashListFilter& f) { f.status = CashListFilter::PaidOnly; }, u"2 5"},
        {"unpaid only", [](CashListFilter& f) { f.status = CashListFilter::UnpaidOnly; }, u"3 4 6"},
        {"cash only",
         [](CashListFilter& f) {
             // The flags choose payment methods by position; only the first one admits operations
             // 3 and 6, which set no method.
             f.methods = {true, false, false, false};
         },
         u"3 6"},
        {"transfer and card",
         [](CashListFilter& f) {
             // Positions 1 and 3 admit operation 2 (method 1) and operation 4 (method 3).
             f.methods = {false, true, false, true};
         },
         u"2 4"},
        {"one partner", [](CashListFilter& f) { f.partnerIds = {3}; }, u"4 5"},
        {"two partners",
         [](CashListFilter& f) {
             f.partnerIds = {1, 2};
         },
         u"2 3 6"},
        {"a search in the description", [](CashListFilter& f) { f.searchText = u"продажба"_s; }, u"2"},
        {"a search in the partner", [](CashListFilter& f) { f.searchText = u"Гама"_s; }, u"4 5"},
        {"a later period",
         [](CashListFilter& f) { f.from = f.to = QDateTime(QDate(2026, 12, 1), QTime(0, 0)); }, u"7"},
    };
    // Operation 5 counts as paid although its only payment falls on December 1, after the period.
    // The lowercase search still finds the description "Продажба", and a period from and to
    // December 1 still admits operation 7 of that day.
    for (const auto& entry : cases) {
        CashListFilter filter = November();
        entry.set(filter);
        EXPECT_EQ(Numbers(Load(filter, 0)), QString::fromUtf16(entry.operations)) << entry.name;
    }
}

// A negative amount is paid by negative payments: it is paid once they reach it, in its direction.
TEST_F(CashListLoaderTest, NegativeAmountsArePaidWhenTheirNegativePaymentsCoverThem) {
    // These operations are dated January 2027, after the fixture's month.
    sqlite* db = doc().GetDB(1);
    AddOperation({.recId = 8, .type = 0, .date = "2027-01-05", .amount = -30.0, .partnerId = 1});
    AddOperation({.recId = 9, .type = 0, .date = "2027-01-06", .amount = -20.0, .partnerId = 1});
    AddPayment(9, "2027-01-06", -20.0);
    AddOperation({.recId = 10, .type = 1, .date = "2027-01-07", .amount = -50.0, .partnerId = 2});
    AddPayment(10, "2027-01-07", -20.0);
    AddOperation({.recId = 11, .type = 0, .date = "2027-01-08", .amount = 15.0, .partnerId = 1});
    AddPayment(11, "2027-01-08", 15.0);
    CashListFilter january;
    january.from = QDateTime(QDate(2027, 1, 1), QTime(0, 0));
    january.to = QDateTime(QDate(2027, 1, 31), QTime(0, 0));
    // For all operations, income is -30 - 20 + 15 = -35 and expense is -50. Paid only keeps 9 and
    // 11 (-20 + 15 = -5, no expense). Operation 10 stays unpaid with -20 of its -50 paid.
    const struct {
        int status;
        const char16_t* operations;
        QStringList documents; // the documents row's income and expense of the period
    } cases[] = {
        {CashListFilter::AllOperations, u"8 9 10 11", {u"-35.00"_s, u"-50.00"_s}},
        {CashListFilter::PaidOnly, u"9 11", {u"-5.00"_s, u"0.00"_s}},
        {CashListFilter::UnpaidOnly, u"8 10", {u"-30.00"_s, u"-50.00"_s}},
    };
    for (const auto& entry : cases) {
        CashListFilter filter = january;
        filter.status = entry.status;
        EXPECT_EQ(Numbers(Load(filter, 0)), QString::fromUtf16(entry.operations)) << entry.status;
        CashSummary summary;
        // The summary is read with the same filter, so its documents row follows the status
        // condition too.
        ASSERT_TRUE(CashSummary::Read(
            [db](const QByteArray& sql, SqlTable* table) { return SqlGateway::Query(db, sql, table); },
            filter, &summary));
        EXPECT_EQ(QStringList({summary.Text(CashSummary::Documents, CashSummary::Income),
                               summary.Text(CashSummary::Documents, CashSummary::Expense)}),
                  entry.documents)
            << entry.status;
    }
}

TEST_F(CashListLoaderTest, OperationRowsShowTheirDocumentsAmountsPaymentsAndStore) {
    doc();
    const std::vector<ListRow> rows = Load(November(), 0);
    ASSERT_EQ(rows.size(), 5u);
    // Cells in order: number, based-on document, date, invoice, due date, description, partner,
    // income, expense, paid, remainder, ground, payment method, payment count and store. The
    // document numbers are padded to ten digits. Operation 3 has no documents, shown as "-", and
    // shows its own date as the due date.
    EXPECT_EQ(Cells(rows[0]),
              QStringList({u"2"_s, u"0000000015"_s, u"03.11.2026"_s, u"0000000007"_s, u"13.11.2026"_s,
                           u"Продажба"_s, u"Алфа ООД"_s, u"250.00"_s, QString(), u"250.00"_s, u"0.00"_s,
                           u"Фактура 7"_s, u"по сметка"_s, u"2"_s, u"Склад"_s}));
    EXPECT_EQ(Cells(rows[1]), QStringList({u"3"_s, u"-"_s, u"10.11.2026"_s, u"-"_s, u"10.11.2026"_s,
                                           u"Доставка"_s, u"Бета ЕООД"_s, QString(), u"80.50"_s, u"30.00"_s,
                                           u"50.50"_s, QString(), u"в брой"_s, u"1"_s, u"Склад"_s}));
    EXPECT_EQ(Cells(rows[2])[12], u"с карта"_s);
    EXPECT_EQ(Cells(rows[3])[14], u"Магазин"_s);
    EXPECT_EQ(Cells(rows[4])[12], u"НП с ППП"_s);
    // With an active store there is no store column.
    EXPECT_EQ(Load(November(), 0, false)[0].CellCount(), 14);
}

TEST_F(CashListLoaderTest, PaymentRowsAreThePaymentsOfThePeriod) {
    doc();
    // Only the three November payments are listed, by date; operation 1's October payment and
    // operation 5's December payment are left out.
    const std::vector<ListRow> rows = Load(November(), 1);
    ASSERT_EQ(rows.size(), 3u);
    // A payment row has number, based-on document, payment date, invoice, description, partner,
    // income amount, expense amount, ground, method and store.
    EXPECT_EQ(Cells(rows[0]), QStringList({u"2"_s, u"0000000015"_s, u"05.11.2026"_s, u"0000000007"_s,
                                           u"Продажба"_s, u"Алфа ООД"_s, u"100.00"_s, QString(),
                                           u"Фактура 7"_s, u"по сметка"_s, u"Склад"_s}));
    EXPECT_EQ(Cells(rows[1]),
              QStringList({u"3"_s, u"-"_s, u"12.11.2026"_s, u"-"_s, u"Доставка"_s, u"Бета ЕООД"_s, QString(),
                           u"30.00"_s, QString(), u"в брой"_s, u"Склад"_s}));
    EXPECT_EQ(Cells(rows[2])[2], u"20.11.2026"_s);
    EXPECT_EQ(Cells(rows[2])[6], u"150.00"_s);
}

TEST_F(CashListLoaderTest, TheSummaryGivesBalancesOfDocumentsPaymentsAndDebts) {
    sqlite* db = doc().GetDB(1);
    CashSummary summary;
    ASSERT_TRUE(CashSummary::Read(
        [db](const QByteArray& sql, SqlTable* table) { return SqlGateway::Query(db, sql, table); },
        November(), &summary));
    const auto texts = [&](int row) {
        QStringList values;
        for (int column = 0; column < CashSummary::ColumnCount; ++column)
            values.append(summary.Text(row, column));
        return values;
    };
    // Operation 1 gives 100.00 before the period. November income is 250 + 40 + 60 = 350.00 and
    // expense is 80.50 + 12 = 92.50, so the period gives 257.50 and the end 100 + 257.50 = 357.50.
    EXPECT_EQ(texts(CashSummary::Documents),
              QStringList({u"100.00"_s, u"350.00"_s, u"92.50"_s, u"257.50"_s, u"357.50"_s}));
    // Only payments made within November count: 100 + 150 on operation 2 and 30 on operation 3,
    // but not operation 5's December payment.
    EXPECT_EQ(texts(CashSummary::Paid),
              QStringList({u"100.00"_s, u"250.00"_s, u"30.00"_s, u"220.00"_s, u"320.00"_s}));
    // Debts are documents less paid: 40 + 60 of income and 50.50 + 12.00 of expense, netting
    // 37.50.
    EXPECT_EQ(texts(CashSummary::Debts),
              QStringList({u"0.00"_s, u"100.00"_s, u"62.50"_s, u"37.50"_s, u"37.50"_s}));

    // The loader reads the same summary with its list.
    CashLoadInput input;
    input.databasePath = CBrinvastelDoc::GetDBFilePath();
    input.filter = November();
    input.withSummary = true;
    std::vector<ListRow> rows;
    CashLoadSummary found;
    // With withSummary set, LoadAll also fills the summary and marks it as read.
    ASSERT_EQ(CashListLoader::LoadAll(input, &rows, &found), CashListLoader::Done);
    EXPECT_TRUE(found.summaryRead);
    EXPECT_EQ(found.summary.Text(CashSummary::Debts, CashSummary::Closing), u"37.50"_s);
}

} // namespace
