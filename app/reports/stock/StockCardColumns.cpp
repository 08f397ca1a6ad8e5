/*
 * Builds the column descriptions of the stock card's two lists for each of its nine modes.
 * CardColumns puts the date and the document number before the mode's tail from CardTail, and on
 * most tabs adds a store column while no store is active. BalanceColumns puts a label column
 * before the tail from BalanceTail. The helpers R, Percent, L and C set the caption, alignment and
 * width, and only R marks a column as a figure. Whether a store is active changes the Full and
 * Transfers tails and the balance label's width.
 */
#include "app/reports/stock/StockCardColumns.h"

#include "app/reports/stock/StockCardMovement.h"

using namespace Qt::StringLiterals;

namespace StockCardColumns {

namespace {

// The default widths in pixels of a figure column and of a text column.
constexpr int Narrow = 90;
constexpr int Wide = 200;

// A column of figures.
Column R(const char16_t* caption, int width = Narrow) {
    // The last field sets figure, so these columns are fitted to the widths of the figures they
    // show.
    return {QString::fromUtf16(caption), Align::Right, width, true, {}, true};
}
// A line's discount, a percent.
Column Percent(const char16_t* caption) {
    // Unlike R, this leaves figure false, so the percent column is not fitted the way amounts are.
    return {QString::fromUtf16(caption), Align::Right, Narrow, true, {}};
}
Column L(const char16_t* caption, int width = Wide) {
    return {QString::fromUtf16(caption), Align::Left, width, true, {}};
}
Column C(const char16_t* caption, int width) {
    return {QString::fromUtf16(caption), Align::Centre, width, true, {}};
}

// The full card's operation column, as wide as its longest operation name needs.
Column OperationColumn() {
    // Its cells list every kind name from 0 to KindCount - 1, so the column can be sized to take
    // in the longest one.
    Column column = C(u"тип операция", 140);
    for (int kind = 0; kind < StockCardMovement::KindCount; ++kind)
        column.cells.append(StockCardMovement::KindName(StockCardMovement::Kind(kind)));
    return column;
}

// Tabs 1 and 2: the inflow's two captions differ.
std::vector<Column> InflowAndSales(const char16_t* inflow, const char16_t* inflowPrice) {
    // Ten columns: the inflow quantity, its price and value, then the sold quantity, sale price,
    // value, cost price, sum, profit per unit and sum. Only the first two captions depend on the
    // tab.
    return {R(inflow),      R(inflowPrice),     R(u"стойност"), R(u"продадени"),   R(u"прод. цена"),
            R(u"стойност"), R(u"отчетна цена"), R(u"сума"),     R(u"печалба/бр."), R(u"сума")};
}

std::vector<Column> CardTail(int mode, bool storeActive) {
    switch (mode) {
    case Full:
        // While a store is active, the "от обект" column gets width 0, which keeps it hidden.
        return {OperationColumn(),
                R(u"приход"),
                R(u"ед. цена"),
                R(u"стойност"),
                R(u"разход"),
                R(u"ед. цена"),
                R(u"стойност"),
                L(u"от обект", storeActive ? 0 : Wide),
                L(u"контрагент / към обект")};
    case DeliveriesAndSales:
        return InflowAndSales(u"доставени", u"доставна цена");
    case ProductionAndSales:
        return InflowAndSales(u"произведени", u"произв. цена");
    case Deliveries:
        return {R(u"количество"),  R(u"ед. цена"), R(u"стойност"),  Percent(u"Т.О."),
                R(u"дан. основа"), R(u"ДДС"),      R(u"всичко"),    R(u"транспорт"),
                R(u"ед. себест."), R(u"сума"),     L(u"доставчик"), L(u"по фактура №", 140)};
    case Sales:
        return {R(u"количество"),  R(u"ед. цена"), R(u"стойност"),      Percent(u"Т.О."), R(u"дан. основа"),
                R(u"ДДС"),         R(u"всичко"),   R(u"ед. себест."),   R(u"сума"),       R(u"печалба/бр."),
                R(u"об. печалба"), L(u"клиент"),   L(u"фактура №", 140)};
    case Production:
        return {R(u"количество"), R(u"ед. цена"), R(u"стойност"), L(u"произведено от")};
    case UsedInProduction:
        return {R(u"количество"), R(u"ед. цена"), R(u"стойност"), L(u"за изделие/услуга", 120)};
    case Transfers:
        // With no active store, a transfer shows its quantity once beside both stores; with one,
        // it splits into an inflow and an outflow against a single "от/към обект" column.
        if (!storeActive)
            return {R(u"количество"), R(u"ед. цена"), R(u"стойност"), L(u"от обект"), L(u"към обект")};
        return {R(u"приход"),   R(u"ед. цена"), R(u"стойност"),    R(u"разход"),
                R(u"ед. цена"), R(u"стойност"), L(u"от/към обект")};
    case Revisions:
        return {R(u"количество"), R(u"намерено к-во"), R(u"разлика к-во"),
                R(u"ед. цена"),   R(u"стойност"),      R(u"разлика ст-ст")};
    default:
        return {};
    }
}

// The tabs whose card list ends with a store column while no store is active.
bool HasStoreColumn(int mode) {
    // Full has its own store columns, and Transfers has them in its tail, so neither gets the
    // trailing "обект" column.
    return mode != Full && mode != Transfers;
}

std::vector<Column> BalanceTail(int mode, bool storeActive) {
    // Width 0: the available-quantity column is built hidden on every tab that uses it.
    const Column available = R(u"налични", 0);
    switch (mode) {
    case Full:
        return {R(u"нач. наличност", 110),
                R(u"баланс за период", 110),
                R(u"приход"),
                R(u"ед. цена"),
                R(u"стойност"),
                R(u"разход"),
                R(u"ед. цена"),
                R(u"стойност"),
                R(u"крайна наличност", 110)};
    case DeliveriesAndSales:
    case ProductionAndSales: {
        // The balance column comes first, followed by the same ten sums as the card's
        // inflow-and-sales tail for that tab.
        std::vector<Column> columns{R(u"баланс")};
        const std::vector<Column> sums = mode == DeliveriesAndSales
                                             ? InflowAndSales(u"доставени", u"доставна цена")
                                             : InflowAndSales(u"произведени", u"произв. цена");
        columns.insert(columns.end(), sums.begin(), sums.end());
        return columns;
    }
    case Deliveries:
        return {available,        R(u"доставени"),   R(u"ед. цена"), R(u"стойност"),
                Percent(u"Т.О."), R(u"дан. основа"), R(u"ДДС"),      R(u"всичко"),
                R(u"транспорт"),  R(u"ед. себест."), R(u"сума")};
    case Sales:
        return {available,         R(u"продадени"),   R(u"ед. цена"),    R(u"стойност"),
                Percent(u"Т.О."),  R(u"дан. основа"), R(u"ДДС"),         R(u"всичко"),
                R(u"ед. себест."), R(u"сума"),        R(u"печалба/бр."), R(u"сума")};
    case Production:
        return {available, R(u"произведени"), R(u"ед. цена"), R(u"стойност")};
    case UsedInProduction:
        return {available, R(u"вложени"), R(u"ед. цена"), R(u"стойност")};
    case Transfers:
        // As on the card, an active store turns the transfer row into a balance with inflow and
        // outflow columns.
        if (!storeActive)
            return {available, R(u"прехвърлени"), R(u"ед. цена"), R(u"стойност")};
        return {R(u"баланс"), R(u"приход"),   R(u"ед. цена"), R(u"стойност"),
                R(u"разход"), R(u"ед. цена"), R(u"стойност")};
    case Revisions:
        return {available, R(u"разлика к-во"), R(u"ед. цена"), R(u"разлика ст-ст", 180)};
    default:
        return {};
    }
}

Column LabelColumn(int mode, bool storeActive) {
    // The label column starts at 185 pixels and scaled. Full, DeliveriesAndSales and Transfers
    // with a store get 110; ProductionAndSales gets 110 unscaled; Revisions gets 365 unscaled.
    Column label{QString(), Align::Left, 185, true, {}};
    if (mode == Full || mode == DeliveriesAndSales || mode == ProductionAndSales ||
        (mode == Transfers && storeActive))
        label.width = 110;
    if (mode == ProductionAndSales)
        label.scaled = false;
    if (mode == Revisions) {
        label.width = 365;
        label.scaled = false;
    }
    return label;
}

} // namespace

QStringList TabCaptions() {
    return {u"пълен отчет"_s, u"доставки и продажби"_s, u"производство и продажби"_s, u"доставки"_s,
            u"продажби"_s,    u"производство"_s,        u"вложени в производство"_s,  u"трансфери"_s,
            u"ревизии"_s};
}

std::vector<Column> CardColumns(int mode, bool storeActive) {
    // A mode outside 0 .. ModeCount - 1 yields no columns at all rather than only the date and
    // document columns.
    if (mode < 0 || mode >= ModeCount)
        return {};
    std::vector<Column> columns{C(u"дата", 90), C(u"документ №", 90)};
    const std::vector<Column> tail = CardTail(mode, storeActive);
    columns.insert(columns.end(), tail.begin(), tail.end());
    // For example, Sales with no active store gives 2 leading columns, 13 tail columns and
    // "обект": 16 columns.
    if (HasStoreColumn(mode) && !storeActive)
        columns.push_back(L(u"обект"));
    return columns;
}

std::vector<Column> BalanceColumns(int mode, bool storeActive) {
    if (mode < 0 || mode >= ModeCount)
        return {};
    // The label column has an empty caption, so the balance list's header shows nothing above the
    // row labels.
    std::vector<Column> columns{LabelColumn(mode, storeActive)};
    const std::vector<Column> tail = BalanceTail(mode, storeActive);
    columns.insert(columns.end(), tail.begin(), tail.end());
    return columns;
}

QStringList BalanceLabels() {
    return {u"Начално салдо:"_s, u"За периода:"_s, u"Крайно салдо:"_s};
}

} // namespace StockCardColumns
