/*
 * Builds the data-operation benchmark database once and reuses it afterwards. Prepare checks for a
 * finished file; otherwise Generate creates a fresh database through the program's document and
 * fills it inside one transaction. Fill writes, in order, stores and groups, partners, deliveries,
 * stock notes and invoices. Deliveries raise and stock notes lower per-store item quantities,
 * which ItemRows then writes out before RecipeTree builds the recipes. All random choices come
 * from one fixed-seed generator shared by every step, so the data repeats as long as the order of
 * calls stays the same. A settings row written last, in the same transaction, marks the database
 * as finished.
 */
#include "bench/data_ops/DataOpsDatabase.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "app/data/TransactionGuard.h"
#include "bench/data_ops/BatchInsert.h"
#include "bench/data_ops/BenchDataFolder.h"
#include "helperfunc/TextConversion.h"
#include "platform/Folders.h"
#include "platform/Profile.h"
#include "sqlite2/sqlite.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <array>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Document counts and lines per document: 15000 × 20 = 300,000 delivery lines, 100000 × 5 =
// 500,000 stock-note lines and 40000 × 5 = 200,000 invoice lines, one million in all.
constexpr int kDeliveries = 15000;
constexpr int kLinesPerDelivery = 20;
constexpr int kStockNotes = 100000;
constexpr int kLinesPerNote = 5;
constexpr int kInvoices = 40000;
constexpr int kLinesPerInvoice = 5;
constexpr int kDaysInYear = 365;
// The settings key that tells a finished database from one whose filling was cut short.
constexpr const char* kFinishedKey = "bench_data_ops_version";
// Written under kFinishedKey as the fill's last statement; Prepare reuses a file only when
// IsFinishedBenchDatabase is given this key and value.
constexpr int kFinishedVersion = 4;

// One number in a hundred is a service (50, 150, 250 and so on), 1,000 of the 100,000 items;
// Chooser::Item and BusyItems step over them.
bool IsService(int number) {
    return number % 100 == 50;
}

// Fixed cost from 1.0 to 100.9 in steps of 0.1. For number 3: 3 × 37 = 111, 111 % 1000 = 111, so
// 1.0 + 11.1 = 12.1. Sales charge 1.3 times it.
double CostPrice(int number) {
    return 1.0 + (number * 37 % 1000) / 10.0;
}

// The generator's random choices, the same on every run.
class Chooser {
public:
    // Items sell and arrive unevenly: low numbers much more often than high ones.
    int Item() {
        // Squaring a uniform u in [0, 1) crowds results toward 1: u = 0.5 gives 1 + 25000 = 25001,
        // so half of all draws fall at or below that number.
        const double u = m_unit(m_random);
        int number = 1 + static_cast<int>(DataOpsDatabase::Items * u * u);
        // Keeps the result within 1..Items should Items × u × u come out at Items.
        if (number > DataOpsDatabase::Items)
            number = DataOpsDatabase::Items;
        // A service is replaced by the next number, e.g. 150 becomes 151; the largest service,
        // 99950, becomes 99951, still within Items.
        return IsService(number) ? number + 1 : number;
    }
    // Both ends are included; each call builds a new distribution that draws from the same shared
    // engine.
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

private:
    // Fixed seed: every fill draws the same sequence. The data stays the same only while the order
    // and number of draws by Deliveries, Sales and RecipeTree stay unchanged.
    std::mt19937 m_random{20230101};
    std::uniform_real_distribution<double> m_unit{0.0, 1.0};
};

