/*
 * Reads a stored production operation back into the composing model, lists the producers ever
 * named and reads a product's recipe as materials. Load fetches the product rows and the material
 * rows of one number in a single union query, sorted so each product row comes just before its own
 * materials, and builds the lines in one pass. A product row closes the line before it and opens
 * the next, and material rows join the open line. Each closed line gets an own price that brings
 * its unit cost back to the stored one.
 */
#include "app/stockops/ProductionReader.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/RequiredItem.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"

namespace {

// Columns of the stored operation's rows.
enum LoadColumn {
    DocId,
    DocDate,
    // IsProduct is '1' on product rows and '0' on material rows; LineId holds a product row's
    // seq_id and a material row's owner_id, so a material joins the line of the same id.
    IsProduct,
    LineId,
    Code,
    Name,
    Group,
    Units,
    Quantity,
    CostPrice,
    ProducedBy,
    ItemRow
};

// Adds the line read so far; its own price makes its unit cost the stored one again.
void CloseLine(const CProductionItem& line, int precision, CProductionOperation* operation) {
    // A line with a negative id is not added.
    if (line.lineId < 0)
        return;
    operation->AddItem(line);
    CProductionItem& added = operation->items.last();
    CProductionItem materialsOnly = added;
    materialsOnly.ownPrice = 0.0;
    // The own price is the stored unit cost less the unit cost the materials alone give: a stored
    // 12.50 with materials giving 10.00 makes 2.50.
    added.ownPrice = RoundNumber(added.storedUnitCost - materialsOnly.GetUnitCost(), precision);
}

} // namespace

bool ProductionReader::Load(CBrinvastelDoc& doc, qint64 number, int precision, st_stored_production* out) {
    out->operation = CProductionOperation(precision);
    out->lastLineId = 0;
    const long long id = number;
    SqlTable table;
    if (!SqlGateway::Query(
            doc.GetDB(1),
            SqlGateway::Format(
                "SELECT doc_id, doc_dt, '1' AS is_product, seq_id, code, stock_name, group_id, units, "
                "quantity, cost_price, produced_by, %s FROM production_cmp WHERE doc_id = '%lld' UNION ALL "
                "SELECT doc_id, doc_dt, '0' AS is_product, owner_id, code, stock_name, stock_group, units, "
                "quantity, cost_price, '', %s FROM production_cmp_entries WHERE doc_id = '%lld' ORDER BY "
                "owner_id ASC, is_product DESC, code ASC;",
                RequiredItem::RowOfCodeSql("production_cmp.code").constData(), id,
                RequiredItem::RowOfCodeSql("production_cmp_entries.code").constData(), id),
            &table))
        return false;
    if (table.rows() > 0) {
        // Date and producer come from the first row; the table's rows count from 1.
        out->date = GetDateStrAsOleDate(ParseSQLDateString(table.text(1, DocDate)));
        out->producer = table.text(1, ProducedBy);
    }
    CProductionItem line;
    // Rows arrive product first, then its materials; a material row whose id is not the open
    // line's falls through both branches and is dropped.
    for (int row = 1; row <= table.rows(); ++row) {
        const int lineId = table.toInt(row, LineId);
        if (table.text(row, IsProduct) == QLatin1String("1")) {
            CloseLine(line, precision, &out->operation);
            // A product row closes the open line, then starts the next from this row's figures;
            // its own price is set when it in turn is closed.
            line =
                CProductionItem(lineId, table.text(row, Code), table.text(row, Name), table.toInt(row, Group),
                                table.text(row, Units), RoundNumber(table.toDouble(row, Quantity), 5), 0.0,
                                RoundNumber(table.toDouble(row, CostPrice), precision), precision);
            line.itemRow = table.toInt64(row, ItemRow);
            out->lastLineId = lineId;
        } else if (line.lineId >= 0 && lineId == line.lineId) {
            // A line of no quantity has no per-unit need to give back.
            const double total = RoundNumber(table.toDouble(row, Quantity), 5);
            // The stored total is turned back into a need per unit of the product: 6 of a material
            // for a line of 4 gives 1.5.
            const double perUnit = line.quantity == 0.0 ? 0.0 : RoundNumber(total / line.quantity, 5);
            CProductionMaterial material(table.text(row, Code), table.text(row, Name),
                                         table.toInt(row, Group), table.text(row, Units), perUnit,
                                         RoundNumber(table.toDouble(row, CostPrice), precision), precision);
            material.itemRow = table.toInt64(row, ItemRow);
            line.AddMaterial(material);
        }
    }
    // The last line is closed here, since no product row follows it.
    CloseLine(line, precision, &out->operation);
    return true;
}

QStringList ProductionReader::Producers(CBrinvastelDoc& doc) {
    QStringList producers;
    SqlTable table;
    if (!SqlGateway::Query(doc.GetDB(1), "SELECT DISTINCT produced_by FROM production;", &table))
        return producers;
    for (int row = 1; row <= table.rows(); ++row)
        producers.append(table.text(row, 0));
    return producers;
}

bool ProductionReader::RecipeMaterials(CBrinvastelDoc& doc, const QString& productCode, int precision,
                                       QList<CProductionMaterial>* out) {
    // out is cleared first and given the materials only after every cost is computed, so any
    // failure leaves it empty.
    out->clear();
    // The columns follow the select's order; PerUnit is the recipe quantity raised by its overage
    // percent, so 2 with 10% makes 2.2.
    enum Column { Code, Name, Units, Norm, Overage, PerUnit, Group, Quantity, IsRecipe, Row };
    SqlTable table;
    if (!SqlGateway::Query(
            doc.GetDB(1),
            SqlGateway::Format("SELECT s.code, s.stock_name, s.units, ROUND(sc.quantity, 5), "
                               "ROUND(sc.randeman, 2), ROUND( ( "
                               "ROUND(sc.quantity, 5) * (1 + ( ROUND(sc.randeman, 2) / 100 ) "
                               ") ), 5) AS sum_qtty, s.stock_group, "
                               "s.quantity, s.is_recipe, s.rowid FROM stocks AS s INNER JOIN (SELECT * "
                               "FROM stocks_cmp WHERE owner_code = "
                               "'%q') AS sc ON sc.code = s.code ORDER BY s.stock_name ASC;",
                               ToAnsi(productCode).constData()),
            &table))
        return false;
    QList<CProductionMaterial> materials;
    for (int row = 1; row <= table.rows(); ++row) {
        const QString code = table.text(row, Code);
        bool ok = true;
        // Each material's cost price comes from the document's recipe costing; the first failure
        // ends the read.
        const double cost = doc.ComputeRecipeCostPrice(code, 1, precision, 1, &ok);
        if (!ok)
            return false;
        CProductionMaterial material(code, table.text(row, Name), table.toInt(row, Group),
                                     table.text(row, Units), RoundNumber(table.toDouble(row, PerUnit), 5),
                                     RoundNumber(cost, precision), precision);
        material.itemRow = table.toInt64(row, Row);
        materials.append(material);
    }
    *out = materials;
    return true;
}
