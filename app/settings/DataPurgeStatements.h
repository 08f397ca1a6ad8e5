#pragma once

#include "app/settings/DataPurgeChoice.h"

#include <QByteArray>
#include <QList>

// The statements of a data purge, in the order they run in its one transaction (code page 1251).
namespace DataPurgeStatements {

// The registers emptied, the documents deleted for the chosen days, then the opening stock counts
// (given by the caller in previous-period mode) and the zeroing of the stock.
QList<QByteArray> Build(const DataPurgeChoice& choice, const QList<QByteArray>& openingCounts);

} // namespace DataPurgeStatements
