#pragma once

#include <QLayout>
#include <QList>

// Columns side by side where the width allows them all, one under another where it does not (a
// page of options on a small screen): the height follows the width, so a scrolling page
// (`PageScroller`) lays them out at the width it shows. Each column keeps its own height; the
// extra width is shared out among them.
class WrappingColumns : public QLayout {
public:
    explicit WrappingColumns(QWidget* parent = nullptr);
    ~WrappingColumns() override;

    // A column of controls laid out by its own layout.
    void addLayout(QLayout* column);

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
};
