#pragma once

#include <QString>

class QLabel;
class QWidget;

// A total under a report's list: a framed white label, 10 points, its caption in black followed by
// the value in red.
namespace ReportTotalLabel {

// The label, named by its control id; bold for the report's grand total.
QLabel* Create(int id, QWidget* parent, bool bold = false);
// Shows the caption and the value (followed by a blank).
void Show(QLabel* label, const QString& caption, const QString& value);

} // namespace ReportTotalLabel
