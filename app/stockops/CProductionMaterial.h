#pragma once

#include <QString>
#include <QtGlobal>
#include <utility>

// One material of a product line: how much of it one unit of the product takes (overage
// included) and what one unit of it costs.
struct CProductionMaterial {
    CProductionMaterial() = default;
    CProductionMaterial(QString code, QString name, int group, QString units, double quantity,
                        double unitPrice, int precision)
        : code(std::move(code)), name(std::move(name)), group(group), units(std::move(units)),
          quantity(quantity), unitPrice(unitPrice), precision(precision) {}

    QString code;
    QString name;
    int group = 0;
    QString units;
    double quantity = 0.0; // per one unit of the product
    double unitPrice = 0.0;
    int precision = 0;  // decimals of its money values
    qint64 itemRow = 0; // the row of its item as the recipe (or the stored operation) gave it
};
