#include "app/items/RecipeSave.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/FreeItemCode.h"
#include "app/data/RequiredItem.h"
#include "app/data/RequiredRecord.h"
#include "app/data/RewrittenRecord.h"
#include "app/data/SqlGateway.h"
#include "app/data/StorableValues.h"
#include "app/data/TransactionGuard.h"
#include "app/data/records/st_stock_item.h"
#include "app/items/ItemCodeCascade.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"

namespace {

// False, after its report, when a component's code or figures cannot be stored as they stand.
bool AreComponentsStorable(const QList<st_recipe_component_entry>& entries) {
    StorableValues values;
    for (const st_recipe_component_entry& entry : entries)
        values.Texts({entry.code}).Column(3, {entry.quantity}).Column(2, {entry.randeman});
    return values.Check();
}

} // namespace

void RecipeSave::FillRecord(st_stock_item& record, const CardValues& values, int c, int s) {
    record.code = values.code;
    record.stock_name = values.name;
    record.units = values.units;
    record.min_quantity = RoundNumber(values.minQuantity, 5);
    record.price_1 = RoundNumber(values.price1, s);
    record.price_2 = RoundNumber(values.price2, s);
    record.last_price = RoundNumber(values.productionCost, c);
    // A service has no stock to carry a cost; an unchanged stock cost keeps every stored decimal.
    if (values.type == 1)
        record.cost_price = 0.0;
    else if (values.costChanged)
        record.cost_price = RoundNumber(RoundNumber(values.typedCostPrice, 5), c);
    else
        record.cost_price = values.storedCostPrice;
    record.work_costs = RoundNumber(values.workCosts, c);
    record.is_material = 0;
    record.is_recipe = 1;
    record.is_service = values.type == 1 ? 1 : 0;
    record.is_hidden = values.hidden;
    record.location = values.location;
    record.barcode = values.barcode;
    record.description = values.description;
}

RecipeSave::Problem RecipeSave::MissingField(const st_stock_item& record, int type) {
    if (record.code.isEmpty())
        return Problem::EmptyCode;
    if (record.stock_name.isEmpty())
        return Problem::EmptyName;
    if (type == -1)
        return Problem::NoType;
    if (record.stock_group == 0)
        return Problem::NoGroup;
    if (record.units.isEmpty())
        return Problem::NoUnit;
    return Problem::None;
}

int RecipeSave::IsCodeTaken(CBrinvastelDoc& doc, CardMode mode, const QString& openedCode,
                            const QString& code) {
    if (mode == CardMode::Edit && code == openedCode)
        return 0;
    return doc.ItemCodeExists(code) == 1 ? 1 : 0;
}

QByteArray RecipeSave::ComponentInsert(const QString& ownerCode, const QString& componentCode,
                                       double quantity, double randeman) {
    return SqlGateway::Format("INSERT INTO stocks_cmp VALUES('%q', '%q', '%.5f', '%.2f');",
                              ToAnsi(ownerCode).constData(), ToAnsi(componentCode).constData(), quantity,
                              randeman);
}

double RecipeSave::StoredCostPrice(CBrinvastelDoc& doc, const QString& code, bool* ok) {
    SqlTable table;
    const bool read = SqlGateway::Query(
        doc.GetDB(1),
        SqlGateway::Format("SELECT cost_price FROM stocks WHERE code = '%q';", ToAnsi(code).constData()),
        &table);
    if (ok != nullptr)
        *ok = read;
    return read && table.rows() > 0 ? table.toDouble(1, 0) : 0.0;
}

RecipeSave::NewResult RecipeSave::SaveNew(CBrinvastelDoc& doc, st_stock_item record,
                                          const QList<st_recipe_component_entry>& entries,
                                          double pendingQuantity) {
    record.quantity = 0.0;
    record.is_dirty = 0;
    // The item, its components and its opening quantity are stored together or not at all; the
    // routines of the data layer run as savepoints of this transaction.
    if (!AreComponentsStorable(entries))
        return NewResult::ItemFailed;
    TransactionGuard transaction(doc.GetDB(1));
    if (!transaction.IsOpen())
        return NewResult::ItemFailed;
    bool codeTaken = false;
    if (doc.AddItem(record, &codeTaken) != 1)
        return codeTaken ? NewResult::CodeTaken : NewResult::ItemFailed;
    if (!RequiredItem::CheckStillTheOnes(transaction, doc.GetDB(1), RecipeComponents::BegunWith(entries)))
        return NewResult::ItemFailed;
    for (const st_recipe_component_entry& entry : entries) {
        if (!transaction.Exec(ComponentInsert(record.code, entry.code, entry.quantity, entry.randeman)))
            return NewResult::ItemFailed;
    }
    if (pendingQuantity > 0.0 &&
        doc.SetInitialQuantity(record.code, record.stock_group, RoundNumber(pendingQuantity, 5)) != 1)
        return NewResult::QuantityFailed;
    return transaction.Commit() ? NewResult::Saved : NewResult::ItemFailed;
}

