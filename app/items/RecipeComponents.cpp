/*
 * Holds the component list of one open recipe card and the rules that fill each entry. Load reads
 * the stored component rows joined with their items from the document's database, and MakeEntry
 * builds an entry from an item record. Both round figures the same way and pass through
 * MaterialType, NetPrice and DisplayName, which read the shared Context. Append gives each entry
 * the next value of a counter that Clear leaves running, and FindById, Update and Remove key on
 * that id. BegunWith turns the list into the item lines a save checks, and IsValidComponent asks
 * the document about self-reference and cycles.
 */
#include "app/items/RecipeComponents.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "app/data/records/st_stock_item.h"
#include "app/shell/widgets/ItemRowFollowing.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"

using namespace Qt::StringLiterals;

namespace {

// The component rows of a recipe with what the card shows of each item; the second form adds the
// item's location after is_service.
const char* const kComponentsQuery =
    "SELECT sc.code, s.stock_name, s.units, ROUND(sc.quantity, 5), ROUND(sc.randeman, 2), ROUND( ( "
    "ROUND(sc.quantity, 5) * (1 + ( ROUND(sc.randeman, 2) / 100 ) ) ), 5) AS sum_qtty, s.is_material, "
    "s.is_recipe, s.is_service, s.cost_price, s.quantity, s.last_price, s.price_1, s.price1_vat, "
    "s.price_2, s.price2_vat, s.item_row FROM stocks_cmp AS sc INNER JOIN (SELECT code, stock_name, units, "
    "quantity, is_material, is_recipe, is_service, cost_price, quantity, last_price, price_1, price_2, "
    "price1_vat, price2_vat, rowid AS item_row FROM stocks) AS s ON s.code = sc.code WHERE sc.owner_code = "
    "'%q' ORDER BY s.stock_name ASC;";
const char* const kComponentsWithLocationQuery =
    "SELECT sc.code, s.stock_name, s.units, ROUND(sc.quantity, 5), ROUND(sc.randeman, 2), ROUND( ( "
    "ROUND(sc.quantity, 5) * (1 + ( ROUND(sc.randeman, 2) / 100 ) ) ), 5) AS sum_qtty, s.is_material, "
    "s.is_recipe, s.is_service, s.location, s.cost_price, s.quantity, s.last_price, s.price_1, "
    "s.price1_vat, s.price_2, s.price2_vat, s.item_row FROM stocks_cmp AS sc INNER JOIN (SELECT code, "
    "stock_name, units, quantity, is_material, is_recipe, is_service, cost_price, quantity, last_price, "
    "location, price_1, price_2, price1_vat, price2_vat, rowid AS item_row FROM stocks) AS s ON s.code = "
    "sc.code WHERE sc.owner_code = '%q' ORDER BY s.stock_name ASC;";

} // namespace

// Keeps the list's order and any duplicates: each line pairs the code with the name and row the
// entry was taken from.
RequiredItem::BegunLines RecipeComponents::BegunWith(const QList<st_recipe_component_entry>& entries) {
    RequiredItem::BegunLines begunWith;
    for (const st_recipe_component_entry& entry : entries)
        begunWith.append({entry.code, entry.itemName, entry.itemRow});
    return begunWith;
}

int RecipeComponents::Append(st_recipe_component_entry entry) {
    // Pre-increment makes the first id 1, so the unset -1 and 0 never name an entry. Since Clear
    // does not reset the counter, a removed id is not given again.
    entry.id = ++m_counter;
    m_entries.append(entry);
    return entry.id;
}

int RecipeComponents::FindById(int id, st_recipe_component_entry& out) const {
    for (const st_recipe_component_entry& entry : m_entries) {
        if (entry.id == id) {
            out = entry;
            return 1;
        }
    }
    // Cleared so that a caller reading out after a miss never sees an earlier entry.
    out = st_recipe_component_entry();
    return 0;
}

int RecipeComponents::FindByCode(const QString& code, st_recipe_component_entry& out, qint64 itemRow) const {
    const int found = FindLineOfItem(m_entries, &st_recipe_component_entry::code,
                                     &st_recipe_component_entry::itemRow, code, itemRow);
    // A negative index from FindLineOfItem means no match.
    out = found < 0 ? st_recipe_component_entry() : m_entries[found];
    return found < 0 ? 0 : 1;
}

int RecipeComponents::Update(int id, const st_recipe_component_entry& entry) {
    for (st_recipe_component_entry& stored : m_entries) {
        if (stored.id == id) {
            // The whole entry is copied, its id too, so callers pass the entry with the id it is
            // stored under. Only the first match is overwritten.
            stored = entry;
            return 1;
        }
    }
    return 0;
}

void RecipeComponents::Remove(int id) {
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].id == id) {
            // Returns right after removeAt, so the indices shifted by the removal are never
            // walked.
            m_entries.removeAt(i);
            return;
        }
    }
}

int RecipeComponents::MaterialType(int isMaterial, int isRecipe, int isService) {
    // A recipe that is not a service (isRecipe 1, isService 0) counts as main, like any material.
    // For example (0, 1, 1) is a service recipe and gives 2, and (0, 0, 0) goods give 2.
    return isMaterial == 1 || (isRecipe == 1 && isService == 0) ? 1 : 2;
}

