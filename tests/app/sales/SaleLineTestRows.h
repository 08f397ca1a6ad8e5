#pragma once

#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_stock_item.h"
#include "app/sales/SaleLineBuilder.h"
#include "app/sales/SaleLineStore.h"

#include <QString>
#include <QStringList>

// Sale lines for the line-store and totals tests, built as the view builds them.
namespace SaleLineTestRows {

// One line: its code, quantity, unit price and discount percent; group 0 makes a free-text line.
struct Row {
    QString code;
    double quantity = 1.0;
    double price = 0.0;
    double discount = 0.0;
    int group = 1;
};

inline st_sell_line_cells Make(const Row& row, int lineNumber, int pricePrecision = 2) {
    const SaleLineBuilder builder(pricePrecision, 2, 0.0);
    if (row.group == 0)
        return builder.FreeLine({row.code, QStringLiteral("Свободен ред ") + row.code, QStringLiteral("бр."),
                                 row.quantity, row.price, row.discount},
                                lineNumber);
    st_stock_item item;
    item.code = row.code;
    item.stock_name = QStringLiteral("Артикул ") + row.code;
    item.units = QStringLiteral("бр.");
    item.stock_group = row.group;
    SaleItemLineValues values;
    values.quantity = row.quantity;
    values.price = row.price;
    values.discount = row.discount;
    values.priceKind = 1;
    values.name = item.stock_name;
    return builder.ItemLine(item, values, lineNumber, QString());
}

// A store holding the rows in order, numbered as a new document numbers them.
inline void Fill(SaleLineStore& store, const QList<Row>& rows, int pricePrecision = 2) {
    for (const Row& row : rows)
        store.InsertRow(Make(row, store.TakeNewLineNumber(true), pricePrecision));
}

// As Fill, each item line begun with the item the database holds under its code, as the view takes
// it from the item (the line's own name stays "Артикул <code>").
inline void Fill(SaleLineStore& store, const QList<Row>& rows, CBrinvastelDoc& doc, int pricePrecision = 2) {
    const int first = store.LineCount();
    Fill(store, rows, pricePrecision);
    for (int row = first; row < store.LineCount(); ++row) {
        st_sell_line_cells line = store.Line(row);
        st_stock_item item;
        if (line.itemName.isEmpty() ||
            doc.LoadItem(line[st_sell_line_cells::Code], &item, 0, -1, -1, -2) != 1)
            continue;
        line.itemName = item.stock_name;
        line.itemRow = item.rowid;
        store.SetLine(row, line);
    }
}

// One cell of every line, top to bottom.
inline QStringList Column(const SaleLineStore& store, int cell) {
    QStringList texts;
    for (int row = 0; row < store.LineCount(); ++row)
        texts << store.GetCell(row, cell);
    return texts;
}

} // namespace SaleLineTestRows
