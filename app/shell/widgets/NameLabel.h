#pragma once

#include <QLabel>

// A label that shows a record's name, or a title holding one (a partner, an item, a store): its
// width is its window's to give, never the name's. A text that does not fit ends in "…" and is
// offered whole in the tooltip, ahead of any tooltip of the label's own.
class NameLabel : public QLabel {
    Q_OBJECT
public:
    explicit NameLabel(QWidget* parent = nullptr);
    explicit NameLabel(const QString& text, QWidget* parent = nullptr);

    // As narrow as a few characters; as wide as the whole text where the window has the room.
    QSize minimumSizeHint() const override;
    // True when the whole text fits the label as it stands.
    bool ShowsWholeText() const;
    // The text as the label shows it: whole, or its start ending in "…".
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The characters the label shows at the least.
    static constexpr int LeastCharacters = 12;

    QRect TextRect() const;
    void FollowText();

    QString m_ownToolTip;
    bool m_settingToolTip = false;
};
