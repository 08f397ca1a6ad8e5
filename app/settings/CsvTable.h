#pragma once

#include "app/settings/CsvTextFile.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

// The lines of a CSV file split into columns, as the import dialog shows them and the import reads
// them. Fields are read as the program's writers write them (CsvFieldScanner): a quoted field keeps
// its separators and line breaks, a doubled quotation mark inside it is one, and each value loses
// its quotation marks (StripQuotes). The first line decides the number of columns; a line with
// other fields (more, fewer, or a quotation mark left open or closed before other text) does not
// fit the file and is refused by the imports. A line is split when one of its cells is asked for,
// so the table costs no more than its lines.
class CsvTable {
public:
    // The separator texts the operator chooses from: ",", ";" and "{tab}".
    static const QStringList& SeparatorChoices();
    // The character a separator text stands for ("{tab}" the tab); none when the text is not one
    // character, which then splits nothing.
    static std::optional<QChar> SeparatorChar(const QString& separator);
    // The value a field as written stands for: a quoted field (also ="...") without its quotation
    // marks, the doubled ones inside made one; a quoted ="..." inside it read again; the apostrophe
    // of the formula guard taken off (RestoreCsvFormula). Any other field as it stands.
    static QString StripQuotes(QStringView field);
    // The number of columns that a first line gives: its fields.
    static int ColumnCountOf(QStringView firstLine, std::optional<QChar> separator);

    // Takes the lines (they share their text with the caller's copy).
    void Build(const CsvLines& lines, std::optional<QChar> separator);
    void Clear();

    int RowCount() const { return int(m_lines.Count()); }
    // The number of fields of the first line; 0 without lines.
    int ColumnCount() const { return m_columnCount; }
    // The cell of a list column: column 0 the row's number (1-based), column N file column N.
    QString Cell(int row, int column) const;
    // True when the row's fields match the file's columns: as many as the first line's, each
    // quoted field closed where it should be.
    bool Fits(int row) const;

private:
    // The fields of a line; false in *wellQuoted when a quotation mark is left open or closed
    // before other text.
    static int FieldCount(QStringView line, std::optional<QChar> separator, bool* wellQuoted);

    CsvLines m_lines;
    std::optional<QChar> m_separatorChar;
    // The separator as the lines hold it (UTF-8); empty when none.
    QByteArray m_separator;
    int m_columnCount = 0;
};
