#include "app/browser/WarrantyCardSearch.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "app/items/ItemPickerQuery.h"
#include "helperfunc/TextConversion.h"

QByteArray WarrantyCardSearch::Statement(By by, const QString& text) {
    const QByteArray pattern = ToAnsi(ItemPickerQuery::EscapeLike(text));
    switch (by) {
    case By::SerialNumber:
        // A card with several matching lines is listed once.
        return SqlGateway::Format("SELECT doc_id, doc_dt, customer_name, to_doc_mode, to_doc_id FROM gk_main "
                                  "WHERE doc_id IN (SELECT doc_id FROM gk_items WHERE item_serial LIKE "
                                  "'%%%q%%' ESCAPE '\\') ORDER BY doc_dt, doc_id ASC;",
                                  pattern.constData());
    case By::InvoiceNumber:
    case By::StockNoteNumber:
        return SqlGateway::Format("SELECT doc_id, doc_dt, customer_name, to_doc_mode, to_doc_id FROM gk_main "
                                  "WHERE to_doc_mode = '%d' AND to_doc_id LIKE '%%%q%%' ESCAPE '\\' "
                                  "ORDER BY doc_dt ASC, doc_id ASC;",
                                  by == By::InvoiceNumber ? 2 : 1, pattern.constData());
    }
    return {};
}

bool WarrantyCardSearch::Run(CBrinvastelDoc& doc, By by, const QString& text, SqlTable* table) {
    return SqlGateway::Query(doc.GetDB(1), Statement(by, text), table);
}
