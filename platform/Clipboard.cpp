#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

// The clipboard exists only with a GUI application; a console run (tools, some tests) has none.
QClipboard* SystemClipboard() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard()
                                                                        : nullptr;
}

} // namespace

void Clipboard::SetText(const QString& text) {
    if (QClipboard* clipboard = SystemClipboard())
        clipboard->setText(text);
}

QString Clipboard::Text() {
    QClipboard* clipboard = SystemClipboard();
    return clipboard ? clipboard->text() : QString();
}
