#pragma once

#include <QByteArray>

// Every stock-moving document line as a signed quantity, for checking the program's stock against
// its documents: columns code, store, day, kind, q. Deliveries, produced items and the incoming
// side of transfers add; materials used, materials sold within products, the outgoing side of
// transfers and sales subtract; a count adds what it found over what was expected.
inline QByteArray StockLedgerSql() {
    return "SELECT item_code AS code, store_id AS store, doc_dt AS day, 'do' AS kind, quantity AS q "
           "FROM supplies_items UNION ALL "
           "SELECT code, store_id, doc_dt, 'pr', quantity FROM production_cmp UNION ALL "
           "SELECT code, store_id, doc_dt, 'pc', -quantity FROM production_cmp_entries UNION ALL "
           "SELECT code, store_id, doc_dt, 'sm', -quantity FROM soldmat UNION ALL "
           "SELECT item_code, store_from, doc_dt, 'out', -item_qtty FROM transfers_items UNION ALL "
           "SELECT item_code, store_to, doc_dt, 'in', item_qtty FROM transfers_items UNION ALL "
           "SELECT item_code, store_id, doc_dt, 'sold', -quantity FROM stokovi_items UNION ALL "
           "SELECT item_code, store_id, doc_dt, 'corr', actual_quantity - projected_quantity FROM "
           "revisions_cmp";
}
