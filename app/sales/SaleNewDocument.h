#pragma once

#include "app/data/records/st_firm_data.h"
#include "app/data/records/st_partner.h"
#include "app/data/records/st_stock_note_info.h"
#include "app/sales/SaleDocRights.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>

class CBrinvastelDoc;

// Starting a new sale document: the checks a new-document command makes before it changes
// anything, and the header values the new document starts with.

// The checks of a new-document command, in order: an active store (else the information box
// "Тази функция изисква да изберете активен складов обект."), the command's rights (else the
// refusal), and, when the view holds unsaved lines, the operator's Yes to losing them. True when
// the command may go on.
bool MayStartNewSaleDocument(CBrinvastelDoc& doc, NewSaleCommand command, bool hasUnsavedData);
// The same checks for a command that needs the rights given (a conversion).
bool MayStartSaleDocument(CBrinvastelDoc& doc, const QList<UserRight>& rights, bool hasUnsavedData);
// True without unsaved lines, else when the operator answers Yes to losing them.
bool MayDiscardUnsavedSale(bool hasUnsavedData);

// The header of a new document, as the command resets it.
struct SaleNewDocumentValues {
    qint64 stockNoteInvoiceId = 0;
    qint64 toInvoiceId = 0;
    bool keepsToInvoiceId = false; // the proforma command leaves the amended invoice as it was
    double allSum = 0.0;
    double taxBase = 0.0;
    double vatSum = 0.0;
    double totalSum = 0.0;
    double discountPercent = 0.0;
    double paidAmount = 0.0;
    int isStockNoteInvoice = 0;
    int negativeLines = 0;
    int canceled = 0;
    st_firm_data firm;  // the firm's current data
    st_partner partner; // no client
    QString givenBy;
    QString compiledBy;
    QString object;
    QString place;
    QString receivedBy;
    QString transportedBy;
    QString newVehicle;
    QString amountInWords;
    QString osnovanie;
    int payBy = 0; // cash
    int isPaid = 0;
    bool resetsBankAccount = false; // only the stock-note command clears the bank account shown
    QDateTime docDate;
    QDateTime recvDate;
    QDateTime payDate;
    QDateTime taxEventDate;
    QString vatReason;
    QString notes;
    st_stock_note_info noteInfo; // no stock note, today's date
};

// The values a new document of the command starts with. `now` is the moment the command runs.
SaleNewDocumentValues NewSaleDocumentValues(CBrinvastelDoc& doc, NewSaleCommand command,
                                            const QDateTime& now = QDateTime::currentDateTime());
