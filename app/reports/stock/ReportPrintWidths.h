#pragma once

#include <QString>
#include <functional>

class PrintDC;

// Widths of printed report columns fitted to their texts.
namespace ReportPrintWidths {

// The width, in the device's current font, of the widest of the caption and the `rowCount` cells
// of a column (each followed by "_" as a margin); kept within `lower` and `upper` when they are
// above 0. Cells of the same shape (digits counting as one) are measured once.
int Widest(PrintDC& dc, const QString& caption, int rowCount, const std::function<QString(int row)>& cell,
           int lower = 0, int upper = 0);
// The width of the row-number column of `rowCount` rows under its caption.
int RowNumberWidth(PrintDC& dc, const QString& caption, int rowCount);

} // namespace ReportPrintWidths
