#pragma once

#include "helperfunc/BvHelperFuncExport.h"

#include <QString>

// The amount in Bulgarian words as an invoice writes its total: leva in words with the stotinki as
// digits ("пет лева и 07 ст."), or the stotinki in words below one lev ("пет стотинки"). Empty for
// an amount that rounds to 0.00 or to 1000000.00 and more, for a negative amount and for NaN/inf.
BVHELPERFUNC_EXPORT QString MakeWords(double amount);
