/*
 * Builds the SQL of the availability report from the tab and the filters, and the query of a
 * store's revisions before a day.
 */
#include "app/reports/stock/AvailabilityReportQuery.h"

#include "app/data/SqlGateway.h"
#include "helperfunc/Dates.h"

namespace AvailabilityReportQuery {

QByteArray Statement(const AvailabilityConditions& conditions) {
    // Services are always left out; the inner join also drops items whose group id matches no
    // group.
    QByteArray sql =
        "SELECT s.code, s.stock_name, g.name, s.units, s.quantity, s.cost_price, s.is_recipe, "
        "s.price_1, s.price_2, s.is_dirty, s.last_price, s.price1_vat, s.price2_vat FROM stocks AS "
        "s INNER JOIN (SELECT id, name FROM groups) AS g ON g.id = s.stock_group WHERE "
        "s.is_service = '0' ";
    const bool hide = conditions.hideNegative;
    // With hiding on, In stock keeps only positive quantities and Without stock only zero. With it
    // off, In stock keeps any non-zero quantity and Without stock zero or below. Any other tab
    // adds no quantity condition.
    switch (conditions.tab) {
    case InStock:
        sql += hide ? " AND s.quantity > '0' " : " AND s.quantity != '0' ";
        break;
    case UnderMinimum:
        // Only items with a positive minimum can fall under it.
        sql += " AND (s.quantity < s.min_quantity AND s.min_quantity > 0) ";
        if (hide)
            sql += " AND s.quantity >= '0' ";
        break;
    case WithoutStock:
        sql += hide ? " AND s.quantity == '0' " : " AND s.quantity <= '0' ";
        break;
    case NegativeStock:
        sql += " AND s.quantity < '0' ";
        break;
    default:
        break;
    }
    if (!conditions.showHiddenItems)
        sql += " AND s.is_hidden = '0' ";
    // groupIds is placed as it stands inside IN( ).
    if (!conditions.groupIds.isEmpty())
        sql += " AND (s.stock_group IN(" + conditions.groupIds + ")) ";
    // Codes are ordered numerically only when both the sort mode and the codes mode are 1; the
    // name is the default order.
    if (conditions.itemSortMode == 1 && conditions.itemCodesMode == 1)
        sql += " ORDER BY s.code COLLATE NUMERIC ASC;";
    else if (conditions.itemSortMode == 1)
        sql += " ORDER BY s.code ASC;";
    else
        sql += " ORDER BY s.stock_name ASC;";
    return sql;
}

// Decides whether negatives are hidden on a tab: In stock follows tab1Flag, Under minimum and
// Without stock the stored option, and every other tab never hides them.
bool HideNegativeOnTab(int tab, bool tab1Flag, bool storedOption) {
    switch (tab) {
    case InStock:
        return tab1Flag;
    case UnderMinimum:
    case WithoutStock:
        return storedOption;
    default:
        return false;
    }
}

QByteArray EarlierRevisions(const QDateTime& day, int storeId) {
    // The store is compared as a number: a unary plus takes the column's affinity away, and a
    // quoted number would then never equal it.
    return SqlGateway::Format("SELECT doc_id, doc_dt FROM revisions WHERE doc_dt < '%q' AND +store_id = %d "
                              "ORDER BY doc_dt DESC, doc_id DESC;",
                              GetDateAsSQLString(day).toLatin1().constData(), storeId);
}

} // namespace AvailabilityReportQuery
