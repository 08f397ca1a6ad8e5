#pragma once

#include "app/data/records/st_stock_item.h"
#include "app/items/st_items_register_row.h"

#include <QList>
#include <QString>

// The texts the items register shows for an item that a card has just created, copied or changed,
// so that the row can be added or updated in place without a reload. The texts follow the card's
// record; they may differ in small ways from the loader's format of the same item until the next
// reload replaces the row.
class ItemsRegisterRowBuilder {
public:
    // Which card stored the item, and in which of its modes.
    enum class Card { Item, Recipe };
    enum class Command { New, Copy, Change };

    // The register's options that the texts depend on.
    struct Options {
        int costRights = 1; // rights position 4: 0 shows "скрито" in place of cost prices
        int costPrecision = 2;
        int sellPrecision = 2;
        int vatRegistered = 0;
        int pricesWithVat = 0; // list sale prices with VAT (VAT-registered firms only)
        double vatRate = 20.0;
    };

    // What the card gives back after OK.
    struct CardResult {
        st_stock_item item;           // the record as stored
        QString groupName;            // the group name the card showed
        double openingQuantity = 0.0; // the opening quantity entered in the card, 0 when none
    };

    // The row's texts and which of them the command writes: every cell for a new row (new, copy),
    // only the named ones for a change (the others keep what the list shows).
    struct RowTexts {
        st_items_register_row row;
        QList<int> cells;
    };

    // The texts of the row for the card's result.
    static RowTexts Build(Card card, Command command, const CardResult& result, const Options& options);

    // The sale price as the register lists it: with or without VAT as the options ask, at the sale
    // decimals with at least 2 kept.
    static QString ListedPrice(double price, int storedWithVat, const Options& options);

private:
    static void BuildItemCard(Command command, const CardResult& result, const Options& options,
                              RowTexts* out);
    static void BuildRecipeCard(Command command, const CardResult& result, const Options& options,
                                RowTexts* out);
};
