#pragma once

#include "app/data/records/OleZeroDate.h"

#include <QDateTime>

// The header data of one stock note; also tells which stock note an invoice was made from.
struct st_stock_note_info {
    int single_note = 1;      // 0 when the invoice in invoice_id was made from several stock notes
    long long doc_id = 0;     // the stock note's number (0 = none)
    long long invoice_id = 0; // the invoice made from the note (0 = none)
    // The kind of that invoice-family document (`invoices_main`.doc_type: 0 invoice, 1 debit note,
    // 2 credit note; -1 the one its bare number names first); its stock notes carry the same kind.
    int invoice_type = 0;
    QDateTime doc_dt = OleZeroDate();
    QDateTime recv_dt = OleZeroDate(); // date of receipt
    QDateTime pay_dt = OleZeroDate();
    QDateTime tax_event_dt = OleZeroDate();
    int doc_type = 0; // the kind of stock note (`stokovi_main`.doc_type); 2 = returned goods
};
