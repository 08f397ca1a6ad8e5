/*
 * Turns the loaded movements into one tab's text rows. Make runs a Builder, which copies the
 * conditions into the header fields and prefills the three balance rows with their labels. For
 * each movement that Lists accepts for the mode, it writes the date, the document and the mode's
 * cells, adding the shown figures into running Sums. AddBalance then writes the opening, period
 * and closing rows from those sums and from Input's opening and closing quantities. Figures
 * derives a delivery's or sale's money figures; InAndOut derives a movement's flow at cost into or
 * out of the stock. Cost cells read "скрито" when costs may not be seen.
 */
#include "app/reports/stock/StockCardTabRows.h"

#include "app/reports/stock/StockCardColumns.h"
#include "app/reports/stock/StockCardConditions.h"
#include "helperfunc/Numbers.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace StockCardTabRows {

namespace {

using Kind = StockCardMovement::Kind;
using namespace StockCardColumns;

constexpr int QuantityDecimals = 5;
constexpr int MoneyDecimals = 2;

// A zero quantity gives 0 instead of a division, so an empty or all-zero sum shows a price of 0.
double Ratio(double amount, double quantity) {
    return quantity == 0 ? 0.0 : amount / quantity;
}

// The amounts of a delivery or sale line as its documents give them.
struct LineFigures {
    double quantity = 0;
    double price = 0;    // unit price before discounts
    double value = 0;    // quantity x price
    double discount = 0; // the line's own discount and its share of the document's: value - base
    double base = 0;     // tax base: the value after discounts
    double vat = 0;
    double total = 0;
    double costSum = 0; // a delivery: base, transport and VAT not recoverable; a sale: its cost
    double unitCost = 0;
    double profit = 0; // a sale: base less cost
};

// Example: quantity 10, price 2.50, lineValue 22.50 after a line discount of 2.50, and document
// discount 10%. Then documentShare 2.25, discount 4.75, base 20.25, and at 20% VAT vat 4.05 and
// total 24.30. As a delivery with transport 1.00 and VAT in cost, costSum is 25.30 and unitCost
// 2.53.
LineFigures Figures(const StockCardMovement& m) {
    LineFigures f;
    f.quantity = m.quantity;
    // The price is taken as its magnitude, so value is never negative for a positive quantity.
    f.price = std::fabs(m.price);
    f.value = RoundNumber(f.quantity * f.price, MoneyDecimals);
    // The document's discount is taken from the line's value after the line's own discount.
    const double documentShare = RoundNumber(m.lineValue * m.docDiscount / 100.0, MoneyDecimals);
    f.discount = m.discountSum + documentShare;
    f.base = m.lineValue - documentShare;
    f.vat = RoundNumber(f.base * m.vatRate / 100.0, MoneyDecimals);
    f.total = f.base + f.vat;
    if (m.kind == Kind::Delivery) {
        // Transport always enters a delivery's cost. VAT enters only when the line's VatInCost
        // flag is set.
        f.costSum = f.base + m.transport + (m.vatInCost ? f.vat : 0.0);
        f.unitCost = Ratio(f.costSum, f.quantity);
    } else {
        // A sale's cost per unit is the stored cost price's magnitude. costSum is rounded to cents
        // before the profit is taken from the base.
        f.unitCost = std::fabs(m.cost);
        f.costSum = RoundNumber(f.quantity * f.unitCost, MoneyDecimals);
        f.profit = f.base - f.costSum;
    }
    return f;
}

// A quantity and its value at cost: what the card's in-and-out columns show of a movement.
struct Flow {
    double quantity = 0;
    double value = 0;
    double price = 0; // one movement's unit price at cost (sums show value / quantity)
    // Quantity and value accumulate, but price is replaced by the last one given. Sums call Add
    // without a price, so their price stays 0 and SumFlow derives it as value / quantity.
    void Add(double q, double v, double unitPrice = 0) {
        quantity += q;
        value += v;
        price = unitPrice;
    }
};

// Sums of the shown figures, for the balance rows.
struct Sums {
    LineFigures lines; // delivery or sale figures summed
    double transport = 0;
    Flow in, out;
    // Price and unitCost are not summed; the balance rows derive them as ratios of the summed
    // value, base or cost to the summed quantity.
    void AddLine(const LineFigures& f) {
        lines.quantity += f.quantity;
        lines.value += f.value;
        lines.discount += f.discount;
        lines.base += f.base;
        lines.vat += f.vat;
        lines.total += f.total;
        lines.costSum += f.costSum;
        lines.profit += f.profit;
    }
};

class Builder {
public:
    // A store is active for a storeId of 0 or more. Each balance row is created as wide as the
    // mode's balance columns, with its label in column 0.
    explicit Builder(const Input& input)
        : m_in(input), m_c(*input.conditions), m_storeActive(m_c.storeId >= 0) {
        m_rows.mode = m_c.mode;
        m_rows.storeActive = m_storeActive;
        m_rows.itemCode = m_c.itemCode;
        m_rows.itemName = m_c.itemName;
        m_rows.from = m_c.from;
        m_rows.to = m_c.to;
        // Card rows are created this wide. The fixed column indexes that AddCells writes for a
        // mode must lie within this width.
        m_cardWidth = int(CardColumns(m_c.mode, m_storeActive).size());
        m_balanceWidth = int(BalanceColumns(m_c.mode, m_storeActive).size());
        const QStringList labels = BalanceLabels();
        for (size_t r = 0; r < m_rows.balance.size(); ++r) {
            m_rows.balance[r] = QStringList(m_balanceWidth, QString());
            m_rows.balance[r][0] = labels.value(int(r));
        }
    }

