#include "app/reports/stock/ReportSearch.h"

#include "app/data/ListLoad.h"
#include "helperfunc/SmallHelpers.h"
#include "helperfunc/TextConversion.h"

ReportSearch::ReportSearch(const QString& searchText, std::pair<int, int> columns)
    : m_needle(searchText), m_columns(columns) {}

bool ReportSearch::Matches(int columnCount, const sqlite_cell* cells) const {
    if (!IsOn())
        return true;
    const QString text = AddSearchToken(CellText(columnCount, cells, m_columns.first)) +
                         AddSearchToken(CellText(columnCount, cells, m_columns.second));
    return FindStringMatch(m_needle, text, 0) == 1;
}

QString ReportSearch::CellText(int columnCount, const sqlite_cell* cells, int column) const {
    if (column < 0 || column >= columnCount)
        return {};
    char room[32];
    const std::string_view bytes = ListCell::Bytes(cells[column], room);
    QString text;
    AppendFromAnsi(&text, bytes.data(), qsizetype(bytes.size()));
    return text;
}
