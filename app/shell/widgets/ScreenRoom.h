#pragma once

#include <QRect>

class QComboBox;
class QWidget;

// The room a window has on its screen, so that every window of the program fits a small laptop's
// screen (1024 x 600) whole.
namespace ScreenRoom {

// What a desktop's window manager adds round a window at most: the title bar with the borders
// above and below, and the borders at the sides.
inline constexpr int FrameHeight = 40;
inline constexpr int FrameWidth = 8;

// The part of the window's screen its own area may take: the screen's free area (without the
// desktop's panels) less the title bar and the borders.
QRect Of(const QWidget* window);

// A window larger than its room is made as small as the room, as far as its least size lets it
// (one the program did not size itself as large as it wants, up to the room), and a window
// reaching past the screen's free area is moved into it. A maximised or full-screen window is left
// to the window manager.
void Fit(QWidget* window);

// A list of names read from the database (employees, transporters, stores) as wide as `characters`
// characters, whatever the longest name: a long name is cut in the closed box and shown whole in
// the open list, and never makes its window wider than the screen.
void KeepNamesBoxNarrow(QComboBox* box, int characters = 16);

} // namespace ScreenRoom
