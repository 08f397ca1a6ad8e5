#pragma once

#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "app/data/TransactionGuard.h"
#include "helperfunc/TextConversion.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/TestRecords.h"

#include <QByteArray>
#include <QString>

// A database with items written straight into the tables, for the stock and recipe tests.
class StockDataFixture : public DatabaseFixture {
protected:
    // An item named by its code, with a current cost unless the test marks it stale.
    static TestItem item(const char* code) {
        return TestItem(QString::fromUtf8(code)).Name(QString::fromUtf8(code)).Dirty(0);
    }

    void setStoreQuantity(int storeId, const char* code, double quantity) {
        exec(
            SqlGateway::Format("REPLACE INTO stores_qtty VALUES (%d, '%q', %.5f);", storeId, code, quantity));
    }

    void addComponent(const char* owner, const char* code, double quantity, double overage) {
        TestComponent(QString::fromUtf8(owner), QString::fromUtf8(code), quantity, overage).Insert(db());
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
