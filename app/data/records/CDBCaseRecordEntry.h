#pragma once

#include <QDateTime>
#include <utility>

// One payment of a cash operation (a `cash_register_cmp` row) as the cash-operation dialog keeps
// it; the id matches the payment with its row in the dialog's list.
class CDBCaseRecordEntry {
public:
    // Id 0, dated now, amount 0.
    CDBCaseRecordEntry() = default;
    CDBCaseRecordEntry(int id, QDateTime payDate, double amount)
        : m_id(id), m_payDate(std::move(payDate)), m_amount(amount) {}
    CDBCaseRecordEntry(const CDBCaseRecordEntry&) = default;
    CDBCaseRecordEntry& operator=(const CDBCaseRecordEntry&) = default;
    virtual ~CDBCaseRecordEntry() = default;

    int GetID() const { return m_id; }
    QDateTime GetPayDate() const { return m_payDate; }
    double GetAmount() const { return m_amount; }
    // Changes the payment's date and amount.
    void SetDateAndAmount(QDateTime payDate, double amount) {
        m_payDate = std::move(payDate);
        m_amount = amount;
    }

private:
    int m_id = 0;
    QDateTime m_payDate = QDateTime::currentDateTime(); // `pay_dt`
    double m_amount = 0.0;
};
