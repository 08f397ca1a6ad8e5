/*
 * Carries out the cash register's debt commands for chosen operation ids: the partner debt
 * summaries and three ways of paying. Each payment command first loads the operations' remainders
 * through LoadDebtsOrTell, which reports an operation that is gone or cannot be read. It then runs
 * store statements through CashOperationStore under the save locks. SettleInFull and EnterPayment
 * build their statements before the locked run, while SettleByDistributing builds them inside it
 * from remainders read again there. The payment commands answer the operations paid, or an empty
 * list or false when nothing was stored.
 */
#include "app/cash/CashDebtCommands.h"

#include "app/cash/CNewCaseOpNewPaymentDlg.h"
#include "app/cash/CQuickContragentDebtReportDlg.h"
#include "app/cash/CashDebtSettlement.h"
#include "app/cash/CashOperationStore.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/RewrittenRecord.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "app/data/records/st_cash_operation.h"
#include "app/resources/ProgramStrings.h"
#include "app/shell/widgets/CEditValueDlg.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"

#include <QDateTime>
#include <QStringList>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

void TellOperationNotPossible() {
    ShowMessageBox(LoadMyString(ProgramString::OperationNotPossibleNow), mb::Ok | mb::IconError);
}

// Runs the payments' statements in one transaction under the save locks; answers the operations
// paid, or none when nothing was stored.
QList<int> StorePayments(CBrinvastelDoc& doc, QWidget* parent, const QList<int>& recIds,
                         const CashOperationStore::Statements& statements) {
    // Empty statements are never run, and then no operation counts as paid.
    if (statements.isEmpty() || !CashOperationStore::RunUnderSaveLocks(doc, parent, statements))
        return {};
    return recIds;
}

// The absolute value is shown, so a leftover of -12.5 reads "12.50".
QString SumAboveRemainderText(double left) {
    return u"Въведената сума надвишава остатъка за плащане по избраните операции с %1 ЛВ. Нищо не е записано."_s
        .arg(QString::asprintf("%.2f", std::fabs(left)));
}

void TellSumAboveRemainder(double left) {
    ShowMessageBox(SumAboveRemainderText(left), mb::Ok | mb::IconWarning);
}

// The remainders of the chosen operations read inside the save's transaction; false with the
// refusal when one is gone (a failed read was reported).
bool LoadCurrentDebts(CBrinvastelDoc& doc, const QList<int>& recIds, QList<OperationDebt>* debts,
                      QString* refusal) {
    // When the remainders cannot be loaded, the chosen ids are counted in cash_register. Fewer
    // rows than ids sets the gone-record refusal. If the count fails, or every row is there, the
    // refusal stays empty.
    if (CashDebtSettlement::LoadDebts(doc, recIds, debts))
        return true;
    QStringList ids;
    for (const int recId : recIds)
        ids << QString::number(recId);
    SqlTable found;
    if (SqlGateway::Query(doc.GetDB(1),
                          "SELECT COUNT(*) FROM cash_register WHERE rec_id IN (" +
                              ids.join(u", "_s).toLatin1() + ");",
                          &found) &&
        found.toInt(1, 0) < recIds.size())
        *refusal = RewrittenRecord::GoneText(RewrittenRecord::Kind::CashOperation);
    return false;
}

// The remainders of the chosen operations, read before the command's prompt; false (told) when one
// cannot be loaded.
bool LoadDebtsOrTell(CBrinvastelDoc& doc, const QList<int>& recIds, QList<OperationDebt>* debts) {
    // An empty refusal gets the general not-possible message; otherwise the refusal is noted with
    // SaveRefusalWatch and then shown.
    QString refusal;
    if (LoadCurrentDebts(doc, recIds, debts, &refusal))
        return true;
    if (refusal.isEmpty()) {
        TellOperationNotPossible();
    } else {
        SaveRefusalWatch::Note();
        ShowMessageBox(refusal, mb::Ok | mb::IconWarning);
    }
    return false;
}

void TellNothingToPay() {
    ShowMessageBox(u"По избраните операции няма остатък за плащане."_s, mb::Ok | mb::IconInformation);
}

} // namespace

