#pragma once

#include <QLayout>
#include <QList>

// Columns side by side where the width allows them all, one under another where it does not (a
// page of options on a small screen, a document view's first row): the height follows the width,
// so a scrolling page (`PageScroller`) lays them out at the width it shows. Each column keeps its
// own height; the extra width is shared out among them by their stretch factors (alike when every
// factor is 0).
class WrappingColumns : public QLayout {
public:
    explicit WrappingColumns(QWidget* parent = nullptr);
    ~WrappingColumns() override;

    // A row among others that scroll as one page (a document view's first row): the layout answers
    // no height for a width, which would make the page as tall as each of its rows would like,
    // and asks instead for the height its columns take at the width it was last given.
    void SetHeightFromLastWidth();

    // A column of controls laid out by its own layout, with its share of the extra width.
    void addLayout(QLayout* column, int stretch = 1);

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;

private:
    // The room between two columns, side by side or one under another.
    int Gap() const;
    // The width the columns take side by side, margins included.
    int SideBySideWidth() const;
    // Lays the columns into `rect` (when `place`) and answers the height they take.
    int Arrange(const QRect& rect, bool place) const;

    QList<QLayoutItem*> m_columns;
    QList<int> m_stretches;
    bool m_heightFromLastWidth = false;
    int m_lastWidth = -1;
};
