#pragma once

#include "tests/app/reports/stock/StockMovementData.h"

// The documents of every kind in two stores (StockMovementFixture), completed with what the
// production and transfers reports read besides quantities: the stores' names, the products' names,
// groups, units, cost prices and makers (store 1's maker has an apostrophe in the name), the
// transfer lines' names, groups, units and cost prices. Beside them, within the period: a product
// line and a transfer line of a deleted group, a transfer of an item with a short code and a product
// whose two lines sum to nothing.
class ProductionReportFixture : public StockMovementFixture {
protected:
    static constexpr double BreadCost = 0.45;
    static constexpr double TransferCost = 1.35;
    static constexpr char MakerStore0[] = "Иван Петров";
    static constexpr char MakerStore1[] = "Мария О'Нийл";
    static constexpr int DeletedGroup = 777;
    static constexpr char ZeroSumCode[] = "2002";

    void AddProductionDocuments() {
        AddDocuments();
        exec(ToAnsi(QStringLiteral("INSERT OR REPLACE INTO stores (id, description, city, mol) VALUES "
                                   "(0, 'Магазин А', '', ''), (1, 'Склад Б', '', '');")));
        exec(SqlGateway::Format(
            "UPDATE production_cmp SET stock_name = (SELECT stock_name FROM stocks WHERE stocks.code = "
            "production_cmp.code), group_id = (SELECT stock_group FROM stocks WHERE stocks.code = "
            "production_cmp.code), units = (SELECT units FROM stocks WHERE stocks.code = "
            "production_cmp.code), "
            "cost_price = %.5f, produced_by = CASE store_id WHEN 0 THEN '%q' ELSE '%q' END;",
            BreadCost, ToAnsi(QString::fromUtf8(MakerStore0)).constData(),
            ToAnsi(QString::fromUtf8(MakerStore1)).constData()));
        exec(SqlGateway::Format(
            "UPDATE transfers_items SET item_name = (SELECT stock_name FROM stocks WHERE stocks.code = "
            "transfers_items.item_code), item_group = (SELECT stock_group FROM stocks WHERE stocks.code = "
            "transfers_items.item_code), item_units = (SELECT units FROM stocks WHERE stocks.code = "
            "transfers_items.item_code), item_costprice = %.5f;",
            TransferCost));
        const QByteArray day = Sql(Day(-40));
        exec(ToAnsi(QString::fromUtf8(SqlGateway::Format(
            "INSERT INTO production_cmp (doc_id, doc_dt, seq_id, code, stock_name, group_id, units, "
            "quantity, cost_price, produced_by, store_id) VALUES (950, '%s', 1, '2009', 'Изтрита група', "
            "%d, 'бр', 4, 2, 'Иван Петров', 0), (951, '%s', 1, '%s', 'Сладкиш', 502, 'бр', 2, 3, "
            "'Иван Петров', 0), (952, '%s', 1, '%s', 'Сладкиш', 502, 'бр', -2, 3, 'Иван Петров', 1);"
            "INSERT INTO transfers_items (doc_id, doc_dt, id, item_code, item_name, item_group, item_units, "
            "item_qtty, item_costprice, store_from, store_to) VALUES (953, '%s', 1, '2009', 'Изтрита група', "
            "%d, 'бр', 5, 2, 1, 0), (954, '%s', 1, '95', 'Мая', 501, 'бр', 1, 2, 0, 1);",
            day.constData(), DeletedGroup, day.constData(), ZeroSumCode, day.constData(), ZeroSumCode,
            day.constData(), DeletedGroup, day.constData()))));
    }
};
