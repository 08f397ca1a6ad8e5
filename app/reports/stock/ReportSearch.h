#pragma once

#include "sqlite2/sqlite.h"

#include <QString>
#include <utility>

// The search of the threaded reports: a result row matches when the search text occurs, without
// regard to letter case, in its item code or its name, or in a third column a report adds (each
// followed by the field separator, so a text spanning the end of one and the start of the next
// does not match).
class ReportSearch {
public:
    // columns: the result columns of the code and the name; thirdColumn another one (-1: none).
    ReportSearch(const QString& searchText, std::pair<int, int> columns, int thirdColumn = -1);

    bool IsOn() const { return !m_needle.isEmpty(); }
    // True when searching is off or the row matches.
    bool Matches(int columnCount, const sqlite_cell* cells) const;

private:
    QString CellText(int columnCount, const sqlite_cell* cells, int column) const;

    QString m_needle;
    std::pair<int, int> m_columns;
    int m_thirdColumn;
};
