#pragma once

#include <QDateTime>
#include <QString>

// One cash-register operation: the first eight columns of `cash_register`, followed by the
// working amounts the cash views keep beside it.
struct st_cash_operation {
    int rec_id = 0;
    int op_type = 0;
    QString osnovanie; // the ground of the payment
    QDateTime doc_dt = QDateTime::currentDateTime();
    QDateTime pay_to_dt = QDateTime::currentDateTime(); // payment due
    QString description;
    int partner_id = 0;
    double amount = 0.0;
    long long based_on_doc_id = 0;
    int based_on_doc_type = 0; // its kind as previews open it: 0 stock note (an income), 2 delivery note
    long long invoice_id = 0;
    int bank_payment = 0;
    double paid_amount = 0.0;
    double remaining_amount = 0.0;
    double total_amount = 0.0;
    int store_id = 0;
    int payment_count = 0; // the number of its `cash_register_cmp` rows

    // Gives every field its blank value; both dates become now.
    void Reset() { *this = st_cash_operation(); }
};
