#pragma once

#include "app/shell/widgets/FigureSum.h"
#include "app/shell/widgets/ListRowStore.h"

#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <vector>

class CDBRevisionComponent;

// Which of a stock count's lines the list shows.
struct RevisionRowFilter {
    // The quick filter tab: 0 all, 1 counted not 0, 2 counted above 0, 3 counted below 0, 4 counted
    // 0, 5 counted differs from expected, 6 shortage, 7 surplus.
    int tab = 0;
    // Whether a line of the group passes (empty: every group does).
    std::function<bool(int groupId)> groupPasses;
    // Lower-case text that the code, name, group name or units must contain (empty: any).
    QString search;
};

// How the shown cells of a line are written.
struct RevisionRowFormat {
    bool showCost = true; // without the right to see costs the cost cells read "скрито"
    int costPrecision = 2;
    int pricePrecision = 2;
};

// The rows a stock count's list shows: for each shown line its twelve cell texts, in the list's
// order, in a row store that tells the list what changed (a count may hold every item). Filling
// keeps the lines' order; sorting reorders the rows only.
class RevisionRows {
public:
    enum Column {
        Code,
        Name,
        Group,
        Units,
        Expected,
        Counted,
        Difference,
        UnitCost,
        CountedValue,
        DifferenceValue,
        Price1Value,
        Price2Value,
        ColumnCount
    };
    using Cells = std::array<QString, ColumnCount>;

    // The cell texts of a line.
    static Cells Texts(const CDBRevisionComponent& line, const RevisionRowFormat& format);
    // Whether the line passes the filter.
    static bool Passes(const CDBRevisionComponent& line, const RevisionRowFilter& filter);

    // The lines that pass the filter, in their order.
    void Fill(const QList<CDBRevisionComponent>& lines, const RevisionRowFilter& filter,
              const RevisionRowFormat& format);
    // Shows line `line` as a new last row whatever the filter; answers its row.
    int Append(int line, const CDBRevisionComponent& component, const RevisionRowFormat& format);
    // Writes the row's cells again from its line.
    void Refresh(int row, const CDBRevisionComponent& component, const RevisionRowFormat& format);
    // Sorts the rows by the column: texts without regard to case, quantities and amounts as numbers.
    void Sort(int column, bool ascending);
    void Clear();

    int RowCount() const { return m_rows.RowCount(); }
    QString Cell(int row, int column) const { return m_rows.Cell(row, column); }
    // The rows for the owner-data list.
    const ListRowStore& Store() const { return m_rows; }
    // The figure that is no column: a line's expected quantity at its unit cost, the product rounded
    // twice in a row to the cost precision.
    static constexpr int ExpectedValue = ColumnCount;
    // A quantity or amount cell (Expected on, or ExpectedValue) read back as a number, as the totals
    // add it (a hidden amount reads 0); kept beside the texts, so the totals never read a text
    // again. 0 outside the rows.
    double Figure(int row, int column) const;
    // The sums of the shown rows' figures (Expected on, or ExpectedValue), kept as each row comes,
    // changes and goes; exact (every figure a whole count of hundred-thousandths) unless
    // SumsExact() says not, when only a full addition of the rows gives them.
    bool SumsExact() const;
    double Sum(int column) const;
    // How many of the lines' figures the totals have read so far (a change of one line reads that
    // line's alone).
    qint64 FiguresRead() const { return m_figuresRead; }
    // The line a row shows; -1 outside the rows.
    int LineOf(int row) const;
    // The row that shows the line; -1 when it is not shown.
    int RowOf(int line) const;

private:
    using Figures = std::array<double, ExpectedValue - Expected + 1>;
    static Figures FiguresOf(const Cells& cells, int costPrecision);
    // Keeps the line's figures; a shown line's old figures leave the sums and its new ones join.
    void KeepFigures(int line, const Cells& cells, const RevisionRowFormat& format, bool wasShown);

    // Each row's tag is the line it shows.
    ListRowStore m_rows{ColumnCount};
    // The figures of each line given, by line.
    std::vector<Figures> m_figures;
    // The sums of the shown rows' figures.
    std::array<FigureSum, ExpectedValue - Expected + 1> m_sums;
    mutable qint64 m_figuresRead = 0;
};
