#pragma once

#include "app/data/records/CDBStockSellEntry.h"
#include "app/data/records/st_firm_data.h"
#include "app/data/records/st_partner.h"
#include "app/sales/SaleTransaction.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

class CBrinvastelDoc;
class SaleStockStatements;

// The five sums of the totals panel, as the document stores them.
struct SaleDocumentSums {
    double sum = 0.0;
    double discount = 0.0;
    double taxBase = 0.0;
    double vat = 0.0;
    double total = 0.0;
};

// Everything a sale document's save statements are built from: the view's header values, the
// partner and firm copies and the lines (numbered 1..n, amounts as the line list holds them).
struct SaleSaveInput {
    int docType = 1;
    qint64 docId = 0;
    bool isNew = true;
    QDateTime docDate;
    QString givenBy;
    QString receivedBy;
    QString compiledBy;
    QString transportedBy;
    st_partner partner;
    QString osnovanie;
    QString place;
    QString object;
    QDateTime recvDate;
    QDateTime payDate;
    int payBy = 0;
    double discountPercent = 0.0;
    QString amountInWords;
    SaleDocumentSums sums;
    QDateTime taxEventDate;
    QString vatReason;
    QString newVehicle;
    QString notes;
    st_firm_data firm;
    int bankAccountId = 0; // 0: no bank account chosen
    int storeId = 0;       // the active store
    // The invoice a debit or credit note corrects, or the stock note an invoice is made for.
    qint64 toInvoiceId = 0;
    QDateTime toInvoiceDate;
    // A credit note's invoice typed by hand rather than chosen from the invoices not annulled: it
    // may be an annulled one.
    bool toInvoiceTypedByHand = false;
    bool canceled = false;
    int pricePrecision = 2;
    int costPrecision = 2;
    QList<CDBStockSellEntry> lines;
};

// The stock effect of one stored line: goods leave the stock for a positive quantity and come
// back (with the cost given) for a negative one; a service's materials are consumed under the
// document number given.
struct SaleStockMove {
    QString itemCode;
    double quantity = 0.0;
    double costPrice = 0.0;
    qint64 materialsDocId = 0;
    QDateTime date;
    int customerId = 0;
};

// Appends the statements of one line's stock move, and to movedItems every item whose stock or rows
// they write (a service's materials among them), which the save checks inside its transaction;
// false stops the save (already reported).
using SaleStockStatementBuilder =
    std::function<bool(const SaleStockMove& move, QList<QByteArray>* statements, QStringList* movedItems)>;

// A statement that must change exactly this many rows (or at least this many), else the whole
// transaction is undone and the message is shown.
struct SaleCheckedChange {
    int statement = 0; // index in the statement list
    int expectedChanges = 1;
    QString failureMessage;
    bool atLeast = false;
};

// Values the save remembers for the next document; written after a committed transaction.
struct SaleRememberedValues {
    QString vatReason;        // SessionData "LastVATReason" (also when empty)
    QString compiledBy;       // SessionData "SellsLastAutoCompleteCompName" when not empty
    QString sellNote;         // SessionData "LastSellNote" when remembering notes is on
    bool newDocument = false; // a new document also remembers the ground and client:
    QString osnovanie;        //   the auto-completion ground
    int customerId = 0;       //   the last client
};

// The statements of one save, in the order they run, or a refusal (already shown).
struct SaleSaveStatementList {
    bool ok = false;
    QList<QByteArray> statements;
    QList<SaleCheckedChange> checkedChanges;
    // Checks made inside the transaction before the statements: the document a save rewrites, the
    // items its lines move, still stored.
    QList<CountedStatement> checks;
    qint64 stockNoteId = 0; // the companion stock note a new invoice, debit or credit note gets
    SaleRememberedValues remembered;
};

// Builds the statements that store a new sale document of each kind, then the common tail (VAT
// grounds, people, transporters). Texts reach the statements in code page 1251 through %q.
class SaleSaveStatements {
public:
    // The whole list for a new document. The stock moves of its item lines are handed to `stock`.
    // Each item line follows its item's row to the code the row has now (RequiredItem::PresentCodes):
    // a save builds the list inside its transaction.
    // Refusals (a cancelled invoice, an invoice number outside the active store's range, a number
    // that cannot be found) are shown and answered with ok false.
    static SaleSaveStatementList BuildNew(CBrinvastelDoc& doc, const SaleSaveInput& input,
                                          const SaleStockStatementBuilder& stock);
    // Whether every text and number of the document can be stored as it stands (StorableValues);
    // when not, the refusal is reported and the answer is false. Both builders ask it first.
    static bool CheckValues(const SaleSaveInput& input);
    // The checks, inside the save's transaction, that the partner and the firm's bank account the
    // header names are still stored (a partner or an account deleted meanwhile refuses the save).
    static void AppendNamedRecordChecks(const SaleSaveInput& input, QList<CountedStatement>* checks);
    // Whether a new invoice's number (kinds 2 and 7) lies in the range the active store gives its
    // invoices numbered by hand; when not, the operator is told and the answer is false.
    static bool CheckInvoiceNumberRange(CBrinvastelDoc& doc, int kind, qint64 number);
    // The statements every save ends with.
    static void AppendCommonTail(const SaleSaveInput& input, QList<QByteArray>* statements);
    // The values to remember after the commit.
    static SaleRememberedValues RememberedValues(const SaleSaveInput& input);
    // Writes the remembered values; called after the save's transaction committed.
    static void WriteRememberedValues(const SaleRememberedValues& values);
    // The list as the save's transaction runner takes it: the checks first, then the statements,
    // each checked change on its statement.
    static QList<SaleStatement> ForTransaction(const SaleSaveStatementList& list);
    // The stock moves of a save through the save's stock statements: a service consumes its
    // materials, any other item moves its own stock. An item whose kind cannot be read stops the
    // save (reported).
    static SaleStockStatementBuilder StockBuilder(CBrinvastelDoc& doc, SaleStockStatements& stock);
};
