/*
 * Builds a benchmark database of item groups, stores, items and per-store quantities for a given
 * item count, and reuses it on later runs. Prepare looks for the finished marker in the settings;
 * without it, it deletes the file and calls Generate, which fills everything in one transaction
 * and writes the marker last, so a fill that stops early leaves no marker. When generation fails,
 * the partial file is removed and Prepare returns an empty path.
 */
#include "bench/list_loads/ListItemsDatabase.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "app/data/TransactionGuard.h"
#include "bench/data_ops/BatchInsert.h"
#include "bench/data_ops/BenchDataFolder.h"
#include "helperfunc/TextConversion.h"
#include "platform/Folders.h"
#include "platform/Profile.h"
#include "sqlite2/sqlite.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// The settings key that tells a finished database from one whose filling was cut short.
constexpr const char* kFinishedKey = "bench_list_items_version";
constexpr int kFinishedVersion = 1;

// Three levels: top groups 10 to 19, subgroups 100 to 199 with ten under each top group (157 goes
// under 15), and kinds 1000 to 1999 with ten under each subgroup (1057 goes under 105).
void FillGroups(TransactionGuard& transaction) {
    BatchInsert groups(transaction, "INSERT INTO groups (id, name, parent_id)");
    for (int id = 10; id < 20; ++id)
        groups.Add(SqlGateway::Format("(%d, '%q %d', 0)", id, ToAnsi(u"Група"_s).constData(), id));
    for (int id = 100; id < 200; ++id)
        groups.Add(SqlGateway::Format("(%d, '%q %d', %d)", id, ToAnsi(u"Подгрупа"_s).constData(), id,
                                      10 + (id - 100) / 10));
    for (int id = 1000; id < 2000; ++id)
        groups.Add(SqlGateway::Format("(%d, '%q %d', %d)", id, ToAnsi(u"Вид"_s).constData(), id,
                                      100 + (id - 1000) / 10));
}

void FillItems(TransactionGuard& transaction, int count) {
    BatchInsert stores(transaction, "INSERT INTO stores (id, description, city, mol, invoice_auto, "
                                    "invoice_from, invoice_to, users, is_hidden)");
    // Store ids start at 1, and each is named by its id plus one (id 1 becomes "Склад 2").
    // Quantities below cover stores 0 to Stores - 1.
    for (int id = 1; id < ListItemsDatabase::Stores; ++id)
        stores.Add(SqlGateway::Format("(%d, '%q', '', '', 1, 0, 0, '', 0)", id,
                                      ToAnsi(u"Склад %1"_s.arg(id + 1)).constData()));
    stores.Flush();
    const QByteArray word = ToAnsi(u"Артикул"_s);
    const QByteArray unit = ToAnsi(u"бр."_s);
    const QByteArray shelf = ToAnsi(u"Рафт"_s);
    BatchInsert items(transaction, "INSERT INTO stocks (code, stock_name, stock_group, units, quantity, "
                                   "min_quantity, cost_price, price_1, price_2, work_costs, last_price, "
                                   "is_material, is_recipe, is_service, is_hidden, is_dirty, location, "
                                   "barcode)");
    BatchInsert quantities(transaction, "INSERT INTO stores_qtty (store_id, code, quantity)");
    for (int number = 1; number <= count; ++number) {
        // Numbers 50, 150, 250 and so on are services and get zero quantity in every store.
        const bool service = number % 100 == 50;
        // Number 3 costs 1 + 111 / 10 = 12.1, and in store 0 it has 9 % 97 + 0.25 * 3 = 9.75.
        const double cost = 1.0 + (number * 37 % 1000) / 10.0;
        double firm = 0;
        for (int store = 0; store < ListItemsDatabase::Stores; ++store) {
            const double quantity = service ? 0.0 : double((number * (store + 3)) % 97) + 0.25 * (number % 4);
            firm += quantity;
            quantities.Add(SqlGateway::Format("(%d, '%d', %.5f)", store, number, quantity));
        }
        // The item's quantity is the sum over its stores. Its group is one of the 1000 kinds, its
        // prices are 1.3 and 1.2 times cost, every tenth item is a material, and its barcode is
        // 380 followed by nine digits (item 3 gives 380000000003).
        items.Add(
            SqlGateway::Format("('%d', '%s %d', %d, '%q', %.5f, 5, %.5f, %.5f, %.5f, 0, %.5f, %d, 0, %d, "
                               "0, 0, '%q %d', '380%09d')",
                               number, word.constData(), number, 1000 + number % 1000, unit.constData(), firm,
                               cost, cost * 1.3, cost * 1.2, cost, number % 10 == 0 ? 1 : 0, service ? 1 : 0,
                               shelf.constData(), number % 200, number));
    }
}

bool Generate(int items) {
    CBrinvastelDoc doc;
    if (doc.CreateNewDatabase() != 1 || doc.GetDB(1) == nullptr)
        return false;
    doc.CreateDefaultGroupsAndUnits();
    TransactionGuard transaction(doc.GetDB(1));
    FillGroups(transaction);
    FillItems(transaction, items);
    // The marker goes in only if every earlier insert went through the same transaction, and the
    // commit makes both lasting together.
    return transaction.Exec(
               SqlGateway::Format("INSERT INTO settings (key_name, key_value) VALUES ('%s', %d);",
                                  kFinishedKey, kFinishedVersion)) &&
           transaction.Commit();
}

} // namespace

QString ListItemsDatabase::Prepare(int items) {
    const QString path = UseBenchDataFolder(u"list_items_%1"_s.arg(items));
    if (IsFinishedBenchDatabase(path, kFinishedKey, kFinishedVersion))
        return path;
    // A file left without the marker is discarded, so each fill starts from an empty database.
    QFile::remove(path);
    std::fprintf(stderr, "list_items: making the benchmark database %s ...\n", qPrintable(path));
    QElapsedTimer timer;
    timer.start();
    if (!Generate(items)) {
        QFile::remove(path);
        return {};
    }
    std::fprintf(stderr, "list_items: made in %s s\n",
                 qPrintable(QString::number(timer.elapsed() / 1000.0, 'f', 1)));
    return path;
}
