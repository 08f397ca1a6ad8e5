#pragma once

#include "app/data/records/CGenericSellDoc.h"
#include "app/data/records/st_bank_account.h"
#include "app/data/records/st_firm_data.h"
#include "app/data/records/st_partner.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <functional>
#include <memory>

class CBrinvastelDoc;
class SaleLineStore;

// The document on screen as the sale view holds it, read before a save or a print.
struct SaleValidationInput {
    int kind = 0;
    bool isNew = true;
    qint64 docId = 0;
    QDateTime docDate;
    QDateTime payDate;
    QDateTime taxEventDate;
    QDateTime recvDate;
    qint64 toInvoiceId = 0;
    QDateTime toInvoiceDate;
    qint64 stockNoteInvoiceId = 0;
    st_partner partner;
    st_firm_data firm;
    st_bank_account bankAccount;
    QString givenBy;
    QString receivedBy;
    QString compiledBy;
    QString transportedBy;
    QString osnovanie;
    QString place;
    QString object;
    QString newVehicle;
    QString vatReason;
    QString amountInWords;
    double discountPercent = 0.0;
    double paidAmount = 0.0;
    int payBy = 0; // 0 cash, 1 bank transfer, 2 cash on delivery, 3 card
    int pricePrecision = 2;
    int costPrecision = 2;
    int sellsOnZero = 0; // 1: selling without enough stock is allowed
    double total = 0.0;  // the "ВСИЧКО:" figure of the totals
};

// A balloon tip the view shows on one of its edits.
struct SaleValidationBalloon {
    enum class Edit { CompiledBy, ReceivedBy };
    Edit edit = Edit::CompiledBy;
    QString title;
    QString text;
    bool moveFocus = false;
};

// What only the view can do for the validation: pick a client, open the partner card, show a
// balloon and show a replaced number.
struct SaleValidationHooks {
    // Runs the client command; true when the operator picked a client. The hook then refreshes the
    // whole *input from the view, since the client's defaults may change other header values.
    std::function<bool(SaleValidationInput* input)> chooseClient;
    // Opens the partner card on the stored record with the invoice-data check on; true on OK
    // (the edited record written back into *partner).
    std::function<bool(st_partner* partner)> editPartnerCard;
    // Shows the client's name in the client label.
    std::function<void(const QString& name)> showClientName;
    std::function<void(const SaleValidationBalloon& balloon)> showBalloon;
    // The document number was replaced by the next free one.
    std::function<void(qint64 number)> numberChanged;
};

// The figures of the totals that must not be negative.
struct SaleValueFigures {
    double sum = 0.0;
    double taxBase = 0.0;
    double vat = 0.0;
    double total = 0.0;
};

// The checks a sale document passes before it is saved or printed, and the document in memory
// that the save and the print read, rebuilt from the header values and the line store.
class SaleValidation {
public:
    SaleValidation(CBrinvastelDoc& doc, const SaleLineStore& lines, SaleValidationHooks hooks);

    // Runs the checks in order, stopping at the first that fails (the operator has been told or
    // has declined a question): 1 when the document may be saved or printed, else 0. *input
    // receives the changes the checks make: the number (next free one), the client's data.
    int Validate(SaleValidationInput* input);

    // The document rebuilt by the last Validate: header and every line after a pass; header and
    // the lines rebuilt so far after most failures; null after a failed stock check.
    CGenericSellDoc* Document() const { return m_document.get(); }
    std::unique_ptr<CGenericSellDoc> TakeDocument() { return std::move(m_document); }

    // Whether a document of the kind's sequence already carries the typed number; false and *ok
    // false after a reported failure.
    static bool IsNumberTaken(CBrinvastelDoc& doc, int kind, const QString& numberText, bool* ok);
    // Whether every component of the service's recipe is available in the active store in the
    // quantity the line consumes; false also after a reported failure (*ok false).
    static bool HasMaterialsForService(CBrinvastelDoc& doc, const QString& code, double lineQuantity,
                                       bool* ok = nullptr);
    // Warns when a document value is negative (the screen shows credit notes and returned goods
    // positive, so a negative value is one the operator typed); the save goes on after the
    // warning. True when it warned.
    static bool WarnOfNegativeValue(const SaleValueFigures& figures);

private:
    int RunChecks(SaleValidationInput* input);
    int CheckNumber(SaleValidationInput* input);
    int CheckClientData(SaleValidationInput* input);
    int RebuildLines(const SaleValidationInput& input);
    int CheckStock(const SaleValidationInput& input);

    CBrinvastelDoc& m_doc;
    const SaleLineStore& m_lines;
    SaleValidationHooks m_hooks;
    std::unique_ptr<CGenericSellDoc> m_document;
    QHash<QString, int> m_itemKinds; // code of a rebuilt line: 1 a service, 0 another item, -1 no item
};
