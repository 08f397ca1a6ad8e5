#include "app/items/ItemCardSave.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/FreeItemCode.h"
#include "app/data/LoadedRecord.h"
#include "app/data/RequiredRecord.h"
#include "app/data/RewrittenRecord.h"
#include "app/data/SqlTable.h"
#include "app/data/StorableValues.h"
#include "app/data/TransactionGuard.h"
#include "app/items/ItemCodeCascade.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"

using namespace Qt::StringLiterals;

ItemCardSave::Failure ItemCardSave::Validate(CBrinvastelDoc& doc, const st_stock_item& item, CardMode mode,
                                             const QString& openedCode) {
    if (item.code.isEmpty())
        return Failure::EmptyCode;
    if (item.stock_name.isEmpty())
        return Failure::EmptyName;
    if (item.stock_group == 0)
        return Failure::NoGroup;
    if (item.units.isEmpty())
        return Failure::EmptyUnit;
    const bool lookUp = mode != CardMode::Edit || item.code != openedCode;
    if (lookUp && doc.ItemCodeExists(item.code) == 1)
        return Failure::CodeTaken;
    return Failure::None;
}

QString ItemCardSave::FailureTitle(Failure failure) {
    switch (failure) {
    case Failure::EmptyCode:
        return u"Въведете номенклатурен код"_s;
    case Failure::EmptyName:
        return u"Въведете наименование"_s;
    case Failure::CodeTaken:
        return u"Вече има артикул с този код"_s;
    default:
        return {};
    }
}

QString ItemCardSave::FailureText(Failure failure) {
    switch (failure) {
    case Failure::EmptyCode:
        return u"Кодът на артикула трябва да бъде стойност, която не се използва от друг артикул."_s;
    case Failure::EmptyName:
        return u"Наименованието на артикула се отпечатва в документите и справките."_s;
    case Failure::EmptyUnit:
        return u"Въведете мерна единица"_s;
    case Failure::CodeTaken:
        return u"Въведете номенклатурен код, който не се използва от друг артикул."_s;
    default:
        return {};
    }
}

double ItemCardSave::PriceFromText(const QString& text, const QString& shownText, double loaded,
                                   int decimals) {
    if (text == shownText)
        return loaded;
    return RoundNumber(CNumericEdit::ValueOf(text), decimals);
}

ItemCardSave::Outcome ItemCardSave::Save(CBrinvastelDoc& doc, CardMode mode, st_stock_item* item,
                                         const st_stock_item& loaded, double openingQuantity,
                                         int saleDecimals) {
    // The item and its opening quantity are stored as one change, so that a program that ends
    // between the two never leaves the item without the quantity the operator entered. The
    // opening quantity's own failure undoes only its part: the item is stored all the same.
    TransactionGuard transaction(doc.GetDB(1));
    if (!transaction.IsOpen())
        return Outcome::StoreFailed;
    // The group the card names, read inside the transaction: one deleted meanwhile is refused.
    if (!RequiredGroup::CheckInside(transaction, doc.GetDB(1), item->stock_group))
        return Outcome::GroupGone;
    if (mode == CardMode::Edit) {
        bool codeTaken = false;
        if (StoreEdited(doc, *item, loaded, saleDecimals, &codeTaken) == 0)
            return codeTaken ? Outcome::CodeTaken : Outcome::StoreFailed;
    } else {
        // A cost given to the new item makes the recipes already naming its code stale.
        if (item->cost_price != loaded.cost_price && doc.MarkDependentRecipesDirty(item->code, nullptr) == 0)
            return Outcome::StoreFailed;
        item->quantity = 0.0;
        item->is_dirty = 0;
        bool codeTaken = false;
        if (doc.AddItem(*item, &codeTaken) == 0)
            return codeTaken ? Outcome::CodeTaken : Outcome::StoreFailed;
        // The record knows its new row, as one read from storage does: a line begun with it tells a
        // newcomer under its code by the row.
        SqlTable row;
        if (!transaction.Query(SqlGateway::Format("SELECT rowid FROM stocks WHERE code = '%q';",
                                                  ToAnsi(item->code).constData()),
                               &row) ||
            row.rows() < 1)
            return Outcome::StoreFailed;
        item->rowid = row.toInt64(1, 0);
    }

    Outcome outcome = Outcome::Stored;
    if (openingQuantity > 0.0 &&
        doc.SetInitialQuantity(item->code, item->stock_group, RoundNumber(openingQuantity, 5)) == 0)
        outcome = Outcome::OpeningQuantityFailed;
    if (!transaction.Commit())
        return Outcome::StoreFailed;
    if (mode == CardMode::New)
        CBrinvastelDoc::SetLastUsedUnit(item->units);
    return outcome;
}

