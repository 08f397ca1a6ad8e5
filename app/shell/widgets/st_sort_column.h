#pragma once

#include <QString>
#include <QtGlobal>

// One column offered for sorting in the sort options popup.
struct st_sort_column {
    int columnId = -1;
    QString caption;
    // The column's sort type, as CSortedListCtrl::GetColumnType gives it.
    qint16 sortType = -1;
};
