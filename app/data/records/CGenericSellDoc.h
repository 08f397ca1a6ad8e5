#pragma once

#include "app/data/records/CDBStockSellEntry.h"
#include "app/data/records/st_firm_data.h"
#include "app/data/records/st_partner.h"
#include "app/data/records/st_sell_doc_header.h"

#include <QDateTime>
#include <QList>
#include <QString>

// A sale document (stock note, invoice, proforma and their variants) or a delivery held in memory:
// its header and its lines. The owning view reads and writes the header members directly; lines
// only join through AddLine, which may merge a line into an equal one.
class CGenericSellDoc {
public:
    // An empty document: blank partner and firm, number 0, the document, receipt and payment dates
    // now, the tax-event date and the spare date the zero date, precision 2.
    CGenericSellDoc();
    // A document with the header's values and no lines yet.
    explicit CGenericSellDoc(const st_sell_doc_header& header);
    CGenericSellDoc(const CGenericSellDoc&) = delete;
    CGenericSellDoc& operator=(const CGenericSellDoc&) = delete;
    virtual ~CGenericSellDoc() = default;

    // Stores a copy of the line at the document's precision. With the option "AutoJoinEqualItems"
    // on, a line equal to a stored one (code, name, price kind, price, discount percent, and the
    // secondary unit with its factor and price) is added into it instead: quantity, secondary
    // quantity, discount amount, VAT amount and transport costs.
    void AddLine(const CDBStockSellEntry* line);
    // The lines in order of addition.
    const QList<CDBStockSellEntry>& GetLines() const { return m_lines; }

    double GetDiscount() const { return discount; }
    QString GetGivenBy() const { return given_by; }
    QString GetReceivedBy() const { return received_by; }

    st_partner partner; // the partner as it was on the document
    int precision = 2;  // decimals of the document's amounts
    long long doc_id = 0;
    QDateTime doc_dt;
    QDateTime recv_dt; // receipt of the goods
    QDateTime pay_dt;
    QString given_by;
    QString received_by;
    QString compiled_by;
    QString transported_by;
    double discount = 0.0; // of the whole document, in percent
    QString place;
    QString object;
    int pay_by = 0; // payment method
    QString slovom; // the total in words
    int invoiced = 0;
    long long invoice_id = 0;
    QString osnovanie; // basis of the transaction
    st_firm_data firm; // the firm's own data as they were on the document
    QDateTime tax_event_dt;
    QString osnovanie_vat; // basis for the VAT treatment
    QString new_vehicle;
    int doc_type = 0; // document kind within its table
    // Kept for the loaders, which pass 0, 0 and the current time; nothing reads them.
    int spare_1 = 0;
    int spare_2 = 0;
    QDateTime spare_dt;

private:
    QList<CDBStockSellEntry> m_lines;
};
