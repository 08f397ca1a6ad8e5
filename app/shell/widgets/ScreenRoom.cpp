#include "app/shell/widgets/ScreenRoom.h"

#include <QComboBox>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

constexpr int Border = ScreenRoom::FrameWidth / 2;

// The screen's free area, without the desktop's panels.
QRect FreeArea(const QWidget* window) {
    const QScreen* screen = window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

} // namespace

namespace ScreenRoom {

QRect Of(const QWidget* window) {
    // The title bar above, a border below and at each side.
    return FreeArea(window).adjusted(Border, FrameHeight - Border, -Border, -Border);
}

void Fit(QWidget* window) {
    if ((window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0)
        return;
    const QRect room = Of(window);
    if (room.isEmpty())
        return;
    // A window the program did not size itself opens as large as it wants, not at the toolkit's
    // two thirds of the screen, when the room allows it.
    const QSize wanted = window->testAttribute(Qt::WA_Resized)
                             ? window->size()
                             : window->size().expandedTo(window->sizeHint());
    const QSize fitted = wanted.boundedTo(room.size()).expandedTo(window->minimumSize());
    if (fitted != window->size()) {
        window->resize(fitted);
        // A dialog stays centred over the window it belongs to.
        if (const QWidget* owner = window->parentWidget(); owner != nullptr && owner->window()->isVisible()) {
            QRect centred(QPoint(0, 0), fitted);
            centred.moveCenter(owner->window()->geometry().center());
            window->move(centred.topLeft());
        }
    }
    const QRect placed = window->geometry();
    if (FreeArea(window).contains(placed))
        return;
    const int left =
        std::clamp(placed.left(), room.left(), std::max(room.left(), room.right() - placed.width() + 1));
    const int top =
        std::clamp(placed.top(), room.top(), std::max(room.top(), room.bottom() - placed.height() + 1));
    window->move(window->pos() + QPoint(left - placed.left(), top - placed.top()));
}

void KeepNamesBoxNarrow(QComboBox* box, int characters) {
    box->setMinimumContentsLength(characters);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
}

} // namespace ScreenRoom
