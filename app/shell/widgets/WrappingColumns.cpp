/*
 * A QLayout that sets its columns in a row when the width holds all their preferred widths and
 * stacks them otherwise. Arrange does both the placing and the height answer, with `place` false
 * for measuring only, so sizeHint, minimumSize, heightForWidth and setGeometry all agree. In the
 * last-width mode, setGeometry remembers the width and invalidates when the height at that width
 * changes, so the parent asks for sizes again. m_stretches runs parallel to m_columns, index for
 * index.
 */
#include "app/shell/widgets/WrappingColumns.h"

#include <QStyle>
#include <QWidget>
#include <algorithm>

WrappingColumns::WrappingColumns(QWidget* parent) : QLayout(parent) {}

WrappingColumns::~WrappingColumns() {
    // The layout owns its items; takeAt keeps the stretch list in step while the columns are
    // emptied.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void WrappingColumns::SetHeightFromLastWidth() {
    m_heightFromLastWidth = true;
    invalidate();
}

void WrappingColumns::addLayout(QLayout* column, int stretch) {
    // The column layout is made a child of this one before it is added as an item.
    addChildLayout(column);
    addItem(column);
    // addItem has just appended a stretch of 1; this replaces it, and a negative stretch counts as
    // 0.
    m_stretches.last() = std::max(0, stretch);
}

void WrappingColumns::addItem(QLayoutItem* item) {
    m_columns.append(item);
    m_stretches.append(1);
    invalidate();
}

int WrappingColumns::count() const {
    return int(m_columns.size());
}

QLayoutItem* WrappingColumns::itemAt(int index) const {
    // QList::value answers null for an index out of range.
    return m_columns.value(index);
}

QLayoutItem* WrappingColumns::takeAt(int index) {
    if (index < 0 || index >= m_columns.size())
        return nullptr;
    QLayoutItem* item = m_columns.takeAt(index);
    m_stretches.removeAt(index);
    invalidate();
    return item;
}

int WrappingColumns::Gap() const {
    // A negative spacing means none was set, so the style's horizontal spacing is used, or 6 when
    // there is no parent widget.
    if (spacing() >= 0)
        return spacing();
    const QWidget* owner = parentWidget();
    return owner != nullptr ? owner->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, owner)
                            : 6;
}

int WrappingColumns::SideBySideWidth() const {
    int width = 0;
    for (const QLayoutItem* column : m_columns)
        width += column->sizeHint().expandedTo(column->minimumSize()).width();
    const QMargins margins = contentsMargins();
    return width + Gap() * std::max(0, int(m_columns.size()) - 1) + margins.left() + margins.right();
}

QSize WrappingColumns::sizeHint() const {
    int height = 0;
    for (const QLayoutItem* column : m_columns)
        height = std::max(height, column->sizeHint().height());
    const QMargins margins = contentsMargins();
    // In this mode hasHeightForWidth answers false, so the height at the last width given must
    // come through here.
    if (m_heightFromLastWidth && m_lastWidth >= 0)
        height =
            std::max(height, Arrange(QRect(0, 0, m_lastWidth, 0), false) - margins.top() - margins.bottom());
    return {SideBySideWidth(), height + margins.top() + margins.bottom()};
}

QSize WrappingColumns::minimumSize() const {
    // As narrow as the widest column, one under another; the height is the width's to say
    // (heightForWidth), so only the tallest column counts here.
    int width = 0;
    int height = 0;
    for (const QLayoutItem* column : m_columns) {
        width = std::max(width, column->minimumSize().width());
        height = std::max(height, column->minimumSize().height());
    }
    const QMargins margins = contentsMargins();
    if (m_heightFromLastWidth && m_lastWidth >= 0)
        height =
            std::max(height, Arrange(QRect(0, 0, m_lastWidth, 0), false) - margins.top() - margins.bottom());
    return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

Qt::Orientations WrappingColumns::expandingDirections() const {
    Qt::Orientations directions;
    for (const QLayoutItem* column : m_columns)
        directions |= column->expandingDirections();
    return directions;
}

bool WrappingColumns::hasHeightForWidth() const {
    return !m_heightFromLastWidth;
}

int WrappingColumns::heightForWidth(int width) const {
    return Arrange(QRect(0, 0, width, 0), false);
}

void WrappingColumns::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    Arrange(rect, true);
    if (m_heightFromLastWidth && rect.width() != m_lastWidth) {
        // The height at the old width is reckoned before the new width is stored, so the two
        // heights can be compared.
        const int before = m_lastWidth < 0 ? -1 : heightForWidth(m_lastWidth);
        m_lastWidth = rect.width();
        // The columns went under one another or back beside: the row asks for its new height.
        if (heightForWidth(m_lastWidth) != before)
            invalidate();
    }
}

int WrappingColumns::Arrange(const QRect& rect, bool place) const {
    const QMargins margins = contentsMargins();
    const QRect inside = rect.marginsRemoved(margins);
    const int gap = Gap();
    int height = 0;
    // Side by side, for example: width 500, columns wanting 180 and 200, gap 6 and no margins.
    // SideBySideWidth is 386 and the extra is 114. Stretches 1 and 1 give 57 each, so the widths
    // are 237 and 257.
    if (rect.width() >= SideBySideWidth()) {
        const int extra = rect.width() - SideBySideWidth();
        int stretches = 0;
        for (const int stretch : m_stretches)
            stretches += stretch;
        int left = inside.left();
        for (qsizetype i = 0; i < m_columns.size(); ++i) {
            QLayoutItem* column = m_columns[i];
            // Shares are truncated, so a few pixels of the extra may stay unused at the right.
            const int share =
                stretches > 0 ? extra * m_stretches[i] / stretches : extra / int(m_columns.size());
            const int width = column->sizeHint().expandedTo(column->minimumSize()).width() + share;
            height = std::max(height, column->sizeHint().height());
            if (place)
                column->setGeometry(QRect(left, inside.top(), width, std::max(inside.height(), 0)));
            left += width + gap;
        }
    } else {
        int top = inside.top();
        for (qsizetype i = 0; i < m_columns.size(); ++i) {
            QLayoutItem* column = m_columns[i];
            const int columnHeight = column->hasHeightForWidth() ? column->heightForWidth(inside.width())
                                                                 : column->sizeHint().height();
            // The last column takes what height is left.
            const int given =
                i + 1 == m_columns.size() ? std::max(columnHeight, inside.bottom() + 1 - top) : columnHeight;
            if (place)
                column->setGeometry(QRect(inside.left(), top, inside.width(), given));
            // top advances by the column's own height, not by `given`, so the room handed to the
            // last column does not enter the height answered.
            top += columnHeight + gap;
        }
        // The stacked height runs from the first column's top to the last one's bottom, with the
        // trailing gap removed.
        height = top - gap - inside.top();
    }
    return height + margins.top() + margins.bottom();
}
