#include "tests/app/reports/sales/PivotNoteData.h"

#include "app/data/SqlTable.h"
#include "app/reports/sales/PivotCustomerProfitStatement.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Result = PivotCustomerProfitStatement::Column;

class PivotCustomerProfitDataTest : public PivotNoteFixture {
protected:
    PivotCustomerProfitDataTest() { AddNotes(); }

    // Each customer's name and its twelve month profits as the statement gives them.
    QList<std::pair<QString, QStringList>> Load(int year, int store) {
        SqlTable table;
        const SqlOutcome outcome =
            SqlGateway::TryQuery(db(), PivotCustomerProfitStatement::Build(year, 2, store), &table);
        EXPECT_TRUE(outcome.ok()) << outcome.error.constData();
        QList<std::pair<QString, QStringList>> rows;
        for (int row = 1; row <= table.rows(); ++row) {
            QStringList months;
            for (int month = 0; month < 12; ++month)
                months.append(
                    QString::asprintf("%.2f", table.toDouble(row, Result::FirstMonth + month) + 0.0));
            rows.append({table.text(row, Result::PartnerName), months});
        }
        return rows;
    }
};

// Every customer with a profit in some month of the year, by name, with its month profits worked
// out here from the lines; the store, when one is set, limits the months, and a customer without
// a profit in the store's months is left out.
TEST_F(PivotCustomerProfitDataTest, CustomersWithAProfitAndTheirMonths) {
    const struct Customer {
        int id;
        QString name;
    } customers[] = {
        {3, u"Бивш Клиент"_s}, {2, u"Клиент Две"_s}, {1, u"Клиент Едно"_s}, {4, u"Клиент Нула"_s}};
    for (const int store : {-1, 0, 1}) {
        SCOPED_TRACE(store);
        QList<std::pair<QString, QStringList>> expected;
        for (const Customer& customer : customers) {
            const auto sums = Sum(
                [&](const Line& l) {
                    return NoteOf(l).partnerId == customer.id && (store == -1 || NoteOf(l).store == store);
                },
                &Profit);
            QStringList months;
            bool any = false;
            for (const double sum : sums) {
                months.append(QString::asprintf("%.2f", sum + 0.0));
                any = any || sum != 0;
            }
            if (any)
                expected.append({customer.name, months});
        }
        EXPECT_EQ(Load(Year, store), expected);
    }
}

TEST_F(PivotCustomerProfitDataTest, ListsOnlyCustomersWithAProfitOtherThanZero) {
    const auto names = [&](int store) {
        QStringList names;
        for (const auto& row : Load(Year, store))
            names.append(row.first);
        return names;
    };
    // Клиент Нула sold only at cost; the deleted customer keeps its notes under its stored name.
    EXPECT_EQ(names(-1), (QStringList{u"Бивш Клиент"_s, u"Клиент Две"_s, u"Клиент Едно"_s}));
    // Клиент Две sold only from store 1.
    EXPECT_EQ(names(0), (QStringList{u"Бивш Клиент"_s, u"Клиент Едно"_s}));
    EXPECT_EQ(names(1), (QStringList{u"Клиент Две"_s}));
    EXPECT_TRUE(Load(2022, -1).isEmpty());
}

} // namespace
