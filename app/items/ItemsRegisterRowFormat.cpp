/*
 * Turns one row of typed statement cells into the list's seventeen texts and a tag, appended to a
 * ListRow in cell order. Values wraps the cells so that columns past the count read as NULL,
 * AddCost fills the cost cell and flags a stale cost, and AddSalePrice lists each sale price
 * through ListedSalePrice. ItemsRegisterRowBuilder::ListedPrice calls ListedSalePrice too, so a
 * row built after a card lists its prices as a reload does.
 */
#include "app/items/ItemsRegisterRowFormat.h"
#include "app/items/ItemCellTexts.h"

#include "app/data/ListLoad.h"

using namespace Qt::StringLiterals;

namespace {

using Row = st_items_register_row;
using Fmt = ItemsRegisterRowFormat;

const QString kCheck = FlagMark();
const QString kZero = u"0"_s;
const QString kBaseMaterial = u"О"_s;
const QString kAuxMaterial = u"СМ"_s;

// One row's typed cells, read as the result tables read them: NULL as an empty text or 0.
class Values {
public:
    // Holds the caller's cells without owning them, so they must outlive this object.
    Values(const sqlite_cell* cells, int count) : m_cells(cells), m_count(count) {}

    // A column past the row's count counts as NULL.
    bool isNull(int column) const { return column >= m_count || ListCell::IsNull(m_cells[column]); }
    double toDouble(int column) const { return column < m_count ? ListCell::Number(m_cells[column]) : 0.0; }
    long long toInt(int column) const { return column < m_count ? ListCell::Whole(m_cells[column]) : 0; }
    void addText(ListRow* row, int column) {
        if (column >= m_count) {
            row->Add({});
            return;
        }
        const std::string_view bytes = ListCell::Bytes(m_cells[column], m_room);
        row->AddAnsi(bytes.data(), qsizetype(bytes.size()));
    }

private:
    const sqlite_cell* m_cells;
    int m_count;
    // Scratch room lent to ListCell::Bytes on each text read.
    char m_room[32];
};

// The cost cell of a row with the right to see costs.
void AddCost(const st_items_register_load& block, const Values& row, ListRow* out, bool* stale) {
    // Only a flag of exactly 1 marks a recipe, while any nonzero service flag marks a service.
    const bool recipe = row.toInt(Fmt::ColIsRecipe) == 1;
    const bool service = row.toInt(Fmt::ColIsService) != 0;
    // A product in stock is valued at its cost price, as goods are.
    const bool productInStock =
        !service && !row.isNull(Fmt::ColQuantity) && row.toDouble(Fmt::ColTotalQuantity) > 0;
    // Goods and recipe products with stock over all stores show the cost price, and a NULL one
    // shows "0". A recipe product with a total quantity of 3 takes this branch; with 0, or with a
    // NULL quantity, it falls through to the last price.
    if (!recipe || productInStock) {
        if (row.isNull(Fmt::ColCostPrice))
            out->Add(kZero);
        else
            out->AddNumber(row.toDouble(Fmt::ColCostPrice), block.costPrecision, 2);
        return;
    }
    // Services and products without stock show the last computed cost; a stale one is marked for
    // the cost worker.
    if (row.isNull(Fmt::ColLastPrice)) {
        out->Add(kZero);
        return;
    }
    out->AddNumber(row.toDouble(Fmt::ColLastPrice), block.costPrecision, 2);
    // A nonzero dirty flag appends "*", so 12.50 shows "12.50*". A NULL last price returns earlier
    // and is never marked stale.
    if (row.toInt(Fmt::ColIsDirty) == 0)
        return;
    *stale = true;
    out->AppendToLastCell(u"*");
}

void AddSalePrice(const st_items_register_load& block, const Values& row, int priceColumn, int flagColumn,
                  ListRow* out) {
    // A NULL VAT flag is passed on separately, so such a price is listed as stored.
    const double listed =
        Fmt::ListedSalePrice(row.toDouble(priceColumn), row.isNull(flagColumn), int(row.toInt(flagColumn)),
                             block.vatRegistered, block.pricesWithVat, block.vatRate);
    out->AddNumber(listed, block.sellPrecision, 2);
}

} // namespace

double ItemsRegisterRowFormat::ListedSalePrice(double price, bool flagIsNull, int vatFlag, int vatRegistered,
                                               int pricesWithVat, double vatRate) {
    if (vatRegistered == 0 || flagIsNull)
        return price;
    // At a rate of 20 the factor is 1.2, so 120 stored with VAT lists as 100 without VAT, and 100
    // stored without VAT lists as 120 with it. Any other combination keeps the price.
    const double factor = 1.0 + vatRate / 100.0;
    if (vatFlag == 1 && pricesWithVat == 0)
        return price / factor;
    if (vatFlag == 0 && pricesWithVat == 1)
        return price * factor;
    return price;
}

void ItemsRegisterRowFormat::Format(const st_items_register_load& block, int columnCount,
                                    const sqlite_cell* cells, ListRow* out, Notes* notes) {
    Notes local;
    // Notes are reset on every call, and a local copy takes them when the caller passes none.
    Notes& found = notes != nullptr ? *notes : local;
    found = Notes();
    Values row(cells, columnCount);

    const bool service = row.toInt(ColIsService) != 0;
    const bool recipe = row.toInt(ColIsRecipe) == 1;
    // The cells are appended strictly in st_items_register_row cell order, so every branch must
    // add the same count of cells, seventeen in all.
    row.addText(out, ColCode);
    row.addText(out, ColName);
    row.addText(out, ColGroupName);
    row.addText(out, ColUnits);

    // A service gets two empty quantity cells. A non-service item with a NULL quantity shows "0"
    // and is noted as damaged.
    if (service) {
        out->Add({});
        out->Add({});
    } else {
        if (row.isNull(ColQuantity)) {
            found.damaged = true;
            out->Add(kZero);
        } else {
            out->AddNumber(row.toDouble(ColQuantity), 5, 0);
        }
        out->AddNumber(row.toDouble(ColMinQuantity), 5, 0);
    }

    AddSalePrice(block, row, ColPrice1, ColPrice1Vat, out);
    AddSalePrice(block, row, ColPrice2, ColPrice2Vat, out);

    // With the right, the cost cell comes first, then the last price, which stays empty for
    // recipes. Without it, both show the hidden text, except that a service's last price cell
    // stays empty.
    if (block.costRights != 0) {
        AddCost(block, row, out, &found.staleCost);
        if (recipe)
            out->Add({});
        else
            out->AddNumber(row.toDouble(ColLastPrice), block.costPrecision, 2);
    } else {
        out->Add(HiddenPriceText());
        out->Add(service ? QString() : HiddenPriceText());
    }

    const long long material = row.toInt(ColIsMaterial);
    out->Add(material == 1 ? kBaseMaterial : material == 2 ? kAuxMaterial : QString());
    // A service that is not a recipe gets neither mark.
    out->Add(recipe && !service ? kCheck : QString());
    out->Add(recipe && service ? kCheck : QString());
    row.addText(out, ColBarcode);
    row.addText(out, ColSecondaryUnit);
    row.addText(out, ColLocation);
    row.addText(out, ColDescription);

    // Kind bits are set only for recipes, and the stale bit only when AddCost marked the cost.
    quint32 tag = 0;
    if (recipe)
        tag |= service ? Row::TagService : Row::TagProduct;
    if (found.staleCost)
        tag |= Row::TagStaleCost;
    out->tag = tag;
}
