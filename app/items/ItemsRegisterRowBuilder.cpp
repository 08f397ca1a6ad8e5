#include "app/items/ItemsRegisterRowBuilder.h"
#include "app/items/ItemCellTexts.h"

#include "app/items/ItemsRegisterRowFormat.h"
#include "helperfunc/Numbers.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using Cell = st_items_register_row::Cell;

namespace {

const QString kMark = u"✔"_s;

// A quantity at five decimals, trailing zeros dropped down to minDecimals.
QString Quantity(double value, int minDecimals) {
    return RoundNumberAsStr(value, 5, minDecimals);
}

// A cost or delivery price at the cost decimals with at least 2 kept.
QString Price(double value, const ItemsRegisterRowBuilder::Options& options) {
    return RoundNumberAsStr(value, options.costPrecision, 2);
}

// A cost or delivery price, or "скрито" for an operator who may not see them.
QString GuardedPrice(double value, const ItemsRegisterRowBuilder::Options& options) {
    return options.costRights == 1 ? Price(value, options) : HiddenPriceText();
}

QString MaterialText(int isMaterial) {
    if (isMaterial == 1)
        return u"О"_s;
    if (isMaterial == 2)
        return u"СМ"_s;
    return QString();
}

void Set(ItemsRegisterRowBuilder::RowTexts* out, int cell, const QString& text) {
    out->row[cell] = text;
    out->cells.append(cell);
}

} // namespace

QString ItemsRegisterRowBuilder::ListedPrice(double price, int storedWithVat, const Options& options) {
    // The loader's rule, so that a row added here lists its prices as a reload will.
    const double listed = ItemsRegisterRowFormat::ListedSalePrice(
        price, false, storedWithVat, options.vatRegistered, options.pricesWithVat, options.vatRate);
    return RoundNumberAsStr(listed, options.sellPrecision, 2);
}

ItemsRegisterRowBuilder::RowTexts
ItemsRegisterRowBuilder::Build(Card card, Command command, const CardResult& result, const Options& options) {
    RowTexts out;
    const st_stock_item& item = result.item;
    Set(&out, Cell::Code, item.code);
    Set(&out, Cell::Name, item.stock_name);
    Set(&out, Cell::Group, result.groupName);
    Set(&out, Cell::Units, item.units);
    Set(&out, Cell::Price1, ListedPrice(item.price_1, item.price1_vat, options));
    Set(&out, Cell::Price2, ListedPrice(item.price_2, item.price2_vat, options));
    Set(&out, Cell::Barcode, item.barcode);
    Set(&out, Cell::Location, item.location);
    Set(&out, Cell::Description, item.description);
    if (card == Card::Item)
        BuildItemCard(command, result, options, &out);
    else
        BuildRecipeCard(command, result, options, &out);
    std::sort(out.cells.begin(), out.cells.end());
    return out;
}

void ItemsRegisterRowBuilder::BuildItemCard(Command command, const CardResult& result, const Options& options,
                                            RowTexts* out) {
    const st_stock_item& item = result.item;
    const double opening = result.openingQuantity;
    if (command != Command::Change)
        Set(out, Cell::Quantity, Quantity(opening, 0));
    else if (opening > 0.0)
        Set(out, Cell::Quantity, Quantity(item.quantity + opening, 0));
    Set(out, Cell::MinQuantity, Quantity(item.min_quantity, 0));
    // A new item shows what it was stored with: an operator without the right could not enter
    // any cost, so he sees the zeros he stored.
    if (command == Command::New) {
        Set(out, Cell::CostPrice, Price(item.cost_price, options));
        Set(out, Cell::LastPrice, Price(item.last_price, options));
    } else {
        Set(out, Cell::CostPrice, GuardedPrice(item.cost_price, options));
        Set(out, Cell::LastPrice, GuardedPrice(item.last_price, options));
    }
    Set(out, Cell::Material, MaterialText(item.is_material));
    if (command != Command::Change) {
        Set(out, Cell::Product, QString());
        Set(out, Cell::Service, QString());
    }
    Set(out, Cell::SecondaryUnit, item.secondary_unit);
}

void ItemsRegisterRowBuilder::BuildRecipeCard(Command command, const CardResult& result,
                                              const Options& options, RowTexts* out) {
    const st_stock_item& item = result.item;
    const double opening = result.openingQuantity;
    const bool service = item.is_service != 0;

    QString quantity;
    QString minimum;
    if (!service) {
        switch (command) {
        case Command::New:
            quantity = Quantity(opening, 0);
            break;
        case Command::Copy:
            quantity = opening > 0.0 ? Quantity(opening, 2) : u"0"_s;
            break;
        case Command::Change:
            quantity = Quantity(item.quantity + opening, 0);
            break;
        }
        minimum = Quantity(item.min_quantity, command == Command::Change ? 0 : 2);
    }
    Set(out, Cell::Quantity, quantity);
    Set(out, Cell::MinQuantity, minimum);

    // A product in stock is valued at its cost price; a service, or a product with nothing in
    // stock, at its last computed cost.
    double cost = item.cost_price;
    if (command == Command::Copy)
        cost = opening > 0.0 ? item.cost_price : item.last_price;
    else if (command == Command::Change)
        cost = !service && item.total_quantity + opening > 0.0 ? item.cost_price : item.last_price;
    Set(out, Cell::CostPrice, GuardedPrice(cost, options));
    Set(out, Cell::LastPrice, QString());

    if (command != Command::Change) {
        Set(out, Cell::Material, QString());
        Set(out, Cell::SecondaryUnit, QString());
    }
    Set(out, Cell::Product, service ? QString() : kMark);
    Set(out, Cell::Service, service ? kMark : QString());
    out->row.tag = service ? st_items_register_row::TagService : st_items_register_row::TagProduct;
}