    StockCardRows Make() {
        for (const StockCardMovement& m : *m_in.movements) {
            if (!Lists(m_c.mode, m.kind))
                continue;
            QStringList row(m_cardWidth, QString());
            row[0] = m.day.toString(u"dd.MM.yyyy"_s);
            row[1] = GetDocIDAsString(m.docId, 0);
            AddCells(m, &row);
            m_rows.card.push_back(row);
        }
        AddBalance();
        // The rows are moved out, so each Builder yields its rows once. The namespace's Make
        // builds a fresh Builder for every call.
        return std::move(m_rows);
    }

private:
    // Text forms.
    static QString Quantity(double q) { return RoundNumberAsStr(q, QuantityDecimals, 0); }
    static QString Money(double v) { return RoundNumberAsStr(v, MoneyDecimals, MoneyDecimals); }
    QString Cost(double v) const { return Hidden(RoundNumberAsStr(v, m_c.costPrecision, MoneyDecimals)); }
    QString CostMoney(double v) const { return Hidden(Money(v)); }
    QString SalePrice(double v) const { return RoundNumberAsStr(v, m_c.salePrecision, MoneyDecimals); }
    // Every cost figure, unit or total, passes through here. Sale prices and sale money do not.
    QString Hidden(const QString& text) const { return m_c.maySeeCosts ? text : u"скрито"_s; }

    QString StoreName(int id) const {
        const auto found = m_in.storeNames->find(id);
        // A store id that is not in the name map gives an empty name.
        return found == m_in.storeNames->end() ? QString() : found->second;
    }

    // The cell of the "обект" column that closes the tab's list while no store is active.
    void AddStoreColumn(const StockCardMovement& m, QStringList* row) const {
        // Only while no store is active is the row's last cell filled with the movement's store.
        if (!m_storeActive)
            row->last() = StoreName(m.store);
    }

    static QString OperationName(const StockCardMovement& m) { return StockCardMovement::KindName(m.kind); }

    // A movement's quantity and value at cost into or out of the card's stock.
    std::pair<Flow, Flow> InAndOut(const StockCardMovement& m) const {
        Flow in, out;
        switch (m.kind) {
        case Kind::Delivery: {
            const LineFigures f = Figures(m);
            in.Add(f.quantity, f.costSum, f.unitCost);
            break;
        }
        case Kind::Production:
            // Production and materials are valued at quantity × cost, rounded to cents, with the
            // cost as the unit price.
            in.Add(m.quantity, RoundNumber(m.quantity * m.cost, MoneyDecimals), m.cost);
            break;
        case Kind::Sale: {
            const LineFigures f = Figures(m);
            out.Add(f.quantity, f.costSum, f.unitCost);
            break;
        }
        case Kind::UsedInProduction:
        case Kind::UsedInSale:
            out.Add(m.quantity, RoundNumber(m.quantity * m.cost, MoneyDecimals), m.cost);
            break;
        case Kind::Transfer: {
            const double value = RoundNumber(m.quantity * m.cost, MoneyDecimals);
            // With a store active, a transfer counts as in when that store is its destination and
            // as out when it is its source.
            if (!m_storeActive || m.otherStore == m_c.storeId)
                in.Add(m.quantity, value, m.cost);
            if (!m_storeActive || m.store == m_c.storeId)
                out.Add(m.quantity, value, m.cost);
            break;
        }
        case Kind::Revision: {
            const double difference = m.found - m.quantity;
            const double value = RoundNumber(difference * m.cost, MoneyDecimals);
            if (difference > 0)
                in.Add(difference, value, m.cost);
            else if (difference < 0)
                out.Add(-difference, -value, m.cost);
            break;
        }
        }
        return {in, out};
    }

