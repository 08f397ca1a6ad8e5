#pragma once

#include "helperfunc/CNumericEdit.h"

// A box for free text that stays empty when the operator empties it.
inline CNumericEdit* NewTextBox(QWidget* parent) {
    auto* edit = new CNumericEdit(parent);
    edit->SetAllowText(1, 0);
    return edit;
}
