#pragma once

#include "tests/support/Waiting.h"

#include <QDialog>
#include <QGraphicsView>
#include <QScrollBar>

// Waits until a print preview shown on screen has settled: its page fitted to the width (taller
// than the window, so the page scrolls) and shown from the top, which a queued call does after
// the preview's own refit. True at once for a dialog without a page view.
[[nodiscard]] inline bool WaitForPreviewAtPageTop(QDialog& dialog) {
    auto* pages = dialog.findChild<QGraphicsView*>();
    if (pages == nullptr)
        return true;
    return WaitUntil([pages] {
        const QScrollBar* bar = pages->verticalScrollBar();
        return bar->maximum() > bar->minimum() && bar->value() == bar->minimum();
    });
}
