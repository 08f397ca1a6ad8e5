#pragma once

#include "app/data/records/st_stock_item.h"
#include "app/reports/stock/StockCardRows.h"
#include "app/shell/CModuleView.h"

#include <QDateTime>
#include <QPointer>

class CDatePeriodsBtn;
class CSortedListCtrl;
class QDateEdit;
class QLabel;
class QPushButton;
class QTabBar;

// The stock card "КАРТОН НА СТОКА": the movements of one item over a period, in one of nine kinds
// (tabs), with the opening balance, the period's movement and the closing balance below. The card
// is loaded for the chosen item whenever the item, the period or the tab changes (StockCardLoad);
// its buttons follow the loaded card. The lists are built in CReportKartonLists.cpp.
class CReportKarton : public CModuleView {
    Q_OBJECT
public:
    static constexpr int ViewIdStockCard = 32;
    // Control ids; the controls carry them as their object names.
    enum ControlId {
        IdcFrom = 1283,
        IdcTo = 1284,
        IdcPeriod = 1498,
        IdcSeparator = 1590,
        IdcItemLabel = 1713,
        IdcTabs = 1450,
        IdcCard = 1005,
        IdcBalance = 1161,
    };
    // Command ids of the buttons and keys.
    enum Command {
        IdChooseItem = 1064,
        IdItemCard = 1526,
        IdPrint = 1497,
        IdBack = 1499,
    };

    CReportKarton(CBrinvastelDoc& doc, IViewHost& host, QWidget* parent = nullptr);
    ~CReportKarton() override;

    void OnInitialUpdate() override;
    bool HandleCommand(int commandId) override;

    int Mode() const { return m_mode; }
    QDate From() const { return m_from.date(); }
    QDate To() const { return m_to.date(); }
    const st_stock_item& Item() const { return m_item; }
    // The card as last loaded: what the lists show and what a printout prints.
    const StockCardRows& Rows() const { return m_rows; }
    CSortedListCtrl* CardList() const { return m_cardList; }
    CSortedListCtrl* BalanceList() const { return m_balanceList; }
    QLabel* ItemLabel() const { return m_itemLabel; }
    QTabBar* Tabs() const { return m_tabs; }
    QDateEdit* FromEdit() const { return m_fromEdit; }
    QDateEdit* ToEdit() const { return m_toEdit; }

    // F2: the item picker; a chosen item's card is loaded.
    void OnChooseItem();
    // The tab became the mode: both lists get its columns and the card is loaded for it.
    void OnTabChange(int tab);
    // The current item's card, for viewing (a recipe's in the recipe card).
    void OnOpenItemCard();
    // F9: the card's printout, while the card has rows.
    void OnPrintButton();

protected:
    // Closing the view's window returns to the home view.
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void SetButtonIcons();
    void SetItemLabel(const QString& itemText);
    // The date fields into the period (true) or the period into the fields (false).
    void UpdateData(bool saveAndValidate);
    void OnPeriodChanged();

    // Lists (CReportKartonLists.cpp).
    void SetupColumns();
    void LoadCard();
    void ShowRows();
    // The print and item card buttons from the loaded card and the current item.
    void UpdateButtons();

    // The host, when it is an object, watched so that a view outliving it leaves it alone.
    QPointer<QObject> m_hostObject;
    bool m_hostIsObject;
    int m_mode = 0;
    QDateTime m_from;
    QDateTime m_to;
    st_stock_item m_item;
    StockCardRows m_rows;

    QDateEdit* m_fromEdit = nullptr;
    QDateEdit* m_toEdit = nullptr;
    CDatePeriodsBtn* m_periodButton = nullptr;
    QPushButton* m_chooseButton = nullptr;
    QPushButton* m_itemCardButton = nullptr;
    QPushButton* m_printButton = nullptr;
    QLabel* m_itemLabel = nullptr;
    QTabBar* m_tabs = nullptr;
    CSortedListCtrl* m_cardList = nullptr;
    CSortedListCtrl* m_balanceList = nullptr;
};
