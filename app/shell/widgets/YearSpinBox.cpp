#include "app/shell/widgets/YearSpinBox.h"

#include "helperfunc/CNumericEdit.h"

YearSpinBox::YearSpinBox(QWidget* parent) : QSpinBox(parent), m_edit(new CNumericEdit(this)) {
    m_edit->SetAllowText(0, 1);
    setLineEdit(m_edit);
    // Only the box is read-only: the spin box itself still steps on the arrows and keys.
    m_edit->setReadOnly(true);
    setRange(2000, 2099);
    setGroupSeparatorShown(false);
    setAlignment(Qt::AlignCenter);
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setKeyboardTracking(false);
}
