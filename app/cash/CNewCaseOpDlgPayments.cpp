// The cash operation dialog's payments: entered, corrected and removed in memory, listed by date.
#include "app/cash/CNewCaseOpDlg.h"
#include "app/cash/CNewCaseOpNewPaymentDlg.h"
#include "app/resources/ProgramStrings.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"

#include <QHeaderView>
#include <algorithm>

using namespace Qt::StringLiterals;

// Column 0 shows the pay date and column 1 the amount; column 1 is marked as the figure column and
// sorts by its type rather than as plain text.
void CNewCaseOpDlg::SetupPaymentColumns() {
    m_paymentsList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_paymentsList->setShowGrid(true);
    m_paymentsList->InsertColumn(0, u"изплатено на"_s, Qt::AlignLeft, 110);
    m_paymentsList->InsertColumn(1, u"платена сума"_s, Qt::AlignRight, 110);
    m_paymentsList->SetFigureColumn(1);
    m_paymentsList->SetTypedSort(1);
    m_paymentsList->SetColumnType(0, 3);
    m_paymentsList->SetColumnType(1, 4);
    // The amounts take the rest of the list's width.
    m_paymentsList->horizontalHeader()->setStretchLastSection(true);
}

// Adds every in-memory payment's amount and rounds only the final total to 2 decimals; with no
// payments the total is 0.
double CNewCaseOpDlg::PaidSum() const {
    double paid = 0.0;
    for (const CDBCaseRecordEntry& payment : m_payments)
        paid += payment.GetAmount();
    return RoundNumber(paid, 2);
}

// Rebuilds every row from m_payments, working on a sorted copy so m_payments keeps its entry
// order. Only the calendar day is compared, so the time of day never changes the order. The row
// whose payment id equals selectedId is selected; callers pass 0 when no row should be chosen by
// id. UpdateTotals runs last, so the totals always follow the list just shown.
void CNewCaseOpDlg::RefillPaymentRows(int selectedId) {
    // By date, and those of one day in the order they were entered: a date typed as text
    // ("DD.MM.YYYY") would sort by day before month.
    QList<CDBCaseRecordEntry> byDate = m_payments;
    std::stable_sort(byDate.begin(), byDate.end(),
                     [](const CDBCaseRecordEntry& a, const CDBCaseRecordEntry& b) {
                         return a.GetPayDate().date() < b.GetPayDate().date();
                     });
    // The list is emptied first, so a refill never leaves duplicate rows.
    m_paymentsList->DeleteAllItems();
    int selectedRow = -1;
    for (const CDBCaseRecordEntry& payment : byDate) {
        const int row = m_paymentsList->InsertItem(m_paymentsList->GetItemCount(),
                                                   GetDateStringWithZeros(payment.GetPayDate(), 0));
        m_paymentsList->SetItemText(row, 1, QString::asprintf("%.2f", payment.GetAmount()));
        // The payment id is stored in the row because, after sorting, a row's index no longer
        // matches the payment's position in m_payments; edit and delete find the payment by this
        // id.
        m_paymentsList->SetItemData(row, payment.GetID());
        if (payment.GetID() == selectedId)
            selectedRow = row;
    }
    if (selectedRow >= 0)
        m_paymentsList->SelectItem(selectedRow);
    UpdateTotals();
}

// The dialog gets m_operation.remaining_amount as the remainder and 0 as the old amount, so it
// expects exactly the remainder. Cancelling it changes nothing.
void CNewCaseOpDlg::OnNewPayment() {
    OnAmountChange();
    CNewCaseOpNewPaymentDlg dialog(m_doc, QDateTime::currentDateTime(), m_operation.remaining_amount, 0.0,
                                   this);
    if (dialog.DoModal() != mb::IdOk)
        return;
    // The counter is increased before use, so the new payment gets a value the counter has not
    // handed out before.
    ++m_paymentCounter;
    m_payments.append(CDBCaseRecordEntry(m_paymentCounter, dialog.GetDate(), dialog.GetAmount()));
    RefillPaymentRows(0);
}

// Finds the payment by the id kept in the selected row. With no selection, or an id that matches
// no payment, nothing happens. The old amount is passed so the dialog expects the remainder plus
// that amount: with 40.00 remaining and a 60.00 payment, full settlement offers 100.00.
void CNewCaseOpDlg::OnEditPayment() {
    const int row = m_paymentsList->GetFirstSelectedItem();
    if (row < 0)
        return;
    const int id = int(m_paymentsList->GetItemData(row));
    const auto payment = std::find_if(m_payments.begin(), m_payments.end(),
                                      [id](const CDBCaseRecordEntry& entry) { return entry.GetID() == id; });
    if (payment == m_payments.end())
        return;
    CNewCaseOpNewPaymentDlg dialog(m_doc, payment->GetPayDate(), m_operation.remaining_amount,
                                   payment->GetAmount(), this);
    if (dialog.DoModal() != mb::IdOk)
        return;
    // The entry is changed in place through the iterator, so its id stays the same and the refill
    // can select its row again.
    payment->SetDateAndAmount(dialog.GetDate(), dialog.GetAmount());
    RefillPaymentRows(id);
}

// Nothing is removed unless a row is selected and the operator answers Yes. removeIf drops every
// entry that carries the selected row's id.
void CNewCaseOpDlg::OnDeletePayment() {
    const int row = m_paymentsList->GetFirstSelectedItem();
    if (row < 0 || ShowMessageBox(LoadMyString(ProgramString::DeleteThisRecord),
                                  mb::YesNo | mb::IconWarning) != mb::IdYes)
        return;
    const int id = int(m_paymentsList->GetItemData(row));
    m_payments.removeIf([id](const CDBCaseRecordEntry& entry) { return entry.GetID() == id; });
    RefillPaymentRows(0);
}

// The list's row count stands for m_payments here, because each change to m_payments is followed
// by a refill of the list.
void CNewCaseOpDlg::OnDeleteAllPayments() {
    if (m_paymentsList->GetItemCount() == 0 ||
        ShowMessageBox(u"Изтриване на всички плащания по операцията?"_s, mb::YesNo | mb::IconWarning,
                       u"Потвърдете"_s) != mb::IdYes)
        return;
    m_payments.clear();
    RefillPaymentRows(0);
}
