#pragma once

#include "app/shell/widgets/CSortedListCtrl.h"

#include <QStringList>
#include <string>

// The texts a list shows, its rows one a line and their cells joined by "|", for readable
// comparisons of what the operator sees.
inline std::string ListRowTexts(const CSortedListCtrl& list) {
    QStringList rows;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < list.GetColumnCount(); ++column)
            cells.append(list.GetItemText(row, column));
        rows.append(cells.join(u'|'));
    }
    return rows.join(u'\n').toStdString();
}
