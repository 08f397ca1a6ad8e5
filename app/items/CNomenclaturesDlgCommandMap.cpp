// Routes the register's commands (buttons, keys, menus and the frame's menu) to their handlers.
#include "app/data/UserRight.h"
#include "app/items/CNomenclaturesDlg.h"

#include "app/shell/CommandIds.h"

// Returns true once the handler for a listed command id has run, and false for any id this switch
// does not list.
bool CNomenclaturesDlg::HandleCommand(int commandId) {
    switch (commandId) {
    // Filters, search and loading.
    case IDC_GROUP_FILTER:
        OnGroupFilter();
        return true;
    case IDC_SHOW_ALL:
        OnShowAll();
        return true;
    case IDC_REFRESH:
        OnRefresh();
        return true;
    case ID_FOCUS_SEARCH:
        OnFocusSearch();
        return true;
    case ID_SHOW_LIST_ON_OPEN:
        OnShowListOnOpen();
        return true;
    // The list.
    case ID_HIDE_SHOW_COLUMNS:
        OnHideShowColumns();
        return true;
    case ID_DEFAULT_COLUMN_WIDTHS:
        OnDefaultColumnWidths();
        return true;
    case IDC_MORE_ACTIONS:
        OnMoreActions();
        return true;
    case IDC_SETTINGS:
        OnSettingsMenu();
        return true;
    // Item commands.
    case IDC_NEW_GOODS:
        OnNewGoods();
        return true;
    case IDC_NEW_RECIPE:
        OnNewRecipe();
        return true;
    case IDC_CHANGE:
        OnChange();
        return true;
    case IDC_COPY:
        OnCopy();
        return true;
    case ID_DELETE:
        OnDelete();
        return true;
    case ID_HIDE_SELECTED:
        OnHideSelected();
        return true;
    case ID_UNHIDE_SELECTED:
        OnUnhideSelected();
        return true;
    // Back is a shell command id rather than one of the register's own ids; OnBack finishes the
    // register's background work and then passes the same id on to the module view.
    case cmd::Back:
        OnBack();
        return true;
    // Changes to the selected items and quick views.
    case ID_CHANGE_GROUP:
        OnChangeGroup();
        return true;
    case ID_CHANGE_MIN_QUANTITY:
        OnChangeMinQuantity();
        return true;
    case ID_MAKE_BASE_MATERIAL:
        // Both material commands share one handler, told apart by the argument: 1 for the base
        // material command and 2 for the auxiliary one.
        OnMakeMaterial(1);
        return true;
    case ID_MAKE_AUX_MATERIAL:
        OnMakeMaterial(2);
        return true;
    case IDC_STOCK_BY_STORE:
        OnShowStockByStore();
        return true;
    case ID_RECIPES_USING_ITEM:
        OnShowRecipesUsingItem();
        return true;
    case IDC_DELIVERIES:
        // The three document views share one handler. Each passes its own number together with the
        // user right that the view requires: deliveries, sales from stock notes or production.
        OnShowItemDocuments(21, UserRight::DeliveriesReport);
        return true;
    case IDC_SALES:
        OnShowItemDocuments(20, UserRight::SalesByItemFromStockNotes);
        return true;
    case IDC_PRODUCTION:
        OnShowItemDocuments(23, UserRight::ProductionReport);
        return true;
    case ID_GOODS_TO_PRODUCT:
    case ID_GOODS_TO_SERVICE:
    case ID_RECIPE_TO_GOODS:
        // The three kind changes reach one handler with the command id itself, so that handler
        // decides which conversion to make.
        OnChangeItemKind(commandId);
        return true;
    case ID_CLIENT_DISCOUNT:
        OnChangeClientDiscount();
        return true;
    // Options, columns, CSV, exports.
    case ID_FONT_LARGE:
        // The font commands map to sizes 2 for large, 1 for normal and 0 for small.
        OnFontSize(2);
        return true;
    case ID_FONT_NORMAL:
        OnFontSize(1);
        return true;
    case ID_FONT_SMALL:
        OnFontSize(0);
        return true;
    case ID_SAVE_LAST_TAB:
        OnSaveLastTab();
        return true;
    case ID_CALCULATED_COST:
        OnEnableCalculatedCostPrice();
        return true;
    case ID_AUTO_LAST_UNIT:
        OnAutoApplyLastUnit();
        return true;
    case ID_PRICES_WITH_VAT:
        OnShowPricesWithVat();
        return true;
    case ID_PRINTED_COLUMNS:
        OnPrintedColumns();
        return true;
    case ID_IMPORT_ITEMS_CSV:
    case ID_IMPORT_PRICES_CSV:
    case ID_UPDATE_WEIGHTS_CSV:
    case ID_UPDATE_DATA_FILES_CSV:
    case ID_UPDATE_IMAGES_CSV:
        // All five CSV commands go to OnCsvCommand. It takes the needed right, and whether it
        // waits for the register's workers, from the id.
        OnCsvCommand(commandId);
        return true;
    case ID_EXPORT_CSV:
    case ID_EXPORT_TEXT:
    case ID_EXPORT_PRICES:
    case ID_EXPORT_BARCODES:
    case ID_EXPORT_QUANTITIES:
        // The five export commands share one handler that receives the id to tell the formats
        // apart.
        OnExport(commandId);
        return true;
    case IDC_MANUAL:
        OnShowManual();
        return true;
    // Printing.
    case ID_PRINT:
        OnPrintCommand();
        return true;
    default:
        return false;
    }
}
