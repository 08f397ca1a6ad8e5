#pragma once

#include "tests/app/reports/stock/StockMovementData.h"

// The documents of every kind in two stores (StockMovementFixture), completed with what the
// consumption report reads besides quantities: the stores' names, two customers, the sold materials'
// customer, recipe, group, price and value (store 0 sells bread to customer 1, store 1 a service to
// customer 2) and the production materials' names, groups, units and cost prices. Beside them: a
// sold material whose recipe code holds an apostrophe, and a material whose item card was deleted,
// sold and consumed by production within the period.
class ConsumptionReportFixture : public StockMovementFixture {
protected:
    static constexpr double SoldPrice = 1.25;
    static constexpr double FlourCost = 0.8;
    static constexpr double SugarCost = 1.5;
    // The recipe code with an apostrophe and the code of the deleted material.
    static constexpr char QuotedRecipe[] = "Д'1";
    static constexpr char DeletedCode[] = "9999";

    void AddConsumptionDocuments() {
        AddDocuments();
        exec(ToAnsi(QStringLiteral("INSERT OR REPLACE INTO stores (id, description, city, mol) VALUES "
                                   "(0, 'Магазин А', '', ''), (1, 'Склад Б', '', '');")));
        exec(ToAnsi(QStringLiteral(
            "INSERT INTO partners (partner_id, partner_name, partner_is_customer, "
            "partner_is_supplier) VALUES (1, 'Клиент Едно', 1, 0), (2, 'Клиент Две', 1, 0);")));
        exec(SqlGateway::Format(
            "UPDATE soldmat SET group_id = 501, customer_id = 1 + store_id, part_of_code = CASE store_id "
            "WHEN 0 THEN '2001' ELSE '3001' END, price = %.5f, total = ROUND(quantity * %.5f, 5);",
            SoldPrice, SoldPrice));
        exec(SqlGateway::Format(
            "UPDATE production_cmp_entries SET stock_name = (SELECT stock_name FROM stocks WHERE "
            "stocks.code = production_cmp_entries.code), stock_group = (SELECT stock_group FROM stocks "
            "WHERE stocks.code = production_cmp_entries.code), units = (SELECT units FROM stocks WHERE "
            "stocks.code = production_cmp_entries.code), cost_price = CASE code WHEN '1001' THEN %.5f "
            "ELSE %.5f END;",
            FlourCost, SugarCost));
        const QByteArray day = Sql(Day(-40));
        exec(SqlGateway::Format(
            "INSERT INTO soldmat (doc_id, doc_dt, customer_id, group_id, part_of_code, code, quantity, "
            "price, total, store_id) VALUES (900, '%s', 1, 501, '%q', '1002', 2.5, 2, 5, 0), "
            "(901, '%s', 1, 501, '2001', '%s', 1, 2, 2, 0);",
            day.constData(), ToAnsi(QString::fromUtf8(QuotedRecipe)).constData(), day.constData(),
            DeletedCode));
        exec(ToAnsi(QString::fromUtf8(SqlGateway::Format(
            "INSERT INTO production_cmp (doc_id, doc_dt, seq_id, code, quantity, store_id) VALUES "
            "(902, '%s', 1, '2001', 1, 1); INSERT INTO production_cmp_entries (doc_id, doc_dt, owner_id, "
            "code, stock_name, stock_group, units, quantity, cost_price, store_id) VALUES (902, '%s', 1, "
            "'%s', 'Изтрит материал', 502, 'бр', 3, 2, 1);",
            day.constData(), day.constData(), DeletedCode))));
    }
};
