#pragma once

#include "app/data/RequiredItem.h"

#include <QList>
#include <QString>

class CBrinvastelDoc;
struct st_stock_item;

// One component of a recipe as the card keeps it in memory. Only code, quantity and overage are
// stored; the rest is read from the component's item each time.
struct st_recipe_component_entry {
    int id = -1; // running number within the card; -1 = not set
    QString code;
    QString name; // with " (location)" when the card shows locations
    // The item the card took the component from (or loaded it with): its own name then and its row
    // (0 when unknown). The recipe is stored only while the code still names that item, renamed or
    // not, not a newcomer given the code since.
    QString itemName;
    qint64 itemRow = 0;
    QString units;
    double quantity = 0.0; // per unit of the recipe
    double randeman = 0.0; // overage, per cent
    double sum_qtty = 0.0; // quantity x (1 + randeman / 100)
    double cost_price = 0.0;
    int material_type = 0; // 1 main, 2 auxiliary
    double price_1 = 0.0;  // net sale prices per unit
    double price_2 = 0.0;
};

// The component list of one open recipe card: entries in load order, new ones at the end, each with
// an id that is never given twice while the card is open. Also the rules that turn an item into an
// entry and the rule that keeps the recipe tree free of cycles.
class RecipeComponents {
public:
    // What the entry rules need of the card and the firm.
    struct Context {
        int costPrecision = 2;
        int sellPrecision = 2;
        int vatRegistered = 1;
        double vatRate = 20.0;
        int showLocation = 0; // the option "AddMaterialLocationToRecipe"
    };

    // Each component's item as the card took it.
    static RequiredItem::BegunLines BegunWith(const QList<st_recipe_component_entry>& entries);

    RecipeComponents() = default;
    explicit RecipeComponents(const Context& context) : m_context(context) {}
    void SetContext(const Context& context) { m_context = context; }
    const Context& GetContext() const { return m_context; }

    // Appends the entry under the next id (the entry's own id is ignored); returns that id.
    int Append(st_recipe_component_entry entry);
    // 1 and a copy of the entry with the id, or 0 and a cleared entry.
    int FindById(int id, st_recipe_component_entry& out) const;
    // 1 and a copy of the first entry of the item, or 0 and a cleared entry. An item row (0: unknown)
    // finds the entry taken from that row whatever code it shows; an entry that knows no row is
    // found by exactly that code.
    int FindByCode(const QString& code, st_recipe_component_entry& out, qint64 itemRow = 0) const;
    // 1 when the entry with the id was overwritten by the given one, 0 when there is none.
    int Update(int id, const st_recipe_component_entry& entry);
    // Removes the first entry with the id.
    void Remove(int id);
    // Forgets every entry; ids go on counting.
    void Clear() { m_entries.clear(); }
    const QList<st_recipe_component_entry>& Entries() const { return m_entries; }
    qsizetype Count() const { return m_entries.size(); }

    // Loads the stored components of the recipe (ordered by name): 1 done, 0 after a reported
    // failure, with nothing loaded. Stale sub-recipes are costed afresh.
    int Load(CBrinvastelDoc& doc, const QString& ownerCode);
    // A new entry (id not set) for the item with the quantity and overage, rounded as stored.
    st_recipe_component_entry MakeEntry(const st_stock_item& item, double quantity, double randeman) const;

    // 1 main material (a material or a product), 2 auxiliary (goods, services).
    static int MaterialType(int isMaterial, int isRecipe, int isService);
    // The sale price without VAT as the component's line shows it, rounded to the sale precision.
    double NetPrice(double price, int withVat) const;
    // The name with " (location)" when the option is on and the location not empty.
    QString DisplayName(const QString& name, const QString& location) const;
    // quantity x (1 + overage / 100) to 5 decimals.
    static double SumQuantity(double quantity, double randeman);

    // 1 when the candidate may join the recipe: it is not the recipe itself (checked when
    // checkOwnCode is 1) and the recipe does not occur in the candidate's component tree.
    static int IsValidComponent(CBrinvastelDoc& doc, const QString& recipeCode, const QString& candidate,
                                int checkOwnCode);

private:
    Context m_context;
    QList<st_recipe_component_entry> m_entries;
    int m_counter = 0;
};
