#pragma once

class QObject;

// Called from a view's or dialog's destructor: blocks the signals of every object under
// `owner`, so that none of its widgets, losing the keyboard or hidden as the owner goes (a date box's
// editingFinished, a list's popup closing), calls back into the half-destroyed owner. Each object's
// destroyed() still reaches its receivers.
void SilenceChildSignals(QObject* owner);
