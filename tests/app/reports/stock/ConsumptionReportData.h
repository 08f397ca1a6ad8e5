#pragma once

#include "tests/app/reports/stock/StockMovementData.h"

#include <QList>
#include <QStringList>
#include <algorithm>

// The conditions of a case, as the panel would give them.
struct ConsumptionCase {
    const char* name;
    int store = -1;
    bool sold = true;
    bool production = true;
    QList<int> customers = {};
    QStringList recipes = {};
    QList<int> groups = {};
};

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

    static QByteArray In(const QStringList& items) { return ToAnsi(items.join(QStringLiteral(", "))); }
    static QStringList Numbers(const QList<int>& ids) {
        QStringList texts;
        for (const int id : ids)
            texts.append(QString::number(id));
        return texts;
    }
    static QStringList Quoted(const QStringList& codes) {
        QStringList texts;
        for (QString code : codes)
            texts.append(u'\'' + code.replace(u'\'', QStringLiteral("''")) + u'\'');
        return texts;
    }

    // The lines the documents hold for the case, each "document|code|quantity|value|recipe|store",
    // read table by table without the report's statement: sold materials of items that still have a
    // card, production materials of groups that exist.
    QStringList ExpectedLines(const ConsumptionCase& c) {
        const auto period = [](const QByteArray& column) {
            return column + " >= '" + Sql(From()) + "' AND " + column + " <= '" + Sql(To()) + "'";
        };
        QStringList lines;
        if (c.sold) {
            QByteArray sql =
                "SELECT doc_id, code, ROUND(quantity, 3), ROUND(total, 2), part_of_code, store_id "
                "FROM soldmat WHERE " +
                period("doc_dt") + " AND code IN (SELECT code FROM stocks)";
            if (c.store >= 0)
                sql += " AND store_id = " + QByteArray::number(c.store);
            if (!c.customers.isEmpty())
                sql += " AND customer_id IN (" + In(Numbers(c.customers)) + ")";
            if (!c.recipes.isEmpty())
                sql += " AND part_of_code IN (" + In(Quoted(c.recipes)) + ")";
            if (!c.groups.isEmpty())
                sql += " AND group_id IN (" + In(Numbers(c.groups)) + ")";
            lines += rows(sql + ";");
        }
        if (c.production) {
            QByteArray sql =
                "SELECT e.doc_id, e.code, ROUND(e.quantity, 3), ROUND(e.quantity * e.cost_price, 2), "
                "p.code, p.store_id FROM production_cmp_entries AS e, production_cmp AS p WHERE "
                "e.doc_id = p.doc_id AND e.owner_id = p.seq_id AND e.stock_group IN (SELECT id "
                "FROM groups) AND " +
                period("e.doc_dt");
            if (c.store >= 0)
                sql += " AND p.store_id = " + QByteArray::number(c.store);
            if (!c.recipes.isEmpty())
                sql += " AND p.code IN (" + In(Quoted(c.recipes)) + ")";
            if (!c.groups.isEmpty())
                sql += " AND e.stock_group IN (" + In(Numbers(c.groups)) + ")";
            lines += rows(sql + ";");
        }
        for (QString& line : lines) {
            QStringList cells = line.split(u'|');
            cells[2] = QString::number(cells[2].toDouble(), 'f', 3);
            cells[3] = QString::number(cells[3].toDouble(), 'f', 2);
            cells[5] = cells[5] == u"0" ? QStringLiteral("Магазин А") : QStringLiteral("Склад Б");
            line = cells.join(u'|');
        }
        std::sort(lines.begin(), lines.end());
        return lines;
    }
};
