/*
 * Fills the cash summary from two totals statements, one over the operations' amounts and one over
 * the payments. Each statement's rows are split by type into sums before the period and sums in
 * it. Each set of sums becomes a row of opening, income, expense, balance and closing figures. The
 * debts row is the documents row less the paid row, column by column.
 */
#include "app/cash/CashSummary.h"

#include "app/cash/CashListQuery.h"
#include "app/data/SqlTable.h"
#include "helperfunc/Numbers.h"

using namespace Qt::StringLiterals;

namespace {

// Income and expense before and in the period, from a totals statement's rows (op_type 0 is
// income, any other type expense).
struct TypeSums {
    double incomeBefore = 0.0;
    double incomeIn = 0.0;
    double expenseBefore = 0.0;
    double expenseIn = 0.0;
};

TypeSums SumsOf(const SqlTable& table) {
    TypeSums sums;
    // Rows are counted from 1 up to rows(). Column 0 is the type, column 1 the sum before the
    // period and column 2 the sum in it.
    for (int row = 1; row <= table.rows(); ++row) {
        const bool income = table.toInt(row, 0) == 0;
        (income ? sums.incomeBefore : sums.expenseBefore) += table.toDouble(row, 1);
        (income ? sums.incomeIn : sums.expenseIn) += table.toDouble(row, 2);
    }
    return sums;
}

std::array<double, CashSummary::ColumnCount> RowOf(const TypeSums& sums) {
    // For example, income before of 500 and expense before of 120 give an opening of 380. Period
    // income of 200 and expense of 50 then give a balance of 150 and a closing of 530.
    const double opening = RoundNumber(sums.incomeBefore - sums.expenseBefore, 2);
    const double balance = RoundNumber(sums.incomeIn - sums.expenseIn, 2);
    return {opening, RoundNumber(sums.incomeIn, 2), RoundNumber(sums.expenseIn, 2), balance,
            RoundNumber(opening + balance, 2)};
}

} // namespace

QString CashSummary::Caption(int row) {
    switch (row) {
    case Documents:
        return u"Сума - документи"_s;
    case Paid:
        return u"Сума - платени"_s;
    case Debts:
        return u"Сума - задължения"_s;
    default:
        return {};
    }
}

QString CashSummary::ColumnCaption(int column) {
    switch (column) {
    case Opening:
        return u"нач. салдо"_s;
    case Income:
        return u"приходи - период"_s;
    case Expense:
        return u"разходи - период"_s;
    case Balance:
        return u"баланс - период"_s;
    case Closing:
        return u"краен баланс"_s;
    default:
        return {};
    }
}

QString CashSummary::Text(int row, int column) const {
    if (row < 0 || row >= RowCount || column < 0 || column >= ColumnCount)
        return {};
    return QString::number(values[size_t(row)][size_t(column)], 'f', 2);
}

bool CashSummary::Read(const Query& query, const CashListFilter& filter, CashSummary* out) {
    SqlTable documents;
    SqlTable payments;
    if (!query(CashListQuery::DocumentTotals(filter), &documents) ||
        !query(CashListQuery::PaymentTotals(filter), &payments))
        return false;
    // The summary is built in a local copy and copied out only after both statements succeed, so a
    // failure leaves *out as it was.
    CashSummary summary;
    summary.values[Documents] = RowOf(SumsOf(documents));
    summary.values[Paid] = RowOf(SumsOf(payments));
    for (int column = 0; column < ColumnCount; ++column)
        summary.values[Debts][size_t(column)] =
            RoundNumber(summary.values[Documents][size_t(column)] - summary.values[Paid][size_t(column)], 2);
    *out = summary;
    return true;
}
