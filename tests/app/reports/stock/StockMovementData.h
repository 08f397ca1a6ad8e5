#pragma once

#include "app/data/SqlGateway.h"
#include "helperfunc/TextConversion.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/StockLedger.h"

#include <QDate>
#include <QString>

// A database with documents of every kind that moves stock, in two stores (0 and 1), dated before
// the report's period, on its first day, inside it, on its last day, after it and after today; the
// stock counts are entered as the last operation of their day with the quantity the documents left.
// The quantities now (firm and stores) agree with all documents. The test's own ledger (Ledger)
// reads the same documents as signed quantities, for checking the report against.
class StockMovementFixture : public DatabaseFixture {
protected:
    // Days relative to today.
    static QDate Day(int offset) { return QDate::currentDate().addDays(offset); }
    static QByteArray Sql(const QDate& day) { return day.toString(u"yyyy-MM-dd").toLatin1(); }
    // The period the tests report on.
    static QDate From() { return Day(-60); }
    static QDate To() { return Day(-20); }
    // The days documents are dated on: before, first day, inside, last day, after, after today.
    static constexpr int DocumentDays[] = {-90, -60, -40, -20, -10, 30};
    // The stock count of store 1 on the period's first day.
    static constexpr qint64 FirstDayCountStore1 = 4;

    struct ItemRow {
        const char* code;
        const char16_t* name;
        int group;
        int recipe;
        int service;
        int hidden;
        bool inStore1;
    };
    static constexpr ItemRow Items[] = {
        {"1001", u"Брашно тип 500", 501, 0, 0, 0, true}, {"1002", u"Захар кристална", 501, 0, 0, 0, true},
        {"2001", u"Хляб Добруджа", 502, 1, 0, 0, true},  {"3001", u"Доставка до адрес", 502, 0, 1, 0, true},
        {"1003", u"Скрит артикул", 501, 0, 0, 1, true},  {"1004", u"Без група", 999, 0, 0, 0, true},
        {"1005", u"Сол готварска", 502, 0, 0, 0, true},  {"1006", u"Олио слънчогледово", 501, 0, 0, 0, false},
    };

    void AddDocuments() {
        exec("INSERT INTO groups (id, name, parent_id) VALUES (501, 'G501', 0), (502, 'G502', 0);");
        for (const ItemRow& item : Items)
            exec(SqlGateway::Format(
                "INSERT INTO stocks (code, stock_name, stock_group, units, quantity, is_recipe, "
                "is_service, is_hidden) VALUES ('%s', '%q', %d, '%q', 0, %d, %d, %d);",
                item.code, ToAnsi(QString::fromUtf16(item.name)).constData(), item.group,
                ToAnsi(QStringLiteral("кг")).constData(), item.recipe, item.service, item.hidden));
        // Salt is delivered once before the period and never moves again.
        Delivery(1, Day(-90), "1005", 0, 12.5);
        int number = 10;
        qint64 count = 1;
        for (const int offset : DocumentDays) {
            const QDate day = Day(offset);
            for (int store = 0; store < 2; ++store) {
                const double base = 10 + (offset + 100) * 0.25 + store * 3;
                for (const char* code : {"1001", "1002", "1003", "1004", "1006"}) {
                    if (store == 1 && QByteArray(code) == "1006")
                        continue;
                    Delivery(++number, day, code, store, base + 40.125);
                    Sale(++number, day, code, store, base / 4);
                    Transfer(++number, day, code, store, 1 - store, base / 5 + 0.5);
                }
                // Bread is produced of flour and sugar and sold; the flour of sold sandwiches is
                // consumed through the sale.
                Production(++number, day, store, "2001", base, {{"1001", base / 2}, {"1002", base / 10}});
                Sale(++number, day, "2001", store, base - 1.75);
                SoldMaterial(++number, day, "1001", store, 0.375 + store);
                Delivery(++number, day, "3001", store, 2);
                Sale(++number, day, "3001", store, 3 + store);
                if (offset != -40 && offset != -10) {
                    Count(count, day, store, offset == -60 && store == 1 ? 1.5 : -0.75 - store);
                    ++count;
                }
            }
        }
        // The quantities now, as all documents left them.
        exec("DELETE FROM stores_qtty;");
        for (const ItemRow& item : Items)
            for (int store = 0; store < 2; ++store) {
                if (store == 1 && !item.inStore1)
                    continue;
                exec(SqlGateway::Format(
                    "INSERT INTO stores_qtty (store_id, code, quantity) VALUES (%d, '%s', %.5f);", store,
                    item.code, LedgerQuantity(item.code, store, Day(1000))));
            }
        // Oil has no quantity row in store 1, though the transfers there mention it.
        for (const ItemRow& item : Items)
            exec(SqlGateway::Format("UPDATE stocks SET quantity = %.5f WHERE code = '%s';",
                                    LedgerQuantity(item.code, -1, Day(1000)), item.code));
    }

