#pragma once

#include "app/cash/CashListFilter.h"

#include <QByteArray>

// The statements of the cash register's lists and summary: every condition of CashListFilter but
// the search text, which the rows' formatter applies. Texts are code page 1251 (ASCII here: the
// conditions are dates and numbers).
namespace CashListQuery {

// The columns of an operations row.
enum OperationColumn {
    OpRecId,
    OpBasedOn,
    OpDate,
    OpInvoice,
    OpDueDate,
    OpDescription,
    OpPartner,
    OpType,
    OpAmount,
    OpPaid,
    OpGround,
    OpMethod,
    OpPaymentCount,
    OpStore,
    OperationColumnCount
};
// The columns of a payments row.
enum PaymentColumn {
    PayRecId,
    PayBasedOn,
    PayDate,
    PayInvoice,
    PayDescription,
    PayPartner,
    PayType,
    PayAmount,
    PayGround,
    PayMethod,
    PayStore,
    PaymentColumnCount
};

// The operations dated in the period that meet the conditions, by date and number.
QByteArray Operations(const CashListFilter& filter);
// One operation as a row of the operations list, whatever the conditions.
QByteArray Operation(int recId);
// The payments dated in the period of the operations that meet the conditions (but the period),
// by date and operation number.
QByteArray Payments(const CashListFilter& filter);
// The summary's sums, one row per operation type (op_type, before the period, in the period):
// the operations' amounts by their date, and the payments' amounts by theirs.
QByteArray DocumentTotals(const CashListFilter& filter);
QByteArray PaymentTotals(const CashListFilter& filter);

} // namespace CashListQuery
