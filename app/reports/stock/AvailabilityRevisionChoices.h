#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

class CBrinvastelDoc;

// One entry of the availability report's stock-count box.
struct AvailabilityRevisionChoice {
    QString text;
    qint64 number = -1; // the stock count's number; -1 for the first entry (none chosen)
};

// The entries of the availability report's stock-count box.
namespace AvailabilityRevisionChoices {

// "-- с начално салдо от ревизия --", then the store's stock counts dated before the day, newest
// first, as "number / date". False after a failure, which is reported; *choices is then empty.
bool Load(CBrinvastelDoc& doc, const QDateTime& day, int storeId, QList<AvailabilityRevisionChoice>* choices);

} // namespace AvailabilityRevisionChoices
