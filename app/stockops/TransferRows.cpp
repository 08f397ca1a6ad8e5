#include "app/stockops/TransferRows.h"

#include "helperfunc/Numbers.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString Hidden = u"скрито"_s;

QString ValueText(double value, const TransferRowFormat& format) {
    return RoundNumberAsStr(value, format.precision, 2);
}

// A cell read as a number; a hidden value ("скрито") reads 0.
double Number(const QString& cell) {
    return cell.toDouble();
}

bool IsNumberColumn(int column) {
    return column >= TransferRows::Quantity && column <= TransferRows::LineValue;
}

} // namespace

TransferRows::Cells TransferRows::Texts(const TransferLine& line, const TransferRowFormat& format) {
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
    m_rows.append(Texts(line, format));
    return RowCount() - 1;
}

void TransferRows::ChangeQuantity(int row, double quantity, const TransferRowFormat& format) {
    Cells& cells = m_rows[row];
    const double q = RoundNumber(quantity, 5);
    cells[Quantity] = RoundNumberAsStr(q, 5, 0);
    cells[LineValue] = ValueText(q * Number(cells[UnitValue]), format);
    cells[ShownLineValue] = format.showValues ? cells[LineValue] : Hidden;
}

void TransferRows::Sort(int column, bool ascending) {
    if (column < 0 || column >= ColumnCount)
        return;
    std::stable_sort(m_rows.begin(), m_rows.end(), [column, ascending](const Cells& a, const Cells& b) {
        const Cells& first = ascending ? a : b;
        const Cells& second = ascending ? b : a;
        if (IsNumberColumn(column))
            return Number(first[column]) < Number(second[column]);
        return first[column].compare(second[column], Qt::CaseInsensitive) < 0;
    });
}

QList<TransferLine> TransferRows::Lines() const {
    QList<TransferLine> lines;
    for (const Cells& cells : m_rows)
        lines.append(TransferLine{cells[Code], cells[Name], cells[Units], cells[Group].toInt(),
                                  Number(cells[Quantity]), Number(cells[UnitValue]),
                                  cells[ItemRow].toLongLong()});
    return lines;
}

QString TransferRows::QuantityTotalText() const {
    double total = 0.0;
    for (const Cells& cells : m_rows)
        total += Number(cells[Quantity]);
    return RoundNumberAsStr(total, 5, 0) + u' ';
}

QString TransferRows::ValueTotalText(const TransferRowFormat& format) const {
    if (!format.showValues)
        return u"скрита стойност "_s;
    double total = 0.0;
    for (const Cells& cells : m_rows)
        total += Number(cells[LineValue]);
    return ValueText(total, format) + u' ';
}

QString TransferRows::HeaderText(int sourceId, const QString& sourceName, int targetId,
                                 const QString& targetName) {
    QString text;
    if (sourceId >= 0 && !sourceName.isEmpty())
        text += u"ОТ %1 "_s.arg(sourceName.toUpper());
    if (targetId >= 0 && !targetName.isEmpty())
        text += u"КЪМ %1 "_s.arg(targetName.toUpper());
    return text.isEmpty() ? u"МЕЖДУ ВАШИ ОБЕКТИ"_s : text;
}

bool TransferRows::TakeCodes(const QList<TransferLine>& lines) {
    bool changed = false;
    for (qsizetype row = 0; row < m_rows.size() && row < lines.size(); ++row)
        if (m_rows[row][Code] != lines[row].code) {
            m_rows[row][Code] = lines[row].code;
            changed = true;
        }
    return changed;
}
