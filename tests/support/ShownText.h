#pragma once

#include "app/shell/widgets/CSortedListCtrl.h"
#include "tests/support/ControlInView.h"

#include <QHeaderView>
#include <QLabel>
#include <QStringList>

// Whether the operator reads a window's texts whole: every label (a caption, a name, a figure) and
// every cell of a value panel (totals, statistics) lies in view and shows its whole text, or, for
// a name too long for its room, its start with the whole text in its tooltip.

inline QString ShownTextName(const QWidget* widget, const QString& text) {
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(), text.left(40));
}

// True when the label shows its text whole at its size, or elides it and offers it whole in its
// tooltip.
inline bool LabelShowsWholeText(const QLabel* label) {
    if (label->inherits("NameLabel") && label->toolTip().startsWith(label->text()))
        return true;
    if (label->wordWrap())
        return label->height() >= label->heightForWidth(label->width());
    return label->width() >= label->sizeHint().width();
}

// True when the control is in view from side to side (a dialog's page may scroll it up or down).
inline bool InViewAcross(const QWidget* control) {
    const QWidget* window = control->window();
    const QRect screen = window->screen()->availableGeometry();
    int roomLeft = std::max(0, window->mapFromGlobal(screen.topLeft()).x());
    int roomRight =
        std::min(window->width(), window->mapFromGlobal(screen.topLeft()).x() + screen.width()) - 1;
    for (const QWidget* up = control->parentWidget(); up != nullptr && up != window;
         up = up->parentWidget()) {
        const int upLeft = up->mapTo(window, QPoint(0, 0)).x();
        roomLeft = std::max(roomLeft, upLeft);
        roomRight = std::min(roomRight, upLeft + up->width() - 1);
    }
    const int controlLeft = control->mapTo(window, QPoint(0, 0)).x();
    const int shown =
        std::min(roomRight, controlLeft + control->width() - 1) - std::max(roomLeft, controlLeft) + 1;
    return shown > 0 && shown == std::min(control->width(), roomRight - roomLeft + 1);
}

// The faults of the labels and value panels inside `root`, each told with `where`: each lies in
// view (`whole`: also from top to bottom) and shows its whole text.
inline QStringList ShownTextFaults(const QWidget* root, const QString& where, bool whole = true) {
    const auto inView = [whole](const QWidget* control) {
        return whole ? ControlInView(control) : InViewAcross(control);
    };
    QStringList faults;
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->window() != root->window() || label->text().trimmed().isEmpty())
            continue;
        if (!inView(label))
            faults.append(where + QStringLiteral(": out of view: ") + ShownTextName(label, label->text()));
        else if (!LabelShowsWholeText(label))
            faults.append(
                where + QStringLiteral(": cut: ") + ShownTextName(label, label->text()) +
                QStringLiteral(" in %1 of %2 px").arg(label->width()).arg(label->sizeHint().width()));
    }
    for (const CSortedListCtrl* panel : root->findChildren<CSortedListCtrl*>()) {
        if (!panel->isVisible() || panel->window() != root->window() || !panel->IsValuePanel())
            continue;
        if (!inView(panel)) {
            faults.append(where + QStringLiteral(": out of view: panel ") + panel->objectName());
            continue;
        }
        const int room = panel->viewport()->width();
        const QHeaderView* header = panel->horizontalHeader();
        for (int row = 0; row < panel->GetItemCount(); ++row)
            for (int column = 0; column < panel->GetColumnCount(); ++column) {
                const QString text = panel->GetItemText(row, column);
                const int left = header->sectionViewportPosition(column);
                const int right = std::min(left + header->sectionSize(column), room);
                if (!text.trimmed().isEmpty() && (left < 0 || right - left < panel->CellTextWidth(text)))
                    faults.append(where + QStringLiteral(": cut: panel ") + panel->objectName() +
                                  QStringLiteral(" \"%1\" in %2 of %3 px")
                                      .arg(text)
                                      .arg(std::max(0, right - left))
                                      .arg(panel->CellTextWidth(text)));
            }
    }
    return faults;
}
