#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

class CBrinvastelDoc;

// The modes of the document browser: what each lists, under which title, in which columns.
namespace BrowserMode {
enum : int {
    Deliveries = 0,
    StockNotes = 1,
    StockNotesNotInvoiced = 2,
    Invoices = 3,
    Proformas = 4,
    Offers = 5,
    Revisions = 6,
    Production = 7,
    Requests = 8,
    WarrantyCards = 11,
    DebitNotes = 12,
    CreditNotes = 13,
    InvoicesNotCanceled = 15,
    Transfers = 16,
    TransfersFromStore = 17,
    TransfersToStore = 18,
    SalesToPartner = 19,
    SalesOfItem = 20,
    DeliveriesOfItem = 21,
    DeliveriesFromPartner = 22,
    ProductionOfItem = 23,
};
}

// One column of a browser mode's list. The width is in unscaled pixels (scale it for the screen),
// `extra` is added after scaling.
struct BrowserColumn {
    enum Align : int { Left = 0, Center = 1, Right = 2 };
    // The list's sort types (CSortedListCtrl::SetColumnType).
    enum Type : int { Integer = 1, Text = 2, Date = 3, Decimal = 4 };

    QString caption;
    int align = Left;
    int width = 0;
    int extra = 0;
    int type = Text;
    // An amount, price or quantity: as wide as the figures it shows, its width the least.
    bool figure = false;
};

// What a mode's statement depends on: the browser's filters and state, and the settings it reads.
struct BrowserQueryInput {
    int mode = 0;
    int partnerId = 0;  // 0: no partner filter
    QString filterText; // the item code (modes 20, 21, 23); the partner's name (19, 22: title only)
    bool periodTicked = false;
    bool searchOutsidePeriod = false; // the one reload that searches outside the period
    QDateTime from;
    QDateTime to;
    int activeStore = -1;            // -1: no store is active
    QString searchText;              // modes 16 to 18 filter their statement by it
    bool withoutCreditNotes = false; // modes 3, 15: no credit note; 1: no returned goods (kind 2)
    int docListShowMode = 0;         // Settings "DocListShowMode" (mode 19 reads it)
    int amountPrecision = 2;         // the second amount precision (modes 19 to 22)
    int firstAmountPrecision = 2;    // the first amount precision (mode 23)
    int itemSortMode = 0;            // Settings "ItemSortMode" (modes 19 to 22)
    int itemCodesMode = 0;           // the database's "itemcodes_mode" (modes 19 to 22)
};

// The browser's modes as plain data: titles, columns and the statement each mode runs.
class BrowserModes {
public:
    // True for the modes the browser knows (0 to 8, 11 to 13, 15 to 23).
    static bool IsKnown(int mode);
    // True when a choice in the mode returns a document (every mode below 19).
    static bool Picks(int mode);
    // True for modes 19 to 22, whose choose and print buttons are disabled.
    static bool IsQuickReport(int mode);
    // The title strip's text (the quick reports name their partner or item code).
    static QString Title(int mode, const QString& filterText);
    // The window caption: "избор на документ", or the quick report's own caption (modes 19 to 22).
    static QString WindowCaption(int mode);
    // The mode's columns, in order; empty for an unknown mode.
    static QList<BrowserColumn> Columns(int mode);
    // True for the modes that list invoices_main (3, 12, 13, 15); their rows carry their doc_type
    // (BrowserRowFormat::DocType), as an invoice and a credit note may share a number.
    static bool IsInvoiceFamily(int mode);
    // The doc_type every row of the mode has: 12 debit notes 1, 13 credit notes 2; -1 otherwise
    // (modes 3 and 15 list every kind: ask the row).
    static int InvoiceDocType(int mode);
    // True when the text in the fourth column of a negative number turns the row red.
    static bool ShowsNegativeInRed(int mode);

    // Fills the settings and store the statement reads from the document: the active store, the
    // list period setting, the amount precisions, the item sort and codes modes.
    static void ReadSettings(CBrinvastelDoc& doc, BrowserQueryInput* input);
    // Whether the period limits the mode's list (the box ticked, not searching outside it).
    static bool PeriodApplies(const BrowserQueryInput& input);
    // The mode's statement in code page 1251; empty for an unknown mode. Every text goes in
    // through %q, every id as a number; each document is listed once.
    static QByteArray Statement(const BrowserQueryInput& input);
};