namespace {

// The card's fields as the card loaded and as the operator left them, over the item stored under
// the code the card opened. Codes are given again: the row the card read tells a newcomer under
// the code (item rows take rowids never given before).
RecordChange EditedItem(const st_stock_item& item, const st_stock_item& loaded, int saleDecimals) {
    RecordChange edited(RewrittenRecord::Kind::Item, "stocks",
                        SqlGateway::Format("code = '%q'", ToAnsi(loaded.code).constData()));
    if (loaded.rowid > 0)
        edited.Identity(SqlGateway::Format("rowid = %lld", static_cast<long long>(loaded.rowid)));
    edited.Text("code", u"Код"_s, loaded.code, item.code)
        .Text("stock_name", u"Наименование"_s, loaded.stock_name, item.stock_name)
        .Integer("stock_group", u"Група"_s, loaded.stock_group, item.stock_group)
        .Text("units", u"Мерна единица"_s, loaded.units, item.units)
        .Number("min_quantity", u"Минимална наличност"_s, loaded.min_quantity, item.min_quantity, 5)
        .Number("cost_price", u"Единична себестойност"_s, loaded.cost_price, item.cost_price, 5)
        .Number("price_1", u"Продажна цена #1"_s, loaded.price_1, item.price_1, saleDecimals)
        .Number("price_2", u"Продажна цена #2"_s, loaded.price_2, item.price_2, saleDecimals)
        .Number("last_price", u"Последна доставна цена"_s, loaded.last_price, item.last_price, 5)
        .Integer("is_material", u"Материал"_s, loaded.is_material, item.is_material)
        .Integer("is_recipe", u"Вид"_s, loaded.is_recipe, item.is_recipe)
        .Integer("is_service", u"Вид"_s, loaded.is_service, item.is_service)
        .Integer("is_hidden", u"Скрит артикул"_s, loaded.is_hidden, item.is_hidden)
        .Text("location", u"Локация"_s, loaded.location, item.location)
        .Text("barcode", u"Баркод"_s, loaded.barcode, item.barcode)
        .Integer("use_secondary_unit", u"Вторична мерна единица"_s, loaded.use_secondary_unit,
                 item.use_secondary_unit)
        .Text("secondary_unit", u"Вторична мерна единица"_s, loaded.secondary_unit, item.secondary_unit)
        .Number("unit_conv_coef", u"Коефициент на вторичната мерна единица"_s, loaded.unit_conv_coef,
                item.unit_conv_coef, 5)
        .Integer("price1_vat", u"Цена #1 с ДДС"_s, loaded.price1_vat, item.price1_vat)
        .Integer("price2_vat", u"Цена #2 с ДДС"_s, loaded.price2_vat, item.price2_vat)
        .Text("description", u"Допълнително описание"_s, loaded.description, item.description);
    return edited;
}

} // namespace

int ItemCardSave::StoreEdited(CBrinvastelDoc& doc, const st_stock_item& item, const st_stock_item& loaded,
                              int saleDecimals, bool* codeTaken) {
    if (codeTaken != nullptr)
        *codeTaken = false;
    StorableValues values;
    const QByteArray code = values.Ansi(item.code);
    values.Texts(
        {item.stock_name, item.units, item.location, item.barcode, item.secondary_unit, item.description});
    values.Column(3, {item.min_quantity})
        .Column(5, {item.cost_price})
        .Column(2, {item.price_1, item.price_2})
        .Column(5, {item.last_price})
        .Column(4, {item.unit_conv_coef});
    if (!values.Check())
        return 0;
    const RecordChange edited = EditedItem(item, loaded, saleDecimals);
    const bool codeChanged = edited.Changed("code");
    const bool groupChanged = edited.Changed("stock_group");

    TransactionGuard transaction(doc.GetDB(1));
    if (codeChanged && !ClaimItemCode(transaction, code, codeTaken))
        return 0;
    // The row must still be there, and each field the operator changed must hold what the card
    // loaded: a field changed meanwhile refuses the save. Only the changed fields are written.
    if (!edited.StoreInside(transaction, doc.GetDB(1)) ||
        !RequiredGroup::CheckInside(transaction, doc.GetDB(1), item.stock_group))
        return 0;
    // A changed cost and the recipes it makes stale are stored together; the recipes name the item
    // by the code they were stored with, the code as opened.
    if (edited.Changed("cost_price") && doc.MarkDependentRecipesDirty(loaded.code, nullptr) == 0)
        return 0;
    if (codeChanged || groupChanged) {
        // The name and group the other tables take are the item's as stored now: a name changed
        // meanwhile by another window is carried, not the one this card loaded.
        SqlTable stored;
        if (!transaction.Query(
                SqlGateway::Format("SELECT stock_name, stock_group FROM stocks WHERE code = '%q';",
                                   code.constData()),
                &stored) ||
            stored.rows() != 1)
            return 0;
        const QList<QByteArray> cascade = ItemCodeCascade::Statements(
            item.code, loaded.code, FromAnsi(stored.bytes(1, 0)), stored.toInt(1, 1));
        for (const QByteArray& statement : cascade)
            if (!transaction.Exec(statement))
                return 0;
    }
    if (!transaction.Commit())
        return 0;
    // A unit typed into the card joins the list of units.
    doc.AddUnit(item.units);
    doc.AddUnit(item.secondary_unit);
    return 1;
}
