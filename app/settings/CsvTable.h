#pragma once

#include "app/settings/CsvTextFile.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

// The lines of a CSV file split into columns, as the import dialog shows them and the import reads
// them. There is no quoting: every separator splits, and each value loses its quotation marks
// (StripQuotes). The first line decides the number of columns; values beyond it are dropped. A
// line is split when one of its cells is asked for, so the table costs no more than its lines.
class CsvTable {
public:
    // The separator texts the operator chooses from: ",", ";" and "{tab}".
    static const QStringList& SeparatorChoices();
    // The character a separator text stands for ("{tab}" the tab); none when the text is not one
    // character, which then splits nothing.
    static std::optional<QChar> SeparatorChar(const QString& separator);
    // A value without a leading `="` (or a leading `"`) and without a trailing `"`.
    static QString StripQuotes(QStringView value);
    // The number of columns that a first line gives: its separators plus one.
    static int ColumnCountOf(QStringView firstLine, std::optional<QChar> separator);

    // Takes the lines (they share their text with the caller's copy).
    void Build(const CsvLines& lines, std::optional<QChar> separator);
    void Clear();

    int RowCount() const { return int(m_lines.Count()); }
    // The number of separators in the first line plus one; 0 without lines.
    int ColumnCount() const { return m_columnCount; }
    // The cell of a list column: column 0 the row's number (1-based), column N file column N.
    QString Cell(int row, int column) const;

private:
    CsvLines m_lines;
    // The separator as the lines hold it (UTF-8); empty when none.
    QByteArray m_separator;
    int m_columnCount = 0;
};
