#pragma once

#include <QByteArray>
#include <QString>

class CBrinvastelDoc;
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
};
