/*
 * Gives a form the program's pale background with black text and makes the widget fill that
 * background itself.
 */
#include "app/shell/widgets/FormBackground.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

void PaintFormBackground(QWidget* form) {
    QPalette background = form->palette();
    background.setColor(QPalette::Window, QColor(246, 246, 255));
    background.setColor(QPalette::WindowText, Qt::black);
    form->setPalette(background);
    form->setAutoFillBackground(true);
}
