#include "app/items/ItemsRegisterQuery.h"
#include "app/data/SqlClauseList.h"

#include "app/data/SqlGateway.h"

#include <QStringList>

namespace {

// The 24 columns, in the order the loader reads them. The group is joined from the left, so an item
// whose group is gone is still listed, with an empty group name.
constexpr const char* kColumnsHead = "SELECT s.code, s.stock_name, s.stock_group, s.units, ";
constexpr const char* kColumnsTail =
    ", s.min_quantity, s.cost_price, s.price_1, s.price_2, s.work_costs, s.last_price, s.is_material, "
    "s.is_recipe, s.is_service, s.is_hidden, IFNULL(g.name, ''), s.is_dirty, s.location, s.barcode, "
    "s.secondary_unit, s.price1_vat, s.price2_vat, s.description, s.quantity FROM stocks AS s LEFT JOIN "
    "(SELECT id, name FROM groups) AS g ON s.stock_group = g.id ";

// The group ids as the inside of an IN list: whole numbers only, whatever else the text holds is
// left out, so the text can never change the statement. No id at all gives an empty list, which
// selects nothing (the filter is on, and no group of it can be read).
QByteArray GroupIdList(const QString& groupIds) {
    QByteArrayList ids;
    for (const QString& part : groupIds.split(u',')) {
        bool ok = false;
        const qlonglong id = part.trimmed().toLongLong(&ok);
        if (ok)
            ids.append(QByteArray::number(id));
    }
    return ids.join(',');
}

QByteArray TabClause(int tab) {
    switch (tab) {
    case 1:
        return "is_recipe = 0 ";
    case 2:
        return "(is_material = 1 OR is_material = 2) ";
    case 3:
        return "is_recipe = '1' AND is_service = '0' ";
    case 4:
        return "is_service = 1 ";
    default:
        return {};
    }
}

// Everything but the final ";".
QByteArray Statement(const ItemsRegisterQueryInput& input) {
    const bool store = input.storeId != -1;
    QByteArray sql = kColumnsHead;
    sql += store ? "sq.quantity" : "s.quantity";
    sql += kColumnsTail;
    if (store)
        sql += SqlGateway::Format(
            "INNER JOIN (SELECT code, quantity FROM stores_qtty WHERE store_id = '%d') AS sq ON "
            "s.code = sq.code ",
            input.storeId);
    SqlClauseList clauses(&sql);
    if (input.showHidden == 0)
        clauses.Add("is_hidden = 0");
    if (input.autoHideZero == 1 && input.showWithoutStock == 0)
        clauses.Add(store ? "(sq.quantity <> 0 OR s.is_service = '1') "
                          : "(s.quantity <> 0 OR s.is_service = '1') ");
    if (!input.groupIds.trimmed().isEmpty())
        clauses.Add("(s.stock_group IN(" + GroupIdList(input.groupIds) + ")) ");
    const QByteArray tab = TabClause(input.tab);
    if (!tab.isEmpty())
        clauses.Add(tab);
    if (input.sortMode == 1)
        sql += input.numericCodes != 0 ? " ORDER BY s.code COLLATE NUMERIC ASC" : " ORDER BY s.code ASC";
    else
        sql += " ORDER BY s.stock_name ASC, s.code ASC";
    return sql;
}

} // namespace

QByteArray ItemsRegisterQuery::Build(const ItemsRegisterQueryInput& input) {
    return Statement(input) + ";";
}

QByteArray ItemsRegisterQuery::BuildFirstRows(const ItemsRegisterQueryInput& input, int rows) {
    return Statement(input) + " LIMIT " + QByteArray::number(qMax(rows, 0)) + ";";
}
