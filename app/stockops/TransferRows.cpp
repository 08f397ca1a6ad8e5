/*
 * Keeps a transfer's lines as rows of text cells, with running sums of quantity and line value.
 * Append and ChangeQuantity pass each row's figures through Count, so the sums follow every
 * change. The totals read those sums, or add the cells up again while the sums are not exact.
 * Lines turns the cells back into lines for the save.
 */
#include "app/stockops/TransferRows.h"

#include "app/shell/widgets/TypedComparer.h"
#include "helperfunc/Numbers.h"

using namespace Qt::StringLiterals;

namespace {

// Fills both shown value cells when values may not be seen; the kept value cells still hold the
// figures.
const QString Hidden = u"скрито"_s;

QString ValueText(double value, const TransferRowFormat& format) {
    return RoundNumberAsStr(value, format.precision, 2);
}

// A cell read as a number; a hidden value ("скрито") reads 0.
double Number(const QString& cell) {
    return cell.toDouble();
}

// Covers Quantity through LineValue: the quantity, both shown value columns and both kept value
// columns.
bool IsNumberColumn(int column) {
    return column >= TransferRows::Quantity && column <= TransferRows::LineValue;
}

} // namespace

TransferRows::Cells TransferRows::Texts(const TransferLine& line, const TransferRowFormat& format) {
    // Both factors are rounded before the line value is taken: quantity 3 and unit value 1.234 at
    // precision 2 give unit value 1.23 and line value 3.69.
    const double quantity = RoundNumber(line.quantity, 5);
    const double unitValue = RoundNumber(line.unitValue, format.precision);
    Cells cells;
    cells[Code] = line.code;
    cells[Name] = line.name;
    cells[Units] = line.units;
    cells[Quantity] = RoundNumberAsStr(quantity, 5, 0);
    cells[UnitValue] = ValueText(unitValue, format);
    cells[LineValue] = ValueText(unitValue * quantity, format);
    cells[ShownUnitValue] = format.showValues ? cells[UnitValue] : Hidden;
    cells[ShownLineValue] = format.showValues ? cells[LineValue] : Hidden;
    cells[Group] = QString::number(line.group);
    cells[ItemRow] = QString::number(line.itemRow);
    return cells;
}

int TransferRows::Append(const TransferLine& line, const TransferRowFormat& format) {
    const int row = m_rows.InsertRow(-1, Texts(line, format));
    // The sums take the figures read back from the cells just written, so they add exactly what
    // the row holds.
    Count(row, 1);
    return row;
}

void TransferRows::Clear() {
    m_rows.Clear();
    m_quantity.Clear();
    m_value.Clear();
}

void TransferRows::Count(int row, int sign) {
    const double quantity = Number(Cell(row, Quantity));
    const double value = Number(Cell(row, LineValue));
    if (sign > 0) {
        m_quantity.Add(quantity);
        m_value.Add(value);
    } else {
        m_quantity.Remove(quantity);
        m_value.Remove(value);
    }
    m_figuresRead += 2;
}

double TransferRows::Total(int column, const FigureSum& kept) const {
    if (kept.IsExact())
        return kept.Value();
    double total = 0.0;
    for (int row = 0; row < RowCount(); ++row)
        total += Number(Cell(row, column));
    m_figuresRead += RowCount();
    return total;
}

void TransferRows::ChangeQuantity(int row, double quantity, const TransferRowFormat& format) {
    if (row < 0 || row >= RowCount())
        return;
    const double q = RoundNumber(quantity, 5);
    // The new line value comes from the row's already rounded unit value cell. The old figures
    // must leave the sums before the cells change, or the new figures would be removed instead of
    // the old ones.
    const QString lineValue = ValueText(q * Number(Cell(row, UnitValue)), format);
    Count(row, -1);
    m_rows.SetCell(row, Quantity, RoundNumberAsStr(q, 5, 0));
    m_rows.SetCell(row, LineValue, lineValue);
    m_rows.SetCell(row, ShownLineValue, format.showValues ? lineValue : Hidden);
    Count(row, 1);
}

void TransferRows::Sort(int column, bool ascending) {
    if (column < 0 || column >= ColumnCount)
        return;
    const int type = IsNumberColumn(column) ? SortType::Decimal : SortType::Text;
    // A negative sort type asks for descending order.
    m_rows.SortRows(column, ascending ? type : -type);
}

QList<TransferLine> TransferRows::Lines() const {
    QList<TransferLine> lines;
    // The figures come back from the cell texts, so they carry the rounding the cells were written
    // with.
    for (int row = 0; row < RowCount(); ++row)
        lines.append(TransferLine{Cell(row, Code), Cell(row, Name), Cell(row, Units),
                                  Cell(row, Group).toInt(), Number(Cell(row, Quantity)),
                                  Number(Cell(row, UnitValue)), Cell(row, ItemRow).toLongLong()});
    return lines;
}

QString TransferRows::QuantityTotalText() const {
    return RoundNumberAsStr(Total(Quantity, m_quantity), 5, 0) + u' ';
}

QString TransferRows::ValueTotalText(const TransferRowFormat& format) const {
    if (!format.showValues)
        return u"скрита стойност "_s;
    return ValueText(Total(LineValue, m_value), format) + u' ';
}

QString TransferRows::HeaderText(int sourceId, const QString& sourceName, int targetId,
                                 const QString& targetName) {
    QString text;
    // For example, source 2 named "Склад" with target -1 gives "ОТ СКЛАД ".
    if (sourceId >= 0 && !sourceName.isEmpty())
        text += u"ОТ %1 "_s.arg(sourceName.toUpper());
    if (targetId >= 0 && !targetName.isEmpty())
        text += u"КЪМ %1 "_s.arg(targetName.toUpper());
    return text.isEmpty() ? u"МЕЖДУ ВАШИ ОБЕКТИ"_s : text;
}

bool TransferRows::TakeCodes(const QList<TransferLine>& lines) {
    bool changed = false;
    // Only rows that both lists have are compared, and only the code cell is changed.
    for (int row = 0; row < RowCount() && row < lines.size(); ++row)
        if (Cell(row, Code) != lines[row].code) {
            m_rows.SetCell(row, Code, lines[row].code);
            changed = true;
        }
    return changed;
}
