/*
 * Builds the SQL inserts for the opening stock counts. Build reads the last count number and the
 * listed stores. For each store it numbers a new count, runs QuantityQuery and turns each row into
 * a count line whose quantity QuantityAtDay derives by undoing the movements dated after the cut
 * day. The statements collect in a local list and reach the caller's list only once every store
 * has been read. CountColumn and the undo table must follow the order of QuantityQuery's select
 * list.
 */
#include "app/settings/OpeningStockCounts.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/ProgressPumpGuard.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The result columns of QuantityQuery.
namespace CountColumn {
// Indices into QuantityQuery's select list. Columns 6 to 9 and those from 18 on are selected but
// not read here, so adding or moving a selected column means renumbering these.
enum : int {
    Code = 0,
    Name = 1,
    Group = 2,
    Units = 3,
    StoreQuantity = 4,
    CostPrice = 5,
    Delivered = 10,
    Sold = 11,
    Produced = 12,
    UsedInProduction = 13,
    UsedInServices = 14,
    TransferredOut = 15,
    TransferredIn = 16,
    Corrected = 17,
};
} // namespace CountColumn

// How each movement after the day is undone to go back from the current quantity.
constexpr std::array<std::pair<int, int>, 8> kOpeningCountUndo{{
    {CountColumn::Delivered, -1},
    {CountColumn::Sold, +1},
    {CountColumn::Produced, -1},
    {CountColumn::UsedInProduction, +1},
    {CountColumn::UsedInServices, +1},
    {CountColumn::TransferredOut, +1},
    {CountColumn::TransferredIn, -1},
    {CountColumn::Corrected, -1},
}};

// The store ids in the order they are listed; false after a reported failure.
bool ListStoresToCount(CBrinvastelDoc& doc, QList<int>* stores) {
    SqlTable table;
    if (!SqlGateway::Query(doc.GetDB(1), QByteArrayLiteral("SELECT id FROM stores;"), &table))
        return false;
    // Reading stops at the first null id, so stores listed after it are not counted; rows are read
    // from 1 to rows().
    for (int row = 1; row <= table.rows() && !table.isNull(row, 0); ++row)
        stores->append(table.toInt(row, 0));
    return true;
}

// The day, the count ids and the rounded amounts written into the statements go through this
// Latin-1 conversion.
QByteArray OpeningCountText(const QString& text) {
    return text.toLatin1();
}

} // namespace

// The store id fills nine placeholders and the day eight: the first id filters the quantity rows,
// then each of the eight movement sums takes the day and the id in that order. The inner join
// keeps only goods with a quantity row in the store, and services are left out. Each sum counts
// only rows whose doc_dt compares greater than the day, so movements dated on the day itself stay
// in the closing quantity. Transfers are summed twice, by store_from and by store_to.
QByteArray OpeningStockCounts::QuantityQuery(int storeId, const QByteArray& day, int sortByCode) {
    const char* d = day.constData();
    QByteArray sql = SqlGateway::Format(
        "SELECT s.code, s.stock_name, s.stock_group, s.units, stq.quantity, s.cost_price, s.is_recipe, "
        "s.price_1, s.price_2, s.is_dirty, supl.total, sells.total, prod.total, prodcmp.total, "
        "soldmat.total, trfrom.total, trto.total, rev.total, s.last_price, s.price1_vat, s.price2_vat, "
        "s.min_quantity FROM stocks AS s INNER JOIN (SELECT code, quantity FROM stores_qtty WHERE store_id "
        "= '%d') AS stq ON stq.code = s.code LEFT JOIN (SELECT item_code, ROUND(SUM(quantity), 5) AS total "
        "FROM supplies_items WHERE doc_dt > '%s' AND store_id = '%d' GROUP BY item_code) AS supl ON "
        "supl.item_code = s.code LEFT JOIN (SELECT item_code, ROUND(SUM(quantity), 5) AS total FROM "
        "stokovi_items WHERE doc_dt > '%s' AND store_id = '%d' GROUP BY item_code) AS sells ON "
        "sells.item_code = s.code LEFT JOIN (SELECT code, ROUND(SUM(quantity), 5) AS total FROM "
        "production_cmp WHERE doc_dt > '%s' AND store_id = '%d' GROUP BY code) AS prod ON prod.code = "
        "s.code LEFT JOIN (SELECT code, ROUND(SUM(quantity), 5) AS total FROM production_cmp_entries WHERE "
        "doc_dt > '%s' AND store_id = '%d' GROUP BY code) AS prodcmp ON prodcmp.code = s.code LEFT JOIN "
        "(SELECT code, ROUND(SUM(quantity), 5) AS total FROM soldmat WHERE doc_dt > '%s' AND store_id = "
        "'%d' GROUP BY code) AS soldmat ON soldmat.code = s.code LEFT JOIN (SELECT item_code, "
        "ROUND(SUM(item_qtty), 5) AS total FROM transfers_items WHERE doc_dt > '%s' AND store_from = '%d' "
        "GROUP BY item_code) AS trfrom ON trfrom.item_code = s.code LEFT JOIN (SELECT item_code, "
        "ROUND(SUM(item_qtty), 5) AS total FROM transfers_items WHERE doc_dt > '%s' AND store_to = '%d' "
        "GROUP BY item_code) AS trto ON trto.item_code = s.code LEFT JOIN (SELECT DISTINCT item_code, "
        "ROUND(SUM(actual_quantity - projected_quantity), 5) AS total FROM revisions_cmp WHERE doc_dt > "
        "'%s' AND store_id = '%d' AND (actual_quantity != projected_quantity) GROUP BY item_code) AS rev ON "
        "rev.item_code = s.code WHERE s.is_service = '0' ",
        storeId, d, storeId, d, storeId, d, storeId, d, storeId, d, storeId, d, storeId, d, storeId, d,
        storeId);
    // Any sortByCode other than 1 orders by name.
    sql += sortByCode == 1 ? " ORDER BY s.code ASC;" : " ORDER BY s.stock_name ASC;";
    return sql;
}