    // The partner or place a movement of the full card names.
    QString Counterpart(const StockCardMovement& m) const {
        // A transfer arriving at the active store names the store it came from. Every other
        // transfer names its destination.
        if (m.kind == Kind::Transfer) {
            if (m_storeActive && m.otherStore == m_c.storeId)
                return StoreName(m.store);
            return StoreName(m.otherStore);
        }
        return m.partner;
    }

    // A side with neither quantity nor value is left blank, so a transfer at the active store
    // shows only its in or out cells.
    void AddFlow(const Flow& flow, int column, QStringList* row) const {
        if (flow.quantity == 0 && flow.value == 0)
            return;
        (*row)[column] = Quantity(flow.quantity);
        (*row)[column + 1] = Cost(flow.price);
        (*row)[column + 2] = CostMoney(flow.value);
    }

    void AddCells(const StockCardMovement& m, QStringList* row) {
        QStringList& r = *row;
        switch (m_c.mode) {
        case Full: {
            const auto [in, out] = InAndOut(m);
            // The sums are added without a price, which keeps their price at 0 for SumFlow.
            m_sums.in.Add(in.quantity, in.value);
            m_sums.out.Add(out.quantity, out.value);
            r[2] = OperationName(m);
            AddFlow(in, 3, row);
            AddFlow(out, 6, row);
            r[9] = StoreName(m.store);
            r[10] = Counterpart(m);
            break;
        }
        case DeliveriesAndSales:
        case ProductionAndSales: {
            // In the combined tabs, sales fill columns 5 to 11 and the other listed kind fills
            // columns 2 to 4. Column 10 is the profit per unit.
            if (m.kind == Kind::Sale) {
                const LineFigures f = Figures(m);
                m_sums.AddLine(f);
                r[5] = Quantity(f.quantity);
                r[6] = SalePrice(Ratio(f.base, f.quantity));
                r[7] = Money(f.base);
                r[8] = Cost(f.unitCost);
                r[9] = CostMoney(f.costSum);
                r[10] = CostMoney(Ratio(f.profit, f.quantity));
                r[11] = CostMoney(f.profit);
            } else {
                const auto [in, out] = InAndOut(m);
                // A delivery's price here is what was paid for it: its tax base.
                const double value = m.kind == Kind::Delivery ? Figures(m).base : in.value;
                m_sums.in.Add(in.quantity, value);
                r[2] = Quantity(in.quantity);
                // A delivery's unit price is its base divided by the incoming quantity. Production
                // shows its cost price.
                r[3] = Cost(m.kind == Kind::Delivery ? Ratio(value, in.quantity) : in.price);
                r[4] = CostMoney(value);
            }
            AddStoreColumn(m, row);
            break;
        }
        case Deliveries: {
            const LineFigures f = Figures(m);
            m_sums.AddLine(f);
            // Transport is summed apart because LineFigures has no transport field, although
            // costSum already includes it.
            m_sums.transport += m.transport;
            r[2] = Quantity(f.quantity);
            r[3] = Cost(f.price);
            r[4] = CostMoney(f.value);
            r[5] = CostMoney(f.discount);
            r[6] = CostMoney(f.base);
            r[7] = CostMoney(f.vat);
            r[8] = CostMoney(f.total);
            r[9] = CostMoney(m.transport);
            r[10] = Cost(f.unitCost);
            r[11] = CostMoney(f.costSum);
            r[12] = m.partner;
            r[13] = m.invoice;
            AddStoreColumn(m, row);
            break;
        }
        case Sales: {
            const LineFigures f = Figures(m);
            m_sums.AddLine(f);
            r[2] = Quantity(f.quantity);
            r[3] = SalePrice(f.price);
            r[4] = Money(f.value);
            r[5] = Money(f.discount);
            r[6] = Money(f.base);
            r[7] = Money(f.vat);
            r[8] = Money(f.total);
            r[9] = Cost(f.unitCost);
            r[10] = CostMoney(f.costSum);
            r[11] = CostMoney(Ratio(f.profit, f.quantity));
            r[12] = CostMoney(f.profit);
            r[13] = m.partner;
            // An invoice of 0, or one that does not read as a number, leaves the cell blank.
            r[14] = m.invoice.toLongLong() == 0 ? QString() : GetDocIDAsString(m.invoice.toLongLong(), 0);
            AddStoreColumn(m, row);
            break;
        }
        case Production:
        case UsedInProduction: {
            const double value = RoundNumber(m.quantity * m.cost, MoneyDecimals);
            // The UsedInProduction tab also lists materials of sold items. Both kinds are summed
            // into the in flow at quantity × cost.
            m_sums.in.Add(m.quantity, value);
            r[2] = Quantity(m.quantity);
            r[3] = Cost(m.cost);
            r[4] = CostMoney(value);
            r[5] = m.partner;
            AddStoreColumn(m, row);
            break;
        }
        case Transfers: {
            const double value = RoundNumber(m.quantity * m.cost, MoneyDecimals);
            // With no store active, each transfer is shown once with its source and destination
            // stores and summed as in.
            if (!m_storeActive) {
                m_sums.in.Add(m.quantity, value);
                r[2] = Quantity(m.quantity);
                r[3] = Cost(m.cost);
                r[4] = CostMoney(value);
                r[5] = StoreName(m.store);
                r[6] = StoreName(m.otherStore);
                break;
            }
            const auto [in, out] = InAndOut(m);
            m_sums.in.Add(in.quantity, in.value);
            m_sums.out.Add(out.quantity, out.value);
            AddFlow(in, 2, row);
            AddFlow(out, 5, row);
            r[8] = Counterpart(m);
            break;
        }
        case Revisions: {
            const double difference = m.found - m.quantity;
            const double differenceValue = RoundNumber(difference * m.cost, MoneyDecimals);
            // The difference is summed with its sign, so shortages lower the period total. For
            // example, -2 at 1.50 adds -3.00, while column 6 shows the counted value 12.00.
            m_sums.in.Add(difference, differenceValue);
            r[2] = Quantity(m.quantity);
            r[3] = Quantity(m.found);
            r[4] = Quantity(difference);
            r[5] = Cost(m.cost);
            r[6] = CostMoney(RoundNumber(m.found * m.cost, MoneyDecimals));
            r[7] = CostMoney(differenceValue);
            AddStoreColumn(m, row);
            break;
        }
        default:
            break;
        }
    }

