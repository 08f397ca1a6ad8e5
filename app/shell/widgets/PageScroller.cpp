#include "app/shell/widgets/PageScroller.h"

#include <QLayout>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

PageScroller::PageScroller(QWidget* page, QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    // The keyboard goes to the page's controls, never to the scroller round them.
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The page keeps its own background: the scroller's fill would hide a form's painted one.
    const bool fills = page->autoFillBackground();
    setWidget(page);
    page->setAutoFillBackground(fills);
}

PageScroller* PageScroller::OfLayout(QLayout* layout, QWidget* parent) {
    auto* page = new QWidget;
    page->setLayout(layout);
    layout->setContentsMargins(0, 0, 0, 0);
    return new PageScroller(page, parent);
}

QSize PageScroller::sizeHint() const {
    const QWidget* page = widget();
    if (page == nullptr)
        return QScrollArea::sizeHint();
    QSize hint = page->sizeHint().expandedTo(page->minimumSizeHint());
    if (page->hasHeightForWidth())
        hint.setHeight(page->heightForWidth(hint.width()));
    // Room for the bar that scrolls it up and down, which a lower window shows: the page then
    // needs no sideways scrolling as well.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int frame = 2 * frameWidth();
    return hint + QSize(frame + bar, frame);
}

QSize PageScroller::minimumSizeHint() const {
    const QWidget* page = widget();
    if (page == nullptr)
        return QScrollArea::minimumSizeHint();
    // A page smaller than that least is shown whole; a larger one with the bars that scroll it.
    const QSize least = page->minimumSizeHint();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int frame = 2 * frameWidth();
    const bool scrollsAcross = least.width() > LeastShownWidth;
    const bool scrollsDown = least.height() > LeastShownHeight;
    return QSize(std::min(least.width(), LeastShownWidth) + (scrollsDown ? bar : 0) + frame,
                 std::min(least.height(), LeastShownHeight) + (scrollsAcross ? bar : 0) + frame);
}
