/*
 * Folds a burst of selection changes into one call of `refresh`, run in `owner`'s context when the
 * single-shot timer fires.
 */
#include "app/shell/widgets/SelectionBurst.h"

#include <QItemSelectionModel>
#include <QTimer>

QTimer* RefreshAfterSelectionBurst(QItemSelectionModel* selection, QObject* owner,
                                   std::function<void()> refresh) {
    auto* timer = new QTimer(owner);
    timer->setSingleShot(true);
    timer->setInterval(1);
    QObject::connect(timer, &QTimer::timeout, owner, std::move(refresh));
    // A change while the timer is running does not restart it, so a steady stream of changes is
    // not put off until the stream stops.
    QObject::connect(selection, &QItemSelectionModel::selectionChanged, timer, [timer] {
        if (!timer->isActive())
            timer->start();
    });
    return timer;
}
