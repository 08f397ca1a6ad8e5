#pragma once

#include "helperfunc/BvHelperFuncExport.h"

#include <QString>

// The most places FigureText writes.
constexpr int MaxFigurePlaces = 15;

// The value at `places` decimals (0 to MaxFigurePlaces) as printf's "%.*f" writes it, but never
// with more than the 15 significant digits a stored number keeps: the places beyond them show 0,
// where printf shows the binary form's noise. RoundNumberAsStr and WriteRoundedNumber write their
// figures so too.
BVHELPERFUNC_EXPORT QString FigureText(double value, int places);
