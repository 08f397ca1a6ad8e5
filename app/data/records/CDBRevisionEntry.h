#pragma once

#include "app/data/records/CDBRevisionComponent.h"

#include <QDateTime>
#include <QList>
#include <utility>

// The stock count being edited: its number, its date and one component per counted item, which
// it owns (held by value, so they go with it).
class CDBRevisionEntry {
public:
    // A count of that date and number with no components yet.
    CDBRevisionEntry(QDateTime date, long long docId) : doc_id(docId), doc_dt(std::move(date)) {}
    CDBRevisionEntry(const CDBRevisionEntry&) = default;
    CDBRevisionEntry& operator=(const CDBRevisionEntry&) = default;
    virtual ~CDBRevisionEntry() = default;

    QList<CDBRevisionComponent> components;
    long long doc_id = 0;
    QDateTime doc_dt; // date of the count
};
