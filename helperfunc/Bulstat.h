#pragma once

#include "helperfunc/BvHelperFuncExport.h"

#include <QString>

// 1 when `id` (blanks ignored) is a valid Bulgarian identifier by its check digits: a 9- or 13-digit
// company code or a 10-digit personal number with an existing birth date; otherwise 0. With
// `vatForm` 1 the first two characters (the country prefix) are dropped and only 9 or 10 digits
// pass. Any character other than 0-9 in the checked part refuses the identifier.
BVHELPERFUNC_EXPORT int IsValidBulstat(QString id, int vatForm);