// Holds what the fill steps share: the open transaction each BatchInsert writes into, the one
// Chooser, the year's date strings and the running stock quantities. ItemRows reads the
// quantities, so it must run after Deliveries and both Sales calls.
struct Fill {
    TransactionGuard& transaction;
    Chooser choose;
    std::vector<QByteArray> days;
    // Quantity of each item (index = number) in each store.
    std::array<std::vector<double>, DataOpsDatabase::Stores> quantities;
    // Texts converted once with ToAnsi and reused in every row rather than converted per row.
    QByteArray itemWord = ToAnsi(u"Артикул"_s);
    QByteArray unit = ToAnsi(u"бр."_s);
    QByteArray partnerWord = ToAnsi(u"Фирма"_s);
    QByteArray city = ToAnsi(u"София"_s);
    QByteArray street = ToAnsi(u"ул. Витоша"_s);
    QByteArray mol = ToAnsi(u"Иван Иванов"_s);
    QByteArray firmName = ToAnsi(u"Търговска къща ООД"_s);
    QByteArray firmAddress = ToAnsi(u"бул. Руски 1"_s);
    static constexpr const char* kFirmTaxId = "200000001";

    explicit Fill(TransactionGuard& guard) : transaction(guard) {
        const QDate first(2023, 1, 1);
        for (int day = 0; day < kDaysInYear; ++day)
            days.push_back(first.addDays(day).toString(u"yyyy-MM-dd"_s).toLatin1());
        for (auto& store : quantities)
            store.assign(DataOpsDatabase::Items + 1, 0.0);
    }

    const QByteArray& Day(int document, int documents) const {
        // Spreads documents over the year in order: index = document × 365 / documents. With 15000
        // deliveries, document 7500 falls on day 182, 2023-07-02. Because document < documents,
        // the index stays below 365.
        return days[static_cast<size_t>(static_cast<long long>(document) * kDaysInYear / documents)];
    }
    QByteArray ItemName(int number) const { return itemWord + ' ' + QByteArray::number(number); }
    // Items map to the leaf groups 1000..1999 by their last three digits, e.g. item 12345 to group
    // 1345.
    static int Group(int number) { return 1000 + number % 1000; }

    void StoresAndGroups() {
        BatchInsert stores(transaction, "INSERT INTO stores (id, description, city, mol, invoice_auto, "
                                        "invoice_from, invoice_to, users, is_hidden)");
        // Inserts only stores 1 and 2, with description number id + 1. The documents use store ids
        // 0..Stores-1, and id 0 is not inserted here.
        for (int id = 1; id < DataOpsDatabase::Stores; ++id)
            stores.Add(SqlGateway::Format(
                "(%d, '%q', '%q', '%q', 1, 0, 0, '', 0)", id, ToAnsi(u"Склад %1"_s.arg(id + 1)).constData(),
                ToAnsi(u"Пловдив"_s).constData(), ToAnsi(u"М. Петров"_s).constData()));
        stores.Flush();
        BatchInsert groups(transaction, "INSERT INTO groups (id, name, parent_id)");
        // Three-level tree: groups 10..19 at the top, 100..199 each under 10 + (id-100)/10, and
        // 1000..1999 each under 100 + (id-1000)/10. For example, 1234 sits under 123, which sits
        // under 12.
        for (int id = 10; id < 20; ++id)
            groups.Add(SqlGateway::Format("(%d, '%q %d', 0)", id, ToAnsi(u"Група"_s).constData(), id));
        for (int id = 100; id < 200; ++id)
            groups.Add(SqlGateway::Format("(%d, '%q %d', %d)", id, ToAnsi(u"Подгрупа"_s).constData(), id,
                                          10 + (id - 100) / 10));
        for (int id = 1000; id < 2000; ++id)
            groups.Add(SqlGateway::Format("(%d, '%q %d', %d)", id, ToAnsi(u"Вид"_s).constData(), id,
                                          100 + (id - 1000) / 10));
    }

    QByteArray PartnerName(int id) const { return partnerWord + ' ' + QByteArray::number(id); }
    QByteArray PartnerAddress(int id) const { return street + ' ' + QByteArray::number(id); }

