#pragma once

#include <QString>

// What a price cell shows to a user without the right to see it.
inline QString HiddenPriceText() {
    return QStringLiteral("скрито");
}

// The mark of a set flag (product, service, ...) in the lists.
inline QString FlagMark() {
    return QStringLiteral("\u2714");
}
