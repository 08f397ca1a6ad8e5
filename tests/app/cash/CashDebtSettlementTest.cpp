#include "app/cash/CashDebtSettlement.h"
#include "app/data/CBrinvastelDoc.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/MessageRecorder.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The payments as "operation:amount" texts.
QStringList Texts(const QList<SettlementPayment>& payments) {
    QStringList texts;
    for (const SettlementPayment& payment : payments)
        texts << QString::number(payment.recId) + u":"_s + QString::number(payment.amount, 'f', 2);
    return texts;
}

QList<OperationDebt> Debts(std::initializer_list<std::pair<int, double>> remainders) {
    QList<OperationDebt> debts;
    for (const auto& [recId, remainder] : remainders)
        debts.append({recId, QDateTime(), remainder});
    return debts;
}

// Full settlement pays every remainder that is not zero, whatever its sign.
TEST(CashDebtSettlementTest, FullSettlementPaysEveryRemainder) {
    EXPECT_EQ(Texts(CashDebtSettlement::FullSettlement(Debts({{1, 10.10}, {2, 0.0}, {3, -4.5}, {4, 0.004}}))),
              (QStringList{u"1:10.10"_s, u"3:-4.50"_s}));
}

// A sum is spread in the operations' order, each paid up to its remainder, over the remainders of
// its own sign; what no remainder takes is left over, and the payments add up to the sum exactly.
TEST(CashDebtSettlementTest, DistributeFillsTheRemaindersInOrder) {
    const QList<OperationDebt> debts = Debts({{4, 100.10}, {2, -20.00}, {7, 0.20}, {9, 55.00}});
    const struct {
        double sum;
        QStringList payments;
        double left;
    } cases[] = {
        {50.00, {u"4:50.00"_s}, 0.0},
        {100.30, {u"4:100.10"_s, u"7:0.20"_s}, 0.0},
        {100.35, {u"4:100.10"_s, u"7:0.20"_s, u"9:0.05"_s}, 0.0},
        {200.00, {u"4:100.10"_s, u"7:0.20"_s, u"9:55.00"_s}, 44.70},
        {-5.00, {u"2:-5.00"_s}, 0.0},
        {-30.00, {u"2:-20.00"_s}, -10.00},
        {0.0, {}, 0.0},
    };
    for (const auto& c : cases) {
        double left = -1.0;
        EXPECT_EQ(Texts(CashDebtSettlement::Distribute(debts, c.sum, &left)), c.payments) << c.sum;
        EXPECT_DOUBLE_EQ(left, c.left) << c.sum;
    }
    EXPECT_DOUBLE_EQ(CashDebtSettlement::TotalRemainder(debts, 1), 155.30);
    EXPECT_DOUBLE_EQ(CashDebtSettlement::TotalRemainder(debts, -1), -20.00);
}

class CashDebtLoadTest : public DatabaseFixture {
protected:
    void addOperation(int recId, const char* dueDate, double amount) {
        exec(QStringLiteral("INSERT INTO cash_register (rec_id, op_type, osnovanie, doc_dt, pay_to_dt, "
                            "description, partner_id, amount) VALUES (%1, 0, '', '2024-03-01', '%2', '', "
                            "3, %3);")
                 .arg(recId)
                 .arg(QString::fromLatin1(dueDate))
                 .arg(amount, 0, 'f', 2)
                 .toLatin1());
    }
};

// The remainders come from the stored operations less their payments, oldest due date first.
TEST_F(CashDebtLoadTest, LoadsTheRemaindersByDueDate) {
    addOperation(1, "2024-04-10", 100.00);
    addOperation(2, "2024-03-20", 80.00);
    addOperation(3, "2024-04-10", 30.00);
    exec("INSERT INTO cash_register_cmp (rec_id, pay_dt, amount) VALUES (2, '2024-03-05', 25.50);");
    QList<OperationDebt> debts;
    ASSERT_TRUE(CashDebtSettlement::LoadDebts(doc(), {3, 1, 2}, &debts));
    QStringList texts;
    for (const OperationDebt& debt : debts)
        texts << QString::number(debt.recId) + u":"_s + QString::number(debt.remainder, 'f', 2);
    EXPECT_EQ(texts, (QStringList{u"2:54.50"_s, u"1:100.00"_s, u"3:30.00"_s}));

    EXPECT_FALSE(CashDebtSettlement::LoadDebts(doc(), {1, 8}, &debts)) << "operation 8 is gone";
}

} // namespace
