#pragma once

#include <QScrollArea>

class QLayout;

// A page shown whole where the window has room for it and scrolled, up and down and sideways,
// where it has not: it asks for the page's own size, but at the least for no more than a few of
// its lines, so that the window holding it fits a small screen. Tab scrolls it to the control it
// reaches (KeyboardConventions). A page whose height follows its width (columns that wrap) is
// laid out at the width shown.
class PageScroller : public QScrollArea {
    Q_OBJECT
public:
    explicit PageScroller(QWidget* page, QWidget* parent = nullptr);
    // A scroller of a new page that `layout` lays out (the body of a dialog above its buttons).
    static PageScroller* OfLayout(QLayout* layout, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    // The least the scroller shows of a page that has more: a box or two of it.
    static constexpr int LeastShownWidth = 240;
    static constexpr int LeastShownHeight = 120;
};
