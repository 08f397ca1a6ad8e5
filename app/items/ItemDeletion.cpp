#include "app/items/ItemDeletion.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/KeptLastId.h"
#include "app/data/RecordUse.h"
#include "app/data/SqlGateway.h"
#include "app/data/TransactionGuard.h"
#include "helperfunc/TextConversion.h"

namespace {

// The use check, in the order it runs: the first query that returns a row ends it.
const char* const kUseQueries[] = {
    "SELECT code FROM stocks_cmp WHERE code = '%q' LIMIT 0,1;",
    "SELECT doc_id FROM supplies_items WHERE item_code = '%q' LIMIT 0,1;",
    // A sale line with the item's code is the item's line whatever group it was stored with: an
    // item without a group (as the CSV import stores them) is sold like any other.
    "SELECT doc_id FROM stokovi_items WHERE item_code = '%q' LIMIT 0,1;",
    "SELECT doc_id FROM invoices_items WHERE item_code = '%q' LIMIT 0,1;",
    "SELECT doc_id FROM proforms_items WHERE item_code = '%q' LIMIT 0,1;",
    "SELECT doc_id FROM gk_items WHERE item_code = '%q' LIMIT 0,1;",
    "SELECT doc_id FROM offers_cmp WHERE item_code = '%q' LIMIT 0,1;",
    "SELECT doc_id FROM production_cmp WHERE code = '%q' LIMIT 0,1;",
    "SELECT doc_id FROM production_cmp_entries WHERE code = '%q' LIMIT 0,1;",
    "SELECT doc_id FROM requests_items WHERE code = '%q' LIMIT 0,1;",
    // The opening-quantity lines (document 0) go with the item.
    "SELECT doc_id FROM revisions_cmp WHERE item_code = '%q' AND doc_id > 0 LIMIT 0,1;",
    "SELECT doc_id FROM soldmat WHERE part_of_code = '%q' OR code = '%q' LIMIT 0,1;",
    "SELECT doc_id FROM transfers_items WHERE item_code = '%q' LIMIT 0,1;",
};

// Everything that belongs to the item alone, removed with it.
const char* const kDeleteStatements[] = {
    "DELETE FROM stocks WHERE code = '%q';",
    "DELETE FROM stocks_cmp WHERE owner_code = '%q';",
    "DELETE FROM stores_qtty WHERE code = '%q';",
    "DELETE FROM stock_discounts WHERE stock_code = '%q';",
    "DELETE FROM stock_prices WHERE stock_code = '%q';",
    "DELETE FROM stock_codes WHERE stock_code = '%q';",
    "DELETE FROM similar_items WHERE item_code = '%q' OR similar_code = '%q';",
    "DELETE FROM stocks_extended WHERE item_code = '%q';",
    "DELETE FROM revisions_cmp WHERE doc_id = 0 AND item_code = '%q';",
};

// The statement with the code in every %q of it (the templates use it once or twice).
QByteArray WithCode(const char* format, const QByteArray& code) {
    return SqlGateway::Format(format, code.constData(), code.constData());
}

QList<QByteArray> UseQueries(const QByteArray& code) {
    QList<QByteArray> queries;
    for (const char* query : kUseQueries)
        queries.append(WithCode(query, code));
    return queries;
}

ItemDeletion::Use AsUse(RecordUse use) {
    switch (use) {
    case RecordUse::NotUsed:
        return ItemDeletion::Use::NotUsed;
    case RecordUse::Used:
        return ItemDeletion::Use::Used;
    case RecordUse::CheckFailed:
        break;
    }
    return ItemDeletion::Use::CheckFailed;
}

} // namespace

ItemDeletion::Use ItemDeletion::CheckUse(CBrinvastelDoc& doc, const QString& code) {
    return AsUse(CheckRecordUse(doc.GetDB(1), UseQueries(ToAnsi(code))));
}

ItemDeletion::Result ItemDeletion::Delete(CBrinvastelDoc& doc, const QString& code) {
    const QByteArray ansiCode = ToAnsi(code);
    // The item's row is never given again, not even when it is the last one: a line begun with the
    // item tells a newcomer under its code by the row.
    QList<QByteArray> deletions{KeptLastId::KeepLargestStatement(KeptLastId::kItemRows, {"stocks", "rowid"})};
    for (const char* statement : kDeleteStatements)
        deletions.append(WithCode(statement, ansiCode));
    TransactionGuard transaction(doc.GetDB(1));
    // The use decides inside the transaction: a document stored meanwhile keeps the item.
    switch (RemoveUnlessUsed(transaction, UseQueries(ansiCode), deletions)) {
    case RecordRemoval::Deleted:
        return Result::Deleted;
    case RecordRemoval::Kept:
        return Result::Used;
    default:
        return Result::Failed;
    }
}

QByteArray ItemDeletion::QuotedCodeList(const QStringList& codes) {
    QByteArray list;
    for (const QString& code : codes) {
        if (!list.isEmpty())
            list += ',';
        list += SqlGateway::Format("'%q'", ToAnsi(code).constData());
    }
    return list;
}

int ItemDeletion::SetHidden(CBrinvastelDoc& doc, const QStringList& codes, int hidden) {
    if (codes.isEmpty())
        return 1;
    // The list is made of quoted texts already; it is joined in, not formatted again.
    const QByteArray sql = hidden == 1 ? "UPDATE stocks SET is_hidden = '1' WHERE code IN (" +
                                             QuotedCodeList(codes) + ") AND is_hidden = '0';"
                                       : "UPDATE stocks SET is_hidden = '0' WHERE code IN (" +
                                             QuotedCodeList(codes) + ") AND is_hidden = '1';";
    return SqlGateway::Exec(doc.GetDB(1), sql) ? 1 : 0;
}
