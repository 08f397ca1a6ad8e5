#pragma once

#include "app/shell/widgets/st_list_column.h"

#include <QList>
#include <QString>

// List ids: the number under which an editable list remembers its column widths and finds its
// columns in the catalogue.
namespace ListId {
enum : int {
    DeliveryLines = 2,
    TransferLines = 5,
    RequestLines = 7,
    StockCountLines = 10,
    CashOperationsWithPayments = 12,
    CashOperations = 13,
    ProductionProducts = 18,
    ProductionMaterials = 19,
    ProductionMaterialsByProduct = 20,
    ProductionMaterialsAgainstStock = 21,
    PartnersRegister = 22,
    SaleLines = 23,
    OfferLines = 24,
    ItemsRegister = 25,
    ItemPicker = 26,
    PartnerPicker = 27,
    WarrantyCardLines = 28,
};
}

// The catalogue of the editable lists: the caption and default width (unscaled pixels) of every
// column of every list id. A list id or column that is not catalogued has an empty caption and a
// default width of 0.
class ColumnCatalogue {
public:
    static QString Caption(int listId, int column);
    static int DefaultWidth(int listId, int column);
    // True for a column of figures (amounts, prices, quantities): it is as wide as the figures it
    // shows, its default width the least (CSortedListCtrl::SetFigureColumn), unless the operator
    // has sized it.
    static bool IsFigure(int listId, int column);
    // The catalogued column numbers of a list, ascending; empty for an unknown list id.
    static QList<int> Columns(int listId);
    // Fills one entry for the column chooser: the catalogue's caption and default width (unscaled
    // and scaled for the screen), the remembered width as the list shows it, and visible when
    // that width is above 0.
    static void GetColumnDefinition(int listId, int column, st_list_column* out);
};
