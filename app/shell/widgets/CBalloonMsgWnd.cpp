#include "app/shell/widgets/CBalloonMsgWnd.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace {

constexpr int Padding = 8;
constexpr int TitleGap = 4;
constexpr int StemHeight = 12;
constexpr int StemHalfWidth = 8;
// The stem's distance from the balloon's side, when the screen leaves room for it.
constexpr int StemOffset = 20;
constexpr int Radius = 6;

QFont TitleFont(const QWidget& widget) {
    QFont font = widget.font();
    font.setBold(true);
    return font;
}

QRect WrappedTextRect(const QFont& font, const QString& text) {
    if (text.isEmpty())
        return {};
    return QFontMetrics(font).boundingRect(QRect(0, 0, CBalloonMsgWnd::MaxTextWidth, 100000),
                                           Qt::TextWordWrap, text);
}

} // namespace

bool CBalloonMsgWnd::GuiState::operator==(const GuiState& other) const {
    return active.data() == other.active.data() && focus.data() == other.focus.data() &&
           capture.data() == other.capture.data() && popup.data() == other.popup.data();
}

CBalloonMsgWnd::CBalloonMsgWnd(const QString& title, const QString& text, std::optional<QPoint> point)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus), m_title(title),
      m_text(text), m_anchor(point.value_or(QCursor::pos())) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    m_timer.setInterval(TimerPeriodMs);
    connect(&m_timer, &QTimer::timeout, this, &CBalloonMsgWnd::OnTimer);
}

void CBalloonMsgWnd::Create() {
    // An empty text shows no balloon; left waiting, it would never see a tick to end it.
    if (m_text.isEmpty()) {
        deleteLater();
        return;
    }
    Layout();
    show();
    // The first tick takes the snapshot: the dialog that asked may still move the focus to the box
    // the balloon points at, and that is no move of the operator's.
    m_timer.start();
}

CBalloonMsgWnd::GuiState CBalloonMsgWnd::CurrentGuiState() {
    return {QApplication::activeWindow(), QApplication::focusWidget(), QWidget::mouseGrabber(),
            QApplication::activePopupWidget()};
}

void CBalloonMsgWnd::OnTimer() {
    if (!isVisible())
        return;
    ++m_ticks;
    if (m_ticks * TimerPeriodMs > LifetimeMs) {
        close();
        return;
    }
    const GuiState now = CurrentGuiState();
    // Until a control has the focus there is nothing to compare with. A focused control that is
    // gone since (its dialog closed) is a move on, not a snapshot still to take.
    if (!m_snapshot || !m_snapshotHadFocus) {
        m_snapshot = now;
        m_snapshotHadFocus = !now.focus.isNull();
    } else if (!(now == *m_snapshot)) {
        close();
    }
}

QPoint CBalloonMsgWnd::TipPosition() const {
    return pos() + QPoint(m_stemX, m_stemAtTop ? 0 : height());
}

void CBalloonMsgWnd::Layout() {
    const QRect title = WrappedTextRect(TitleFont(*this), m_title);
    const QRect text = WrappedTextRect(font(), m_text);
    const int bodyWidth = std::max(title.width(), text.width()) + 2 * Padding;
    const int gap = title.isEmpty() ? 0 : TitleGap;
    const int bodyHeight = Padding + title.height() + gap + text.height() + Padding;
    const QSize size(std::max(bodyWidth, 2 * StemOffset), bodyHeight + StemHeight);
    resize(size);

    QScreen* screen = QGuiApplication::screenAt(m_anchor);
    const QRect available = (screen ? screen : QGuiApplication::primaryScreen())->availableGeometry();
    int left = m_anchor.x() - StemOffset;
    left = std::max(available.left(), std::min(left, available.right() + 1 - size.width()));
    m_stemX = std::clamp(m_anchor.x() - left, StemHalfWidth + Radius, size.width() - StemHalfWidth - Radius);
    // Below the point when the screen has room, else above it.
    m_stemAtTop = m_anchor.y() + size.height() <= available.bottom() + 1;
    const int top = m_stemAtTop ? m_anchor.y() : m_anchor.y() - size.height();
    move(left, top);

    const int bodyTop = m_stemAtTop ? StemHeight : 0;
    m_titleRect = QRect(Padding, bodyTop + Padding, title.width(), title.height());
    m_textRect = QRect(Padding, bodyTop + Padding + title.height() + gap, MaxTextWidth, text.height());

    QPainterPath body;
    body.addRoundedRect(QRectF(0.5, bodyTop + 0.5, size.width() - 1, bodyHeight - 1), Radius, Radius);
    QPainterPath stem;
    const double base = m_stemAtTop ? StemHeight + 1 : bodyHeight - 1;
    stem.moveTo(m_stemX - StemHalfWidth, base);
    stem.lineTo(m_stemX, m_stemAtTop ? 0.5 : size.height() - 0.5);
    stem.lineTo(m_stemX + StemHalfWidth, base);
    stem.closeSubpath();
    m_outline = body.united(stem);
    // Outside the outline the balloon is not there at all, with or without a compositor.
    setMask(QRegion(m_outline.toFillPolygon().toPolygon()));
}

void CBalloonMsgWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(palette().color(QPalette::ToolTipText));
    painter.setBrush(palette().color(QPalette::ToolTipBase));
    painter.drawPath(m_outline);
    painter.setFont(TitleFont(*this));
    painter.drawText(m_titleRect, Qt::TextWordWrap, m_title);
    painter.setFont(font());
    painter.drawText(m_textRect, Qt::TextWordWrap, m_text);
}

void CBalloonMsgWnd::mousePressEvent(QMouseEvent* event) {
    // A click dismisses the balloon.
    event->accept();
    close();
}
