#pragma once

#include <QDateTime>
#include <QList>

class CBrinvastelDoc;

// What is left to pay on one cash operation.
struct OperationDebt {
    int recId = 0;
    QDateTime dueDate;
    double remainder = 0.0;
};

// One payment that settles (part of) an operation's debt.
struct SettlementPayment {
    int recId = 0;
    double amount = 0.0;
    bool operator==(const SettlementPayment&) const = default;
};

// The quick settlements of the cash register, without widgets: which payments close the debts of
// the chosen operations, in full or by spreading a sum over them. Amounts are in cents throughout,
// so that the payments add up to the sum exactly.
namespace CashDebtSettlement {

// Reads what is left to pay on each operation, oldest due date first (then by number). False when
// an operation could not be loaded (a failure is reported by the loader; a deleted one is not).
bool LoadDebts(CBrinvastelDoc& doc, const QList<int>& recIds, QList<OperationDebt>* debts);
// One payment of the whole remainder of every operation that has one.
QList<SettlementPayment> FullSettlement(const QList<OperationDebt>& debts);
// Spreads the sum over the operations whose remainder has the sum's sign, in their order, each paid
// up to its remainder; *left receives what no remainder took (0 when the sum was used up).
QList<SettlementPayment> Distribute(const QList<OperationDebt>& debts, double sum, double* left);
// The total still to pay on the operations whose remainder has the given sign (+1 or -1).
double TotalRemainder(const QList<OperationDebt>& debts, int sign);

} // namespace CashDebtSettlement
