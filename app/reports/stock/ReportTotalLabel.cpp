/*
 * Makes and fills the framed total labels under a report's list. Create sets up a label's name,
 * font, frame and white background once, and Show replaces its whole rich text with the caption
 * and the value.
 */
#include "app/reports/stock/ReportTotalLabel.h"

#include <QLabel>
#include <QPalette>

using namespace Qt::StringLiterals;

namespace ReportTotalLabel {

QLabel* Create(int id, QWidget* parent, bool bold) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::number(id));
    label->setTextFormat(Qt::RichText);
    QFont font(u"Tahoma"_s, 10);
    font.setBold(bold);
    label->setFont(font);
    label->setFrameShape(QFrame::Box);
    // Without autoFillBackground, the white Window colour set below would not be painted behind
    // the text.
    label->setAutoFillBackground(true);
    QPalette white = label->palette();
    white.setColor(QPalette::Window, Qt::white);
    label->setPalette(white);
    return label;
}

void Show(QLabel* label, const QString& caption, const QString& value) {
    // Both texts are HTML-escaped because the label shows rich text, and white-space: pre keeps
    // their spaces, the blank after the value included.
    label->setText(u"<span style=\"color: black; white-space: pre;\">%1</span>"
                   "<span style=\"color: red; white-space: pre;\">%2 </span>"_s.arg(caption.toHtmlEscaped(),
                                                                                    value.toHtmlEscaped()));
}

} // namespace ReportTotalLabel
