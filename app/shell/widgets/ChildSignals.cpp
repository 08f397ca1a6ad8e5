/*
 * Blocks the signals of every object under the owner, at any depth.
 */
#include "app/shell/widgets/ChildSignals.h"

#include <QObject>

void SilenceChildSignals(QObject* owner) {
    for (QObject* child : owner->findChildren<QObject*>())
        child->blockSignals(true);
}
