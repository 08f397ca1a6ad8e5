#pragma once

#include "app/data/records/st_bank_account.h"
#include "app/data/records/st_firm_data.h"
#include "app/data/records/st_partner.h"
#include "app/sales/st_sell_line_cells.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

class CBrinvastelDoc;

// A stored sale document as the sale view shows it: the header, the stored copies of the client's
// and the firm's data, the bank account and the lines in their stored order as the line list's
// cells. Credit notes and returned goods are stored with a minus sign and read back positive.
struct StoredSaleDocument {
    QDateTime docDate;
    QString givenBy;
    QString receivedBy;
    QString compiledBy;
    QString transportedBy;
    QString osnovanie;
    QString place;
    QString object;
    QDateTime recvDate;
    QDateTime payDate;
    int payBy = 0;
    double discountPercent = 0.0;
    QString amountInWords;
    double allSum = 0.0;
    double taxBase = 0.0;
    double vatSum = 0.0;
    double totalSum = 0.0;
    QDateTime taxEventDate;
    QString vatReason;
    QString newVehicle;
    QString notes;
    // Stock notes: the invoice made from the note.
    qint64 stockNoteInvoiceId = 0;
    // Invoices, debit and credit notes: the invoice they amend, and whether they are annulled.
    qint64 toInvoiceId = 0;
    QDateTime toInvoiceDate;
    int canceled = 0;

    // The client: its id from the header, the stored copy of its data and its current price kind.
    st_partner partner;
    // The stored copy of the firm's data; absent when the document has no such copy.
    std::optional<st_firm_data> firm;
    st_bank_account bankAccount;

    QList<st_sell_line_cells> lines;
    // 1 once a stored line had a negative quantity; from that line on the line values are shown
    // with the opposite sign.
    int negativeLines = 0;
};

// Reads stored sale documents of every kind: stock notes and returned goods, proformas, invoices,
// debit and credit notes. Reads only, in no transaction.
class SaleDocumentReader {
public:
    // The document of that number from the tables of the kind; nothing after a reported failure
    // of a statement, or when the document has no header row (then *found is false).
    static std::optional<StoredSaleDocument> Read(CBrinvastelDoc& doc, int kind, qint64 number,
                                                  int pricePrecision, bool* found = nullptr);
    // The line list's cells of one stored line (texts as read), with the sign rule applied: a
    // negative quantity turns quantity, price and discount positive and sets *negativeLines to 1;
    // while *negativeLines is 1 the line value is shown with the opposite sign.
    static st_sell_line_cells LineCells(const QStringList& stored, int pricePrecision, int* negativeLines);
};
