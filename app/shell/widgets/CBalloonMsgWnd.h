#pragma once

#include <QPainterPath>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <optional>

// One balloon message: a title and a text in a rounded box whose stem points at a screen point (or
// at the mouse cursor). It never takes the focus and closes itself, deleting itself: when clicked,
// after about ten seconds, or as soon as the operator moves on (the active window, the focused
// control, the mouse capture or an open menu changes).
class CBalloonMsgWnd : public QWidget {
    Q_OBJECT
public:
    static constexpr int TimerPeriodMs = 30;
    // The balloon ends on the first tick after this many milliseconds of being shown.
    static constexpr int LifetimeMs = 9999;
    // The widest a line of text may run before it wraps.
    static constexpr int MaxTextWidth = 250;

    CBalloonMsgWnd(const QString& title, const QString& text, std::optional<QPoint> point);

    // Shows the balloon without activating it and starts its clock. A balloon without a text has
    // nothing to show and ends at once.
    void Create();
    // One tick of the balloon's clock: counts the time shown and ends the balloon when it is up or
    // when the operator has moved on since the first tick.
    void OnTimer();
    // Where the stem's tip is, in screen pixels.
    QPoint TipPosition() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // What the operator is doing: the state a balloon watches to know when to go.
    struct GuiState {
        QPointer<QWidget> active;
        QPointer<QWidget> focus;
        QPointer<QWidget> capture;
        QPointer<QWidget> popup;
        bool operator==(const GuiState& other) const;
    };
    static GuiState CurrentGuiState();
    // Sizes the balloon for its texts and places it so that the stem points at the anchor.
    void Layout();

    QString m_title;
    QString m_text;
    QPoint m_anchor;
    QTimer m_timer;
    int m_ticks = 0;
    std::optional<GuiState> m_snapshot;
    // Whether a control had the focus when the snapshot was taken (it may be gone since).
    bool m_snapshotHadFocus = false;
    bool m_stemAtTop = true;
    int m_stemX = 0;
    QRect m_titleRect;
    QRect m_textRect;
    QPainterPath m_outline;
};
