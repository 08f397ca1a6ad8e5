#include "app/items/ItemsRegisterRowFormat.h"
#include "app/items/ItemCellTexts.h"

#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"

#include <charconv>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

using Row = st_items_register_row;
using Fmt = ItemsRegisterRowFormat;

const QString kCheck = u"✔"_s;

const char* SkipBlanks(const char* text) {
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r')
        ++text;
    return *text == '+' ? text + 1 : text;
}

// One row's values, read as the result tables read them: NULL as an empty text or 0, numbers by
// their leading digits whatever the process locale.
class Values {
public:
    Values(const char* const* values, int count) : m_values(values), m_count(count) {}

    const char* raw(int column) const { return column >= 0 && column < m_count ? m_values[column] : nullptr; }
    bool isNull(int column) const { return raw(column) == nullptr; }
    QString text(int column) const {
        const char* cell = raw(column);
        return cell == nullptr ? QString() : FromAnsi(QByteArray(cell));
    }
    double toDouble(int column) const {
        const char* cell = raw(column);
        if (cell == nullptr)
            return 0.0;
        cell = SkipBlanks(cell);
        double value = 0.0;
        const auto result = std::from_chars(cell, cell + std::strlen(cell), value);
        return result.ec == std::errc() ? value : 0.0;
    }
    int toInt(int column) const {
        const char* cell = raw(column);
        if (cell == nullptr)
            return 0;
        cell = SkipBlanks(cell);
        const bool negative = *cell == '-';
        int value = 0;
        const char* digits = negative ? cell + 1 : cell;
        std::from_chars(digits, digits + std::strlen(digits), value);
        return negative ? -value : value;
    }

private:
    const char* const* m_values;
    int m_count;
};

// A price cell: NULL reads as 0, at most `decimals` decimals and at least 2.
QString PriceText(const Values& row, int column, int decimals) {
    return RoundNumberAsStr(row.toDouble(column), decimals, 2);
}

// The same, but "0" for NULL.
QString PriceTextOrZero(const Values& row, int column, int decimals) {
    return row.isNull(column) ? u"0"_s : PriceText(row, column, decimals);
}

// The cost cell of a row with the right to see costs.
QString CostText(const st_items_register_load& block, const Values& row, bool* stale) {
    const bool recipe = row.toInt(Fmt::ColIsRecipe) == 1;
    const bool service = row.toInt(Fmt::ColIsService) != 0;
    // A product in stock is valued at its cost price, as goods are.
    const bool productInStock =
        !service && !row.isNull(Fmt::ColQuantity) && row.toDouble(Fmt::ColTotalQuantity) > 0;
    if (!recipe || productInStock)
        return PriceTextOrZero(row, Fmt::ColCostPrice, block.costPrecision);
    // Services and products without stock show the last computed cost; a stale one is marked for
    // the cost worker.
    if (row.isNull(Fmt::ColLastPrice))
        return u"0"_s;
    const QString text = PriceText(row, Fmt::ColLastPrice, block.costPrecision);
    if (row.toInt(Fmt::ColIsDirty) == 0)
        return text;
    *stale = true;
    return text + u'*';
}

QString SalePriceText(const st_items_register_load& block, const Values& row, int priceColumn,
                      int flagColumn) {
    const double listed =
        Fmt::ListedSalePrice(row.toDouble(priceColumn), row.isNull(flagColumn), row.toInt(flagColumn),
                             block.vatRegistered, block.pricesWithVat, block.vatRate);
    return RoundNumberAsStr(listed, block.sellPrecision, 2);
}

st_items_register_row FormatValues(const st_items_register_load& block, const Values& row,
                                   Fmt::Notes* notes) {
    Fmt::Notes local;
    Fmt::Notes& out = notes != nullptr ? *notes : local;
    out = Fmt::Notes();

    Row cells;
    const bool service = row.toInt(Fmt::ColIsService) != 0;
    const bool recipe = row.toInt(Fmt::ColIsRecipe) == 1;
    cells[Row::Code] = row.text(Fmt::ColCode);
    cells[Row::Name] = row.text(Fmt::ColName);
    cells[Row::Group] = row.text(Fmt::ColGroupName);
    cells[Row::Units] = row.text(Fmt::ColUnits);

    if (service) {
        cells[Row::Quantity].clear();
        cells[Row::MinQuantity].clear();
    } else {
        if (row.isNull(Fmt::ColQuantity)) {
            out.damaged = true;
            cells[Row::Quantity] = u"0"_s;
        } else {
            cells[Row::Quantity] = RoundNumberAsStr(row.toDouble(Fmt::ColQuantity), 5, 0);
        }
        cells[Row::MinQuantity] = RoundNumberAsStr(row.toDouble(Fmt::ColMinQuantity), 5, 0);
    }

    cells[Row::Price1] = SalePriceText(block, row, Fmt::ColPrice1, Fmt::ColPrice1Vat);
    cells[Row::Price2] = SalePriceText(block, row, Fmt::ColPrice2, Fmt::ColPrice2Vat);

    if (block.costRights != 0) {
        cells[Row::CostPrice] = CostText(block, row, &out.staleCost);
        cells[Row::LastPrice] = recipe ? QString() : PriceText(row, Fmt::ColLastPrice, block.costPrecision);
    } else {
        cells[Row::CostPrice] = HiddenPriceText();
        cells[Row::LastPrice] = service ? QString() : HiddenPriceText();
    }

    const int material = row.toInt(Fmt::ColIsMaterial);
    cells[Row::Material] = material == 1 ? u"О"_s : material == 2 ? u"СМ"_s : QString();
    cells[Row::Product] = recipe && !service ? kCheck : QString();
    cells[Row::Service] = recipe && service ? kCheck : QString();
    cells[Row::Barcode] = row.text(Fmt::ColBarcode);
    cells[Row::SecondaryUnit] = row.text(Fmt::ColSecondaryUnit);
    cells[Row::Location] = row.text(Fmt::ColLocation);
    cells[Row::Description] = row.text(Fmt::ColDescription);
    return cells;
}

} // namespace

double ItemsRegisterRowFormat::ListedSalePrice(double price, bool flagIsNull, int vatFlag, int vatRegistered,
                                               int pricesWithVat, double vatRate) {
    if (vatRegistered == 0 || flagIsNull)
        return price;
    const double factor = 1.0 + vatRate / 100.0;
    if (vatFlag == 1 && pricesWithVat == 0)
        return price / factor;
    if (vatFlag == 0 && pricesWithVat == 1)
        return price * factor;
    return price;
}

st_items_register_row ItemsRegisterRowFormat::Format(const st_items_register_load& block,
                                                     const char* const* values, int columnCount,
                                                     Notes* notes) {
    return FormatValues(block, Values(values, columnCount), notes);
}
