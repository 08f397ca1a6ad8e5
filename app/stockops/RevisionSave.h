#pragma once

#include "app/data/LoadedRecord.h"
#include "app/data/StatementTransaction.h"
#include "app/data/records/CDBRevisionComponent.h"

#include <QDateTime>
#include <QList>
#include <QString>

class CBrinvastelDoc;
class CDBRevisionEntry;

// A stored count as its view loaded it (or last saved it): its date, notes and lines, and its
// stored row with its lines as they stood then. A save again writes only what the operator changed
// since (the lines are one value: edited, they are written whole), over this row alone.
struct RevisionLoaded {
    QDateTime date;
    QString notes;
    QList<CDBRevisionComponent> lines;
    LoadedRecord row;

    // Keeps the count as the view holds it and reads its row as stored now; false after a reported
    // failure.
    bool Keep(CBrinvastelDoc& doc, const CDBRevisionEntry& entry, const QString& notes);
    // Keeps the count as the view holds it after its save again committed: the fields and lines the
    // operator changed are read as stored now, the others stay as loaded (LoadedRecord::ReadSaved);
    // false after a reported failure.
    bool KeepSaved(CBrinvastelDoc& doc, const CDBRevisionEntry& entry, const QString& notes,
                   int costPrecision);
};

// What a stock count's save stores.
struct RevisionSaveInput {
    bool isNew = true;            // not stored yet: it takes a free number first
    bool applyCorrections = true; // false: stored as it stands, the stock left alone
    QString notes;
    int storeId = 0; // the count's own store
    int costPrecision = 2;
    // A stored count saved again: the count as its view loaded it. Without one, what is stored when
    // the save runs is written over (a save of a stored count that no window showed).
    const RevisionLoaded* loaded = nullptr;
};

// Stores a stock count (its `revisions` row and one `revisions_cmp` row per line) and, with
// corrections, adds to the stock of its store what each line's counted quantity differs from what
// was expected (a new count) or already posted (a stored one: what it stores at the moment of
// writing, whoever saved it last), and writes the cost prices the
// operator changed. Everything runs as one transaction, every statement, the begin and the commit
// checked: after a failure nothing is stored and the lines are as they were.
class RevisionSave {
public:
    // The statements of the save in the order they run: with corrections, first the check that
    // every line's item still exists; for a stored count, the checks that its row is the one loaded
    // (not a newcomer under the number: its store tells it) and that each field and the lines the
    // operator changed still read as loaded, then only those are written; with corrections, the check that no
    // later count of the store holds an item whose line the save posts (its correction or its cost; refused
    // as the view refuses the change). Collected inside the save's transaction: a stored count's postings are
    // read there. False after a reported failure of a look-up they need.
    static bool BuildStatements(CBrinvastelDoc& doc, const CDBRevisionEntry& entry,
                                const RevisionSaveInput& input, QList<CountedStatement>* statements);
    // Saves the count. A new count whose number is taken (another workstation) takes the highest
    // stored number + 1 in *entry. On success every corrected line counts as posted at its counted
    // quantity; false after a reported failure, with *entry unchanged.
    static bool Store(CBrinvastelDoc& doc, CDBRevisionEntry* entry, const RevisionSaveInput& input);
    // The quantity the save adds to the stock for a line: counted minus expected (new count) or
    // minus posted (stored count), to 5 decimals.
    static double Correction(double counted, double expected, double posted, bool isNew);
};
