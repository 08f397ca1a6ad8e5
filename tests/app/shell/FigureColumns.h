#pragma once

#include "app/shell/widgets/CSortedListCtrl.h"

#include <QHeaderView>
#include <QString>
#include <QStringList>
#include <QWidget>

// The figure columns of a window's lists. A column of figures (an amount, a price, a quantity: its
// cells right-aligned, and neither a percent nor a count of records, "бр. ...") is at least as wide as
// every figure it shows, so that no amount is cut with "…", which reads as another amount.
inline QString WidestStoredFigure() {
    return QStringLiteral("-99999999999.99");
}

inline bool IsPercentOrCountCaption(const QString& caption) {
    return caption.contains(u'%') || caption.startsWith(QStringLiteral("Т.О.")) ||
           caption.contains(QStringLiteral("отстъпка")) || caption.startsWith(QStringLiteral("бр."));
}

// One line per shown figure column narrower than a figure it shows.
inline QStringList FigureColumnFaults(const QWidget* root, const QString& where) {
    QStringList faults;
    for (const CSortedListCtrl* list : root->findChildren<CSortedListCtrl*>()) {
        if (!list->isVisibleTo(root) || list->horizontalHeader()->isHidden() || list->IsValuePanel())
            continue;
        for (int column = 0; column < list->GetColumnCount(); ++column) {
            const int width = list->GetColumnWidth(column);
            const QString caption = list->model()->headerData(column, Qt::Horizontal).toString();
            const int alignment =
                list->model()->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt();
            if (width == 0 || (alignment & Qt::AlignRight) == 0 || IsPercentOrCountCaption(caption))
                continue;
            int needed = 0;
            QString widest;
            for (int row = 0; row < list->GetItemCount(); ++row) {
                const QString text = list->GetItemText(row, column);
                if (const int cell = list->CellTextWidth(text); cell > needed) {
                    needed = cell;
                    widest = text;
                }
            }
            if (width < needed)
                faults << QStringLiteral("%1: list %2, \"%3\" is %4 px, its figure %5 needs %6")
                              .arg(where, list->objectName(), caption)
                              .arg(width)
                              .arg(widest)
                              .arg(needed);
        }
    }
    return faults;
}
