#pragma once

#include <QRect>
#include <QScreen>
#include <QWidget>
#include <algorithm>

// Whether the operator sees a control: it lies in its window's part of the screen and in every pane
// round it (a scrolling page shows only what its view holds).

// Where the control lies in its window, and the part of the window that could show it.
struct ControlSight {
    QRect control;
    QRect room;
};

inline ControlSight SightOf(const QWidget* control) {
    const QWidget* window = control->window();
    const QRect screen = window->screen()->availableGeometry();
    QRect room = QRect(window->mapFromGlobal(screen.topLeft()), screen.size()) & window->rect();
    for (const QWidget* up = control->parentWidget(); up != nullptr && up != window; up = up->parentWidget())
        room &= QRect(up->mapTo(window, QPoint(0, 0)), up->size());
    return {QRect(control->mapTo(window, QPoint(0, 0)), control->size()), room};
}

// True when the control is in view: whole, or, where it is wider or taller than the part of the
// window that can show it, from its left or top edge to that part's far edge.
inline bool ControlInView(const QWidget* control) {
    const ControlSight sight = SightOf(control);
    const QRect shown = sight.control & sight.room;
    const auto covers = [](int from, int length, int shownFrom, int shownLength, int roomFrom,
                           int roomLength) {
        if (length <= roomLength)
            return shownLength == length;
        return shownFrom == std::max(from, roomFrom) && shownFrom + shownLength == roomFrom + roomLength;
    };
    return !shown.isEmpty() &&
           covers(sight.control.left(), sight.control.width(), shown.left(), shown.width(), sight.room.left(),
                  sight.room.width()) &&
           covers(sight.control.top(), sight.control.height(), shown.top(), shown.height(), sight.room.top(),
                  sight.room.height());
}
