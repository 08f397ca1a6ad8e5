#pragma once

#include <QByteArray>
#include <QDate>
#include <QtGlobal>

// The conditions of one stock movement report, taken from the filter panel and the document when
// the operator applies them: everything the statement and the row arithmetic depend on.
struct StockMovementConditions {
    QDate from;       // first day of the period
    QDate to;         // last day of the period
    int storeId = -1; // the active store; -1 the whole firm
    // The stock count whose counted quantities open the period; 0 opens from the current quantities.
    qint64 revisionDocId = 0;
    // The chosen count is the last operation of its day: documents of that day stay out of the
    // period (one store only).
    bool revisionLastOfDay = false;
    bool goods = true;    // goods and materials
    bool products = true; // products made from a recipe
    bool services = true;
    QByteArray groupIds; // "3, 7, 12" of the chosen groups; empty: every group
    bool showHiddenItems = false;
    bool orderByName = true;   // else by code
    bool numericCodes = false; // codes ordered as numbers

    bool RevisionStart() const { return revisionDocId != 0; }
    // At least one kind of item is asked for (none asked: every kind).
    bool AnyKind() const { return goods || products || services; }
};
