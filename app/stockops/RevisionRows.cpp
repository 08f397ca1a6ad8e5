/*
 * Turns a stock count's lines into the list's rows and keeps their figures and sums. Passes
 * applies the tab, group and search filter; Texts writes a line's twelve cells; Fill, Append and
 * Refresh put cells into the row store, each row tagged with its line's index. Alongside,
 * KeepFigures parses the figure cells back into m_figures, indexed by line, and adjusts the
 * running sums in m_sums, so that Figure and Sum answer without reading texts again. Sorting
 * reorders the store only, and LineOf and RowOf translate through the tags.
 */
#include "app/stockops/RevisionRows.h"

#include "app/data/records/CDBRevisionComponent.h"
#include "app/shell/widgets/TypedComparer.h"
#include "helperfunc/Numbers.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Quantities are written to five decimals, the precision FiguresOf reads them back at.
QString Quantity(double value) {
    return RoundNumberAsStr(value, 5, 0);
}

} // namespace

RevisionRows::Cells RevisionRows::Texts(const CDBRevisionComponent& line, const RevisionRowFormat& format) {
    Cells cells;
    cells[Code] = line.item_code;
    cells[Name] = line.item_name;
    cells[Group] = line.group_name;
    cells[Units] = line.item_units;
    cells[Expected] = Quantity(line.projected_quantity);
    cells[Counted] = Quantity(line.actual_quantity);
    cells[Difference] = Quantity(line.GetDifference());
    // Without the right to see costs, the three cost-based cells read "скрито"; the price values
    // are still shown.
    if (format.showCost) {
        const int p = format.costPrecision;
        cells[UnitCost] = RoundNumberAsStr(line.GetCostPrice(), p, 2);
        cells[CountedValue] = RoundNumberAsStr(line.actual_quantity * line.GetCostPrice(), p, 2);
        cells[DifferenceValue] = RoundNumberAsStr(line.GetDifferenceValue(), p, 2);
    } else {
        cells[UnitCost] = cells[CountedValue] = cells[DifferenceValue] = u"скрито"_s;
    }
    cells[Price1Value] = RoundNumberAsStr(line.price_1 * line.actual_quantity, format.pricePrecision, 2);
    cells[Price2Value] = RoundNumberAsStr(line.price_2 * line.actual_quantity, format.pricePrecision, 2);
    return cells;
}

bool RevisionRows::Passes(const CDBRevisionComponent& line, const RevisionRowFilter& filter) {
    const double counted = line.actual_quantity;
    const double expected = line.projected_quantity;
    bool passes = true;
    // The comparisons are exact on doubles; tab 0 and any unlisted tab let every line through.
    switch (filter.tab) {
    case 1:
        passes = counted != 0.0;
        break;
    case 2:
        passes = counted > 0.0;
        break;
    case 3:
        passes = counted < 0.0;
        break;
    case 4:
        passes = counted == 0.0;
        break;
    case 5:
        passes = counted != expected;
        break;
    case 6:
        passes = counted < expected;
        break;
    case 7:
        passes = counted > expected;
        break;
    default:
        break;
    }
    // An empty group function lets every group through.
    if (!passes || (filter.groupPasses && !filter.groupPasses(line.group_id)))
        return false;
    if (filter.search.isEmpty())
        return true;
    // Only the line's texts are lower-cased, so the search must already be lower case to match.
    for (const QString* text : {&line.item_code, &line.item_name, &line.group_name, &line.item_units})
        if (text->toLower().contains(filter.search))
            return true;
    return false;
}

RevisionRows::Figures RevisionRows::FiguresOf(const Cells& cells, int costPrecision) {
    // Every figure column from Expected on is parsed from its text, where "скрито" fails to parse
    // and reads 0; ExpectedValue is then derived from the parsed expected quantity and unit cost,
    // not from the line.
    Figures figures;
    // A hidden amount ("скрито") reads 0.
    for (int figure = Expected; figure < ColumnCount; ++figure)
        figures[size_t(figure - Expected)] = RoundNumber(cells[size_t(figure)].toDouble(), 5);
    const double expected = figures[size_t(Expected - Expected)];
    const double cost = figures[size_t(UnitCost - Expected)];
    figures[size_t(ExpectedValue - Expected)] =
        RoundNumber(RoundNumber(expected * cost, costPrecision), costPrecision);
    return figures;
}

