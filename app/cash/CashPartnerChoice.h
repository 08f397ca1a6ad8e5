#pragma once

#include <QList>
#include <QSet>
#include <QString>

class CBrinvastelDoc;

// The partners of the cash register's filter panel and the operator's choice among them: each
// partner with its kind, the marks kept by partner id whatever is listed, and which partners a
// search and a kind tab list.
class CashPartnerChoice {
public:
    // The kind of a partner, as the panel's tabs tell them apart.
    enum Kind { Both = 0, CustomerOnly = 1, SupplierOnly = 2 };
    // The panel's tabs: every partner, customers, suppliers.
    enum Tab { AllPartners = 0, Customers = 1, Suppliers = 2 };
    struct Partner {
        int id = 0;
        QString name;
        int kind = Both;
    };

    // Reads the partners by name (hidden ones only when showHidden); the marks go. False when the
    // statement failed (reported): no partner is listed then.
    bool Load(CBrinvastelDoc& doc, bool showHidden);
    const QList<Partner>& Partners() const { return m_partners; }

    bool IsMarked(int id) const { return m_marks.contains(id); }
    void SetMarked(int id, bool marked);
    void ClearMarks() { m_marks.clear(); }
    int ChosenCount() const { return int(m_marks.size()); }
    // The chosen partners' ids ascending; empty when none is chosen.
    QList<int> ChosenIds() const;
    // The same as decimal numbers joined by ", ".
    QString SelectedIdsText() const;

    // The partners listed for the search text (contained in the name, case ignored; empty: all)
    // on the tab (customers leave suppliers-only out, suppliers customers-only), in name order;
    // with onlyChosen only the marked ones.
    QList<Partner> Listed(const QString& searchText, int tab, bool onlyChosen = false) const;

private:
    QList<Partner> m_partners;
    QSet<int> m_marks;
};
