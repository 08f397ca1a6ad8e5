#include "app/cash/CashDebtCommands.h"

#include "app/cash/CNewCaseOpNewPaymentDlg.h"
#include "app/cash/CQuickContragentDebtReportDlg.h"
#include "app/cash/CashDebtSettlement.h"
#include "app/cash/CashOperationStore.h"
#include "app/data/CBrinvastelDoc.h"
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

// Stores the payments with the date in one transaction under the save locks; answers the
// operations paid, or none when nothing was stored.
QList<int> StorePayments(CBrinvastelDoc& doc, QWidget* parent, const QList<SettlementPayment>& payments,
                         const QDateTime& date = QDateTime::currentDateTime()) {
    CashOperationStore::Statements statements;
    QList<int> paid;
    for (const SettlementPayment& payment : payments) {
        const auto added = CashOperationStore::AddedPayment(payment.recId, date, payment.amount);
        if (!added)
            return {};
        statements += *added;
        if (!paid.contains(payment.recId))
            paid.append(payment.recId);
    }
    if (statements.isEmpty() || !CashOperationStore::RunUnderSaveLocks(doc, parent, statements))
        return {};
    return paid;
}

// The remainders of the chosen operations; false (told) when one cannot be loaded.
bool LoadDebtsOrTell(CBrinvastelDoc& doc, const QList<int>& recIds, QList<OperationDebt>* debts) {
    if (CashDebtSettlement::LoadDebts(doc, recIds, debts))
        return true;
    TellOperationNotPossible();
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
    if (doc.LoadCashOperation(&operation, recId) != 1) {
        TellOperationNotPossible();
        return;
    }
    ShowPartnerDebts(doc, operation.partner_id, QString(), parent);
}

void ShowSelectedOperationsDebts(CBrinvastelDoc& doc, QWidget* parent, const QList<int>& recIds) {
    if (recIds.isEmpty())
        return;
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
    ShowPartnerDebts(doc, partnerId, ids.join(u", "_s), parent);
}

QList<int> SettleInFull(CBrinvastelDoc& doc, QWidget* parent, const QList<int>& recIds) {
    QList<OperationDebt> debts;
    if (recIds.isEmpty() || !LoadDebtsOrTell(doc, recIds, &debts))
        return {};
    const QList<SettlementPayment> payments = CashDebtSettlement::FullSettlement(debts);
    if (payments.isEmpty()) {
        TellNothingToPay();
        return {};
    }
    return StorePayments(doc, parent, payments);
}

QList<int> SettleByDistributing(CBrinvastelDoc& doc, QWidget* parent, const QList<int>& recIds) {
    QList<OperationDebt> debts;
    if (recIds.isEmpty() || !LoadDebtsOrTell(doc, recIds, &debts))
        return {};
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
    const double sum = RoundNumber(prompt.GetValue(), 2);
    if (sum == 0.0) {
        ShowMessageBox(u"Сумата на плащането трябва да бъде стойност, различна от 0."_s,
                       mb::Ok | mb::IconError);
        return {};
    }
    double left = 0.0;
    const QList<SettlementPayment> payments = CashDebtSettlement::Distribute(debts, sum, &left);
    if (left != 0.0) {
        ShowMessageBox(u"Въведената сума надвишава остатъка за плащане по избраните операции с %1 ЛВ. "
                       u"Нищо не е записано."_s.arg(QString::asprintf("%.2f", std::fabs(left))),
                       mb::Ok | mb::IconWarning);
        return {};
    }
    return StorePayments(doc, parent, payments);
}

bool EnterPayment(CBrinvastelDoc& doc, QWidget* parent, int recId) {
    st_cash_operation operation;
    operation.Reset();
    if (doc.LoadCashOperation(&operation, recId) != 1) {
        TellOperationNotPossible();
        return false;
    }
    CNewCaseOpNewPaymentDlg dialog(&doc, QDateTime::currentDateTime(), operation.remaining_amount, 0.0,
                                   parent);
    if (dialog.DoModal() != mb::IdOk)
        return false;
    return !StorePayments(doc, parent, {{recId, dialog.GetAmount()}}, dialog.GetDate()).isEmpty();
}

} // namespace CashDebtCommands
