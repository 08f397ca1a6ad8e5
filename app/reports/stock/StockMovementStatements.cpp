#include "app/reports/stock/StockMovementStatements.h"

#include "app/data/SqlGateway.h"
#include "app/reports/stock/StockMovementConditions.h"

#include <array>

namespace StockMovementStatements {

namespace {

// Where one kind of movement is read: the document-line table, its item column, what is summed,
// its store column and a condition of its own.
struct KindSource {
    const char* alias;
    const char* table;
    const char* key;
    const char* sum;
    const char* storeColumn;
    const char* extra;
};

constexpr std::array<KindSource, KindCount> Kinds{{
    {"do", "supplies_items", "item_code", "SUM(quantity)", "+store_id", ""},
    {"pr", "production_cmp", "code", "SUM(quantity)", "+store_id", ""},
    {"pr_cmp", "production_cmp_entries", "code", "SUM(quantity)", "+store_id", ""},
    {"sm", "soldmat", "code", "SUM(quantity)", "+store_id", ""},
    {"trfrom", "transfers_items", "item_code", "SUM(item_qtty)", "+store_from", ""},
    {"trto", "transfers_items", "item_code", "SUM(item_qtty)", "+store_to", ""},
    {"prod", "stokovi_items", "item_code", "SUM(quantity)", "+store_id", ""},
    {"corr", "revisions_cmp", "item_code", "SUM(actual_quantity - projected_quantity)", "+store_id",
     " AND (actual_quantity != projected_quantity)"},
}};

// The dates a kind's documents are summed over: from the first day (by `firstOperator`) up to the
// last day, or without an end when `last` is empty.
struct Range {
    const char* firstOperator;
    QByteArray first;
    QByteArray last;
};

QByteArray Day(const QDate& date) {
    return date.toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
}

QByteArray DateCondition(const Range& range) {
    QByteArray sql = "doc_dt " + QByteArray(range.firstOperator) + " '" + range.first + "'";
    if (!range.last.isEmpty())
        sql += " AND doc_dt <= '" + range.last + "'";
    return sql;
}

// The store condition inside the date parentheses; the unary plus keeps the engine on the date.
// The store is compared with a number: a column without affinity never equals a quoted number.
QByteArray StoreCondition(const char* column, int storeId) {
    if (storeId < 0)
        return {};
    return SqlGateway::Format(" AND %s = %d", column, storeId);
}

QByteArray Alias(Kind kind, const char* suffix) {
    return QByteArray(Kinds[kind].alias) + '_' + suffix;
}

// The grouped sub-select of one kind, joined to the items by their code.
QByteArray KindJoin(Kind kind, const char* suffix, const Range& range, int storeId, const QByteArray& more) {
    const KindSource& source = Kinds[kind];
    const QByteArray alias = Alias(kind, suffix);
    return "LEFT JOIN (SELECT " + QByteArray(source.key) + " AS item_code, " + source.sum +
           " AS quantity FROM " + source.table + " WHERE (" + DateCondition(range) +
           StoreCondition(source.storeColumn, storeId) + ")" + source.extra + more + " GROUP BY " +
           source.key + ") AS " + alias + " ON " + alias + ".item_code = st.code ";
}

QByteArray KindColumn(Kind kind, const char* suffix) {
    const QByteArray alias = Alias(kind, suffix);
    return ", ROUND(" + alias + ".quantity, 5) AS " + alias + "_qtty";
}

constexpr char ItemsAndGroups[] =
    " FROM stocks AS st INNER JOIN (SELECT id, name FROM groups) AS gr ON gr.id = st.stock_group ";

QByteArray StoreRows(int storeId) {
    if (storeId < 0)
        return {};
    return SqlGateway::Format(
        "INNER JOIN (SELECT code, quantity FROM stores_qtty WHERE store_id = '%d') AS stq "
        "ON st.code = stq.code ",
        storeId);
}

// The current-quantity start: the quantity now, less every movement from the first day on (also
// those after the last day and after today, which the quantity now already holds), opens the
// period. A stock count on the first day belongs to the opening.
QByteArray CurrentQuantityStart(const StockMovementConditions& c) {
    const bool oneStore = c.storeId >= 0;
    const QByteArray from = Day(c.from);
    const QByteArray to = Day(c.to);
    QByteArray columns = "SELECT st.code, st.stock_name, gr.name, st.units, st.is_service, ROUND(" +
                         QByteArray(oneStore ? "stq" : "st") + ".quantity, 5) AS today_qtty";
    QByteArray joins = StoreRows(c.storeId);
    for (const char* suffix : {"all", "period"}) {
        const bool all = suffix[0] == 'a';
        for (int k = 0; k < KindCount; ++k) {
            const Kind kind = Kind(k);
            const Range range{kind == Corrections ? ">" : ">=", from, all ? QByteArray() : to};
            columns += KindColumn(kind, suffix);
            joins += KindJoin(kind, suffix, range, c.storeId, {});
        }
    }
    return columns + ItemsAndGroups + joins;
}

// The revision start: the chosen count's counted quantities open the period; later counts of the
// period correct it.
QByteArray RevisionStart(const StockMovementConditions& c) {
    const bool oneStore = c.storeId >= 0;
    const QByteArray from = Day(c.from);
    const QByteArray to = Day(c.to);
    const QByteArray revision = QByteArray::number(c.revisionDocId);
    QByteArray columns = "SELECT DISTINCT st.code, st.stock_name, gr.name, st.units, st.is_service, "
                         "ROUND(re.actual_quantity, 5)";
    QByteArray joins = StoreRows(c.storeId);
    joins += "LEFT JOIN (SELECT item_code, projected_quantity, actual_quantity FROM revisions_cmp WHERE "
             "doc_id = " +
             revision + " AND (" + DateCondition(Range{">=", from, to}) +
             StoreCondition("+store_id", c.storeId) + ")) AS re ON re.item_code = st.code ";
    const char* firstOperator = oneStore && c.revisionLastOfDay ? ">" : ">=";
    for (int k = 0; k < KindCount; ++k) {
        const Kind kind = Kind(k);
        const bool corrections = kind == Corrections;
        const Range range{corrections ? ">=" : firstOperator, from, to};
        columns += KindColumn(kind, "period");
        joins += KindJoin(kind, "period", range, c.storeId,
                          corrections ? " AND doc_id > " + revision : QByteArray());
    }
    return columns + ItemsAndGroups + joins;
}

QByteArray Tail(const StockMovementConditions& c) {
    const bool revision = c.RevisionStart();
    QByteArray sql;
    if (!c.showHiddenItems)
        sql += revision ? " WHERE is_hidden = '0' " : " WHERE st.is_hidden = '0' ";
    else
        sql += revision ? " WHERE (is_hidden = '0' OR is_hidden = '1') "
                        : " WHERE (st.is_hidden = '0' OR st.is_hidden = '1') ";
    // The kinds asked for; with none asked, items of every kind.
    if (c.AnyKind()) {
        sql += " AND (";
        bool written = false;
        const auto kind = [&sql, &written](bool asked, const char* first, const char* later) {
            if (!asked)
                return;
            sql += written ? later : first;
            written = true;
        };
        kind(c.goods, " (is_recipe = '0') ", " OR (is_recipe = '0') ");
        kind(c.products, " (is_recipe = '1' AND is_service = '0') ",
             " OR (is_recipe = '1' AND is_service = '0') ");
        kind(c.services, " (is_service = '1') ", " OR (is_service = '1') ");
        sql += " ) ";
    }
    if (!c.groupIds.isEmpty())
        sql += " AND (st.stock_group IN(" + c.groupIds + ")) ";
    if (revision && c.storeId >= 0)
        sql += " GROUP BY st.code ";
    if (c.orderByName)
        sql += " ORDER BY st.stock_name ASC;";
    else if (c.numericCodes)
        sql += " ORDER BY st.code COLLATE NUMERIC ASC;";
    else
        sql += " ORDER BY st.code ASC;";
    return sql;
}

} // namespace

QByteArray Build(const StockMovementConditions& conditions) {
    if (!conditions.from.isValid() || !conditions.to.isValid())
        return {};
    const QByteArray body =
        conditions.RevisionStart() ? RevisionStart(conditions) : CurrentQuantityStart(conditions);
    return body + Tail(conditions);
}

} // namespace StockMovementStatements