namespace CashDebtCommands {

void ShowOperationPartnerDebts(CBrinvastelDoc& doc, QWidget* parent, int recId) {
    st_cash_operation operation;
    operation.Reset();
    // Any result other than 1 means the operation could not be loaded, and no summary is shown.
    if (doc.LoadCashOperation(&operation, recId) != 1) {
        TellOperationNotPossible();
        return;
    }
    ShowPartnerDebts(doc, operation.partner_id, QString(), parent);
}

void ShowSelectedOperationsDebts(CBrinvastelDoc& doc, QWidget* parent, const QList<int>& recIds) {
    if (recIds.isEmpty())
        return;
    // -1 marks that no partner has been seen yet. Every chosen operation has to load and share the
    // first one's partner, or the command stops without a summary.
    int partnerId = -1;
    QStringList ids;
    for (const int recId : recIds) {
        st_cash_operation operation;
        if (doc.LoadCashOperation(&operation, recId) != 1) {
            TellOperationNotPossible();
            return;
        }
        if (partnerId != -1 && operation.partner_id != partnerId) {
            ShowMessageBox(u"Избраните операции са с различни контрагенти. Изберете операции само на един "
                           u"контрагент."_s,
                           mb::Ok | mb::IconWarning);
            return;
        }
        partnerId = operation.partner_id;
        ids << QString::number(recId);
    }
    // The joined ids, such as "12, 15", limit the summary to these operations.
    ShowPartnerDebts(doc, partnerId, ids.join(u", "_s), parent);
}

QList<int> SettleInFull(CBrinvastelDoc& doc, QWidget* parent, const QList<int>& recIds) {
    QList<OperationDebt> debts;
    if (recIds.isEmpty() || !LoadDebtsOrTell(doc, recIds, &debts))
        return {};
    const QList<SettlementPayment> payments = CashDebtSettlement::FullSettlement(debts);
    // An empty payment list means nothing is left to pay on any chosen operation.
    if (payments.isEmpty()) {
        TellNothingToPay();
        return {};
    }
    // Each pays what is left when the payments are stored, whatever was paid meanwhile.
    CashOperationStore::Statements statements;
    QList<int> paid;
    const QDateTime today = QDateTime::currentDateTime();
    for (const SettlementPayment& payment : payments) {
        statements += CashOperationStore::SettledRemainder(payment.recId, today);
        paid.append(payment.recId);
    }
    return StorePayments(doc, parent, paid, statements);
}

QList<int> SettleByDistributing(CBrinvastelDoc& doc, QWidget* parent, const QList<int>& recIds) {
    QList<OperationDebt> debts;
    if (recIds.isEmpty() || !LoadDebtsOrTell(doc, recIds, &debts))
        return {};
    // The second total is offered only when the first comes to 0; when both are 0, there is
    // nothing to pay.
    double offered = CashDebtSettlement::TotalRemainder(debts, 1);
    if (offered == 0.0)
        offered = CashDebtSettlement::TotalRemainder(debts, -1);
    if (offered == 0.0) {
        TellNothingToPay();
        return {};
    }
    CEditValueDlg prompt(0, offered, QString(), 0, 0, 2, 1, parent);
    prompt.SetLabel(u"СУМА ЗА РАЗПРЕДЕЛЯНЕ:"_s);
    prompt.CheckStoredColumn(2);
    if (prompt.DoModal() != mb::IdOk)
        return {};
    // The entered value is rounded to 2 decimals before it is checked for 0.
    const double sum = RoundNumber(prompt.GetValue(), 2);
    if (sum == 0.0) {
        ShowMessageBox(u"Сумата на плащането трябва да бъде стойност, различна от 0."_s,
                       mb::Ok | mb::IconError);
        return {};
    }
    double left = 0.0;
    // A first check on the remainders read before the prompt: its payments are thrown away, and
    // only a nonzero leftover matters, which refuses the sum before any lock is taken.
    if (CashDebtSettlement::Distribute(debts, sum, &left); left != 0.0) {
        TellSumAboveRemainder(left);
        return {};
    }
    // The sum is spread over the remainders as they stand inside the transaction: a payment stored
    // meanwhile is counted, and a sum that no longer fits is refused.
    QList<int> paid;
    const bool stored = CashOperationStore::RunCollectedUnderSaveLocks(
        doc, parent, [&](CashOperationStore::Statements* statements, QString* refusal) {
            // The remainders are read again inside the transaction and replace those read before
            // the prompt.
            if (!LoadCurrentDebts(doc, recIds, &debts, refusal))
                return false;
            double over = 0.0;
            const QList<SettlementPayment> payments = CashDebtSettlement::Distribute(debts, sum, &over);
            if (over != 0.0) {
                *refusal = SumAboveRemainderText(over);
                return false;
            }
            const QDateTime today = QDateTime::currentDateTime();
            for (const SettlementPayment& payment : payments) {
                const auto added = CashOperationStore::AddedPayment(payment.recId, today, payment.amount);
                // A single payment that cannot be turned into statements abandons the whole batch.
                if (!added)
                    return false;
                *statements += *added;
                // An operation is listed once however many payments it receives.
                if (!paid.contains(payment.recId))
                    paid.append(payment.recId);
            }
            // A run that collected no statements counts as not stored.
            return !statements->isEmpty();
        });
    return stored ? paid : QList<int>();
}

bool EnterPayment(CBrinvastelDoc& doc, QWidget* parent, int recId) {
    QList<OperationDebt> debts;
    if (!LoadDebtsOrTell(doc, {recId}, &debts))
        return false;
    // The same remainder goes to the dialog and to AddedPayment, so a remainder that changed in
    // between makes the store refuse.
    const double remainder = debts.first().remainder;
    CNewCaseOpNewPaymentDlg dialog(&doc, QDateTime::currentDateTime(), remainder, 0.0, parent);
    if (dialog.DoModal() != mb::IdOk)
        return false;
    // Refused when what is left to pay is no longer what the dialog showed.
    const auto added =
        CashOperationStore::AddedPayment(recId, dialog.GetDate(), dialog.GetAmount(), remainder);
    // True only when AddedPayment produced statements and StorePayments stored them, which it
    // shows by answering a non-empty list.
    return added && !StorePayments(doc, parent, {recId}, *added).isEmpty();
}

} // namespace CashDebtCommands
