#pragma once

#include "app/data/StatementTransaction.h"

#include <QList>
#include <QString>
#include <QStringList>

// Appends the statements a stock routine collected for one item's move to a save's list. With two of
// them (an item with a store row) the first changes the item's `stocks` row, which must exist, so
// an item gone meanwhile undoes the whole save with `mismatchText`; a service's single statement
// may change nothing.
void AppendStockMove(const QStringList& move, const QString& mismatchText,
                     QList<CountedStatement>* statements);