// Starts from the current quantity and adds each movement sum with its undo sign: with 10 in
// stock, 4 delivered and 3 sold after the day, 10 - 4 + 3 gives 9.
double OpeningStockCounts::QuantityAtDay(const SqlTable& table, int row) {
    double quantity = table.toDouble(row, CountColumn::StoreQuantity);
    for (const auto& [column, sign] : kOpeningCountUndo)
        quantity += sign * table.toDouble(row, column);
    return RoundNumber(quantity, 5);
}

OpeningStockCounts::Outcome OpeningStockCounts::Build(CBrinvastelDoc& doc, const QDate& cutDay,
                                                      const std::function<void(const QString&)>& tell,
                                                      QList<QByteArray>* statements) {
    // A number that could not be read might repeat one of the counts kept after the day.
    bool numberRead = true;
    qint64 number = doc.GetLastRevisionID(&numberRead);
    if (!numberRead)
        return Outcome::Failed;
    QList<int> stores;
    if (!ListStoresToCount(doc, &stores))
        return Outcome::Failed;
    if (stores.isEmpty())
        return Outcome::NoStore;

    // The cut day at midnight, as the text that QuantityQuery compares with doc_dt and that dates
    // every count and line.
    const QByteArray day = OpeningCountText(GetDateAsSQLString(QDateTime(cutDay, QTime(0, 0))));
    const QByteArray notes = ToAnsi(u"автоматична ревизия при приключване на период"_s);
    const int sortByCode = CBrinvastelDoc::GetItemSortMode();
    QList<QByteArray> counts;
    for (const int store : stores) {
        // Each store takes the next number: with 41 as the last stored count and two stores, the
        // counts become 42 and 43.
        ++number;
        const QByteArray id = OpeningCountText(GetDocIDAsString(number, 1));
        // The count's header row is queued before its lines; the store id is its last column.
        counts.append(SqlGateway::Format("INSERT INTO revisions VALUES('%s', '%s', '%s', '%d');",
                                         id.constData(), day.constData(), notes.constData(), store));
        if (tell)
            tell(u"ПРОГРАМАТА ИЗВЛИЧА НЕОБХОДИМАТА Й ИНФОРМАЦИЯ..."_s);
        SqlTable table;
        bool read = false;
        {
            // The guard lives only in this block, so it covers just the quantity query and not the
            // building of the statements.
            const ProgressPumpGuard pump(doc.GetDB(1), 200);
            read = SqlGateway::Query(doc.GetDB(1), QuantityQuery(store, day, sortByCode), &table);
        }
        // A store counted in part would leave its history wrong: the purge stops.
        if (!read)
            return Outcome::Failed;
        for (int row = 1; row <= table.rows(); ++row) {
            // Rows without a code are skipped, and so are goods whose quantity at the day is zero,
            // so a count holds only lines with stock to open.
            if (table.bytes(row, CountColumn::Code).isEmpty())
                continue;
            const double quantity = QuantityAtDay(table, row);
            if (quantity == 0.0)
                continue;
            // Each line holds the count id, the day, code, name, group, an empty field, the units,
            // an expected quantity of "0", the quantity at the day, the cost price and the store.
            counts.append(SqlGateway::Format(
                "INSERT INTO revisions_cmp VALUES('%s', '%s', '%q', '%q', '%d', '%s', '%q', '%s', '%s', "
                "'%s', "
                "'%d');",
                id.constData(), day.constData(), table.bytes(row, CountColumn::Code).constData(),
                table.bytes(row, CountColumn::Name).constData(), table.toInt(row, CountColumn::Group), "",
                table.bytes(row, CountColumn::Units).constData(), "0",
                OpeningCountText(RoundNumberAsStr(quantity, 5, 0)).constData(),
                OpeningCountText(RoundNumberAsStr(table.toDouble(row, CountColumn::CostPrice), 5, 2))
                    .constData(),
                store));
        }
    }
    // Appended all at once, in store order, each store's header before its lines.
    statements->append(counts);
    return Outcome::Ready;
}
