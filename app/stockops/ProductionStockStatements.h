#pragma once

#include "app/data/StatementTransaction.h"

#include <QList>
#include <QString>

class CBrinvastelDoc;
class CProductionOperation;

// The stock statements of a production operation, appended to the save's list (nothing runs
// here): every material of every line leaves the store, every product enters it at its unit cost,
// its cost price becoming the moving average of its stock and the products made. Each statement
// that must change an item's row says so, so that an item gone meanwhile undoes the whole save.
class ProductionStockStatements {
public:
    ProductionStockStatements(CBrinvastelDoc& doc, int storeId, int precision);

    // The write-offs of the materials, line by line; false after the material message (a lookup
    // the stock routine needs failed).
    bool AppendMaterialsOut(const CProductionOperation& operation, QList<CountedStatement>* statements);
    // The products made, line by line; false after a reported failure to read a product or when a
    // product is gone (the operator is told its code).
    bool AppendProductsIn(const CProductionOperation& operation, QList<CountedStatement>* statements);
    // One product: its cost statement (when quantity > 0), its quantities and, when its cost
    // changes, the mark on the recipes that use it.
    bool AppendProductIn(const QString& code, double quantity, double unitCost,
                         QList<CountedStatement>* statements);

    // What the operator is told when a material's stock could not be changed.
    static QString MaterialFailureText();
    // What the operator is told when a product's stock or cost could not be changed.
    static QString ProductFailureText();

private:
    CBrinvastelDoc& m_doc;
    int m_storeId;
    int m_precision;
};
