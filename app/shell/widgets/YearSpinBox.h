#pragma once

#include <QSpinBox>

class CNumericEdit;

// The year box of the yearly reports: a read-only number box with up and down arrows beside it.
// The year cannot be typed; the arrows, the Up and Down keys and the mouse wheel step it by one
// within 2000 to 2099 (a step past either end is refused), centred, without a thousands separator.
// Each step emits valueChanged once.
class YearSpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit YearSpinBox(QWidget* parent = nullptr);

    // The box that shows the year (a prefix may be set on it).
    CNumericEdit* Edit() const { return m_edit; }

private:
    CNumericEdit* m_edit;
};