int RecipeSave::SaveEdit(CBrinvastelDoc& doc, const st_stock_item& record, const QString& openedCode,
                         int openedGroup, double loadedProductionCost,
                         const QList<st_recipe_component_entry>& entries, int c, int s, bool* codeTaken) {
    if (codeTaken != nullptr)
        *codeTaken = false;
    StorableValues values;
    values.Texts(
        {record.code, record.stock_name, record.units, record.location, record.barcode, record.description});
    values.Column(3, {record.min_quantity})
        .Column(5, {record.cost_price})
        .Column(2, {record.price_1, record.price_2})
        .Column(5, {record.work_costs, record.last_price});
    if (!values.Check() || !AreComponentsStorable(entries))
        return 0;
    const QByteArray o = ToAnsi(openedCode);
    TransactionGuard transaction(doc.GetDB(1));
    if (record.code != openedCode) {
        if (!ClaimItemCode(transaction, ToAnsi(record.code), codeTaken))
            return 0;
    }
    if (!RequiredItem::CheckStillTheOnes(transaction, doc.GetDB(1), RecipeComponents::BegunWith(entries)) ||
        !transaction.Exec(
            SqlGateway::Format("DELETE FROM stocks_cmp WHERE owner_code = '%q';", o.constData())))
        return 0;
    for (const st_recipe_component_entry& entry : entries) {
        if (!transaction.Exec(ComponentInsert(openedCode, entry.code, entry.quantity, entry.randeman)))
            return 0;
    }
    // The secondary unit is not the card's to change: its stored columns stay as they are.
    const QByteArray update = SqlGateway::Format(
        "UPDATE stocks SET code = '%q', stock_name = '%q', stock_group = '%d', units = '%q', min_quantity = "
        "'%.5f', "
        "cost_price = '%.5f', price_1 = '%.5f', price_2 = '%.5f', work_costs = '%.5f',last_price = '%.5f', "
        "is_material = '%d', is_recipe = '%d', is_service = '%d', is_hidden = '%d', location = '%q', barcode "
        "= "
        "'%q', price1_vat = '%d', price2_vat = '%d', description = '%q' WHERE code = '%q';",
        ToAnsi(record.code).constData(), ToAnsi(record.stock_name).constData(), record.stock_group,
        ToAnsi(record.units).constData(), RoundNumber(record.min_quantity, 5), record.cost_price,
        RoundNumber(record.price_1, s), RoundNumber(record.price_2, s), RoundNumber(record.work_costs, c),
        RoundNumber(record.last_price, c), record.is_material, record.is_recipe, record.is_service,
        record.is_hidden, ToAnsi(record.location).constData(), ToAnsi(record.barcode).constData(),
        record.price1_vat, record.price2_vat, ToAnsi(record.description).constData(), o.constData());
    // The update must find the recipe, and its group must still be there: either deleted
    // meanwhile is refused, nothing written.
    if (!RunCountedStatement(transaction, doc.GetDB(1),
                             RewrittenRecord::Header(RewrittenRecord::Kind::Item, FromAnsi(update))) ||
        !RequiredGroup::CheckInside(transaction, doc.GetDB(1), record.stock_group))
        return 0;
    if (record.code != openedCode || record.stock_group != openedGroup) {
        for (const QByteArray& statement :
             ItemCodeCascade::Statements(record.code, openedCode, record.stock_name, record.stock_group)) {
            if (!transaction.Exec(statement))
                return 0;
        }
    }
    // Marked under the new code, once the recipes that use the item hold it.
    if (RoundNumber(record.last_price, c) != loadedProductionCost &&
        doc.MarkDependentRecipesDirty(record.code, nullptr) == 0)
        return 0;
    if (!transaction.Commit())
        return 0;
    doc.AddUnit(record.units);
    return 1;
}
