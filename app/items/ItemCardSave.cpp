#include "app/items/ItemCardSave.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/FreeItemCode.h"
#include "app/data/RequiredRecord.h"
#include "app/data/RewrittenRecord.h"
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
                                         const QString& openedCode, int loadedGroup, double loadedCost,
                                         double openingQuantity) {
    // The item and its opening quantity are stored as one change, so that a program that ends
    // between the two never leaves the item without the quantity the operator entered. The
    // opening quantity's own failure undoes only its part: the item is stored all the same.
    TransactionGuard transaction(doc.GetDB(1));
    if (!transaction.IsOpen())
        return Outcome::StoreFailed;
    // The group the card names, read inside the transaction: one deleted meanwhile is refused.
    if (!RequiredGroup::CheckInside(transaction, doc.GetDB(1), item->stock_group))
        return Outcome::GroupGone;
    // A changed cost and the recipes it makes stale are stored together. Recipes refer to the item
    // by the code they were stored with: before an edit's code change that is the code as opened.
    if (item->cost_price != loadedCost &&
        doc.MarkDependentRecipesDirty(mode == CardMode::Edit ? openedCode : item->code, nullptr) == 0)
        return Outcome::StoreFailed;
    if (mode == CardMode::Edit) {
        bool codeTaken = false;
        if (StoreEdited(doc, *item, openedCode, loadedGroup, &codeTaken) == 0)
            return codeTaken ? Outcome::CodeTaken : Outcome::StoreFailed;
    } else {
        item->quantity = 0.0;
        item->is_dirty = 0;
        bool codeTaken = false;
        if (doc.AddItem(*item, &codeTaken) == 0)
            return codeTaken ? Outcome::CodeTaken : Outcome::StoreFailed;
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

int ItemCardSave::StoreEdited(CBrinvastelDoc& doc, const st_stock_item& item, const QString& oldCode,
                              int loadedGroup, bool* codeTaken) {
    if (codeTaken != nullptr)
        *codeTaken = false;
    StorableValues values;
    const QByteArray code = values.Ansi(item.code);
    const QByteArray name = values.Ansi(item.stock_name);
    const QByteArray units = values.Ansi(item.units);
    const QByteArray location = values.Ansi(item.location);
    const QByteArray barcode = values.Ansi(item.barcode);
    const QByteArray secondaryUnit = values.Ansi(item.secondary_unit);
    const QByteArray description = values.Ansi(item.description);
    const QByteArray old = ToAnsi(oldCode);
    values.Column(3, {item.min_quantity})
        .Column(5, {item.cost_price})
        .Column(2, {item.price_1, item.price_2})
        .Column(5, {item.last_price})
        .Column(4, {item.unit_conv_coef});
    if (!values.Check())
        return 0;
    const QByteArray update = SqlGateway::Format(
        "UPDATE stocks SET code = '%q', stock_name = '%q', stock_group = '%d', units = '%q', min_quantity = "
        "'%.5f', "
        "cost_price = '%.5f', price_1 = '%.5f', price_2 = '%.5f', last_price = '%.5f', is_material = '%d', "
        "is_recipe = '%d', is_service = '%d', is_hidden = '%d', location = '%q', barcode = '%q', "
        "use_secondary_unit = '%d', secondary_unit = '%q', unit_conv_coef = '%.5f', price1_vat = '%d', "
        "price2_vat = '%d', description = '%q' WHERE code = '%q';",
        code.constData(), name.constData(), item.stock_group, units.constData(),
        RoundNumber(item.min_quantity, 5), item.cost_price, item.price_1, item.price_2, item.last_price,
        item.is_material, item.is_recipe, item.is_service, item.is_hidden, location.constData(),
        barcode.constData(), item.use_secondary_unit, secondaryUnit.constData(), item.unit_conv_coef,
        item.price1_vat, item.price2_vat, description.constData(), old.constData());

    TransactionGuard transaction(doc.GetDB(1));
    if (item.code != oldCode) {
        if (!ClaimItemCode(transaction, code, codeTaken))
            return 0;
    }
    // The update must find the item, and its group must still be there: either deleted meanwhile
    // is refused, nothing written.
    if (!RunCountedStatement(transaction, doc.GetDB(1),
                             RewrittenRecord::Header(RewrittenRecord::Kind::Item, FromAnsi(update))) ||
        !RequiredGroup::CheckInside(transaction, doc.GetDB(1), item.stock_group))
        return 0;
    if (item.code != oldCode || item.stock_group != loadedGroup) {
        const QList<QByteArray> cascade =
            ItemCodeCascade::Statements(item.code, oldCode, item.stock_name, item.stock_group);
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
