#include "tests/app/reports/sales/PivotNoteData.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlTable.h"
#include "app/reports/sales/PivotItemConditions.h"
#include "app/reports/sales/PivotItemRows.h"
#include "app/reports/sales/PivotItemStatements.h"
#include "app/reports/sales/PivotMonthCells.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Col = PivotItemRows::Column;
using Statement = QByteArray (*)(const PivotItemConditions&);

class PivotItemDataTest : public PivotNoteFixture {
protected:
    PivotItemDataTest() { AddNotes(); }

    static PivotItemConditions Conditions() {
        PivotItemConditions conditions;
        conditions.year = Year;
        return conditions;
    }

    // The list's rows for the statement, as the view fills them.
    QList<QStringList> Load(Statement statement, const PivotItemConditions& conditions,
                            const QString& search = {}) {
        SqlTable table;
        const SqlOutcome outcome = SqlGateway::TryQuery(db(), statement(conditions), &table);
        EXPECT_TRUE(outcome.ok()) << outcome.error.constData();
        QList<QStringList> rows;
        for (int row = 1; row <= table.rows(); ++row)
            if (const auto cells = PivotItemRows::Make(table, row, search)) {
                EXPECT_EQ(cells->size(), int(Col::ColumnCount));
                rows.append(*cells);
            }
        return rows;
    }

    static QStringList Codes(const QList<QStringList>& rows) {
        QStringList codes;
        for (const QStringList& row : rows)
            codes.append(row[Col::Code]);
        return codes;
    }
    static QSet<QString> CodeSet(const QList<QStringList>& rows) {
        const QStringList codes = Codes(rows);
        return QSet<QString>(codes.begin(), codes.end());
    }
};

struct AmountCase {
    const char* name;
    Statement statement;
    double (*amount)(const PivotNoteFixture::Line&);
};

class PivotItemAmountTest : public PivotItemDataTest, public testing::WithParamInterface<AmountCase> {};

