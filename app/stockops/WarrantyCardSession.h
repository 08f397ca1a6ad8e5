#pragma once

#include "app/data/LoadedRecord.h"
#include "app/stockops/WarrantyCard.h"

#include <QList>
#include <vector>

class CBrinvastelDoc;
struct st_partner;

// The warranty card a view works on: new or loaded, and whether the operator changed it since it
// was started, loaded or saved. Every change the operator makes goes through here and marks the
// card modified; starting, loading and saving a card leave it unmodified.
class WarrantyCardSession {
public:
    const WarrantyCard& Card() const { return m_card; }
    bool IsNew() const { return m_isNew; }
    bool IsModified() const { return m_modified; }

    // A new card without lines numbered by the largest stored number + 1, dated `date`; the
    // default term and the conditions stay as they were. False after a reported failure.
    bool StartNew(CBrinvastelDoc& doc, const QDateTime& date);
    // A new card for the invoice or stock note, with its lines; modified, since nothing of it is
    // stored yet; an invoice-family document's lines are those of its kind `docType` (-1: not
    // known). False after a reported failure (the card unchanged).
    bool StartFromBase(CBrinvastelDoc& doc, WarrantyBase kind, qint64 number, const QDateTime& baseDate,
                       int docType = -1);
    // Loads the stored card; false when it is not stored or after a reported failure.
    bool Load(CBrinvastelDoc& doc, qint64 number);
    // Stores the card; afterwards it is a loaded, unmodified card (a new one possibly renumbered).
    bool Save(CBrinvastelDoc& doc);

    // The default term and the conditions a card starts with, from the program's settings; not a
    // change of the card.
    void SetStartingTerms(int months, const st_gk_conditions& conditions);
    void SetNumber(qint64 number);
    void SetDate(const QDateTime& date);
    void SetCustomer(int id, const QString& name);
    // The partner becomes the card's customer; who received the goods is its responsible person,
    // or its MOL when it has none.
    void SetCustomerFromPartner(const st_partner& partner);
    void SetReceivedBy(const QString& text);
    void SetCompiledBy(const QString& text);
    void SetDefaultTerm(int months);
    void SetConditions(const st_gk_conditions& conditions);
    void AddLine(const WarrantyCardLine& line);
    void ReplaceLine(int index, const WarrantyCardLine& line);
    // Puts the lines in the order given (entry i is the index of the line that goes to place i);
    // ignored unless it names every line once. Only the order changes, not the card's content: the
    // card is not marked modified.
    void ReorderLines(const std::vector<int>& order);
    // Removes the lines at the indexes (any order, duplicates ignored).
    void RemoveLines(QList<int> indexes);
    // The number of lines a split of the line makes; 0 when it cannot be split.
    int SplitCount(int index) const;
    void Split(int index);
    bool CanMerge(int first, int second) const;
    void Merge(int first, int second);

private:
    // Keeps the card as stored now, after a load or a save: what the next save again writes over.
    void KeepLoaded(CBrinvastelDoc& doc);

    WarrantyCard m_card;
    WarrantyCard m_loaded;
    LoadedRecord m_loadedRow;
    bool m_isNew = true;
    bool m_modified = false;
};
