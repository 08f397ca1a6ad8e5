// Deleting production documents and deliveries: the goods they brought in leave the store again and
// the cost price of each item is taken back to what it was before the goods were averaged in.
#include "app/data/CBrinvastelDoc.h"

#include "app/data/CostReversal.h"
#include "app/data/DocumentSql.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "app/data/StockReturn.h"
#include "app/data/TransactionGuard.h"
#include "app/data/records/st_stock_item.h"
#include "helperfunc/Numbers.h"

namespace {

// What the deleted document brought in of one item.
struct Receipt {
    QString code;
    double quantity = 0.0;
    double unitCost = 0.0;
};

// Takes the receipt out of the store and out of the item's average cost price (left alone where
// the average cannot be undone). keepCostOfReturns: a negative quantity leaves the cost price.
bool TakeReceiptBack(CBrinvastelDoc& doc, const Receipt& receipt, int storeId, int precision,
                     bool keepCostOfReturns) {
    st_stock_item item;
    // A line whose item is gone from the register is taken back with the reset record.
    bool gone = false;
    if (doc.LoadItem(receipt.code, &item, 0, precision, 2, -1, &gone) == 0 && !gone)
        return false;
    const double cost = keepCostOfReturns && receipt.quantity < 0.0
                            ? CostReversal::Unchanged
                            : CostReversal::CostBeforeReceipt(item.cost_price, item.quantity,
                                                              receipt.unitCost, receipt.quantity, precision);
    return doc.SubtractStockQuantity(receipt.code, &receipt.quantity, storeId, cost, 0, nullptr) != 0;
}

// The delivery's document discount, and whether the firm added the VAT it could not deduct to the
// cost, with its rate.
struct DeliveryTerms {
    double discountPercent = 0.0;
    bool addVat = false;
    double vatRate = 0.0;
};

// Reads the delivery's terms from its header and its copy of the firm's data; false after a
// reported failure.
bool ReadDeliveryTerms(TransactionGuard& transaction, const QByteArray& docId, DeliveryTerms* terms) {
    SqlTable header;
    if (!transaction.Query(
            SqlGateway::Format("SELECT discount, vat_sum FROM supplies_main WHERE doc_id = '%s';",
                               docId.constData()),
            &header))
        return false;
    terms->discountPercent = header.toDouble(1, 0);
    if (header.toDouble(1, 1) == 0.0)
        return true;
    SqlTable firm;
    if (!transaction.Query(
            SqlGateway::Format("SELECT firm_vat_reg, firm_vat_value FROM supplies_firmdata WHERE "
                               "doc_id = '%s';",
                               docId.constData()),
            &firm))
        return false;
    // A missing copy of the firm's data counts as registered.
    const bool registered =
        firm.rows() < 1 || firm.isNull(1, 0) || firm.bytes(1, 0).isEmpty() || firm.toInt(1, 0) != 0;
    terms->addVat = !registered;
    terms->vatRate = firm.toDouble(1, 1);
    return true;
}

} // namespace

int CBrinvastelDoc::DeleteProductionDocument(qint64 docId, int storeId, bool* gone) {
    // The caller's store lookup failed, or found no such document (refused in the gone record's
    // words); one deleted since is refused by its header's deletion.
    if (storeId == NoSuchDocument)
        RefuseGoneDocument(RewrittenRecord::Kind::Production, gone);
    if (storeId < 0)
        return 0;
    const QByteArray id = DocIdSql(docId);
    const int precision = GetCostPricePrecision();
    TransactionGuard transaction(GetDB(1));

    // The materials go back in first.
    SqlTable products;
    if (!ChangeDocHeader(transaction, GetDB(1), RewrittenRecord::Kind::Production,
                         DeleteDocRowsSql("production", id), gone) ||
        !ReturnLinesToStore(
            *this, transaction,
            SqlGateway::Format("SELECT code, ROUND(SUM(quantity), 5) FROM production_cmp_entries "
                               "WHERE doc_id = '%s' GROUP BY code;",
                               id.constData()),
            storeId) ||
        !transaction.Query(SqlGateway::Format("SELECT code, ROUND(SUM(quantity), 5), cost_price FROM "
                                              "production_cmp WHERE doc_id = '%s' GROUP BY code, cost_price;",
                                              id.constData()),
                           &products))
        return 0;
    for (int row = 1; row <= products.rows(); ++row) {
        const Receipt product{products.text(row, 0), products.toDouble(row, 1),
                              RoundNumber(products.toDouble(row, 2), precision)};
        if (!TakeReceiptBack(*this, product, storeId, precision, false))
            return 0;
    }
    if (!DeleteDocRows(transaction, {"production_cmp", "production_cmp_entries"}, id))
        return 0;
    return transaction.Commit() ? 1 : 0;
}

int CBrinvastelDoc::DeleteSupplyDocument(qint64 docId, int storeId, bool* gone) {
    // The caller's store lookup failed, or found no such document (refused in the gone record's
    // words); one deleted since is refused by its header's deletion.
    if (storeId == NoSuchDocument)
        RefuseGoneDocument(RewrittenRecord::Kind::Delivery, gone);
    if (storeId < 0)
        return 0;
    const QByteArray id = DocIdSql(docId);
    const int precision = GetCostPricePrecision();
    TransactionGuard transaction(GetDB(1));

    DeliveryTerms terms;
    if (!ReadDeliveryTerms(transaction, id, &terms))
        return 0;
    if (!ChangeDocHeader(transaction, GetDB(1), RewrittenRecord::Kind::Delivery,
                         DeleteDocRowsSql("supplies_main", id), gone) ||
        !DeleteDocRows(transaction, {"supplies_partners", "supplies_firmdata"}, id))
        return 0;

    SqlTable lines;
    if (!transaction.Query(
            SqlGateway::Format("SELECT item_code, SUM(quantity), discount, SUM(discount_sum), "
                               "SUM(end_price), SUM(transport_costs) FROM supplies_items WHERE "
                               "doc_id = '%s' GROUP BY item_code, discount;",
                               id.constData()),
            &lines))
        return 0;
    for (int row = 1; row <= lines.rows(); ++row) {
        const double quantity = lines.toDouble(row, 1);
        const double unitCost =
            CostReversal::DeliveryUnitCost(lines.toDouble(row, 4), quantity, terms.discountPercent,
                                           terms.addVat, terms.vatRate, lines.toDouble(row, 5), precision);
        if (!TakeReceiptBack(*this, Receipt{lines.text(row, 0), quantity, unitCost}, storeId, precision,
                             true))
            return 0;
    }
    if (!DeleteDocRows(transaction, {"supplies_items"}, id))
        return 0;

    // The delivery's cash operations with their payments; payments never outlive their operation,
    // as a new operation may be given the same number.
    const bool cashDeleted =
        transaction.Exec(SqlGateway::Format("DELETE FROM cash_register_cmp WHERE rec_id IN (SELECT rec_id "
                                            "FROM cash_register WHERE based_on_doc_id "
                                            "= '%s' AND op_type = '1' AND based_on_doc_id != '0');",
                                            id.constData())) &&
        transaction.Exec(SqlGateway::Format("DELETE FROM cash_register WHERE based_on_doc_id = '%s' AND "
                                            "op_type = '1' AND based_on_doc_id != '0';",
                                            id.constData()));
    return (cashDeleted && transaction.Commit()) ? 1 : 0;
}
