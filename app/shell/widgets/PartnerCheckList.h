#pragma once

#include "app/shell/widgets/PartnerChoice.h"

#include <QByteArray>
#include <QGroupBox>
#include <QString>
#include <QStringList>
#include <functional>

class CBrinvastelDoc;
class CNumericEdit;
class QCheckBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabBar;
class QTimer;

// The partner piece of a filter panel: a check list of partners with a search box (filtering
// 500 ms after the last key), the buttons that clear the search (5), drop the whole choice
// ("Без филтър", 3), choose (6) or drop (7) the partners listed, the "keep my choice between
// searches" box (1775), the counter (1762) that also lists only the chosen partners, and
// optionally tabs by kind of partner. The choice is kept by partner id, whatever is listed.
class PartnerCheckList : public QGroupBox {
    Q_OBJECT
public:
    enum Control {
        IdcClearSearch = 5,
        IdcChooseShown = 6,
        IdcDropShown = 7,
        IdcNoFilter = 3,
        IdcKeepChoice = 1775,
        IdcShowChosen = 1762,
    };
    // Tells whether a partner belongs on a kind tab (tab 0 lists every partner).
    using TabRule = std::function<bool(int tab, const PartnerChoice::Partner& partner)>;
    // What sets one panel's list apart.
    struct Setup {
        QString title; // the group box's title
        int searchId;  // the search box's control id
        int listId;    // the check list's control id
        QString cue;   // the grey text of the empty search box
        // Tool tips: clear search, choose listed, drop listed, no filter, show chosen, list, keep.
        QString clearTip, chooseTip, dropTip, noFilterTip, showChosenTip, listTip, keepTip;
        // Tabs by kind of partner between the buttons and the list; none when empty.
        QStringList kindTabs = {};
        int kindTabsId = 0;
        TabRule onTab = {};
        // The id of the button that drops the listed partners (another where a panel has a 7).
        int dropShownId = IdcDropShown;
    };

    PartnerCheckList(const Setup& setup, QWidget* parent);
    ~PartnerCheckList() override;

    // Reads the partners of the statement (PartnerChoice::Load) and lists them all, none chosen. A
    // failed statement (reported) leaves the list empty: the panel works without a partner condition.
    void Fill(CBrinvastelDoc& doc, const QByteArray& statement, const PartnerChoice::KindReader& kindOf = {});

    // 1 when at least one partner is chosen.
    int IsPartnerFilterActive() const { return m_choice.ChosenCount() > 0 ? 1 : 0; }
    // The chosen partners' ids ascending, joined by ", "; empty when none is chosen.
    QString GetSelectedPartnerIds() const { return m_choice.SelectedIdsText(); }
    const PartnerChoice& Choice() const { return m_choice; }
    // What "Без филтър" does: the search emptied, every partner listed and none chosen.
    void ClearChoice() { OnNoFilter(); }

private:
    QList<PartnerChoice::Partner> Listed(const QString& searchText, int tab, bool onlyChosen = false) const;
    void ShowPartners(const QList<PartnerChoice::Partner>& partners);
    void FilterList();
    void OnSearchChanged(const QString& text);
    void OnClearSearch();
    void OnNoFilter();
    void OnChooseShown(bool choose);
    void OnShowChosen();
    void OnKindTab(int tab);
    void OnItemChanged(QListWidgetItem* item);
    void ClearSearchBox();
    void ShowCount();

    PartnerChoice m_choice;
    TabRule m_onTab;
    QString m_searchText;
    int m_tab = 0;
    bool m_filling = false;
    CNumericEdit* m_search = nullptr;
    QPushButton* m_clearSearch = nullptr;
    QCheckBox* m_keepChoice = nullptr;
    QPushButton* m_showChosen = nullptr;
    QTabBar* m_kindTabs = nullptr;
    QListWidget* m_list = nullptr;
    QTimer* m_searchTimer = nullptr;
};
