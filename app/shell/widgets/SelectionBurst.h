#pragma once

#include <functional>

class QItemSelectionModel;
class QObject;
class QTimer;

// Refreshes a view once, a moment after a burst of selection changes in one of its lists: the
// first change starts a 1 ms single-shot timer owned by `owner`, the changes before it fires fold
// into it. Answers the timer.
QTimer* RefreshAfterSelectionBurst(QItemSelectionModel* selection, QObject* owner,
                                   std::function<void()> refresh);
