#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// The lines of a CSV file split into columns, as the import dialog shows them and the import reads
// them. There is no quoting: every separator splits, and each value loses its quotation marks
// (StripQuotes). The first line decides the number of columns; values beyond it are dropped.
class CsvTable {
public:
    // The separator texts the operator chooses from: ",", ";" and "{tab}".
    static const QStringList& SeparatorChoices();
    // The character a separator text stands for ("{tab}" the tab); none when the text is not one
    // character, which then splits nothing.
    static std::optional<QChar> SeparatorChar(const QString& separator);
    // A value without a leading `="` (or a leading `"`) and without a trailing `"`.
    static QString StripQuotes(const QString& value);
    // The values of one line: exactly `columnCount` of them, missing ones empty.
    static QStringList Split(const QString& line, std::optional<QChar> separator, int columnCount);

    // Splits the lines; `pump` runs every few thousand lines, so that the windows keep painting.
    void Build(const QStringList& lines, std::optional<QChar> separator,
               const std::function<void()>& pump = {});
    void Clear();

    int RowCount() const { return int(m_rows.size()); }
    // The number of separators in the first line plus one; 0 without lines.
    int ColumnCount() const { return m_columnCount; }
    // The cell of a list column: column 0 the row's number (1-based), column N file column N.
    QString Cell(int row, int column) const;

private:
    std::vector<QStringList> m_rows;
    int m_columnCount = 0;
};
