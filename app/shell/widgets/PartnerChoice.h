#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <functional>

class CBrinvastelDoc;
class SqlTable;

// The partners of a filter panel's check list and the operator's choice among them: the marks are
// kept by partner id, whatever the list shows at the moment, so that a search or a narrower list
// never loses or shifts a choice.
class PartnerChoice {
public:
    struct Partner {
        int id = 0;
        QString name;
        // What the owner tells the partners apart by (e.g. customer or supplier); 0 unless a kind
        // reader was given to Load.
        int kind = 0;
    };
    // Reads a row's kind from the loaded table (row numbers from 1).
    using KindReader = std::function<int(const SqlTable& table, int row)>;

    // Reads the partners of the statement, whose first two columns are the id and the name, in the
    // statement's order; the marks go. False when the statement failed (reported): no partner is
    // listed then.
    bool Load(CBrinvastelDoc& doc, const QByteArray& statement, const KindReader& kindOf = {});
    const QList<Partner>& Partners() const { return m_partners; }

    bool IsMarked(int id) const { return m_marks.contains(id); }
    void SetMarked(int id, bool marked);
    void ClearMarks() { m_marks.clear(); }
    int ChosenCount() const { return int(m_marks.size()); }
    // The chosen partners' ids ascending; empty when none is chosen.
    QList<int> ChosenIds() const;
    // The same as decimal numbers joined by ", " (for an SQL IN list); empty when none is chosen.
    QString SelectedIdsText() const;

    // The partners whose name holds the search text, case ignored (empty: all), in load order; with
    // onlyChosen only the marked ones; `shown`, when given, leaves out the partners it refuses.
    QList<Partner> Listed(const QString& searchText, bool onlyChosen = false,
                          const std::function<bool(const Partner&)>& shown = {}) const;

private:
    QList<Partner> m_partners;
    QSet<int> m_marks;
};