    void PartnerRows() {
        BatchInsert partners(transaction, "INSERT INTO partners (partner_id, partner_is_customer, "
                                          "partner_is_supplier, partner_name, partner_city, partner_address, "
                                          "partner_tax_id, partner_bulstat, partner_mol, "
                                          "partner_vat_registered)");
        // Every partner is a customer and each fourth (id % 4 == 0) also a supplier. The tax id is
        // 100000000 + id in nine digits, e.g. 100000007 for partner 7; the bulstat is the same
        // with a BG prefix.
        for (int id = 1; id <= DataOpsDatabase::Partners; ++id)
            partners.Add(SqlGateway::Format("(%d, 1, %d, '%q', '%q', '%q', '%09d', 'BG%09d', '%q', 1)", id,
                                            id % 4 == 0 ? 1 : 0, PartnerName(id).constData(),
                                            city.constData(), PartnerAddress(id).constData(), 100000000 + id,
                                            100000000 + id, mol.constData()));
    }

    void Deliveries() {
        BatchInsert mains(transaction, "INSERT INTO supplies_main (doc_id, doc_dt, given_by, received_by, "
                                       "partner_id, pay_dt, discount, all_sum, discount_sum, oblagaema_sum, "
                                       "vat_sum, total_sum, invoice_no, store_id)");
        BatchInsert lines(transaction,
                          "INSERT INTO supplies_items (doc_id, doc_dt, seq_id, item_code, item_name, "
                          "item_group, item_units, quantity, price, end_price, store_id)");
        // The supplier's and the firm's data as each delivery stores them.
        BatchInsert suppliers(transaction, "INSERT INTO supplies_partners (doc_id, doc_dt, partner_name, "
                                           "partner_city, partner_address, partner_mol, partner_tax_id, "
                                           "partner_bulstat, partner_bank_name, partner_bank_branch, "
                                           "partner_bank_code, partner_bank_acc, partner_vat_registered)");
        BatchInsert firm(transaction, "INSERT INTO supplies_firmdata (doc_id, doc_dt, firm_name, firm_city, "
                                      "firm_address, firm_mol, firm_tax_id, firm_bulstat, firm_vat_reg, "
                                      "firm_vat_value)");
        // Deliveries rotate through stores (document % Stores) and suppliers (1 + document %
        // Partners); doc_id is document + 1, so ids start at 1.
        for (int document = 0; document < kDeliveries; ++document) {
            const QByteArray& day = Day(document, kDeliveries);
            const int store = document % DataOpsDatabase::Stores;
            const int supplier = 1 + document % DataOpsDatabase::Partners;
            suppliers.Add(
                SqlGateway::Format("(%d, '%s', '%q', '%q', '%q', '%q', '%09d', 'BG%09d', '', '', '', '', 1)",
                                   document + 1, day.constData(), PartnerName(supplier).constData(),
                                   city.constData(), PartnerAddress(supplier).constData(), mol.constData(),
                                   100000000 + supplier, 100000000 + supplier));
            firm.Add(SqlGateway::Format("(%d, '%s', '%q', '%q', '%q', '%q', '%s', 'BG%s', 1, 20)",
                                        document + 1, day.constData(), firmName.constData(), city.constData(),
                                        firmAddress.constData(), mol.constData(), kFirmTaxId, kFirmTaxId));
            double total = 0;
            for (int seq = 1; seq <= kLinesPerDelivery; ++seq) {
                const int item = choose.Item();
                const double quantity = choose.Between(5, 60);
                const double price = CostPrice(item);
                // Every delivered quantity raises the store's running stock, which ItemRows later
                // writes out.
                quantities[static_cast<size_t>(store)][static_cast<size_t>(item)] += quantity;
                total += quantity * price;
                lines.Add(SqlGateway::Format("(%d, '%s', %d, '%d', '%q', %d, '%q', %.5f, %.5f, %.5f, %d)",
                                             document + 1, day.constData(), seq, item,
                                             ItemName(item).constData(), Group(item), unit.constData(),
                                             quantity, price, quantity * price, store));
            }
            // Header totals from the lines: VAT is 20% of the sum, so a total of 1000.0 gives
            // vat_sum 200.0 and total_sum 1200.0. invoice_no counts up from 5000.
            mains.Add(SqlGateway::Format(
                "(%d, '%s', '', '', %d, '%s', 0, %.5f, 0, %.5f, %.5f, %.5f, '%d', %d)", document + 1,
                day.constData(), 1 + document % DataOpsDatabase::Partners, day.constData(), total, total,
                total * 0.2, total * 1.2, 5000 + document, store));
        }
        suppliers.Flush();
        firm.Flush();
    }

