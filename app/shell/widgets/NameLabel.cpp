/*
 * Keeps a plain-text label from asking for its text's width: the minimum hint shrinks to a dozen
 * average characters, and painting draws an elided start when the whole text does not fit.
 * paintEvent and resizeEvent both call FollowText, which rebuilds the tooltip from the label's own
 * tip that event() saves. The m_settingToolTip flag keeps that rebuilt tip from being saved as the
 * label's own.
 */
#include "app/shell/widgets/NameLabel.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <algorithm>

NameLabel::NameLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

NameLabel::NameLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
}

QSize NameLabel::minimumSizeHint() const {
    const QSize whole = QLabel::minimumSizeHint();
    const QMargins frame = contentsMargins();
    // Example: with an average width of 7 px, margin 2 and no frame, the least is 7*12 + 4 = 88
    // px, and a shorter whole text keeps its own smaller width.
    const int least =
        fontMetrics().averageCharWidth() * LeastCharacters + 2 * margin() + frame.left() + frame.right();
    return {std::min(whole.width(), least), whole.height()};
}

QRect NameLabel::TextRect() const {
    const int inner = margin();
    return contentsRect().adjusted(inner, inner, -inner, -inner);
}

bool NameLabel::ShowsWholeText() const {
    return fontMetrics().horizontalAdvance(text()) <= TextRect().width();
}

QString NameLabel::ShownText() const {
    return ShowsWholeText() ? text() : fontMetrics().elidedText(text(), Qt::ElideRight, TextRect().width());
}

void NameLabel::paintEvent(QPaintEvent* event) {
    FollowText();
    if (ShowsWholeText()) {
        QLabel::paintEvent(event);
        return;
    }
    // The frame and background as a label draws them, then the start of the text.
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect room = TextRect();
    const QString shown = ShownText();
    style()->drawItemText(&painter, room, int(QStyle::visualAlignment(layoutDirection(), alignment())),
                          palette(), isEnabled(), shown, foregroundRole());
}

void NameLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    FollowText();
}

bool NameLabel::event(QEvent* event) {
    if (event->type() == QEvent::ToolTipChange && !m_settingToolTip)
        m_ownToolTip = toolTip();
    return QLabel::event(event);
}

void NameLabel::FollowText() {
    QString tip = m_ownToolTip;
    // The whole text goes first in the tip, and the label's own tip follows on the next line.
    if (!ShowsWholeText())
        tip = m_ownToolTip.isEmpty() ? text() : text() + u'\n' + m_ownToolTip;
    if (tip == toolTip())
        return;
    m_settingToolTip = true;
    setToolTip(tip);
    m_settingToolTip = false;
}
