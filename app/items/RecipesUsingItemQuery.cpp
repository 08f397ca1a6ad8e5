/*
 * Reads the owners of one item from stocks_cmp joined to stocks by owner_code, in the order that
 * OrderClause picks. Rows with a NULL in any read column are left out. Each kept row gets its kind
 * text from KindText and its quantity as text.
 */
#include "app/items/RecipesUsingItemQuery.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"

using namespace Qt::StringLiterals;

namespace {

// The returned clause is spliced into the statement unquoted through %s, so it must stay one of
// these fixed literals.
const char* OrderClause(CBrinvastelDoc& doc) {
    if (CBrinvastelDoc::GetItemSortMode() != 1)
        return " ORDER BY s.stock_name, sc.owner_code ASC";
    return doc.GetItemCodesMode() == 1 ? " ORDER BY sc.owner_code COLLATE NUMERIC ASC"
                                       : " ORDER BY sc.owner_code ASC";
}

} // namespace

bool RecipesUsingItemQuery::Load(CBrinvastelDoc& doc, const QString& itemCode, std::vector<Row>* out) {
    out->clear();
    const QByteArray ansiCode = ToAnsi(itemCode);
    const QByteArray sql = SqlGateway::Format(
        "SELECT sc.owner_code, s.stock_name, s.is_recipe, s.is_service, sc.quantity FROM stocks_cmp AS sc "
        "INNER JOIN (SELECT code, stock_name, is_recipe, is_service FROM stocks) AS s ON s.code = "
        "sc.owner_code WHERE sc.code = '%q' %s;",
        ansiCode.constData(), OrderClause(doc));
    SqlTable table;
    if (!SqlGateway::Query(doc.GetDB(1), sql, &table))
        return false;
    for (int row = 1; row <= table.rows(); ++row) {
        // A row with a NULL in any of the five columns is dropped rather than shown with blanks.
        bool complete = true;
        for (int column = 0; column < 5; ++column)
            complete = complete && !table.isNull(row, column);
        if (!complete)
            continue;
        out->push_back(Row{table.text(row, 0), table.text(row, 1),
                           KindText(table.toInt(row, 2), table.toInt(row, 3)),
                           RoundNumberAsStr(table.toDouble(row, 4), 5, 0)});
    }
    return true;
}

QString RecipesUsingItemQuery::KindText(int isRecipe, int isService) {
    // The service flag is tested first, so an item flagged both as a recipe and as a service reads
    // "услуга".
    if (isService == 1)
        return u"услуга"_s;
    return isRecipe == 1 ? u"изделие"_s : QString();
}
