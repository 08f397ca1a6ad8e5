#pragma once

#include <QString>

class CBrinvastelDoc;

// Documents that take stock out of a store while selling at zero is off (`sells_on_zero` 0): the
// one rule of a short item and the one refusal the operator is shown.
class StockShortage {
public:
    // Whether a store holding `inStock` is short of `needed` (no stock at all is short of any need).
    static bool IsShort(double needed, double inStock);
    // The refusal, with its caption and icon.
    static void ShowRefusal();
    static QString Text();
    static QString Caption();
};