    // Each mode's cells sit at the same columns as that mode's card cells. Only the Full tab puts
    // the closing quantity at column 9 and the period balance at column 2.
    void AddBalance() {
        QStringList& opening = m_rows.balance[0];
        QStringList& period = m_rows.balance[1];
        QStringList& closing = m_rows.balance[2];
        const LineFigures& l = m_sums.lines;
        switch (m_c.mode) {
        case Full:
            opening[1] = Quantity(m_in.opening);
            period[2] = Balance(m_sums.in.quantity - m_sums.out.quantity);
            SumFlow(m_sums.in, 3, &period);
            SumFlow(m_sums.out, 6, &period);
            closing[9] = Quantity(m_in.closing);
            break;
        case DeliveriesAndSales:
        case ProductionAndSales:
            opening[1] = Quantity(m_in.opening);
            // The period balance here is the incoming quantity less the sold quantity: l.quantity
            // holds only sales, since deliveries and production go into m_sums.in.
            period[1] = Balance(m_sums.in.quantity - l.quantity);
            closing[1] = Quantity(m_in.closing);
            SumFlow(m_sums.in, 2, &period);
            period[5] = Quantity(l.quantity);
            period[6] = SalePrice(Ratio(l.base, l.quantity));
            // The summed base is rounded again to cents before display.
            period[7] = Money(RoundNumber(l.base, MoneyDecimals));
            period[8] = Cost(Ratio(l.costSum, l.quantity));
            period[9] = CostMoney(l.costSum);
            period[10] = CostMoney(Ratio(l.profit, l.quantity));
            period[11] = CostMoney(l.profit);
            break;
        case Deliveries:
            Available(&opening, &closing);
            period[2] = Quantity(l.quantity);
            period[3] = Cost(Ratio(l.value, l.quantity));
            period[4] = CostMoney(l.value);
            period[5] = CostMoney(l.discount);
            period[6] = CostMoney(l.base);
            period[7] = CostMoney(l.vat);
            period[8] = CostMoney(l.total);
            period[9] = CostMoney(m_sums.transport);
            period[10] = Cost(Ratio(l.costSum, l.quantity));
            period[11] = CostMoney(l.costSum);
            break;
        case Sales:
            Available(&opening, &closing);
            period[2] = Quantity(l.quantity);
            period[3] = SalePrice(Ratio(l.value, l.quantity));
            period[4] = Money(l.value);
            period[5] = Money(l.discount);
            period[6] = Money(l.base);
            period[7] = Money(l.vat);
            period[8] = Money(l.total);
            period[9] = Cost(Ratio(l.costSum, l.quantity));
            period[10] = CostMoney(l.costSum);
            period[11] = CostMoney(Ratio(l.profit, l.quantity));
            period[12] = CostMoney(l.profit);
            break;
        case Transfers:
            if (m_storeActive) {
                opening[1] = Quantity(m_in.opening);
                period[1] = Balance(m_sums.in.quantity - m_sums.out.quantity);
                closing[1] = Quantity(m_in.closing);
                SumFlow(m_sums.in, 2, &period);
                SumFlow(m_sums.out, 5, &period);
                break;
            }
            // With no store active, every transfer was summed as in, so the balance takes the
            // single-flow form below.
            [[fallthrough]];
        case Production:
        case UsedInProduction:
        case Revisions:
            Available(&opening, &closing);
            SumFlow(m_sums.in, 2, &period);
            break;
        default:
            break;
        }
    }