    // Sales on stock notes (they move stock) and invoices (issued for the firm's records).
    void Sales(const char* mainTable, const char* linesTable, int documents, int linesPerDocument,
               bool movesStock) {
        BatchInsert mains(transaction, QByteArray("INSERT INTO ") + mainTable +
                                           " (doc_id, doc_dt, partner_id, discount, all_sum, discount_sum, "
                                           "oblagaema_sum, vat_sum, total_sum, doc_type, store_id)");
        BatchInsert lines(transaction, QByteArray("INSERT INTO ") + linesTable +
                                           " (doc_id, doc_dt, seq_id, sel_price, item_code, item_name, "
                                           "item_group, item_units, quantity, price, end_price, cost_price, "
                                           "store_id)");
        // The customer's and the firm's data as each document stores them.
        const QByteArray prefix = QByteArray(mainTable).chopped(int(sizeof "_main") - 1);
        BatchInsert partners(transaction,
                             "INSERT INTO " + prefix + "_partners (doc_id, doc_dt, partner_name)");
        BatchInsert firm(transaction, "INSERT INTO " + prefix +
                                          "_firmdata (doc_id, doc_dt, firm_vat_reg, firm_vat_value)");
        for (int document = 0; document < documents; ++document) {
            const QByteArray& day = Day(document, documents);
            // Seven consecutive documents share a store: documents 0..6 go to store 0, 7..13 to
            // store 1 and 14..20 to store 2, then back to 0.
            const int store = (document / 7) % DataOpsDatabase::Stores;
            // Steps through partners by 13: document 0 gets partner 1 and document 1 partner 14.
            // Since 13 and 2000 share no factor, each run of 2,000 documents uses every partner
            // once.
            const int partner = 1 + (document * 13) % DataOpsDatabase::Partners;
            partners.Add(
                SqlGateway::Format("(%d, '%s', 'Partner %d')", document + 1, day.constData(), partner));
            firm.Add(SqlGateway::Format("(%d, '%s', 1, 20)", document + 1, day.constData()));
            double total = 0;
            for (int seq = 1; seq <= linesPerDocument; ++seq) {
                const int item = choose.Item();
                const double quantity = choose.Between(1, 9);
                const double price = CostPrice(item) * 1.3;
                // Only stock notes lower the store quantities; invoices leave them as they are.
                if (movesStock)
                    quantities[static_cast<size_t>(store)][static_cast<size_t>(item)] -= quantity;
                total += quantity * price;
                lines.Add(SqlGateway::Format(
                    "(%d, '%s', %d, 1, '%d', '%q', %d, '%q', %.5f, %.5f, %.5f, %.5f, %d)", document + 1,
                    day.constData(), seq, item, ItemName(item).constData(), Group(item), unit.constData(),
                    quantity, price, quantity * price, CostPrice(item), store));
            }
            mains.Add(SqlGateway::Format("(%d, '%s', %d, 0, %.5f, 0, %.5f, %.5f, %.5f, 0, %d)", document + 1,
                                         day.constData(), partner, total, total, total * 0.2, total * 1.2,
                                         store));
        }
        partners.Flush();
        firm.Flush();
    }

