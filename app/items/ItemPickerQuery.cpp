/*
 * Builds the item picker's SELECT from an ItemPickerQueryInput. It starts from a base statement
 * over stocks, joined to one store's quantities when a store is active and to a partner's own
 * codes during a partner-code search. SqlClauseList then adds filters for barcode, hidden items,
 * kind, zero quantity and groups, and an ORDER BY ends the statement. Every variant selects the
 * same fifteen columns in the same order. TabAccepted, TabCaption and EscapeLike serve the
 * dialog's tabs and its partial barcode search.
 */
#include "app/items/ItemPickerQuery.h"
#include "app/data/SqlClauseList.h"

#include "app/data/SqlGateway.h"
#include "helperfunc/TextConversion.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int TabCount = 5;

// The kind bits a tab needs.
constexpr int TabKinds[TabCount] = {0, 1 | 2, 2, 4, 8};

QByteArray BaseStatement(const ItemPickerQueryInput& input) {
    const bool store = input.storeId != -1;
    QByteArray sql;
    if (input.searchMode == 1 && input.partnerCodeSearch) {
        // With a store, the quantity is that store's stores_qtty row, and items without such a row
        // drop out of the inner join.
        sql =
            store
                ? SqlGateway::Format("SELECT s.code, s.stock_name, sq.quantity, s.stock_group, s.is_service, "
                                     "s.price_1, s.price_2, s.last_price, s.price1_vat, s.price2_vat, "
                                     "s.description, s.is_recipe, s.units, s.barcode, s.min_quantity FROM "
                                     "stocks AS s INNER JOIN (SELECT code, quantity FROM stores_qtty WHERE "
                                     "store_id = '%d') AS sq ON s.code = sq.code ",
                                     input.storeId)
                : QByteArray(
                      "SELECT s.code, s.stock_name, s.quantity, s.stock_group, s.is_service, s.price_1, "
                      "s.price_2, s.last_price, s.price1_vat, s.price2_vat, s.description, s.is_recipe, "
                      "s.units, s.barcode, s.min_quantity FROM stocks AS s ");
        // Only the codes this partner gave the items: another partner's code for a different
        // item must not choose it.
        sql +=
            SqlGateway::Format("INNER JOIN (SELECT stock_code FROM stock_codes WHERE partner_code = '%q' AND "
                               "partner_id = '%d') AS sc ON sc.stock_code = s.code ",
                               ToAnsi(input.searchText).constData(), input.partnerId);
        return sql;
    }
    if (store)
        return SqlGateway::Format(
            "SELECT s.code, s.stock_name, sq.quantity, s.stock_group, s.is_service, s.price_1, "
            "s.price_2, s.last_price, s.price1_vat, s.price2_vat, s.description, s.is_recipe, "
            "s.units, s.barcode, s.min_quantity FROM stocks AS s INNER JOIN (SELECT code, "
            "quantity FROM stores_qtty WHERE store_id = '%d') AS sq ON s.code = sq.code ",
            input.storeId);
    return "SELECT code, stock_name, quantity, stock_group, is_service, price_1, price_2, last_price, "
           "price1_vat, "
           "price2_vat, description, is_recipe, units, barcode, min_quantity FROM stocks ";
}

// The clause of the current tab; empty when the tab admits every allowed kind.
QByteArray KindClause(int kindMask, int tab) {
    // Any tab other than 0 decides the clause on its own, ignoring the mask.
    switch (tab) {
    case 1:
        return "is_recipe = '0' ";
    case 2:
        return "is_material >= '1' ";
    case 3:
        return "is_recipe = '1' AND is_service = '0' ";
    case 4:
        return "is_service = '1' ";
    default:
        break;
    }
    // On tab 0: 15 adds no clause, 7 excludes services, 4 keeps products only, and 12 keeps
    // recipes. Other masks such as 3, 5 or 8 add no clause, so every kind is listed.
    const int kinds = kindMask & 15;
    if (kinds == 15)
        return {};
    if (kinds == 7)
        return "is_service = '0' ";
    if ((kinds & 3) == 0) {
        if ((kinds & 12) == 4)
            return "is_recipe = '1' AND is_service = '0' ";
        if ((kinds & 12) == 12)
            return "is_recipe = '1' ";
    }
    return {};
}

} // namespace

QByteArray ItemPickerQuery::Build(const ItemPickerQueryInput& input) {
    const bool store = input.storeId != -1;
    QByteArray sql = BaseStatement(input);
    SqlClauseList clauses(&sql);
    const bool barcodeFilter = !input.barcode.isEmpty();
    if (barcodeFilter) {
        // A partial barcode is matched literally: "%" and "_" in it are no wildcards.
        clauses.Add(input.barcodePartial
                        ? SqlGateway::Format("barcode LIKE '%%%q%%' ESCAPE '\\' ",
                                             ToAnsi(EscapeLike(input.barcode)).constData())
                        : SqlGateway::Format("barcode = '%q' ", ToAnsi(input.barcode).constData()));
    }
    if (input.showHiddenItems == 0 && input.showHiddenChecked == 0)
        clauses.Add("is_hidden = 0");
    const QByteArray kind = KindClause(input.kindMask, input.tab);
    if (!kind.isEmpty())
        clauses.Add(kind);
    // Zero-quantity goods are left out only when the option is on, hidden items are not being
    // shown and no barcode is searched. Services stay whatever their quantity.
    if (input.autoHideZeroQuantity == 1 && input.showHiddenChecked == 0 && !barcodeFilter)
        clauses.Add(store ? "(sq.quantity <> 0 OR is_service = '1') "
                          : "(quantity <> 0 OR is_service = '1') ");
    if (!input.groupIds.isEmpty())
        clauses.Add("(" + QByteArray(store ? "s.stock_group" : "stock_group") + " IN(" + input.groupIds +
                    ")) ");
    // After the store join, code exists in both stocks and stores_qtty, so it must be qualified.
    const QByteArray code = store ? "s.code" : "code";
    if (input.itemSortMode == 1)
        sql += " ORDER BY " + code + (input.numericCodes ? " COLLATE NUMERIC ASC;" : " ASC;");
    else
        sql += " ORDER BY stock_name ASC;";
    return sql;
}

// Example: kindMask 5 (goods and products) accepts tabs 0 and 3, but not tab 1, which also needs
// materials.
bool ItemPickerQuery::TabAccepted(int kindMask, int tab) {
    if (tab < 0 || tab >= TabCount)
        return false;
    return (kindMask & TabKinds[tab]) == TabKinds[tab];
}

QString ItemPickerQuery::TabCaption(int tab) {
    switch (tab) {
    case 0:
        return u"Всички артикули"_s;
    case 1:
        return u"Стоки и материали"_s;
    case 2:
        return u"Материали"_s;
    case 3:
        return u"Изделия"_s;
    case 4:
        return u"Услуги"_s;
    default:
        return {};
    }
}

// Example: "12%_3" becomes "12\%\_3".
QString ItemPickerQuery::EscapeLike(const QString& text) {
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_')
            escaped += u'\\';
        escaped += c;
    }
    return escaped;
}
