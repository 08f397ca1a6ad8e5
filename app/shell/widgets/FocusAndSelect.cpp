#include "app/shell/widgets/FocusAndSelect.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>

void FocusAndSelectAll(QWidget* box) {
    if (box == nullptr)
        return;
    // Only a move selects: a box that holds the keyboard already (a search box the operator is
    // typing into) keeps its caret and selection.
    const QWidget* current = box->window()->focusWidget();
    const bool moved = current != box && (current == nullptr || !box->isAncestorOf(current));
    // The selection is made after the focus: a line edit keeps it when the focus comes from another
    // box of an active window, and when its window becomes active later.
    box->setFocus(Qt::OtherFocusReason);
    if (!moved)
        return;
    if (auto* edit = qobject_cast<QLineEdit*>(box))
        edit->selectAll();
    else if (auto* combo = qobject_cast<QComboBox*>(box); combo != nullptr && combo->lineEdit() != nullptr)
        combo->lineEdit()->selectAll();
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(box))
        spin->selectAll();
}
