#pragma once

#include <QIcon>
#include <QStyle>

// The pictures of the views' buttons.
namespace ButtonIcons {

// The help picture, a white "?" on a blue disc, drawn at the size it is shown: a desktop theme may
// offer its help picture only larger, and shrunk to 16 pixels that no longer reads as help.
QIcon Help(int size = 16);

// One of the style's standard pictures; the help picture is Help().
QIcon Standard(const QStyle* style, QStyle::StandardPixmap which);

} // namespace ButtonIcons
