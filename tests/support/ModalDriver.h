#pragma once

#include <QWidget>
#include <functional>

// Acts on the next modal dialog a test opens: the dialog's exec() blocks the test, so the action
// runs from the event loop once a new modal widget is active and shown. The action gets the
// dialog; it presses keys or clicks as an operator would, and usually ends by accepting or
// rejecting it. The action is given up (test failure) only when no dialog comes within the hang
// guard of every wait (Waiting.h).
void OnNextModal(std::function<void(QWidget* dialog)> action);