// Every item with a line in the year is listed once, with each month's sum of its lines (in the
// active store, when one is set) worked out here from the same lines.
TEST_P(PivotItemAmountTest, MonthsAreTheSumsOfTheYearsLinesPerItem) {
    for (const int store : {-1, 0, 1}) {
        SCOPED_TRACE(store);
        PivotItemConditions conditions = Conditions();
        conditions.storeId = store;
        const QList<QStringList> rows = Load(GetParam().statement, conditions);
        EXPECT_EQ(CodeSet(rows), CodesOfYear());
        EXPECT_EQ(rows.size(), CodesOfYear().size());
        for (const QStringList& row : rows)
            EXPECT_EQ(row.mid(Col::FirstMonth),
                      ItemMonths(row[Col::Code].toLatin1(), store, GetParam().amount))
                << row[Col::Code].toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, PivotItemAmountTest,
    testing::Values(AmountCase{"Turnover", &PivotItemStatements::Turnover, &PivotNoteFixture::Value},
                    AmountCase{"Profit", &PivotItemStatements::Profit, &PivotNoteFixture::Profit}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PivotItemDataTest, TheNotesExamplesGiveTheirSums) {
    const auto byCode = [](const QList<QStringList>& rows, const QString& code) {
        for (const QStringList& row : rows)
            if (row[Col::Code] == code)
                return row;
        return QStringList(Col::ColumnCount);
    };
    const QList<QStringList> turnover = Load(&PivotItemStatements::Turnover, Conditions());
    const QList<QStringList> profit = Load(&PivotItemStatements::Profit, Conditions());
    // 120.00 for two at a cost of 40.00: 40.00 profit; with a 10 per cent note discount 28.00 (29
    // February counts in February).
    EXPECT_EQ(byCode(profit, u"1001"_s)[Col::FirstMonth], u"40.00"_s);
    EXPECT_EQ(byCode(profit, u"1001"_s)[Col::FirstMonth + 1], u"28.00"_s);
    EXPECT_EQ(byCode(turnover, u"1001"_s)[Col::FirstMonth + 1], u"108.00"_s);
    // A returned quantity subtracts its cost as a sold one does: -5.40 - 2 x 2.00.
    EXPECT_EQ(byCode(profit, u"2001"_s)[Col::FirstMonth + 1], u"-9.40"_s);
    // A sale and its return in June cancel out: "-", not "0.00"; 1 March counts in March.
    EXPECT_EQ(byCode(turnover, u"2001"_s)[Col::FirstMonth + 5], u"-"_s);
    EXPECT_EQ(byCode(turnover, u"2001"_s)[Col::FirstMonth + 2], u"9.00"_s);
    // An item sold at its cost is still listed by its profit, with "-" in every month.
    EXPECT_EQ(byCode(profit, u"4001"_s).mid(Col::FirstMonth), QStringList(13, u"-"_s));
}

TEST_F(PivotItemDataTest, NamesAndGroupsOfMissingItemsAndFreeTextLines) {
    const QList<QStringList> rows = Load(&PivotItemStatements::Turnover, Conditions());
    QMap<QString, QStringList> byCode;
    for (const QStringList& row : rows)
        byCode[row[Col::Code]] = row.mid(Col::Name, 2);
    EXPECT_EQ(byCode[u"1001"_s], (QStringList{u"Брашно"_s, u"Храни"_s}));
    EXPECT_EQ(byCode[u"3001"_s], (QStringList{u"несъществуващ артикул"_s, u"Храни"_s}));
    EXPECT_EQ(byCode[u"FREE1"_s], (QStringList{u"артикули в свободен текст"_s, u"без група"_s}));
}

TEST_F(PivotItemDataTest, ChosenGroupsListTheirItemsWithAllTheirLines) {
    PivotItemConditions conditions = Conditions();
    conditions.groupIds = "502";
    const QList<QStringList> rows = Load(&PivotItemStatements::Turnover, conditions);
    EXPECT_EQ(CodeSet(rows), CodesOfYear({502}));
    for (const QStringList& row : rows)
        if (row[Col::Code] == u"4001"_s) {
            // Its June sums both its lines, the one of group 501 too.
            EXPECT_EQ(row[Col::FirstMonth + 5], u"15.00"_s);
            EXPECT_EQ(row[Col::Group], u"Напитки"_s);
        }
    conditions.groupIds = "501, 502";
    EXPECT_EQ(Load(&PivotItemStatements::Turnover, conditions).size(), 6);
}

TEST_F(PivotItemDataTest, OrderFollowsTheSortModeAndTheKindOfCodes) {
    struct OrderCase {
        int sortMode;
        bool numeric;
        QStringList firstNamed; // the order of the items named in the register
    } const cases[] = {
        {0, false, {u"1001"_s, u"9"_s, u"10"_s, u"4001"_s, u"2001"_s}},
        {1, true, {u"9"_s, u"10"_s, u"1001"_s, u"2001"_s, u"4001"_s}},
        {1, false, {u"10"_s, u"1001"_s, u"2001"_s, u"4001"_s, u"9"_s}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.sortMode * 10 + int(c.numeric));
        PivotItemConditions conditions = Conditions();
        conditions.itemSortMode = c.sortMode;
        conditions.numericCodes = c.numeric;
        QStringList named = Codes(Load(&PivotItemStatements::Turnover, conditions));
        named.removeAll(u"3001"_s);
        named.removeAll(u"FREE1"_s);
        EXPECT_EQ(named, c.firstNamed);
    }
}

TEST_F(PivotItemDataTest, SearchFindsPartOfTheCodeOrTheNameInAnyCase) {
    struct SearchCase {
        QString text;
        QSet<QString> codes;
    } const cases[] = {
        {u"БРАШ"_s, {u"1001"_s}},
        {u"free"_s, {u"FREE1"_s}},
        {u"00"_s, {u"1001"_s, u"2001"_s, u"3001"_s, u"4001"_s}},
        {u"свободен"_s, {}}, // the name shown for a free-text line is not searched
        {u"няма го"_s, {}},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(CodeSet(Load(&PivotItemStatements::Turnover, Conditions(), c.text)), c.codes);
    }
}

// The totals row sums the month cells shown; the months add up to the year's sum of every line,
// worked out here from the lines.
TEST_F(PivotItemDataTest, TotalsOfTheMonthsAddUpToTheYear) {
    for (const auto& [statement, amount] : {std::pair{&PivotItemStatements::Turnover, &Value},
                                            std::pair{&PivotItemStatements::Profit, &Profit}}) {
        const QList<QStringList> rows = Load(statement, Conditions());
        const auto totals = PivotMonthCells::Totals(int(rows.size()), Col::FirstMonth,
                                                    [&](int row, int column) { return rows[row][column]; });
        double year = 0;
        for (int month = 0; month < 12; ++month) {
            // Per item and month rounded, as the cells are.
            double expected = 0;
            for (const QStringList& row : rows) {
                const QByteArray code = row[Col::Code].toLatin1();
                expected += Sum([&](const Line& l) { return l.code == code; }, amount)[size_t(month)];
            }
            EXPECT_EQ(PivotMonthCells::TotalText(totals[size_t(month)]),
                      QString::asprintf("%.2f", expected + 0.0))
                << month;
            year += expected;
        }
        double lines = 0;
        for (const Line& l : Lines)
            if (YearOf(NoteOf(l)) == Year)
                lines += amount(l);
        EXPECT_EQ(PivotMonthCells::TotalText(totals[12]), QString::asprintf("%.2f", RoundNumber(year, 2)));
        EXPECT_NEAR(totals[12], lines, 0.005 * 12 * rows.size());
    }
}

TEST_F(PivotItemDataTest, AYearWithoutNotesListsNothingAndTotalsZero) {
    PivotItemConditions conditions = Conditions();
    conditions.year = 2022;
    EXPECT_TRUE(Load(&PivotItemStatements::Turnover, conditions).isEmpty());
    const auto totals = PivotMonthCells::Totals(0, Col::FirstMonth, [](int, int) { return QString(); });
    for (const double total : totals)
        EXPECT_EQ(PivotMonthCells::TotalText(total), u"0.00"_s);
}

// Over a database the tester names in BV_PIVOT_DATABASE (a copy is used), e.g. the benchmarks'
// generated year: for its busiest year the items' months add up to the sum of every line of the
// year, worked out by a plain statement of its own.
TEST_F(PivotItemDataTest, TheMonthsOfAGivenDatabaseAddUpToItsYear) {
    const QString source = qEnvironmentVariable("BV_PIVOT_DATABASE");
    if (source.isEmpty())
        GTEST_SKIP() << "BV_PIVOT_DATABASE names a database to check";
    closeDoc();
    ASSERT_TRUE(QFile::remove(databasePath()));
    ASSERT_TRUE(QFile::copy(source, databasePath()));
    PivotItemConditions conditions;
    conditions.year =
        value(
            "SELECT substr(doc_dt, 1, 4) AS y FROM stokovi_items GROUP BY y ORDER BY COUNT(*) DESC LIMIT 1;")
            .toInt();
    for (const auto& [statement, amount] :
         {std::pair{&PivotItemStatements::Turnover, "si.end_price - (sm.discount / 100 * si.end_price)"},
          std::pair{
              &PivotItemStatements::Profit,
              "si.end_price - (sm.discount / 100 * si.end_price) - (ABS(si.quantity) * si.cost_price)"}}) {
        const QList<QStringList> rows = Load(statement, conditions);
        const auto totals = PivotMonthCells::Totals(int(rows.size()), Col::FirstMonth,
                                                    [&](int row, int column) { return rows[row][column]; });
        const double lines =
            value(
                SqlGateway::Format("SELECT SUM(%s) FROM stokovi_items AS si INNER JOIN stokovi_main AS sm ON "
                                   "sm.doc_id = si.doc_id WHERE si.doc_dt LIKE '%d-%%';",
                                   amount, conditions.year))
                .toDouble();
        EXPECT_EQ(rows.size(),
                  intValue(SqlGateway::Format(
                      "SELECT COUNT(DISTINCT item_code) FROM stokovi_items WHERE doc_dt LIKE '%d-%%';",
                      conditions.year)));
        // Each item's month is rounded to cents: the year may differ by half a cent per cell (a month
        // left out would differ by a twelfth of the year).
        EXPECT_NEAR(totals[12], lines, 0.005 * 12 * double(rows.size()));
    }
}

} // namespace
