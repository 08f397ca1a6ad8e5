#pragma once

#include "app/items/RecipeComponents.h"

#include <QList>

// The sums of a recipe card: the materials' cost by kind, their value at both sale prices and the
// production cost. Every component line is costed by the data layer's own rule
// (RecipeCostCalculator::LineCost), so the card's figures and the stored recipe cost agree.
namespace RecipeTotals {

struct Sums {
    double mainMaterials = 0.0;
    double auxiliaryMaterials = 0.0;
    double allMaterials = 0.0;
    double salePrice1 = 0.0;
    double salePrice2 = 0.0;
    double productionCost = 0.0;
};

// The cost of the entry's line at cost precision c, as the grid's "сума" column shows it.
double LineCost(const st_recipe_component_entry& entry, int c);
// The sums of the entries (all tabs) with the work costs, at cost precision c and sale precision s.
Sums Compute(const QList<st_recipe_component_entry>& entries, double workCosts, int c, int s);

} // namespace RecipeTotals
