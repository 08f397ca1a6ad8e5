#include "app/stockops/WarrantyCardBase.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "helperfunc/Numbers.h"

bool WarrantyCardBase::LoadLines(CBrinvastelDoc& doc, WarrantyBase kind, qint64 number,
                                 QList<WarrantyCardLine>* lines) {
    const char* sql =
        kind == WarrantyBase::StockNote
            ? "SELECT item_code, item_name, item_units, quantity FROM stokovi_items WHERE doc_id = "
              "'%s' ORDER BY seq_id ASC;"
            : "SELECT item_code, item_name, item_units, quantity FROM invoices_items WHERE doc_id = "
              "'%s' ORDER BY seq_id ASC;";
    SqlTable table;
    if (!SqlGateway::Query(doc.GetDB(1), SqlGateway::Format(sql, QByteArray::number(number).constData()),
                           &table))
        return false;
    QList<WarrantyCardLine> loaded;
    for (int row = 1; row <= table.rows(); ++row) {
        WarrantyCardLine line;
        line.code = table.text(row, 0);
        line.name = table.text(row, 1);
        line.units = table.text(row, 2);
        line.quantity = RoundNumber(table.toDouble(row, 3), 5);
        loaded.append(line);
    }
    *lines = loaded;
    return true;
}
