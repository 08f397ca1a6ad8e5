#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The stock card's nine kinds (tabs) and the columns of its two lists for each: the card list, one
// row per movement, and the balance list with its three rows. The column indices are what the load
// fills and what the printouts read.
namespace StockCardColumns {

// The tabs, in their order.
enum Mode {
    Full,
    DeliveriesAndSales,
    ProductionAndSales,
    Deliveries,
    Sales,
    Production,
    UsedInProduction,
    Transfers,
    Revisions,
    ModeCount
};

enum class Align { Left, Centre, Right };

struct Column {
    QString caption;
    Align align = Align::Right;
    int width = 90;      // pixels; 0 keeps the column hidden
    bool scaled = true;  // the width follows the screen's scaling
    QStringList cells;   // the texts its cells may hold, when they are a fixed few: shown whole
    bool figure = false; // an amount, price or quantity: as wide as the figures it shows
};

// The tab captions, index = mode.
QStringList TabCaptions();
// The card list's columns of a mode; `storeActive`: a store is the active one.
std::vector<Column> CardColumns(int mode, bool storeActive);
// The balance list's columns of a mode (column 0 holds the row labels).
std::vector<Column> BalanceColumns(int mode, bool storeActive);
// The labels of the balance list's three rows.
QStringList BalanceLabels();

} // namespace StockCardColumns
