#pragma once

#include "app/data/BackgroundWorker.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// The new cost of one item, as the register shows it.
struct ItemsRegisterCost {
    QString code;
    QString text; // at least 2 decimals, no "*"
};

// The items register's cost worker: recomputes, on a connection of its own, the cost prices of the
// listed recipes shown with a stale cost, one item code after another, and hands each new cost text
// over by item code, so that a sort or a removal of rows meanwhile cannot put a cost into another
// item's row. A background worker (BackgroundWorker): stopped by its flag, which the computation
// watches too.
class ItemsRegisterCostWorker : public BackgroundWorker<ItemsRegisterCost> {
public:
    using Cost = ItemsRegisterCost;

    // notify runs on the worker thread whenever results or the end are waiting; it must only post
    // to the user-interface thread.
    ItemsRegisterCostWorker(QStringList codes, int costPrecision, std::function<void()> notify);

    void Start();
    // Appends the costs computed since the last call; *handled (when given) becomes the number of
    // codes worked through so far, for the progress bar.
    void TakeCosts(std::vector<Cost>* out, int* handled = nullptr);
    // True once the worker has handed over its last cost (or stopped).
    bool IsFinished() const { return Result() != Running; }

private:
    QStringList m_codes;
    int m_costPrecision;
    int m_handled = 0;
};
