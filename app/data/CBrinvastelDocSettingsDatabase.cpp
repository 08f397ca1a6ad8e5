// The document's options kept in the database, so that every workstation on the file sees the same
// ones: table `settings` (integers) and `gk_settings` (warranty-card texts). Also the options the
// program no longer keeps, which answer fixed values.
#include "app/data/CBrinvastelDoc.h"

#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"

using namespace Qt::StringLiterals;

namespace {

// Both precisions are fixed: amounts are kept and shown with two decimals.
constexpr int kPricePrecision = 2;

// The integer of the first row's cell, as atoi reads it; the default for a failed query (reported),
// a missing row or a NULL cell.
int ReadIntValue(sqlite* db, const char* sql, int fallback) {
    SqlTable table;
    if (!SqlGateway::Query(db, QByteArray(sql), &table) || table.rows() < 1 || table.isNull(1, 0))
        return fallback;
    return table.toInt(1, 0);
}

// Stores one key's value with the REPLACE template; 1 stored, 0 after a reported failure.
int WriteIntValue(sqlite* db, const char* replaceTemplate, int value) {
    return SqlGateway::Exec(db, SqlGateway::Format(replaceTemplate, value)) ? 1 : 0;
}

} // namespace

// ---- Table settings ------------------------------------------------------------------------

int CBrinvastelDoc::GetSellsOnZero() {
    return ReadIntValue(GetDB(1), "SELECT key_value FROM settings WHERE key_name = 'sells_on_zero';", 0);
}

int CBrinvastelDoc::SetSellsOnZero(int value) {
    return WriteIntValue(GetDB(1),
                         "REPLACE INTO settings (key_name, key_value) VALUES('sells_on_zero', '%d');", value);
}

int CBrinvastelDoc::GetCostPricePrecision() {
    return kPricePrecision;
}

int CBrinvastelDoc::SetCostPricePrecision(int /*value*/) {
    if (WriteIntValue(GetDB(1),
                      "REPLACE INTO settings (key_name, key_value) VALUES('cost_price_precision', '%d');",
                      kPricePrecision) == 0)
        return 0;
    // Every product's cost was rounded to the old precision: have it computed again.
    return SqlGateway::Exec(GetDB(1),
                            QByteArrayLiteral("UPDATE stocks SET is_dirty = '1' WHERE is_recipe = '1';"))
               ? 1
               : 0;
}

int CBrinvastelDoc::GetSellPricePrecision() {
    return kPricePrecision;
}

int CBrinvastelDoc::SetSellPricePrecision(int /*value*/) {
    return WriteIntValue(GetDB(1),
                         "REPLACE INTO settings (key_name, key_value) VALUES('sell_price_precision', '%d');",
                         kPricePrecision);
}

int CBrinvastelDoc::GetItemCodesMode() {
    return ReadIntValue(GetDB(1), "SELECT key_value FROM settings WHERE key_name = 'itemcodes_mode';", 0);
}

int CBrinvastelDoc::SetItemCodesMode(int value) {
    return WriteIntValue(
        GetDB(1), "REPLACE INTO settings (key_name, key_value) VALUES('itemcodes_mode', '%d');", value);
}

int CBrinvastelDoc::GetSaleDocTitleMode() {
    const int mode =
        ReadIntValue(GetDB(1), "SELECT key_value FROM settings WHERE key_name = 'sale_doc_title_mode';", 0);
    return mode == 0 || mode == 1 || mode == -1 ? mode : 0;
}

int CBrinvastelDoc::SetSaleDocTitleMode(int value) {
    return WriteIntValue(
        GetDB(1), "REPLACE INTO settings (key_name, key_value) VALUES('sale_doc_title_mode', '%d');", value);
}

QString CBrinvastelDoc::GetSaleDocTitle(int mode) {
    return mode == 1 ? u"ПРИЕМО-ПРЕДАВАТЕЛЕН ПРОТОКОЛ"_s : u"СТОКОВА РАЗПИСКА"_s;
}

// ---- Table gk_settings ---------------------------------------------------------------------

int CBrinvastelDoc::GetGKCondPlacement() {
    return ReadIntValue(GetDB(1), "SELECT key_value FROM gk_settings WHERE key_name = 'cond_placement';", 0);
}

int CBrinvastelDoc::SetGKCondPlacement(int value) {
    return WriteIntValue(
        GetDB(1), "REPLACE INTO gk_settings (key_name, key_value) VALUES('cond_placement', '%d');", value);
}

int CBrinvastelDoc::GetGKTerm() {
    return ReadIntValue(GetDB(1), "SELECT key_value FROM gk_settings WHERE key_name = 'gk_term';", 12);
}

QString CBrinvastelDoc::GetGKCondText() {
    SqlTable table;
    if (!SqlGateway::Query(
            GetDB(1), QByteArrayLiteral("SELECT key_value FROM gk_settings WHERE key_name = 'cond_text';"),
            &table))
        return {};
    return table.text(1, 0); // no row and NULL both read as empty
}

// ---- Options that are not kept -------------------------------------------------------------

QString CBrinvastelDoc::GetPartnerItemCode(int /*partnerId*/, const QString& /*itemCode*/) {
    return {};
}

int CBrinvastelDoc::GetLastGKNumber() {
    return 0;
}

int CBrinvastelDoc::IsLastSalePriceWithVAT() {
    return 0;
}

int CBrinvastelDoc::GetLogoFromDbFolder() {
    return 0;
}

double CBrinvastelDoc::GetItemDiscountPercent() {
    return 0.0;
}

double CBrinvastelDoc::GetDocumentPaidAmount(qint64 /*documentId*/) {
    return 0.0;
}

double CBrinvastelDoc::GetCustomerDebtTotal() {
    return 0.0;
}

int CBrinvastelDoc::FindStockNotePaymentID(qint64 /*documentId*/) {
    return 0;
}

int CBrinvastelDoc::FindSupplyPaymentID(qint64 /*documentId*/) {
    return 0;
}

int CBrinvastelDoc::GetAmountPrecisions(int* first, int* second) {
    *first = kPricePrecision;
    *second = kPricePrecision;
    return 1;
}

int CBrinvastelDoc::GetQuickSelectFromItemList() {
    return 0;
}

int CBrinvastelDoc::GetQuickSelectByBarcode() {
    return 0;
}

int CBrinvastelDoc::GetPrintPricesWithVAT() {
    return 0;
}

int CBrinvastelDoc::GetTodayPaymentsAsPaid() {
    return 0;
}

int CBrinvastelDoc::GetPrintCustomerDebts() {
    return 0;
}

int CBrinvastelDoc::GetWarnOnSaleBelowCost() {
    return 0;
}

int CBrinvastelDoc::GetRememberLastNote() {
    return 0;
}

int CBrinvastelDoc::GetNoSupplyNotePrices() {
    return 0;
}

int CBrinvastelDoc::GetPrintItemDescriptions() {
    return 0;
}

int CBrinvastelDoc::GetSalePricesShowMode() {
    return 0;
}

int CBrinvastelDoc::GetBarcodeSelectManual() {
    return 1;
}