double RecipeComponents::NetPrice(double price, int withVat) const {
    // With vatRate 20, a price of 120 flagged as with VAT gives 120 / 1.2 = 100. A firm that is
    // not VAT-registered keeps the price unchanged; either way it is rounded to sellPrecision.
    const double net =
        m_context.vatRegistered != 0 && withVat == 1 ? price / (1 + m_context.vatRate / 100) : price;
    return RoundNumber(net, m_context.sellPrecision);
}

QString RecipeComponents::DisplayName(const QString& name, const QString& location) const {
    if (m_context.showLocation == 0 || location.isEmpty())
        return name;
    // For example "Flour" at "A3" shows as "Flour (A3)".
    return name + u" (%1)"_s.arg(location);
}

double RecipeComponents::SumQuantity(double quantity, double randeman) {
    // For example quantity 2 with overage 10: (0.1 + 1) × 2 = 2.2. Rounding to 5 decimals matches
    // the query's sum_qtty column.
    return RoundNumber((randeman / 100 + 1) * quantity, 5);
}

int RecipeComponents::Load(CBrinvastelDoc& doc, const QString& ownerCode) {
    // The option picks both the query and where every column after is_service sits.
    const bool withLocation = m_context.showLocation != 0;
    SqlTable table;
    // A failed query returns 0 before any Append, so the list stays as it was.
    if (!SqlGateway::Query(doc.GetDB(1),
                           SqlGateway::Format(withLocation ? kComponentsWithLocationQuery : kComponentsQuery,
                                              ToAnsi(ownerCode).constData()),
                           &table))
        return 0;
    // Columns after is_service move one place on when the location is read.
    const int shift = withLocation ? 1 : 0;
    const int c = m_context.costPrecision;
    // SqlTable rows are read from 1. Column 9 is the location only in the located query, which is
    // why DisplayName gets it only then.
    for (int row = 1; row <= table.rows(); ++row) {
        st_recipe_component_entry entry;
        entry.code = table.text(row, 0);
        entry.name = DisplayName(table.text(row, 1), withLocation ? table.text(row, 9) : QString());
        entry.itemName = table.text(row, 1);
        // item_row is the last column: 16 without the location, 17 with it.
        entry.itemRow = table.toInt64(row, 16 + shift);
        entry.units = table.text(row, 2);
        entry.quantity = RoundNumber(table.toDouble(row, 3), 5);
        entry.randeman = RoundNumber(table.toDouble(row, 4), 2);
        // The query already computed sum_qtty; it is rounded again to the same 5 decimals
        // SumQuantity uses.
        entry.sum_qtty = RoundNumber(table.toDouble(row, 5), 5);
        const int isRecipe = table.toInt(row, 7);
        entry.material_type = MaterialType(table.toInt(row, 6), isRecipe, table.toInt(row, 8));
        // A sub-recipe is costed afresh, so a stale one shows its current cost.
        const double cost =
            isRecipe == 1 ? doc.ComputeRecipeCostPrice(entry.code, 1, c, 0) : table.toDouble(row, 9 + shift);
        entry.cost_price = RoundNumber(cost, c);
        // Each price is followed by its VAT flag: price_1 and price1_vat at 12 and 13, price_2 and
        // price2_vat at 14 and 15, plus the shift.
        entry.price_1 = NetPrice(table.toDouble(row, 12 + shift), table.toInt(row, 13 + shift));
        entry.price_2 = NetPrice(table.toDouble(row, 14 + shift), table.toInt(row, 15 + shift));
        // Append numbers the loaded entries in the query's name order.
        Append(entry);
    }
    return 1;
}

st_recipe_component_entry RecipeComponents::MakeEntry(const st_stock_item& item, double quantity,
                                                      double randeman) const {
    st_recipe_component_entry entry;
    entry.code = item.code;
    entry.name = DisplayName(item.stock_name, item.location);
    entry.itemName = item.stock_name;
    entry.itemRow = item.rowid;
    entry.units = item.units;
    entry.quantity = RoundNumber(quantity, 5);
    entry.randeman = RoundNumber(randeman, 2);
    entry.sum_qtty = SumQuantity(entry.quantity, entry.randeman);
    // A recipe item takes its last_price, where a saved recipe keeps its production cost, instead
    // of being costed again as Load does.
    entry.cost_price =
        RoundNumber(item.is_recipe == 1 ? item.last_price : item.cost_price, m_context.costPrecision);
    entry.material_type = MaterialType(item.is_material, item.is_recipe, item.is_service);
    entry.price_1 = NetPrice(item.price_1, item.price1_vat);
    entry.price_2 = NetPrice(item.price_2, item.price2_vat);
    return entry;
}

int RecipeComponents::IsValidComponent(CBrinvastelDoc& doc, const QString& recipeCode,
                                       const QString& candidate, int checkOwnCode) {
    // The own-code test runs only when checkOwnCode is 1; after it, the document's cycle check
    // decides, with 0 meaning refused.
    if (checkOwnCode == 1 && candidate == recipeCode)
        return 0;
    return doc.CheckRecipeCycle(candidate, recipeCode) == 0 ? 0 : 1;
}
