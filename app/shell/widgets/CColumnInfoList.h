#pragma once

#include "app/shell/widgets/columninfo.h"

#include <QList>
#include <QString>

// The printed columns of a report view, kept in Settings as one layout text: each entry as
// "%.2d=%dx%d;" (column, visible, width) in list order. Column 99 carries the layout's version in
// its width; column 98 is the printed row-number column. Entries keep their order of insertion and
// a column occurs at most once.
class CColumnInfoList {
public:
    static constexpr int VersionColumn = 99;
    static constexpr int RowNumberColumn = 98;

    // Updates the entry of the column, or appends one when there is none.
    void SetColumn(int column, int visible, int width);
    // The layout text.
    QString ToString() const;
    // Replaces the list by the entries of a layout text; false at the first malformed entry, with
    // the entries before it kept.
    bool FromString(const QString& text);
    // A copy of the column's entry; column -1, visible 0, width 0 when absent.
    columninfo GetColumn(int column) const;
    // Sets the visible flag of an existing entry; nothing when the column is absent.
    void SetVisible(int column, int visible);
    // The layout's version: the width of column 99, 0 when absent.
    int GetExtraValue() const;
    // The entries in list order.
    const QList<columninfo>& Entries() const { return m_entries; }

private:
    columninfo* Find(int column);

    QList<columninfo> m_entries;
};
