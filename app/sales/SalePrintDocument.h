#pragma once

#include "app/data/records/st_firm_data.h"
#include "app/data/records/st_partner.h"
#include "app/sales/SaleTotals.h"
#include "app/sales/st_sell_line_cells.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <array>

// The choices a sale printout is drawn with: the printing options as they stand when the job
// starts, resolved for the document's kind.
struct SalePrintOptions {
    int itemsFontSize = 0;         // 0 small, 1 medium, 2 large (any other: medium, not widened)
    bool economic = false;         // no shaded cells
    bool condensed = false;        // no cell padding and no spacing between party lines
    bool leftMargin = false;       // the left margin widened to 20 mm from the sheet's edge
    bool withoutCodes = false;     // no item codes
    bool noPrices = false;         // a stock note without unit price, discount, value and totals
    bool pricesWithVAT = false;    // stock-note prices and values with VAT included
    bool partnerNameOnly = false;  // stock-note party blocks reduced to the name line
    bool printNotes = false;       // the note is printed
    bool printPaymentDate = false; // the payment data show the date the payment is due
    int codeColumnMax = 235;       // the widest the code column may grow
};

// One sale document as it is printed: everything the printout shows, taken from the sale view
// (a new, a loaded or a just saved document alike). Printing reads it and writes nothing back.
struct SalePrintDocument {
    int kind = 1;           // the sale kind (SaleKind)
    bool original = false;  // printed as the original: invoices and notes get the mark
    QString stockNoteTitle; // the title of a stock note
    QString proformaTitle;  // the title of a proforma
    qint64 number = 0;
    QDateTime date;
    // The invoice a debit or credit note refers to.
    qint64 toInvoiceId = 0;
    QDateTime toInvoiceDate;
    // The stock note printed under an invoice's title (0: none).
    qint64 stockNoteId = 0;
    QDateTime stockNoteDate;
    QString place;
    QString object;
    QString osnovanie;
    st_partner partner;
    st_firm_data firm;
    QList<st_sell_line_cells> lines;
    // The totals panel's texts, in its row order, and the figures with VAT.
    std::array<QString, SaleTotals::RowCount> totals;
    double sumWithVAT = 0;
    double discountWithVAT = 0;
    double discountPercent = 0;
    QString vatReason;
    QString amountInWords;
    double customerDebt = 0; // printed on stock notes when above 0
    int payBy = 0;           // 0 cash, 1 bank transfer, 2 cash on delivery, 3 card
    QDateTime taxEventDate;
    QDateTime payDate;
    QString bankName;
    QString bankCode;
    QString bankAccount;
    QString notes;
    QString newVehicle;
    QString receivedBy;
    QString givenBy;
    QString compiledBy;
    SalePrintOptions options;
};
