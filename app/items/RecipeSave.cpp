#include "app/items/RecipeSave.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/FreeItemCode.h"
#include "app/data/LoadedRecord.h"
#include "app/data/RequiredItem.h"
#include "app/data/RequiredRecord.h"
#include "app/data/RewrittenRecord.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "app/data/StorableValues.h"
#include "app/data/TransactionGuard.h"
#include "app/data/records/st_stock_item.h"
#include "app/items/ItemCodeCascade.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"

namespace {

// A component's figures as the card lists them (RecipeComponents reads them so), compared inside a
// save the same way on both sides: what the card loaded against the column read alike, never the
// card's decimals against the engine's.
#define kComponentQuantity "ROUND(quantity, 5)"
#define kComponentOverage "ROUND(randeman, 2)"

// False, after its report, when a component's code or figures cannot be stored as they stand.
bool AreComponentsStorable(const QList<st_recipe_component_entry>& entries) {
    StorableValues values;
    for (const st_recipe_component_entry& entry : entries)
        values.Texts({entry.code}).Column(3, {entry.quantity}).Column(2, {entry.randeman});
    return values.Check();
}

} // namespace

void RecipeSave::FillRecord(st_stock_item& record, const CardValues& values, int c) {
    record.code = values.code;
    record.stock_name = values.name;
    record.units = values.units;
    // The card's figures as it holds them: typed ones at its decimals, the others as stored.
    record.min_quantity = values.minQuantity;
    record.price_1 = values.price1;
    record.price_2 = values.price2;
    record.last_price = RoundNumber(values.productionCost, c);
    // A service has no stock to carry a cost; an unchanged stock cost keeps every stored decimal.
    if (values.type == 1)
        record.cost_price = 0.0;
    else if (values.costChanged)
        record.cost_price = RoundNumber(RoundNumber(values.typedCostPrice, 5), c);
    else
        record.cost_price = values.storedCostPrice;
    record.work_costs = values.workCosts;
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

namespace {

// The item's row as stored under its code, to be read when the card opens it.
LoadedRecord RecipeRow(const QString& code) {
    // Codes are given again (the automatic code is the largest + 1): the row and its kind tell a
    // newcomer (a row given again after the last one was deleted is told by its kind alone).
    return LoadedRecord(RewrittenRecord::Kind::Item, "stocks",
                        SqlGateway::Format("code = '%q'", ToAnsi(code).constData()), {"rowid", "is_recipe"},
                        {});
}

// The production cost of the recipe as its components and their costs stand now, inside the
// caller's transaction: the recipe is made stale and costed again by the shared rule, which stores
// the cost and marks the recipes above it when it moved. False after a reported failure.
bool CostAsStored(CBrinvastelDoc& doc, TransactionGuard& transaction, const QString& code, int c) {
    if (!transaction.Exec(SqlGateway::Format("UPDATE stocks SET is_dirty = '1' WHERE code = '%q';",
                                             ToAnsi(code).constData())))
        return false;
    bool ok = false;
    doc.ComputeRecipeCostPrice(code, 1, c, 0, &ok);
    return ok;
}

// The card's fields as it opened them and as the operator left them, over the recipe it opened. Its
// figures are read at five decimals (LoadItem), the stock cost as stored, and compared so.
// The production cost is not among them: it is computed inside the save from the rows stored.
RecordChange EditedRecipe(const st_stock_item& record, const RecipeSave::Opened& opened, int c, int s) {
    using namespace Qt::StringLiterals;
    const st_stock_item& loaded = opened.item;
    RecordChange edited(opened.row);
    edited.Text("code", u"Код"_s, loaded.code, record.code)
        .Text("stock_name", u"Наименование"_s, loaded.stock_name, record.stock_name)
        .Integer("stock_group", u"Група"_s, loaded.stock_group, record.stock_group)
        .Text("units", u"Мерна единица"_s, loaded.units, record.units)
        .Number("min_quantity", u"Минимално к-во"_s, loaded.min_quantity, record.min_quantity, 5, 5)
        .Number("cost_price", u"Единична себестойност"_s, loaded.cost_price, record.cost_price, 5)
        .Number("price_1", u"Пр. цена #1"_s, loaded.price_1, record.price_1, s, 5)
        .Number("price_2", u"Пр. цена #2"_s, loaded.price_2, record.price_2, s, 5)
        .Number("work_costs", u"Други разходи"_s, loaded.work_costs, record.work_costs, c, 5)
        .Integer("is_material", u"Вид"_s, loaded.is_material, record.is_material)
        .Integer("is_recipe", u"Вид"_s, loaded.is_recipe, record.is_recipe)
        .Integer("is_service", u"Вид"_s, loaded.is_service, record.is_service)
        .Integer("is_hidden", u"Скрит артикул"_s, loaded.is_hidden, record.is_hidden)
        .Text("location", u"Локация"_s, loaded.location, record.location)
        .Text("barcode", u"Баркод"_s, loaded.barcode, record.barcode)
        .Integer("price1_vat", u"Пр. цена #1 с ДДС"_s, loaded.price1_vat, record.price1_vat)
        .Integer("price2_vat", u"Пр. цена #2 с ДДС"_s, loaded.price2_vat, record.price2_vat)
        .Text("description", u"Допълнително описание"_s, loaded.description, record.description);
    return edited;
}

const st_recipe_component_entry* ComponentOf(const QList<st_recipe_component_entry>& entries,
                                             const QString& code) {
    for (const st_recipe_component_entry& entry : entries)
        if (entry.code == code)
            return &entry;
    return nullptr;
}

QByteArray QuantityIs(double loaded, double now) {
    return RecordChange::FigureIs(kComponentQuantity, loaded, SqlGateway::Format("'%.5f'", now));
}

QByteArray OverageIs(double loaded, double now) {
    return RecordChange::FigureIs(kComponentOverage, loaded, SqlGateway::Format("'%.2f'", now));
}

// The statements of the components the operator added, removed or changed, row by row: a row the
// operator left alone is never written, and of a changed row only its changed figures; each must
// still hold what the card loaded (or already what the operator left), else the save is refused
// naming the component.
QList<CountedStatement> ChangedComponents(const QString& ownerCode,
                                          const QList<st_recipe_component_entry>& loaded,
                                          const QList<st_recipe_component_entry>& entries) {
    using namespace Qt::StringLiterals;
    QList<CountedStatement> statements;
    const QByteArray owner = ToAnsi(ownerCode);
    const auto where = [&owner](const QString& code) {
        return SqlGateway::Format("WHERE owner_code = '%q' AND code = '%q'", owner.constData(),
                                  ToAnsi(code).constData());
    };
    const auto refusal = [](const QString& code) {
        return RewrittenRecord::ChangedText(RewrittenRecord::Kind::Item, u"Материал "_s + code);
    };
    for (const st_recipe_component_entry& was : loaded) {
        const st_recipe_component_entry* is = ComponentOf(entries, was.code);
        const QByteArray row = where(was.code);
        if (is == nullptr) {
            // Taken away: the row, when still there, must be as loaded.
            statements.append(
                CountedStatement::Finds(0,
                                        FromAnsi("SELECT 1 FROM stocks_cmp " + row + " AND NOT (" +
                                                 QuantityIs(was.quantity, was.quantity) + " AND " +
                                                 OverageIs(was.randeman, was.randeman) + ");"),
                                        refusal(was.code)));
            statements.append(CountedStatement::Any(FromAnsi("DELETE FROM stocks_cmp " + row + ";")));
            continue;
        }
        // Changed only where the card holds another figure than it loaded (its component dialog keeps
        // a figure whose shown text the operator left alone).
        const bool quantity = is->quantity != was.quantity;
        const bool randeman = is->randeman != was.randeman;
        if (!quantity && !randeman)
            continue;
        // Changed: the row must be there, each changed figure as loaded or as the operator left it.
        QByteArray holds;
        QByteArray set;
        if (quantity) {
            holds += " AND " + QuantityIs(was.quantity, is->quantity);
            set += SqlGateway::Format("quantity = '%.5f'", is->quantity);
        }
        if (randeman) {
            holds += " AND " + OverageIs(was.randeman, is->randeman);
            set += SqlGateway::Format("%srandeman = '%.2f'", quantity ? ", " : "", is->randeman);
        }
        statements.append(CountedStatement::Finds(
            1, FromAnsi("SELECT 1 FROM stocks_cmp " + row + holds + " LIMIT 1;"), refusal(was.code)));
        statements.append(CountedStatement::Any(FromAnsi("UPDATE stocks_cmp SET " + set + " " + row + ";")));
    }
    for (const st_recipe_component_entry& is : entries) {
        if (ComponentOf(loaded, is.code) != nullptr)
            continue;
        // Added: a row of the item stored meanwhile must already hold the operator's figures.
        const QByteArray row = where(is.code);
        statements.append(CountedStatement::Finds(0,
                                                  FromAnsi("SELECT 1 FROM stocks_cmp " + row + " AND NOT (" +
                                                           QuantityIs(is.quantity, is.quantity) + " AND " +
                                                           OverageIs(is.randeman, is.randeman) + ");"),
                                                  refusal(is.code)));
        statements.append(CountedStatement::Any(FromAnsi("DELETE FROM stocks_cmp " + row + ";")));
        statements.append(CountedStatement::Any(
            FromAnsi(RecipeSave::ComponentInsert(ownerCode, is.code, is.quantity, is.randeman))));
    }
    return statements;
}

// Runs the statements in turn inside the transaction: false after the first refusal or failure.
bool RunStatementsInside(TransactionGuard& transaction, sqlite* db,
                         const QList<CountedStatement>& statements) {
    for (const CountedStatement& statement : statements)
        if (!RunCountedStatement(transaction, db, statement))
            return false;
    return true;
}

} // namespace

RecipeSave::NewResult RecipeSave::SaveNew(CBrinvastelDoc& doc, st_stock_item record,
                                          const QList<st_recipe_component_entry>& entries,
                                          double pendingQuantity, int c) {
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
    // Each component is stored under the code its item's row has now.
    QList<st_recipe_component_entry> followed = entries;
    if (!RequiredItem::FollowLines(doc.GetDB(1), &followed, &st_recipe_component_entry::code,
                                   &st_recipe_component_entry::itemRow) ||
        !RequiredItem::CheckStillTheOnes(transaction, doc.GetDB(1), RecipeComponents::BegunWith(followed)))
        return NewResult::ItemFailed;
    for (const st_recipe_component_entry& entry : followed) {
        if (!transaction.Exec(ComponentInsert(record.code, entry.code, entry.quantity, entry.randeman)))
            return NewResult::ItemFailed;
    }
    // The cost the card showed was read before: it is computed again from the costs stored now.
    if (!CostAsStored(doc, transaction, record.code, c))
        return NewResult::ItemFailed;
    if (pendingQuantity > 0.0 &&
        doc.SetInitialQuantity(record.code, record.stock_group, RoundNumber(pendingQuantity, 5)) != 1)
        return NewResult::QuantityFailed;
    return transaction.Commit() ? NewResult::Saved : NewResult::ItemFailed;
}

bool RecipeSave::Open(CBrinvastelDoc& doc, const QString& code, Opened* opened) {
    *opened = Opened();
    opened->row = RecipeRow(code);
    if (!opened->row.Read(doc.GetDB(1)))
        return false;
    doc.LoadItem(code, &opened->item, 0, 5, 5, -1);
    opened->item.code = code;
    bool ok = true;
    opened->item.cost_price = StoredCostPrice(doc, code, &ok);
    if (!ok)
        return false;
    SqlTable table;
    if (!SqlGateway::Query(
            doc.GetDB(1),
            SqlGateway::Format(
                "SELECT code, " kComponentQuantity ", " kComponentOverage
                ", (SELECT COALESCE(stock_name, '') FROM stocks "
                "WHERE stocks.code = stocks_cmp.code LIMIT 1), %s FROM stocks_cmp WHERE owner_code = "
                "'%q';",
                RequiredItem::RowOfCodeSql("stocks_cmp.code").constData(), ToAnsi(code).constData()),
            &table))
        return false;
    for (int row = 1; row <= table.rows(); ++row) {
        st_recipe_component_entry entry;
        entry.code = table.text(row, 0);
        entry.quantity = table.toDouble(row, 1);
        entry.randeman = table.toDouble(row, 2);
        entry.itemName = table.text(row, 3);
        entry.itemRow = table.toInt64(row, 4);
        opened->components.append(entry);
    }
    return true;
}

int RecipeSave::SaveEdit(CBrinvastelDoc& doc, const st_stock_item& record, const Opened& opened,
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
    const QString& openedCode = opened.item.code;
    const RecordChange edited = EditedRecipe(record, opened, c, s);
    TransactionGuard transaction(doc.GetDB(1));
    if (record.code != openedCode) {
        if (!ClaimItemCode(transaction, ToAnsi(record.code), codeTaken))
            return 0;
    }
    // The recipe must still be the one opened, with each field the operator changed as loaded (a
    // field changed meanwhile refuses the save); only the changed fields are written. Without a
    // change its row is still looked up: a recipe deleted meanwhile is refused, nothing written.
    QList<CountedStatement> statements = edited.Statements();
    if (!edited.Changed())
        statements.append(
            CountedStatement::Finds(1, FromAnsi("SELECT 1 FROM stocks WHERE " + opened.row.key() + ";"),
                                    RewrittenRecord::GoneText(RewrittenRecord::Kind::Item)));
    // A component the card opened was begun with the item its code named then.
    QList<st_recipe_component_entry> begun = entries;
    for (st_recipe_component_entry& entry : begun)
        for (const st_recipe_component_entry& component : opened.components)
            if (entry.itemName.isEmpty() && entry.itemRow == 0 && component.code == entry.code) {
                entry.itemName = component.itemName;
                entry.itemRow = component.itemRow;
            }
    // Each component, as shown and as opened, follows its item's row to the code the row has now
    // (the item's card carried a new code into the stored components too).
    QList<st_recipe_component_entry> was = opened.components;
    RequiredItem::PresentCodes codes;
    QList<qint64> rows;
    for (const QList<st_recipe_component_entry>* list : {&begun, &was})
        for (const st_recipe_component_entry& entry : *list)
            rows.append(entry.itemRow);
    if (!codes.Read(doc.GetDB(1), rows))
        return 0;
    for (QList<st_recipe_component_entry>* list : {&begun, &was})
        for (st_recipe_component_entry& entry : *list)
            entry.code = codes.Of(entry.code, entry.itemRow);
    statements += ChangedComponents(openedCode, was, begun);
    // Only the components the save writes are checked: one it leaves as stored is not looked at.
    QList<st_recipe_component_entry> written;
    for (const st_recipe_component_entry& entry : begun) {
        const st_recipe_component_entry* stored = ComponentOf(was, entry.code);
        if (stored == nullptr || stored->quantity != entry.quantity || stored->randeman != entry.randeman)
            written.append(entry);
    }
    if (!RequiredItem::CheckStillTheOnes(transaction, doc.GetDB(1), RecipeComponents::BegunWith(written)) ||
        !RunStatementsInside(transaction, doc.GetDB(1), statements))
        return 0;
    // The group must still be there: one deleted meanwhile is refused, nothing written.
    if (!RequiredGroup::CheckInside(transaction, doc.GetDB(1), record.stock_group))
        return 0;
    if (record.code != openedCode || record.stock_group != opened.item.stock_group) {
        // The name and group the other tables take are the recipe's as stored now.
        SqlTable stored;
        if (!transaction.Query(
                SqlGateway::Format("SELECT stock_name, stock_group FROM stocks WHERE code = '%q';",
                                   ToAnsi(record.code).constData()),
                &stored) ||
            stored.rows() != 1)
            return 0;
        for (const QByteArray& statement : ItemCodeCascade::Statements(
                 record.code, openedCode, FromAnsi(stored.bytes(1, 0)), stored.toInt(1, 1))) {
            if (!transaction.Exec(statement))
                return 0;
        }
    }
    // The production cost from the components and their costs as stored now (a delivery may have
    // changed a component's cost since the card was opened), under the code the recipe now has.
    if (!CostAsStored(doc, transaction, record.code, c))
        return 0;
    if (!transaction.Commit())
        return 0;
    doc.AddUnit(record.units);
    return 1;
}