    // The items with the quantities the documents left, and their store rows.
    void ItemRows() {
        BatchInsert items(transaction, "INSERT INTO stocks (code, stock_name, stock_group, units, quantity, "
                                       "min_quantity, cost_price, price_1, price_2, work_costs, last_price, "
                                       "is_material, is_recipe, is_service, is_hidden, is_dirty, location, "
                                       "barcode)");
        BatchInsert stores(transaction, "INSERT INTO stores_qtty (store_id, code, quantity)");
        // For each item, writes one stores_qtty row per store with its running quantity, then the
        // stocks row with their sum as the firm's quantity.
        for (int number = 1; number <= DataOpsDatabase::Items; ++number) {
            const bool service = IsService(number);
            double firm = 0;
            for (int store = 0; store < DataOpsDatabase::Stores; ++store) {
                const double quantity = quantities[static_cast<size_t>(store)][static_cast<size_t>(number)];
                firm += quantity;
                stores.Add(SqlGateway::Format("(%d, '%d', %.5f)", store, number, quantity));
            }
            const double cost = CostPrice(number);
            // Derived fields: is_material for each tenth number, location suffix number % 200, and
            // barcode '380' plus the number in nine digits, e.g. 380000000042 for item 42.
            items.Add(
                SqlGateway::Format("('%d', '%q', %d, '%q', %.5f, 5, %.5f, %.5f, %.5f, 0, %.5f, %d, 0, %d, 0, "
                                   "0, '%q %d', '380%09d')",
                                   number, ItemName(number).constData(), Group(number), unit.constData(),
                                   firm, cost, cost * 1.3, cost * 1.2, cost, number % 10 == 0 ? 1 : 0,
                                   service ? 1 : 0, ToAnsi(u"Рафт"_s).constData(), number % 200, number));
        }
    }

    // The recipe tree: every recipe above the last level is made of three recipes of the next level
    // and two goods; a recipe of the last level of four goods.
    void RecipeTree() {
        BatchInsert items(transaction, "INSERT INTO stocks (code, stock_name, stock_group, units, quantity, "
                                       "work_costs, is_recipe, is_dirty)");
        BatchInsert stores(transaction, "INSERT INTO stores_qtty (store_id, code, quantity)");
        BatchInsert components(transaction, "INSERT INTO stocks_cmp (owner_code, code, quantity, randeman)");
        // Walks the tree level by level from the root. Each level holds three times as many
        // recipes as the one above, so five levels make 1 + 3 + 9 + 27 + 81 = 121 recipes.
        std::vector<QByteArray> level{DataOpsDatabase::RootRecipe()};
        for (int depth = 1; depth <= DataOpsDatabase::RecipeLevels; ++depth) {
            std::vector<QByteArray> next;
            for (const QByteArray& recipe : level) {
                items.Add(SqlGateway::Format("('%q', '%q', 10, '%q', 0, 0.5, 1, 1)", recipe.constData(),
                                             (ToAnsi(u"Изделие "_s) + recipe).constData(), unit.constData()));
                for (int store = 0; store < DataOpsDatabase::Stores; ++store)
                    stores.Add(SqlGateway::Format("(%d, '%q', 0)", store, recipe.constData()));
                // Sub-recipe components are written in SubRecipes order, the order that function
                // hands back to benchmarks; at the last level it returns none.
                for (const QByteArray& sub : DataOpsDatabase::SubRecipes(recipe)) {
                    components.Add(SqlGateway::Format("('%q', '%q', %d, %d)", recipe.constData(),
                                                      sub.constData(), choose.Between(1, 3),
                                                      choose.Between(0, 1) * 5));
                    next.push_back(sub);
                }
                // Goods per recipe: two above the last level, four at it. Each good is a Chooser
                // item with quantity 0.001 to 2.000.
                const int goods = depth < DataOpsDatabase::RecipeLevels ? 2 : 4;
                for (int good = 0; good < goods; ++good)
                    components.Add(SqlGateway::Format("('%q', '%d', %.3f, %d)", recipe.constData(),
                                                      choose.Item(), choose.Between(1, 2000) / 1000.0,
                                                      choose.Between(0, 10)));
            }
            level = next;
        }
    }
};

