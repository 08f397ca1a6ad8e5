#pragma once

#include <QList>
#include <QString>

class CProductionOperation;

// One material of the operation with its whole need, once per code.
struct st_material_summary {
    QString code;
    QString name;
    QString units;
    double quantity = 0.0;
    double unitPrice = 0.0;
    qint64 itemRow = 0; // the row of the material's item, as its first line has it
};

// One material of one product line with that line's need.
struct st_material_detailed {
    QString code;
    QString name;
    QString units;
    double quantity = 0.0;
    double unitPrice = 0.0;
    QString productCode;
};

// A material the store holds less of than the operation needs.
struct st_material_unavailable {
    QString code;
    QString name;
    QString units;
    double needed = 0.0;
    double inStock = 0.0;
    double shortage = 0.0;
};

// The materials an operation needs: per line (detailed) or summed per code (summary).
class ProductionRequirements {
public:
    // A row per material of each line, in line and material order; never merged.
    static QList<st_material_detailed> Detailed(const CProductionOperation& operation);
    // A row per distinct code in order of first use; later uses add to the first row's quantity.
    static QList<st_material_summary> Summary(const CProductionOperation& operation);
    // The value of a requirement row: price times quantity, rounded to the precision.
    static double RowValue(double unitPrice, double quantity, int precision);
    // Whether a material with the stock is short of the need.
    static bool IsShort(double needed, double inStock);
};
