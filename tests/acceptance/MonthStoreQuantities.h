#pragma once

#include <map>
#include <string>

class MonthFixture;

// Item code -> quantity: what a store holds, or how much a step changed it.
using StockQuantities = std::map<std::string, double>;
using QuantityChange = StockQuantities;

// The quantities the program keeps for the store (stores_qtty), by the test's own SQL.
StockQuantities StoreQuantities(MonthFixture& month, int store);

// What changed from `before` to `after`: the codes whose quantity moved, by how much (5 decimals).
QuantityChange operator-(const StockQuantities& after, const StockQuantities& before);
