/*
 * Fills the sales panel's author and transporter lists from database 1, and maps a shown text back
 * to the condition it sets. ChosenName compares against NoFilterEntry's exact text, so the list
 * must show that very string for it to mean no condition.
 */
#include "app/reports/stock/SellReportChoiceLists.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"

using namespace Qt::StringLiterals;

namespace SellReportChoiceLists {

namespace {

// The first column of every row of the query; nothing after a reported failure.
bool LoadNames(CBrinvastelDoc& doc, const char* sql, QStringList* names) {
    // The list is cleared before the query, so a failed query leaves it empty and not holding the
    // names of an earlier load.
    names->clear();
    SqlTable table;
    if (!SqlGateway::Query(doc.GetDB(1), sql, &table))
        return false;
    // Rows are read from 1 through rows(), taking column 0 of each.
    for (int row = 1; row <= table.rows(); ++row)
        names->append(table.text(row, 0));
    return true;
}

} // namespace

QString NoFilterEntry() {
    return u"-- без филтър по този параметър --"_s;
}

bool LoadAuthors(CBrinvastelDoc& doc, QStringList* names) {
    return LoadNames(doc, "SELECT DISTINCT(full_name) FROM personnel ORDER BY full_name ASC;", names);
}

bool LoadTransporters(CBrinvastelDoc& doc, QStringList* names) {
    return LoadNames(doc, "SELECT transporter FROM transporters ORDER BY transporter ASC;", names);
}

QString ChosenName(const QString& shownText) {
    // An empty shown text is not the entry, so it is returned as it is, which also sets no
    // condition.
    return shownText == NoFilterEntry() ? QString() : shownText;
}

} // namespace SellReportChoiceLists