    // The period's balance of what came in and went out. A service holds no stock: its balance is
    // 0 like its opening and closing ones, so that opening + balance = closing on its card too.
    QString Balance(double inLessOut) const { return Quantity(m_c.service ? 0.0 : inLessOut); }

    // The hidden "налични" column: the quantity before and after the period.
    void Available(QStringList* opening, QStringList* closing) const {
        (*opening)[1] = Quantity(m_in.opening);
        (*closing)[1] = Quantity(m_in.closing);
    }

    // Unlike AddFlow, this always writes all three cells, even when they are zero. The price is
    // value / quantity, not a single movement's price.
    void SumFlow(const Flow& flow, int column, QStringList* row) const {
        (*row)[column] = Quantity(flow.quantity);
        (*row)[column + 1] = Cost(Ratio(flow.value, flow.quantity));
        (*row)[column + 2] = CostMoney(flow.value);
    }

    const Input& m_in;
    const StockCardConditions& m_c;
    const bool m_storeActive;
    int m_cardWidth = 0;
    int m_balanceWidth = 0;
    Sums m_sums;
    StockCardRows m_rows;
};

} // namespace

// An unknown mode lists no kind, so its card is empty but its balance rows are still built. The
// UsedInProduction tab takes materials of both productions and sales.
bool Lists(int mode, Kind kind) {
    switch (mode) {
    case Full:
        return true;
    case DeliveriesAndSales:
        return kind == Kind::Delivery || kind == Kind::Sale;
    case ProductionAndSales:
        return kind == Kind::Production || kind == Kind::Sale;
    case Deliveries:
        return kind == Kind::Delivery;
    case Sales:
        return kind == Kind::Sale;
    case Production:
        return kind == Kind::Production;
    case UsedInProduction:
        return kind == Kind::UsedInProduction || kind == Kind::UsedInSale;
    case Transfers:
        return kind == Kind::Transfer;
    case Revisions:
        return kind == Kind::Revision;
    default:
        return false;
    }
}

// Input's conditions, movements and storeNames are dereferenced without a check, so each must be
// set.
StockCardRows Make(const Input& input) {
    return Builder(input).Make();
}

} // namespace StockCardTabRows
