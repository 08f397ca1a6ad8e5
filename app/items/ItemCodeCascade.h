#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The statements that carry a changed item code (and the item's name and group, where a table
// keeps them) into every table that refers to the item: stock rows, recipes, sold materials,
// production, sale, delivery, stock-count, transfer, request and offer lines, partner codes,
// prices and discounts, substitutes, extended data and warranty-card lines. The item card and the
// recipe card both run them inside their save transaction after their own UPDATE of "stocks".
class ItemCodeCascade {
public:
    // The statements in the order they run, in code page 1251, for an item stored under oldCode
    // that is now newCode with the given name and group.
    static QList<QByteArray> Statements(const QString& newCode, const QString& oldCode, const QString& name,
                                        int groupId);
};
