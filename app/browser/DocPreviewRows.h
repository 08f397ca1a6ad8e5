#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class CBrinvastelDoc;

// The document kinds the quick preview shows.
namespace DocPreviewKind {
constexpr int StockNote = 0;
constexpr int Invoice = 1;
constexpr int SupplyNote = 2;
constexpr int Proforma = 3;
} // namespace DocPreviewKind

// The quick preview's text rows of one stored document: its header (title, partner, people,
// dates, payment and the totals block), then a caption and a rule row and one row per line (and
// per line description). Every row has PreviewColumnCount cells.
namespace DocPreviewRows {

constexpr int PreviewColumnCount = 7;

// The texts of the caption and rule rows' first cells: rows that are no item line.
QString CodeCaption();
QString CodeRule();

// Reads the document of the kind and number (an invoice-family document also by its doc_type:
// 0 invoice, 1 debit note, 2 credit note) and answers its rows. showCosts false shows "скрито" in
// place of a supply note's line prices. A failed header query is reported and answers no rows; a
// failed lines query is reported and answers the header rows. *ok (when given) tells whether both
// queries ran.
QList<QStringList> Load(CBrinvastelDoc& doc, int kind, qint64 number, int docType, bool showCosts,
                        bool* ok = nullptr);

// True when a row's first cell names an item (not empty, not the caption or the rule).
bool IsItemCode(const QString& firstCell);

} // namespace DocPreviewRows
