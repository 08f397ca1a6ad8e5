#pragma once

#include "app/shell/widgets/FigureSum.h"
#include "app/shell/widgets/ListRowStore.h"
#include "app/stockops/TransferSave.h"

#include <QList>
#include <QString>
#include <array>

// How the value cells of a transfer's lines are shown.
struct TransferRowFormat {
    bool showValues = true; // without the right to see costs the shown values read "скрито"
    int precision = 2;      // decimals of values
};

// The lines of a transfer as its list holds them: ten texts per line, of which the first six are
// shown; the unit value and line value are kept whatever the rights, so the save and the totals
// never depend on what the operator may see. They are kept in a row store that tells the list what
// changed.
class TransferRows {
public:
    enum Column {
        Code,
        Name,
        Units,
        Quantity,
        ShownUnitValue,
        ShownLineValue,
        UnitValue,
        LineValue,
        Group,
        ItemRow // the row of the item the line was taken from
    };
    static constexpr int ColumnCount = 10;
    using Cells = std::array<QString, ColumnCount>;

    // The cell texts of a line.
    static Cells Texts(const TransferLine& line, const TransferRowFormat& format);

    // Appends the line; answers its row.
    int Append(const TransferLine& line, const TransferRowFormat& format);
    void Clear();
    int RowCount() const { return m_rows.RowCount(); }
    QString Cell(int row, int column) const { return m_rows.Cell(row, column); }
    // The rows for the owner-data list (its columns are the first six).
    const ListRowStore& Store() const { return m_rows; }
    // Gives the row a new quantity (rounded to 5 decimals) and its line values with it.
    void ChangeQuantity(int row, double quantity, const TransferRowFormat& format);
    // Orders the rows by the column: decimal numbers for the quantity and values, text without
    // regard to case for the rest; rows of equal cells keep their order.
    void Sort(int column, bool ascending);

    // Each line takes the code of the line of the same place in `lines` (as a save stored them:
    // followed to their items' rows); true when a code changed.
    bool TakeCodes(const QList<TransferLine>& lines);
    // The lines as the save stores them.
    QList<TransferLine> Lines() const;
    // The totals' texts: the quantity to 5 decimals, the value at the precision (or "скрита
    // стойност "), each followed by a blank. Exact sums kept as each line comes and changes (a
    // change of one line costs nothing of the others); only while a figure is no whole count of
    // hundred-thousandths are the lines added up again.
    QString QuantityTotalText() const;
    QString ValueTotalText(const TransferRowFormat& format) const;
    // How many of the lines' figures the totals have read so far (a change of one line reads that
    // line's alone).
    qint64 FiguresRead() const { return m_figuresRead; }

    // The header's text for the source and receiving stores (an id below 0 or an empty name
    // leaves a side out): "ОТ <SOURCE> КЪМ <TARGET> ", or "МЕЖДУ ВАШИ ОБЕКТИ" without either.
    static QString HeaderText(int sourceId, const QString& sourceName, int targetId,
                              const QString& targetName);

private:
    // The line's quantity and line value join the sums (sign 1) or leave them (-1).
    void Count(int row, int sign);
    // The sum of a column over the lines: kept, or added up again while not exact.
    double Total(int column, const FigureSum& kept) const;

    ListRowStore m_rows{ColumnCount};
    FigureSum m_quantity;
    FigureSum m_value;
    mutable qint64 m_figuresRead = 0;
};
