#pragma once

#include "app/purchasing/DeliveryCost.h"

#include "app/data/LoadedRecord.h"
#include "app/data/StatementTransaction.h"
#include "app/data/records/st_firm_data.h"
#include "app/data/records/st_partner.h"

#include <QDateTime>

#include <QList>
#include <QString>

class CBrinvastelDoc;
class CGenericSellDoc;

struct StoredDelivery;
struct DeliverySaveInput;

// A stored delivery as the delivery view loaded it (or last saved it): the header values it showed
// and its stored rows under the number (header, supplier's copy, firm's copy) as they stood then. A
// save again writes only what the operator changed since, over these rows alone.
struct DeliveryLoadedDocument {
    qint64 docId = 0;
    QDateTime date;
    QDateTime payDate;
    QString givenBy;
    QString receivedBy;
    QString carrier;
    QString invoiceNumber;
    st_partner supplier;
    st_firm_data firm;
    double vatRate = 20.0;
    bool vatCharged = false;
    LoadedRecord header;
    LoadedRecord supplierCopy;
    LoadedRecord firmCopy;

    // The values of a delivery as read from its rows (the view's load).
    void Keep(qint64 number, const QDateTime& day, const StoredDelivery& stored);
    // Reads the delivery's stored rows as they stand now; false after a reported failure.
    bool Read(CBrinvastelDoc& doc);
    // The header values of the delivery the save input holds (as the view shows them).
    void KeepShown(const DeliverySaveInput& input);
    // Keeps the delivery as the view shows it after its save committed: of a save again, the fields
    // the operator changed are read as stored now, the others stay as loaded
    // (LoadedRecord::ReadSaved); a delivery not kept before is read whole. False after a reported
    // failure.
    bool KeepSaved(CBrinvastelDoc& doc, const DeliverySaveInput& input);
    // The values and rows of the delivery stored under the number, read now; false after a reported
    // failure.
    bool Load(CBrinvastelDoc& doc, qint64 number);
};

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
    // A stored delivery saved again: the delivery as its window loaded it. Without one it is read
    // when the save is built (a save of a stored delivery that no window showed).
    const DeliveryLoadedDocument* loaded = nullptr;
};

// The statements of a delivery's save, in the order they run; nothing runs here.
class DeliverySaveStatements {
public:
    // A new delivery: the check that each line's item still exists, then for each line its stock
    // statements and its `supplies_items` row, then the header and the supplier's and the firm's
    // copies. False after a reported failure of a reading the stock statements need.
    static bool BuildNew(CBrinvastelDoc& doc, const DeliverySaveInput& input,
                         QList<CountedStatement>* statements);
    // A stored delivery saved again: of the header fields and the copies, only those the operator
    // changed since the load. Its lines, sum, discount, tax base, stock and cost prices stay as
    // stored; its VAT and total are worked out again from the tax base loaded with the document's
    // VAT rate and the supplier's registration, so that they agree with the rate and supplier copy
    // written with them. Inside the transaction the rows must still be those loaded (not a
    // newcomer under the number: its store and sums tell it) and each written field must still
    // hold what was loaded, else the save is refused with nothing stored. False after a reported
    // failure to read the delivery.
    static bool BuildResave(CBrinvastelDoc& doc, const DeliverySaveInput& input,
                            QList<CountedStatement>* statements);

    // The cost terms the document's supplier, firm and VAT setting give.
    static DeliveryCostTerms CostTerms(const DeliverySaveInput& input);
};
