/*
 * Turns the remainders of chosen cash operations into settlement payments. LoadDebts reads each
 * operation's due date and remainder through the document and orders them by due day, then by
 * number. FullSettlement and Distribute walk that order, so a distributed sum reaches the
 * earliest-due debts first. Every amount becomes whole cents on entry and goes back to a double
 * only on exit, so the payments and what is left add up in exact integers.
 */
#include "app/cash/CashDebtSettlement.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_cash_operation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// llround sends halfway cases away from zero, and it absorbs the binary error of the product:
// 10.10 * 100.0 is not exactly 1010, but it becomes 1010 cents.
qint64 Cents(double amount) {
    return std::llround(amount * 100.0);
}

double FromCents(qint64 cents) {
    return static_cast<double>(cents) / 100.0;
}

int SignOf(qint64 cents) {
    return cents > 0 ? 1 : (cents < 0 ? -1 : 0);
}

} // namespace

namespace CashDebtSettlement {

bool LoadDebts(CBrinvastelDoc& doc, const QList<int>& recIds, QList<OperationDebt>* debts) {
    debts->clear();
    for (const int recId : recIds) {
        st_cash_operation operation;
        // Any result but 1 ends the load with false, leaving only the operations read before it in
        // the list.
        if (doc.LoadCashOperation(&operation, recId) != 1)
            return false;
        debts->append({recId, operation.pay_to_dt, operation.remaining_amount});
    }
    // Compares calendar days only, so two operations due the same day at different times fall back
    // to record number order.
    std::stable_sort(debts->begin(), debts->end(), [](const OperationDebt& a, const OperationDebt& b) {
        if (a.dueDate.date() != b.dueDate.date())
            return a.dueDate.date() < b.dueDate.date();
        return a.recId < b.recId;
    });
    return true;
}

QList<SettlementPayment> FullSettlement(const QList<OperationDebt>& debts) {
    QList<SettlementPayment> payments;
    for (const OperationDebt& debt : debts) {
        const qint64 cents = Cents(debt.remainder);
        // A remainder that rounds to zero cents gets no payment; a negative remainder is paid by a
        // negative amount.
        if (cents != 0)
            payments.append({debt.recId, FromCents(cents)});
    }
    return payments;
}

QList<SettlementPayment> Distribute(const QList<OperationDebt>& debts, double sum, double* left) {
    QList<SettlementPayment> payments;
    qint64 leftCents = Cents(sum);
    // A sum that rounds to zero has sign 0 and stops the walk before any payment.
    const int sign = SignOf(leftCents);
    for (const OperationDebt& debt : debts) {
        const qint64 remainder = Cents(debt.remainder);
        if (leftCents == 0)
            break;
        // Debts of the other sign, and zero ones, are skipped without ending the walk.
        if (SignOf(remainder) != sign)
            continue;
        // Example: a sum of 150.00 over remainders 100.00 and 80.00 pays 100.00, then 50.00, and
        // leaves 0; a sum of -30.00 over 20.00 and -50.00 skips the first and pays -30.00.
        const qint64 paid = sign * std::min(std::llabs(remainder), std::llabs(leftCents));
        payments.append({debt.recId, FromCents(paid)});
        leftCents -= paid;
    }
    *left = FromCents(leftCents);
    return payments;
}

double TotalRemainder(const QList<OperationDebt>& debts, int sign) {
    qint64 total = 0;
    for (const OperationDebt& debt : debts) {
        const qint64 remainder = Cents(debt.remainder);
        // With sign 0 only zero remainders match, so the total is 0.
        if (SignOf(remainder) == sign)
            total += remainder;
    }
    return FromCents(total);
}

} // namespace CashDebtSettlement