bool Generate() {
    CBrinvastelDoc doc;
    // CreateNewDatabase must return exactly 1 and database 1 must be present; otherwise nothing is
    // filled and Prepare removes the file.
    if (doc.CreateNewDatabase() != 1 || doc.GetDB(1) == nullptr)
        return false;
    doc.CreateDefaultGroupsAndUnits();
    // Default groups and units are made before the transaction starts; every Fill row goes through
    // this one guard.
    TransactionGuard transaction(doc.GetDB(1));
    {
        // Step order matters: the shared Chooser draws in this sequence, and ItemRows needs the
        // quantities left by the documents before it.
        Fill fill(transaction);
        fill.StoresAndGroups();
        fill.PartnerRows();
        fill.Deliveries();
        fill.Sales("stokovi_main", "stokovi_items", kStockNotes, kLinesPerNote, true);
        fill.Sales("invoices_main", "invoices_items", kInvoices, kLinesPerInvoice, false);
        fill.ItemRows();
        fill.RecipeTree();
    }
    // The finished marker is written in the same transaction as the data. A fill cut short before
    // Commit therefore leaves no marker, and the next Prepare starts over.
    return transaction.Exec(
               SqlGateway::Format("INSERT INTO settings (key_name, key_value) VALUES ('%s', %d);",
                                  kFinishedKey, kFinishedVersion)) &&
           transaction.Commit();
}

} // namespace

QString DataOpsDatabase::Prepare() {
    const QString path = UseBenchDataFolder(u"data_ops"_s);
    // A file carrying the marker at kFinishedVersion is reused as it is.
    if (IsFinishedBenchDatabase(path, kFinishedKey, kFinishedVersion))
        return path;
    // Any unfinished or older file is removed before a new one is made.
    QFile::remove(path);
    std::fprintf(stderr, "data_ops: making the benchmark database %s ...\n", qPrintable(path));
    QElapsedTimer timer;
    timer.start();
    if (!Generate()) {
        // On failure the partial file is removed, and the empty path tells the caller the database
        // could not be made.
        QFile::remove(path);
        return {};
    }
    // Elapsed milliseconds shown as seconds with one decimal, e.g. 83456 ms as 83.5.
    std::fprintf(stderr, "data_ops: made in %s s\n",
                 qPrintable(QString::number(timer.elapsed() / 1000.0, 'f', 1)));
    return path;
}

QByteArray DataOpsDatabase::ItemCode(int number) {
    // Plain decimal text, matching the '%d' codes the fill writes into stocks, stores_qtty and the
    // document lines.
    return QByteArray::number(number);
}

// Level 1, index 0 in the scheme SubRecipes parses.
QByteArray DataOpsDatabase::RootRecipe() {
    return QByteArrayLiteral("RC1-0");
}

QList<QByteArray> DataOpsDatabase::SubRecipes(const QByteArray& recipe) {
    // "RC<level>-<index>": the recipes under it are those of the next level at 3 x index + 0..2.
    const int dash = recipe.indexOf('-');
    // For "RC3-4": dash is 3, level = mid(2, 1) = 3 and index = 4, giving RC4-12, RC4-13 and
    // RC4-14.
    const int level = recipe.mid(2, dash - 2).toInt();
    const int index = recipe.mid(dash + 1).toInt();
    QList<QByteArray> subs;
    // Recipes at the last level, or deeper, have no sub-recipes.
    if (level >= RecipeLevels)
        return subs;
    for (int k = 0; k < 3; ++k)
        subs.append("RC" + QByteArray::number(level + 1) + '-' + QByteArray::number(3 * index + k));
    return subs;
}

QList<QByteArray> DataOpsDatabase::BusyItems(int count) {
    QList<QByteArray> codes;
    // Collects the first count non-service numbers from 1 upward, the ones Chooser::Item draws
    // most often. A count of 50 gives 1..49 and 51; a count of zero or less gives an empty list.
    for (int number = 1; codes.size() < count; ++number)
        if (!IsService(number))
            codes.append(ItemCode(number));
    return codes;
}
