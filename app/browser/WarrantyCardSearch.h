#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

class CBrinvastelDoc;
class ListRow;
class SqlTable;

// The warranty-card searches of the browser, over every stored card whatever the period: by a
// line's serial number, or by the number of the invoice or stock note a card was made from. The
// text matches anywhere inside the stored value; "%" and "_" in it match only themselves.
class WarrantyCardSearch {
public:
    enum class By { SerialNumber, InvoiceNumber, StockNoteNumber };

    // The statement (code page 1251): the cards' doc_id, doc_dt, customer_name, to_doc_mode and
    // to_doc_id, as the warranty-card list reads them, each card once, oldest first.
    static QByteArray Statement(By by, const QString& text);
    // Runs the search on the document's connection into *table. A failure is shown and logged,
    // and answers false.
    static bool Run(CBrinvastelDoc& doc, By by, const QString& text, SqlTable* table);
    // Runs the search and answers the cards found as rows of the warranty-card list (*rows emptied
    // first); false, with nothing listed, after a reported failure.
    static bool ListCards(CBrinvastelDoc& doc, By by, const QString& text, std::vector<ListRow>* rows);
};
