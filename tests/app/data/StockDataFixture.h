#pragma once

#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "app/data/TransactionGuard.h"
#include "helperfunc/TextConversion.h"
#include "tests/support/DatabaseFixture.h"

#include <QByteArray>
#include <QString>

// A database with items written straight into the tables, for the stock and recipe tests.
class StockDataFixture : public DatabaseFixture {
protected:
    // One `stocks` row; every other column keeps its default.
    struct Item {
        const char* code;
        double quantity = 0.0;
        double costPrice = 0.0;
        int isService = 0;
        int isRecipe = 0;
        int isDirty = 0;
        double lastPrice = 0.0;
        double workCosts = 0.0;
    };

    void addItem(const Item& item) {
        exec(
            SqlGateway::Format("INSERT INTO stocks (code, stock_name, quantity, cost_price, is_service, "
                               "is_recipe, is_dirty, last_price, work_costs) VALUES ('%q', '%q', %.5f, %.5f, "
                               "%d, %d, %d, %.5f, %.5f);",
                               item.code, item.code, item.quantity, item.costPrice, item.isService,
                               item.isRecipe, item.isDirty, item.lastPrice, item.workCosts));
    }

    void setStoreQuantity(int storeId, const char* code, double quantity) {
        exec(
            SqlGateway::Format("REPLACE INTO stores_qtty VALUES (%d, '%q', %.5f);", storeId, code, quantity));
    }

    void addComponent(const char* owner, const char* code, double quantity, double overage) {
        exec(SqlGateway::Format("INSERT INTO stocks_cmp VALUES ('%q', '%q', %.5f, %.5f);", owner, code,
                                quantity, overage));
    }

    // The first cell of the query as a number.
    double number(const QByteArray& sql) { return value(sql).toDouble(); }

    double firmQuantity(const char* code) {
        return number(SqlGateway::Format("SELECT quantity FROM stocks WHERE code = '%q';", code));
    }

    // The store's quantity, or an empty text when the item has no row there.
    QString storeQuantity(int storeId, const char* code) {
        return value(SqlGateway::Format(
            "SELECT quantity FROM stores_qtty WHERE store_id = %d AND code = '%q';", storeId, code));
    }

    int isDirty(const char* code) {
        return intValue(SqlGateway::Format("SELECT is_dirty FROM stocks WHERE code = '%q';", code));
    }

    // Makes every insert into the table fail, as a full disk or a broken file would.
    void refuseInserts(const char* table) {
        exec(SqlGateway::Format("CREATE TRIGGER refuse_%s BEFORE INSERT ON %s BEGIN SELECT RAISE(ABORT, "
                                "'refused'); END;",
                                table, table));
    }

    // Runs a collected statement list as its owner does: in one transaction.
    bool runCollected(const QStringList& statements) {
        QList<QByteArray> ansi;
        for (const QString& statement : statements)
            ansi.append(ToAnsi(statement));
        return RunInTransaction(db(), ansi);
    }
};
