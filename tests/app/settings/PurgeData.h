#pragma once

#include "app/settings/DataPurgeChoice.h"
#include "sqlite2/sqlite.h"
#include "tests/app/reports/stock/StockMovementData.h"

#include <QDir>
#include <functional>

// A database with stock documents of every kind in stores 0 and 1 (StockMovementFixture), with
// invoices, cash operations and registers around a cut day; and the choices the tests purge with.
class PurgeFixture : public StockMovementFixture {
protected:
    // The day a previous-period purge cuts at: documents of that day and before go.
    static QDate Cut() { return Day(-40); }

    void AddPurgeData() {
        AddDocuments();
        exec("INSERT INTO stores (id, description, city, mol) VALUES (1, 'S1', '', '');");
        exec("UPDATE stocks SET cost_price = 1.23456 WHERE code = '1001';");
        for (const int offset : {-50, -40, -30}) {
            const QByteArray day = Sql(Day(offset));
            exec(SqlGateway::Format("INSERT INTO invoices_main (doc_id, doc_dt) VALUES (%d, '%s');",
                                    100 + offset, day.constData()));
            exec(
                SqlGateway::Format("INSERT INTO invoices_items (doc_id, doc_dt, item_code) VALUES (%d, '%s', "
                                   "'1001');",
                                   100 + offset, day.constData()));
        }
        // Cash operations: (document day, payment day); each has one payment.
        const std::pair<int, int> cash[] = {{-50, -45}, {-50, -30}, {-30, -30}};
        int id = 0;
        for (const auto& [documentDay, paymentDay] : cash) {
            ++id;
            exec(SqlGateway::Format("INSERT INTO cash_register (rec_id, osnovanie, doc_dt, pay_to_dt, "
                                    "description) VALUES (%d, '', '%s', '%s', '');",
                                    id, Sql(Day(documentDay)).constData(), Sql(Day(paymentDay)).constData()));
            exec(SqlGateway::Format(
                "INSERT INTO cash_register_cmp (rec_id, pay_dt, amount) VALUES (%d, '%s', 1);", id,
                Sql(Day(paymentDay)).constData()));
        }
        exec("INSERT INTO partners (partner_id, partner_name) VALUES (7, 'P');");
        exec("INSERT INTO stock_codes (stock_code, partner_id, partner_code) VALUES ('1001', 7, 'X');");
        exec("INSERT INTO personnel (full_name) VALUES ('Иван');");
    }

    // The stock of every store and of the firm, as rows.
    QStringList Stock() {
        return rows("SELECT store_id, code, quantity FROM stores_qtty ORDER BY store_id, code;") +
               rows("SELECT code, quantity FROM stocks ORDER BY code;");
    }

    static DataPurgeChoice PreviousPeriod() {
        DataPurgeChoice choice;
        choice.purgeMode = DataPurgeChoice::PreviousPeriod;
        choice.dateMode = DataPurgeChoice::UpToDate;
        choice.cutDate = Cut();
        choice.documents.fill(true);
        choice.backupFirst = false;
        return choice;
    }

    // Runs the action while a statement of the connection is still reading (inside its row
    // callback): the engine then refuses to compact the database.
    static void WhileReading(sqlite* db, const std::function<void()>& action) {
        auto callback = [](void* arg, int, char**, char**) {
            (*static_cast<const std::function<void()>*>(arg))();
            return 0;
        };
        ASSERT_EQ(
            sqlite_exec(db, "SELECT 1;", callback, const_cast<std::function<void()>*>(&action), nullptr), 0);
    }
};
