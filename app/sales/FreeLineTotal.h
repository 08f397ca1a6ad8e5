#pragma once

// The value of a free-text line: the quantity (5 decimals) times the unit price (the sale-price
// precision), less the discount amount of the percent (2 decimals), each step rounded half up to
// the sale-price precision.
double FreeLineTotal(double quantity, double price, double discountPercent, int pricePrecision);
