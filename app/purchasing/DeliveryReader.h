#pragma once

#include "app/data/records/st_firm_data.h"
#include "app/data/records/st_partner.h"
#include "app/purchasing/st_supply_line_cells.h"

#include <QDateTime>
#include <QList>
#include <QString>

class CBrinvastelDoc;

// A stored delivery as the delivery view shows it again: the supplier and firm copies, the header
// and the lines as list rows. The stored totals are not read; the view recomputes them from the lines.
struct StoredDelivery {
    st_partner supplier;
    st_firm_data firm;
    QString givenBy;
    QString receivedBy;
    QDateTime payDate;
    double discountPercent = 0;
    QString invoiceNumber;
    QString carrier;
    double transportCosts = 0;
    int vatCharged = 1;
    QList<st_supply_line_cells> lines;
    bool isReturn = false; // a line holds a negative quantity
};

namespace DeliveryReader {

// Reads the delivery with the number. Prices are written with the precision, or as "скрито" without
// `showPrices`. False after a reported failure; what was read until then stays in *out.
bool Read(CBrinvastelDoc& doc, qint64 number, int precision, bool showPrices, StoredDelivery* out);

} // namespace DeliveryReader
