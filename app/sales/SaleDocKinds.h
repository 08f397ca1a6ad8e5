#pragma once

#include "app/data/UserRight.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QtGlobal>

// The sale document kinds: one table says, for every kind code, where a document of the kind is
// stored, whether it moves stock, which number sequence it draws from, which rights guard it and
// how it is headed and printed. Every other unit of the sale view asks these functions instead of
// listing kind codes itself.

// The kind codes a document is ever given.
namespace SaleKind {
constexpr int StockNote = 1;           // sale with a stock note
constexpr int Invoice = 2;             // sale with an invoice and a stock note
constexpr int Proforma = 5;            // proforma invoice
constexpr int InvoiceForStockNote = 7; // invoice for an issued stock note
constexpr int InvoiceForProforma = 8;  // invoice with stock note for an issued proforma (while built)
constexpr int DebitNote = 10;          // debit note to an invoice
constexpr int CreditNote = 11;         // credit note to an invoice
constexpr int ReturnedGoods = 18;      // returned goods
} // namespace SaleKind

// The group a kind belongs to.
enum class SaleKindFamily { None, StockNote, Invoice, Proforma };

// The number sequence a kind draws its numbers from (one table each).
enum class SaleNumberSequence { None, StockNotes, Invoices, Proformas };

// What saving a document of the kind does to the stock.
enum class SaleStockEffect { None, Leaves, Returns };

// The class of printed document: 0 stock note and others, 1 invoice family, 2 proforma family.
enum class SalePrintClass { Other = 0, Invoice = 1, Proforma = 2 };

// How a kind fixes the paid check box of the payment block.
enum class SalePaidRule { Free, AlwaysUnpaid, AlwaysPaid };

// Which heading and number caption the view shows for a kind.
enum class SaleTitleStyle { Unchanged, StockNote, ReturnedGoods, Invoice, Proforma, DebitNote, CreditNote };

// The rights a kind asks, in the order they are tested; UserRight{} (0) ends the list early.
struct SaleKindRights {
    UserRight first{};
    UserRight second{};
};

// One row of the kinds table. Codes that only take part in the groupings have no menu text and
// no tables.
struct SaleKindInfo {
    int code;
    const char* menuText;  // the menu text of the command that makes it (UTF-8), or null
    SaleKindFamily family; // stock-note family, invoice family or proforma
    const char* mainTable; // the table of its header row ("stokovi_main" ...), or null
    int mainDocType;       // `doc_type` of its header row
    bool withStockNote;    // an invoice-family kind that also writes a stock note
    int stockNoteDocType;  // `doc_type` of that stock note
    SaleStockEffect stock; // the stock movement of the saved document
    bool storedNegative;   // quantities and amounts are stored with a minus sign
    SaleNumberSequence sequence;
    SalePrintClass printClass;
    SalePaidRule paidRule;
    SaleTitleStyle title;
    SaleKindRights newRights;   // composing a new document of the kind
    SaleKindRights savedRights; // changing a saved one
};

// The row of a kind code; codes outside the table answer a row with no family, no sequence and
// nothing stored.
const SaleKindInfo& SaleKindOf(int kind);

// The prefix of the four tables a document of the kind lives in: "stokovi", "invoices" or
// "proforms" (the loads read every kind but 1, 18 and 5 from the invoice tables).
const char* SaleKindTablePrefix(int kind);

// 1 for the stock-note family (codes 1 and 18), 0 otherwise.
int IsStockNoteKind(int kind);
// True for the invoice family and the codes grouped with it (2, 3, 7 to 13).
bool IsInvoiceFamilyKind(int kind);

// The heading of the view, the number caption and its colour for a kind. `changes` is false for
// the kinds whose heading stays as it is.
struct SaleKindTitle {
    bool changes = false;
    QString heading;
    QString numberCaption;
    QColor numberColour;
};
// The title of a document of the kind: stockNoteInvoiceId names the invoice a stock note was
// invoiced by, toInvoiceId and toInvoiceDate the invoice a debit or credit note amends.
SaleKindTitle SaleKindTitleOf(int kind, qint64 stockNoteInvoiceId, qint64 toInvoiceId,
                              const QDateTime& toInvoiceDate);