    // The signed quantities of every document line: code, store, day, kind, quantity.
    static QByteArray Ledger() { return StockLedgerSql(); }
    // An item's quantity in a store (-1: the firm) by the end of a day.
    double LedgerQuantity(const char* code, int store, const QDate& through) {
        return LedgerSum(code, store, SqlGateway::Format("day <= '%s'", Sql(through).constData()));
    }
    // The ledger's sum for an item in a store (-1: the firm) where the condition holds.
    double LedgerSum(const QByteArray& code, int store, const QByteArray& condition) {
        QByteArray sql =
            "SELECT COALESCE(SUM(q), 0) FROM (" + Ledger() + ") WHERE code = '" + code + "' AND " + condition;
        if (store >= 0)
            sql += " AND store = " + QByteArray::number(store);
        return value(sql + ";").toDouble();
    }

private:
    void Delivery(int number, const QDate& day, const char* code, int store, double quantity) {
        exec(SqlGateway::Format(
            "INSERT INTO supplies_items (doc_id, doc_dt, seq_id, item_code, item_name, "
            "quantity, price, end_price, store_id) VALUES (%d, '%s', 1, '%s', 'x', %.5f, 1, 1, %d);",
            number, Sql(day).constData(), code, quantity, store));
    }
    void Sale(int number, const QDate& day, const char* code, int store, double quantity) {
        exec(SqlGateway::Format(
            "INSERT INTO stokovi_items (doc_id, doc_dt, seq_id, item_code, item_name, quantity, "
            "price, end_price, store_id) VALUES (%d, '%s', 1, '%s', 'x', %.5f, 1, 1, %d);",
            number, Sql(day).constData(), code, quantity, store));
    }
    void Transfer(int number, const QDate& day, const char* code, int from, int to, double quantity) {
        exec(SqlGateway::Format(
            "INSERT INTO transfers_items (doc_id, doc_dt, id, item_code, item_name, item_units, "
            "item_qtty, store_from, store_to) VALUES (%d, '%s', 1, '%s', 'x', 'x', %.5f, %d, %d);",
            number, Sql(day).constData(), code, quantity, from, to));
    }
    void Production(int number, const QDate& day, int store, const char* product, double quantity,
                    std::initializer_list<std::pair<const char*, double>> materials) {
        exec(SqlGateway::Format(
            "INSERT INTO production_cmp (doc_id, doc_dt, seq_id, code, quantity, store_id) "
            "VALUES (%d, '%s', 1, '%s', %.5f, %d);",
            number, Sql(day).constData(), product, quantity, store));
        for (const auto& [code, used] : materials)
            exec(SqlGateway::Format(
                "INSERT INTO production_cmp_entries (doc_id, doc_dt, owner_id, code, quantity, "
                "store_id) VALUES (%d, '%s', 1, '%s', %.5f, %d);",
                number, Sql(day).constData(), code, used, store));
    }
    void SoldMaterial(int number, const QDate& day, const char* code, int store, double quantity) {
        exec(SqlGateway::Format(
            "INSERT INTO soldmat (doc_id, doc_dt, customer_id, part_of_code, code, quantity, "
            "store_id) VALUES (%d, '%s', 1, '2001', '%s', %.5f, %d);",
            number, Sql(day).constData(), code, quantity, store));
    }
    // A count of every goods item of the store, found `difference` off what the documents left.
    void Count(qint64 number, const QDate& day, int store, double difference) {
        exec(SqlGateway::Format("INSERT INTO revisions (doc_id, doc_dt, store_id) VALUES (%lld, '%s', %d);",
                                number, Sql(day).constData(), store));
        for (const char* code : {"1001", "1002", "2001", "1003", "1004", "1005", "1006"}) {
            if (store == 1 && QByteArray(code) == "1006")
                continue;
            const double expected = LedgerQuantity(code, store, day);
            const double found = QByteArray(code) == "1005" ? expected : expected + difference; // salt stays
            exec(SqlGateway::Format(
                "INSERT INTO revisions_cmp (doc_id, doc_dt, item_code, item_name, "
                "projected_quantity, actual_quantity, store_id) VALUES (%lld, '%s', '%s', 'x', "
                "%.5f, %.5f, %d);",
                number, Sql(day).constData(), code, expected, found, store));
        }
    }
};
