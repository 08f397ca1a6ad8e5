#pragma once

#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

class QLineEdit;

// Shows a balloon message with the title and text, its stem at the screen point (or at the mouse
// cursor without one), and returns at once; the balloon closes by itself. The message is first
// offered to the message hook (a UserMessage of kind Balloon, no icon); a hook that takes it shows
// nothing. Callable from any thread: the balloon itself is shown by the GUI thread.
void ShowBalloon(const QString& title, const QString& text, std::optional<QPoint> point = std::nullopt);

// ShowBalloon pointing at the centre of the window, or at no point of its own when the window no
// longer exists.
void ShowBalloonAtWindow(const QString& title, const QString& text, const QPointer<QWidget>& window);

// The balloon tip of an edit box: the title, an optional text and the error icon under the box,
// shown on the GUI thread. Offered to the message hook first (a UserMessage of kind Balloon with
// the error icon); a hook that takes it shows nothing.
void ShowEditBalloonTip(QLineEdit* edit, const QString& title, const QString& text);
