#pragma once

#include <QByteArray>
#include <QString>

// What the item picker's statement depends on at the moment of a load.
struct ItemPickerQueryInput {
    int kindMask = 15;              // allowed kinds: 1 goods, 2 materials, 4 products, 8 services
    int tab = 0;                    // 0 all, 1 goods and materials, 2 materials, 3 products, 4 services
    int searchMode = 0;             // 1: the search text is a partner's own item code
    bool partnerCodeSearch = false; // a search in mode 1 has been started
    QString searchText;
    int partnerId = 0;         // whose own codes a partner-code search looks in
    int storeId = -1;          // the active store, -1 none
    QString barcode;           // empty: no barcode filter
    int barcodePartial = 0;    // 1: the barcode contains the filter text
    int showHiddenItems = 0;   // the option: hidden items listed everywhere
    int showHiddenChecked = 0; // the dialog's "show hidden" check box
    int autoHideZeroQuantity = 0;
    QByteArray groupIds;  // the inside of an IN list; empty: no group filter
    int itemSortMode = 0; // 1 orders by code
    int numericCodes = 0; // codes compare as numbers
};

// The statement that selects the item picker's rows: fifteen columns in a fixed order (code,
// stock_name, quantity, stock_group, is_service, price_1, price_2, last_price, price1_vat,
// price2_vat, description, is_recipe, units, barcode, min_quantity), code page 1251.
class ItemPickerQuery {
public:
    static QByteArray Build(const ItemPickerQueryInput& input);
    // True when the tab's kinds are all in the kind mask (tab 0 always).
    static bool TabAccepted(int kindMask, int tab);
    // The caption of a tab, 0 to 4.
    static QString TabCaption(int tab);
    // The text for a LIKE pattern with "\" as escape character: "%", "_" and "\" match literally.
    static QString EscapeLike(const QString& text);
};