void RevisionRows::KeepFigures(int line, const Cells& cells, const RevisionRowFormat& format, bool wasShown) {
    if (line < 0)
        return;
    // Grows the store for a line index past its end, as Append may give.
    if (size_t(line) >= m_figures.size())
        m_figures.resize(size_t(line) + 1);
    Figures& figures = m_figures[size_t(line)];
    // A shown line's old figures leave the sums before the new ones join, otherwise they would
    // count twice; both the removal and the addition count as figures read.
    if (wasShown) {
        for (size_t figure = 0; figure < figures.size(); ++figure)
            m_sums[figure].Remove(figures[figure]);
        m_figuresRead += qint64(figures.size());
    }
    figures = FiguresOf(cells, format.costPrecision);
    for (size_t figure = 0; figure < figures.size(); ++figure)
        m_sums[figure].Add(figures[figure]);
    m_figuresRead += qint64(figures.size());
}

double RevisionRows::Figure(int row, int column) const {
    const int line = LineOf(row);
    // Only Expected through ExpectedValue are figures; any other column, or a row outside the
    // rows, answers 0 without counting a read.
    if (line < 0 || size_t(line) >= m_figures.size() || column < Expected || column > ExpectedValue)
        return 0.0;
    ++m_figuresRead;
    return m_figures[size_t(line)][size_t(column - Expected)];
}

bool RevisionRows::SumsExact() const {
    return std::all_of(m_sums.begin(), m_sums.end(), [](const FigureSum& sum) { return sum.IsExact(); });
}

double RevisionRows::Sum(int column) const {
    return column >= Expected && column <= ExpectedValue ? m_sums[size_t(column - Expected)].Value() : 0.0;
}

void RevisionRows::Clear() {
    m_rows.Clear();
    m_figures.clear();
    // Each sum is cleared along with the rows and figures, so a later Fill starts from zero.
    for (FigureSum& sum : m_sums)
        sum.Clear();
}

void RevisionRows::Fill(const QList<CDBRevisionComponent>& lines, const RevisionRowFilter& filter,
                        const RevisionRowFormat& format) {
    Clear();
    // Every line gets a slot, shown or not, so figures stay indexed by line; a hidden line keeps
    // zeros that never join the sums.
    m_figures.assign(size_t(lines.size()), Figures{});
    for (int line = 0; line < lines.size(); ++line)
        if (Passes(lines[line], filter)) {
            const Cells cells = Texts(lines[line], format);
            // Not shown before: after Clear the sums hold nothing to remove.
            KeepFigures(line, cells, format, false);
            // Row -1 appends, and the tag records the line index that LineOf and RowOf read back.
            m_rows.InsertRow(-1, cells, quint32(line));
        }
}

int RevisionRows::Append(int line, const CDBRevisionComponent& component, const RevisionRowFormat& format) {
    const Cells cells = Texts(component, format);
    KeepFigures(line, cells, format, false);
    return m_rows.InsertRow(-1, cells, quint32(line));
}

void RevisionRows::Refresh(int row, const CDBRevisionComponent& component, const RevisionRowFormat& format) {
    if (row < 0 || row >= RowCount())
        return;
    // Only the cells whose texts differ change (and are told to the list).
    const Cells cells = Texts(component, format);
    // The row is shown, so its old figures are taken out of the sums first.
    KeepFigures(LineOf(row), cells, format, true);
    for (int column = 0; column < ColumnCount; ++column)
        m_rows.SetCell(row, column, cells[size_t(column)]);
}

void RevisionRows::Sort(int column, bool ascending) {
    if (column < 0 || column >= ColumnCount)
        return;
    // From Expected on, columns sort as decimals; a negated type sorts descending.
    const int type = column >= Expected ? SortType::Decimal : SortType::Text;
    m_rows.SortRows(column, ascending ? type : -type);
}

int RevisionRows::LineOf(int row) const {
    return row >= 0 && row < RowCount() ? int(m_rows.Tag(row)) : -1;
}

int RevisionRows::RowOf(int line) const {
    // A linear search over the rows' tags, since sorting leaves rows and lines in different
    // orders.
    for (int row = 0; row < RowCount(); ++row)
        if (int(m_rows.Tag(row)) == line)
            return row;
    return -1;
}
