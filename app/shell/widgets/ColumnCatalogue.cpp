/*
 * Holds a fixed table of the program's list columns, keyed by list and column index, with each
 * column's caption, default width and whether it shows figures. Every lookup scans the table
 * through Find and gives a neutral answer for a pair the table does not hold: an empty caption,
 * width 0, not a figure. GetColumnDefinition joins these answers with ColumnWidths: it scales the
 * default for the screen and loads the width kept for the column, and that loaded width alone
 * decides whether the column is visible.
 */
#include "app/shell/widgets/ColumnCatalogue.h"

#include "app/shell/widgets/ColumnWidths.h"

#include <iterator>

namespace {

// One row of the table. column is the column's index in its list, not a place in the table, and a
// list's indexes need not start at 0: DeliveryLines and RequestLines start at 1. caption points to
// a static UTF-16 literal, so the pointer stays valid for the program's whole run.
struct CatalogueColumn {
    int listId;
    int column;
    const char16_t* caption;
    int defaultWidth;
    // An amount, price or quantity: as wide as the figures its list shows.
    bool figure = false;
};

// Names the fifth field in table rows that set it; rows that leave it out take the member's
// default, false.
constexpr bool Figure = true;

// Rows are grouped by list, and within each list they run in ascending column order; Columns
// returns them in exactly this order. Find stops at the first match for a (list, column) pair, so
// a later duplicate of a pair would never be read. Because some lists start at 1, a column index
// cannot be used as a position within its group.
const CatalogueColumn Catalogue[] = {
    // 2: delivery lines (CDeliveryDlg)
    {ListId::DeliveryLines, 1, u"код", 80},
    {ListId::DeliveryLines, 2, u"наименование", 250},
    {ListId::DeliveryLines, 3, u"мярка", 50},
    {ListId::DeliveryLines, 4, u"количество", 100, Figure},
    {ListId::DeliveryLines, 5, u"ед. цена", 100, Figure},
    {ListId::DeliveryLines, 6, u"Т.О.%", 60},
    {ListId::DeliveryLines, 7, u"стойност", 100, Figure},
    {ListId::DeliveryLines, 8, u"транспорт", 100, Figure},
    {ListId::DeliveryLines, 9, u"допълн. мярка", 100},
    {ListId::DeliveryLines, 10, u"к-во доп. мярка", 100, Figure},
    {ListId::DeliveryLines, 11, u"ед. цена (доп. мярка)", 120, Figure},
    {ListId::DeliveryLines, 12, u"коеф. на трансф.", 100, Figure},
    // 5: transfer lines (CTransfersDlg)
    {ListId::TransferLines, 0, u"код", 120},
    {ListId::TransferLines, 1, u"наименование", 450},
    {ListId::TransferLines, 2, u"мярка", 60},
    {ListId::TransferLines, 3, u"количество", 100, Figure},
    {ListId::TransferLines, 4, u"ед. цена", 100, Figure},
    {ListId::TransferLines, 5, u"общо", 100, Figure},
    // 7: request lines (CRequestDlg)
    {ListId::RequestLines, 1, u"код", 110},
    {ListId::RequestLines, 2, u"наименование", 250},
    {ListId::RequestLines, 3, u"мярка", 80},
    {ListId::RequestLines, 4, u"количество", 80, Figure},
    {ListId::RequestLines, 5, u"ед. цена", 80, Figure},
    {ListId::RequestLines, 6, u"стойност", 80, Figure},
    {ListId::RequestLines, 7, u"забележки", 250},
    {ListId::RequestLines, 8, u"код по номенкл. на доставчика", 200},
    // 10: stock-count lines (CRevisionDlg)
    {ListId::StockCountLines, 0, u"код", 110},
    {ListId::StockCountLines, 1, u"наименование", 250},
    {ListId::StockCountLines, 2, u"група", 100},
    {ListId::StockCountLines, 3, u"мярка", 50},
    {ListId::StockCountLines, 4, u"количество", 100, Figure},
    {ListId::StockCountLines, 5, u"намерено к-во", 100, Figure},
    {ListId::StockCountLines, 6, u"разлика к-во", 100, Figure},
    {ListId::StockCountLines, 7, u"ед. цена", 90, Figure},
    {ListId::StockCountLines, 8, u"об. себест.", 100, Figure},
    {ListId::StockCountLines, 9, u"разлика ст-ст", 100, Figure},
    {ListId::StockCountLines, 10, u"об.ст-ст цена 1", 100, Figure},
    {ListId::StockCountLines, 11, u"об.ст-ст цена 2", 100, Figure},
    // 12: cash operations, layout with payment columns (CCaseDlg)
    {ListId::CashOperationsWithPayments, 0, u"оп. №", 50},
    {ListId::CashOperationsWithPayments, 1, u"разписка №", 90},
    {ListId::CashOperationsWithPayments, 2, u"дата", 90},
    {ListId::CashOperationsWithPayments, 3, u"фактура №", 90},
    {ListId::CashOperationsWithPayments, 4, u"плащане до", 90},
    {ListId::CashOperationsWithPayments, 5, u"описание на операцията", 250},
    {ListId::CashOperationsWithPayments, 6, u"контрагент", 300},
    {ListId::CashOperationsWithPayments, 7, u"приход", 90, Figure},
    {ListId::CashOperationsWithPayments, 8, u"разход", 90, Figure},
    {ListId::CashOperationsWithPayments, 9, u"платени", 90, Figure},
    {ListId::CashOperationsWithPayments, 10, u"остатък", 90, Figure},
    {ListId::CashOperationsWithPayments, 11, u"основание", 200},
    {ListId::CashOperationsWithPayments, 12, u"по сметка", 80},
    {ListId::CashOperationsWithPayments, 13, u"плащания", 80},
    {ListId::CashOperationsWithPayments, 14, u"обект", 200},
    // 13: cash operations, second layout (CCaseDlg)
    {ListId::CashOperations, 0, u"оп. №", 50},
    {ListId::CashOperations, 1, u"разписка №", 90},
    {ListId::CashOperations, 2, u"платено на", 90},
    {ListId::CashOperations, 3, u"фактура №", 90},
    {ListId::CashOperations, 4, u"описание на операцията", 250},
    {ListId::CashOperations, 5, u"контрагент", 300},
    {ListId::CashOperations, 6, u"приход", 90, Figure},
    {ListId::CashOperations, 7, u"разход", 90, Figure},
    {ListId::CashOperations, 8, u"основание", 200},
    {ListId::CashOperations, 9, u"по сметка", 80},
    {ListId::CashOperations, 10, u"обект", 200},
    // 18: production view: products (CProductionDlg)
    {ListId::ProductionProducts, 0, u"код", 110},
    {ListId::ProductionProducts, 1, u"наименование", 300},
    {ListId::ProductionProducts, 2, u"мярка", 70},
    {ListId::ProductionProducts, 3, u"количество", 90, Figure},
    {ListId::ProductionProducts, 4, u"ед. цена", 90, Figure},
    {ListId::ProductionProducts, 5, u"общо", 90, Figure},
    // 19: production view: materials (CProductionDlg)
    {ListId::ProductionMaterials, 0, u"код", 110},
    {ListId::ProductionMaterials, 1, u"наименование", 300},
    {ListId::ProductionMaterials, 2, u"мярка", 70},
    {ListId::ProductionMaterials, 3, u"количество", 90, Figure},
    {ListId::ProductionMaterials, 4, u"ед. цена", 90, Figure},
    {ListId::ProductionMaterials, 5, u"общо", 90, Figure},
    // 20: production view: materials by product (CProductionDlg)
    {ListId::ProductionMaterialsByProduct, 0, u"код", 110},
    {ListId::ProductionMaterialsByProduct, 1, u"наименование", 300},
    {ListId::ProductionMaterialsByProduct, 2, u"мярка", 70},
    {ListId::ProductionMaterialsByProduct, 3, u"количество", 90, Figure},
    {ListId::ProductionMaterialsByProduct, 4, u"ед. цена", 90, Figure},
    {ListId::ProductionMaterialsByProduct, 5, u"общо", 90, Figure},
    {ListId::ProductionMaterialsByProduct, 6, u"за изделието с код", 110},
    // 21: production view: materials against stock (CProductionDlg)
    {ListId::ProductionMaterialsAgainstStock, 0, u"код", 110},
    {ListId::ProductionMaterialsAgainstStock, 1, u"наименование", 300},
    {ListId::ProductionMaterialsAgainstStock, 2, u"мярка", 70},
    {ListId::ProductionMaterialsAgainstStock, 3, u"количество", 90, Figure},
    {ListId::ProductionMaterialsAgainstStock, 4, u"в наличност", 90, Figure},
    {ListId::ProductionMaterialsAgainstStock, 5, u"недостиг", 90, Figure},
    // 22: partners register (CPartnersDlg)
    {ListId::PartnersRegister, 0, u"наименование", 250},
    {ListId::PartnersRegister, 1, u"К", 30},
    {ListId::PartnersRegister, 2, u"Д", 30},
    {ListId::PartnersRegister, 3, u"населено място", 110},
    {ListId::PartnersRegister, 4, u"адрес", 200},
    {ListId::PartnersRegister, 5, u"ид. номер", 85},
    {ListId::PartnersRegister, 6, u"ДДС", 45},
    {ListId::PartnersRegister, 7, u"ИН по ЗДДС", 105},
    {ListId::PartnersRegister, 8, u"М.О.Л.", 150},
    {ListId::PartnersRegister, 9, u"телефон", 85},
    {ListId::PartnersRegister, 10, u"факс", 85},
    {ListId::PartnersRegister, 11, u"e-mail", 150},
    {ListId::PartnersRegister, 12, u"URL", 200},
    {ListId::PartnersRegister, 13, u"плащане", 100},
    {ListId::PartnersRegister, 14, u"продажна цена", 130},
    {ListId::PartnersRegister, 15, u"забележки", 300},
    // 23: sale lines (CSellDlg)
    {ListId::SaleLines, 0, u"код", 110},
    {ListId::SaleLines, 1, u"наименование", 300},
    {ListId::SaleLines, 2, u"мярка", 50},
    {ListId::SaleLines, 3, u"количество", 85, Figure},
    {ListId::SaleLines, 4, u"ед. цена", 90, Figure},
    {ListId::SaleLines, 5, u"Т.О.%", 60},
    {ListId::SaleLines, 6, u"стойност", 90, Figure},
    {ListId::SaleLines, 7, u"код на клиента", 110},
    {ListId::SaleLines, 8, u"допълнително описание", 200},
    // 24: offer lines (COffersDlg)
    {ListId::OfferLines, 0, u"код", 110},
    {ListId::OfferLines, 1, u"наименование", 300},
    {ListId::OfferLines, 2, u"мярка", 50},
    {ListId::OfferLines, 3, u"количество", 90, Figure},
    {ListId::OfferLines, 4, u"ед. цена", 90, Figure},
    {ListId::OfferLines, 5, u"Т.О.%", 60},
    {ListId::OfferLines, 6, u"стойност", 90, Figure},
    {ListId::OfferLines, 7, u"допълнително описание", 200},
    // 25: items register (CNomenclaturesDlg)
    {ListId::ItemsRegister, 0, u"код", 110},
    {ListId::ItemsRegister, 1, u"наименование", 250},
    {ListId::ItemsRegister, 2, u"група", 120},
    {ListId::ItemsRegister, 3, u"мярка", 50},
    {ListId::ItemsRegister, 4, u"количество", 80, Figure},
    {ListId::ItemsRegister, 5, u"мин. колич.", 80, Figure},
    {ListId::ItemsRegister, 6, u"прод. цена 1", 90, Figure},
    {ListId::ItemsRegister, 7, u"прод. цена 2", 90, Figure},
    {ListId::ItemsRegister, 8, u"себестойност на наличното", 100, Figure},
    {ListId::ItemsRegister, 9, u"посл. доставна", 100, Figure},
    {ListId::ItemsRegister, 10, u"материал", 65},
    {ListId::ItemsRegister, 11, u"изделие", 65},
    {ListId::ItemsRegister, 12, u"услуга", 65},
    {ListId::ItemsRegister, 13, u"баркод", 120},
    {ListId::ItemsRegister, 14, u"допълн. мярка", 100},
    {ListId::ItemsRegister, 15, u"локация", 150},
    {ListId::ItemsRegister, 16, u"допълнително описание", 250},
    // 26: item picker (CNomenclatureSelectionDlg)
    {ListId::ItemPicker, 0, u"код", 110},
    {ListId::ItemPicker, 1, u"наименование", 300},
    {ListId::ItemPicker, 2, u"мярка", 50},
    {ListId::ItemPicker, 3, u"наличност", 85, Figure},
    {ListId::ItemPicker, 4, u"прод. цена #1", 90, Figure},
    {ListId::ItemPicker, 5, u"прод. цена #1 с ДДС", 90, Figure},
    {ListId::ItemPicker, 6, u"прод. цена #2", 90, Figure},
    {ListId::ItemPicker, 7, u"прод. цена #2 с ДДС", 90, Figure},
    {ListId::ItemPicker, 8, u"посл. доставна", 90, Figure},
    // 27: partner picker (CContragentSelectionDlg)
    {ListId::PartnerPicker, 0, u"наименование", 300},
    {ListId::PartnerPicker, 1, u"К", 30},
    {ListId::PartnerPicker, 2, u"Д", 30},
    {ListId::PartnerPicker, 3, u"ид. №", 100},
    {ListId::PartnerPicker, 4, u"ДДС", 40},
    {ListId::PartnerPicker, 5, u"населено място", 110},
    {ListId::PartnerPicker, 6, u"пълен адрес", 250},
    {ListId::PartnerPicker, 7, u"М.О.Л", 170},
    // 28: warranty-card lines (CGKForm)
    {ListId::WarrantyCardLines, 0, u"код", 110},
    {ListId::WarrantyCardLines, 1, u"наименование", 300},
    {ListId::WarrantyCardLines, 2, u"мярка", 70},
    {ListId::WarrantyCardLines, 3, u"количество", 90, Figure},
    {ListId::WarrantyCardLines, 4, u"сериен номер", 150},
    {ListId::WarrantyCardLines, 5, u"гаранц. срок", 110},
    {ListId::WarrantyCardLines, 6, u"изтича на", 110},
    {ListId::WarrantyCardLines, 7, u"забележка", 300},
};

// Walks the whole table for each lookup. It returns a pointer into the static table, valid for the
// program's life, or nullptr when the pair is absent; DeliveryLines column 0 is one such pair,
// since that list begins at 1.
const CatalogueColumn* Find(int listId, int column) {
    for (const CatalogueColumn& entry : Catalogue) {
        if (entry.listId == listId && entry.column == column)
            return &entry;
    }
    return nullptr;
}

} // namespace

