#pragma once

#include <QDate>
#include <QString>
#include <functional>

// What the printed document list is made of: the browser's mode, the texts its list shows (in
// the shown order), the period it is limited to and the total of its listed amounts.
struct DocumentListPrintData {
    int mode = 0;
    int rowCount = 0;
    // The text of a list cell, by row and list column.
    std::function<QString(int row, int column)> cell;
    bool periodOn = false;
    QDate from;
    QDate to;
    double total = 0.0;
    // The listed amounts are cost values the user may not see: the total row hides the sum too.
    bool totalHidden = false;
    // Frames without their grey fills.
    bool economic = false;
    // The amount column's width and the rows' font height a print job fitted to its figures
    // (DocumentListPrintLayout::FittedToFigures); 0: the printout's own.
    int amountWidth = 0;
    int rowFontHeight = 0;
};
