/*
 * Gives the stock movement fixture's documents the prices, headers, partners, firm VAT data and
 * costs that a stock card reads. The header, partner and firm rows are built by INSERT ... SELECT
 * from the item tables, so the item lines must already be there. The constants are both written
 * into the tables and read by the tests to work out the values they expect.
 */
#pragma once

#include "tests/app/reports/stock/StockMovementData.h"

// The stock movement fixture's documents with what a stock card shows of them beside their
// quantities: store names, prices, discounts, VAT, transport, costs, partners, producers and
// invoice numbers. The quantities stay as the movement fixture made them.
class StockCardFixture : public StockMovementFixture {
protected:
    // Each price is written into the tables below and reused by the tests' expected values.
    // VatRate matches the firm_vat_value of 20 that is written for every document.
    static constexpr double DeliveryPrice = 2.5;
    static constexpr double Transport = 1.2;
    static constexpr double SalePrice = 4;
    static constexpr double CostPrice = 2.25;
    static constexpr double ProductCost = 1.8;
    static constexpr double VatRate = 20;

    // Call this only after the item lines exist: each header, partner and firm insert copies one
    // row per item line from them, so on empty item tables it adds nothing.
    void AddCardDetails() {
        // INSERT OR REPLACE overwrites stores 0 and 1 if rows with those ids are already there,
        // instead of failing on the duplicate key.
        exec(ToAnsi(QStringLiteral("INSERT OR REPLACE INTO stores (id, description, city, mol) VALUES "
                                   "(0, 'Склад Център', 'София', 'x'), (1, 'Магазин Юг', 'Пловдив', 'x');")));
        // end_price is the line value rounded to cents; for example, 3 units at 2.5 give 7.50.
        // invoice_no is 'F' followed by the document id, which the delivery test checks.
        exec(SqlGateway::Format(
            "UPDATE supplies_items SET price = %.5f, end_price = ROUND(quantity * %.5f, 2), "
            "transport_costs = %.5f, invoice_no = 'F' || doc_id;",
            DeliveryPrice, DeliveryPrice, Transport));
        exec(SqlGateway::Format(
            "INSERT INTO supplies_main (doc_id, doc_dt, partner_id, discount, vat_sum, store_id) "
            "SELECT doc_id, doc_dt, 7, 0, 1, store_id FROM supplies_items;"));
        // The doubled apostrophe is SQL's escape for one apostrophe, so the partner name carries a
        // quote through to the card.
        exec(ToAnsi(QStringLiteral("INSERT INTO supplies_partners (doc_id, doc_dt, partner_name) "
                                   "SELECT doc_id, doc_dt, 'Мелница О''Нийл' FROM supplies_items;")));
        exec("INSERT INTO supplies_firmdata (doc_id, doc_dt, firm_vat_reg, firm_vat_value) "
             "SELECT doc_id, doc_dt, 1, 20 FROM supplies_items;");
        // For example, 3 units sold at 4 end at 12.00 with a cost price of 2.25 each.
        exec(SqlGateway::Format("UPDATE stokovi_items SET price = %.5f, end_price = ROUND(quantity * %.5f, "
                                "2), cost_price = %.5f;",
                                SalePrice, SalePrice, CostPrice));
        // Every other stock note is invoiced, with the invoice numbered 9000 more.
        exec("UPDATE stokovi_items SET invoiced = 1, invoice_id = doc_id + 9000 WHERE doc_id % 2 = 0;");
        exec("INSERT INTO stokovi_main (doc_id, doc_dt, partner_id, discount, store_id) "
             "SELECT doc_id, doc_dt, 8, 0, store_id FROM stokovi_items;");
        exec(ToAnsi(QStringLiteral("INSERT INTO stokovi_partners (doc_id, doc_dt, partner_name) "
                                   "SELECT doc_id, doc_dt, 'Клиент ' || doc_id FROM stokovi_items;")));
        exec("INSERT INTO stokovi_firmdata (doc_id, doc_dt, firm_vat_reg, firm_vat_value) "
             "SELECT doc_id, doc_dt, 1, 20 FROM stokovi_items;");
        // 1.8 is written literally here; it equals ProductCost, the value the production tab shows
        // as 1.80.
        exec(ToAnsi(
            QStringLiteral("UPDATE production_cmp SET cost_price = 1.8, produced_by = 'Иван Петров';")));
        // The remaining cost columns all take CostPrice, so every kind of document values its
        // quantity at 2.25.
        exec(SqlGateway::Format("UPDATE production_cmp_entries SET cost_price = %.5f;", CostPrice));
        exec(SqlGateway::Format("UPDATE soldmat SET price = %.5f;", CostPrice));
        exec(SqlGateway::Format("UPDATE transfers_items SET item_costprice = %.5f;", CostPrice));
        exec(SqlGateway::Format("UPDATE revisions_cmp SET cost_price = %.5f;", CostPrice));
    }
};