// fromUtf16 reads the caption up to its terminating zero. An unknown pair gives a null QString,
// which a caller can tell from an empty caption with isNull.
QString ColumnCatalogue::Caption(int listId, int column) {
    const CatalogueColumn* entry = Find(listId, column);
    return entry ? QString::fromUtf16(entry->caption) : QString();
}

// Gives 0 for an unknown pair, and GetColumnDefinition hands that 0 on both to screen scaling and
// to the kept-width lookup.
int ColumnCatalogue::DefaultWidth(int listId, int column) {
    const CatalogueColumn* entry = Find(listId, column);
    return entry ? entry->defaultWidth : 0;
}

// False both for an unknown pair and for a known column without the figure flag.
bool ColumnCatalogue::IsFigure(int listId, int column) {
    const CatalogueColumn* entry = Find(listId, column);
    return entry != nullptr && entry->figure;
}

// Collects the list's column indexes in table order; an unknown list gives an empty result. For
// example, TransferLines gives 0 to 5 and DeliveryLines gives 1 to 12.
QList<int> ColumnCatalogue::Columns(int listId) {
    QList<int> columns;
    for (const CatalogueColumn& entry : Catalogue) {
        if (entry.listId == listId)
            columns.append(entry.column);
    }
    return columns;
}

// A null out is ignored. out is reset before any field is set, so every field not written below
// takes st_list_column's defaults instead of whatever the caller left in it.
void ColumnCatalogue::GetColumnDefinition(int listId, int column, st_list_column* out) {
    if (!out)
        return;
    *out = st_list_column{};
    out->index = column;
    out->caption = Caption(listId, column);
    out->unscaledDefaultWidth = DefaultWidth(listId, column);
    // defaultWidth is the catalogue width scaled for the screen. unscaledDefaultWidth keeps the
    // raw value, and that raw value is the default passed to the kept-width lookup below.
    out->defaultWidth = ScaleWidthForScreen(out->unscaledDefaultWidth);
    // The loaded width is the one the list shows. A result of 0 or less sets visible to 0, and any
    // width above 0 sets it to 1, so visibility follows the loaded width alone.
    out->width = LoadColumnWidth(listId, column, out->unscaledDefaultWidth, 0);
    out->visible = out->width > 0 ? 1 : 0;
}
