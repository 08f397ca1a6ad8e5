#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// A loaded stock card as its two lists show it and its printouts print it: every card row with
// the cells of its tab's card-list columns by index, and the balance list's three rows (column 0
// the label) with the cells of the tab's balance columns.
struct StockCardRows {
    int mode = 0;
    bool storeActive = false;
    QString itemCode;
    QString itemName;
    QDate from;
    QDate to;
    std::vector<QStringList> card;
    std::array<QStringList, 3> balance;

    // A card cell; empty where the row or column does not exist.
    QString Cell(int row, int column) const;
    // A balance cell; empty where the row or column does not exist.
    QString BalanceCell(int row, int column) const;
};
