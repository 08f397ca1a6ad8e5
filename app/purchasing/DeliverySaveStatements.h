#pragma once

#include "app/purchasing/DeliveryCost.h"

#include "app/data/StatementTransaction.h"

#include <QList>
#include <QString>

class CBrinvastelDoc;
class CGenericSellDoc;

// Everything a delivery's save is built from besides the data layer: the document built from the
// lines list (number, dates, people, supplier and firm copies, discount percent, lines; its
// precision is the price precision) and the view's header values.
struct DeliverySaveInput {
    const CGenericSellDoc* document = nullptr;
    bool isNew = true;
    QString invoiceNumber;
    double sum = 0.0;
    double discountSum = 0.0;
    double vatAmount = 0.0;
    double total = 0.0;
    double transportCosts = 0.0;
    double vatRate = 20.0;   // percent, of the document
    bool vatCharged = false; // the supplier's prices carry VAT
    int storeId = 0;         // the active store
};

// The statements of a delivery's save, in the order they run; nothing runs here.
class DeliverySaveStatements {
public:
    // A new delivery: the check that each line's item still exists, then for each line its stock
    // statements and its `supplies_items` row, then the header and the supplier's and the firm's
    // copies. False after a reported failure of a reading the stock statements need.
    static bool BuildNew(CBrinvastelDoc& doc, const DeliverySaveInput& input,
                         QList<CountedStatement>* statements);
    // A stored delivery saved again: the header fields and the copies only. Its lines, sum,
    // discount, tax base, stock and cost prices stay as stored; its VAT and total are worked out
    // again from the stored tax base with the document's VAT rate and the supplier's registration,
    // so that they agree with the rate and supplier copy written with them. The header's update
    // must change its row: a delivery deleted meanwhile undoes the save. False after a reported
    // failure to read the stored tax base, or when the delivery is already gone (shown).
    static bool BuildResave(CBrinvastelDoc& doc, const DeliverySaveInput& input,
                            QList<CountedStatement>* statements);

    // The cost terms the document's supplier, firm and VAT setting give.
    static DeliveryCostTerms CostTerms(const DeliverySaveInput& input);
};
