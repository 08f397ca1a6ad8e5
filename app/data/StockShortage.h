#pragma once

#include <QList>
#include <QString>
#include <utility>

class CBrinvastelDoc;

// Documents that take stock out of a store while selling at zero is off (`sells_on_zero` 0): the
// one rule of a short item and the one refusal the operator is shown.
class StockShortage {
public:
    // Whether a store holding `inStock` is short of `needed` (no stock at all is short of any need).
    static bool IsShort(double needed, double inStock);
    // The first code of the lines (code, quantity taken out; in their order) whose summed quantity
    // the store cannot give, each code compared once; empty when it can give them all.
    static QString FirstShortCode(CBrinvastelDoc& doc, const QList<std::pair<QString, double>>& taken,
                                  int storeId);
    // The refusal of a document whose materials are short (listed beside it), with its caption
    // and icon.
    static void ShowRefusal();
    static QString Text();
    // The refusal that names the one item the store is short of, with the same caption and icon.
    static void ShowItemRefusal(const QString& code);
    static QString ItemText(const QString& code);
    static QString Caption();
};
