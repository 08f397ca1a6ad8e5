#pragma once

#include "app/data/records/st_firm_data.h"
#include "app/data/records/st_partner.h"

#include <QDateTime>
#include <QString>
#include <memory>

class CBrinvastelDoc;
class CGenericSellDoc;
class DeliveryLineStore;

// The header of a delivery as the view holds it when the document is built.
struct DeliveryDocumentHeader {
    qint64 docId = 0;
    QDateTime date;
    QDateTime payDate;
    double discountPercent = 0.0; // the document's discount
    st_partner supplier;
    st_firm_data firm;
    QString givenBy;
    QString receivedBy;
    QString carrier;
    int pricePrecision = 2;
    double vatRate = 20.0;
    double vatAmount = 0.0;   // the delivery's VAT total: lines carry VAT only when it is above 0
    bool linesWritten = true; // a stored delivery saved again writes no line: its items are not read
};

// Builds the in-memory delivery from the rows of the lines list, in list order: each row one line
// (equal lines joined when the option says so), its item group read from the item. Null after a
// reported failure of that reading, or when a line's item is gone (the operator is told its code);
// where the lines are not written, their items are not read.
std::unique_ptr<CGenericSellDoc> BuildDeliveryDocument(CBrinvastelDoc& doc,
                                                       const DeliveryDocumentHeader& header,
                                                       const DeliveryLineStore& lines);
