/*
 * Decides whether a result row passes the report's search. The code, the name and the optional
 * third column are read from the row's cells as text. Each is passed through AddSearchToken, the
 * pieces are joined, and FindStringMatch must answer 1 for the needle against that text. An empty
 * needle lets every row through.
 */
#include "app/reports/stock/ReportSearch.h"

#include "app/data/ListLoad.h"
#include "helperfunc/SmallHelpers.h"
#include "helperfunc/TextConversion.h"

ReportSearch::ReportSearch(const QString& searchText, std::pair<int, int> columns, int thirdColumn)
    : m_needle(searchText), m_columns(columns), m_thirdColumn(thirdColumn) {}

bool ReportSearch::Matches(int columnCount, const sqlite_cell* cells) const {
    if (!IsOn())
        return true;
    QString text = AddSearchToken(CellText(columnCount, cells, m_columns.first)) +
                   AddSearchToken(CellText(columnCount, cells, m_columns.second));
    if (m_thirdColumn >= 0)
        text += AddSearchToken(CellText(columnCount, cells, m_thirdColumn));
    return FindStringMatch(m_needle, text, 0) == 1;
}

QString ReportSearch::CellText(int columnCount, const sqlite_cell* cells, int column) const {
    // A column outside the row's cells, such as the -1 of no third column, reads as empty text
    // instead of indexing past the array.
    if (column < 0 || column >= columnCount)
        return {};
    char room[32];
    const std::string_view bytes = ListCell::Bytes(cells[column], room);
    QString text;
    AppendFromAnsi(&text, bytes.data(), qsizetype(bytes.size()));
    return text;
}
