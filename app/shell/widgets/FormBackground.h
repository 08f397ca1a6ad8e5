#pragma once

class QWidget;

// The program's form colour: views and their dialogs paint their background in RGB(246, 246, 255)
// with black static texts.
void PaintFormBackground(QWidget* form);
