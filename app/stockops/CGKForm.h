#pragma once

#include "app/data/UserRight.h"
#include "app/data/records/st_firm_data.h"
#include "app/shell/CModuleView.h"
#include "app/stockops/WarrantyCardSession.h"

class CNumericEdit;
class CSortedListCtrl;
class ListColumnLayout;
class QDateEdit;
class QLabel;

// The warranty card view: a card made for an invoice or a stock note, or without a base document,
// or a stored card loaded again; its lines are edited, deleted, split into single pieces and
// merged, and the card is saved. The controls and the list live in CGKForm.cpp; the commands in
// CGKFormCommands.cpp; the settings menu, the new customer, the help and the list's columns in
// CGKFormOptions.cpp; keys, tooltips and icons in CGKFormKeys.cpp.
class CGKForm : public CModuleView {
    Q_OBJECT
public:
    static constexpr int ViewIdWarrantyCards = 28;
    static constexpr int BrowserModeWarrantyCards = 11;
    enum ControlId {
        IdcLines = 1005,
        IdcTitle = 1448,
        IdcNumber = 1392,
        IdcCustomer = 1086,
        IdcReceivedBy = 1077,
        IdcCompiledBy = 1079,
        IdcDate = 1078,
        IdcTerm = 1482,
        IdcNumberBox = 1080,
        IdcTermCaption = 1807,
    };
    enum Command {
        IdNewCard = 1011,
        IdCardFromInvoice = 33101,
        IdCardFromStockNote = 33102,
        IdFreeCard = 33105,
        IdLoadCard = 1481,
        IdEditLine = 1012,
        IdDeleteLines = 1013,
        IdSplit = 1063,
        IdMerge = 1484,
        IdConditions = 1130,
        IdSave = 1483,
        IdAddLine = 1062,
        IdAddLineKey = 33731,
        IdChooseCustomer = 1075,
        IdPrint = 1128,
        IdNewCustomer = 1014,
        IdSettingsMenu = 1115,
        IdHelp = 1117,
        IdTogglePrintCodes = 34279,
        IdTogglePlacement = 34281,
        IdColumnChooser = 33922,
        IdDefaultColumnWidths = 33923,
    };
    enum Column { ColCode, ColName, ColUnits, ColQuantity, ColSerial, ColTerm, ColExpiry, ColNote };

    CGKForm(CBrinvastelDoc& doc, IViewHost& host, QWidget* parent = nullptr);
    ~CGKForm() override;

    void OnInitialUpdate() override;
    bool HandleCommand(int commandId) override;
    bool HasUnsavedData() const override { return m_session.IsModified(); }

    const WarrantyCardSession& Session() const { return m_session; }
    CSortedListCtrl* List() const { return m_list; }
    // The "GKCommercialDocumentMode" option as the view read it: the card is titled as a commercial
    // document and carries the firm's data to its printout.
    bool IsCommercialDocument() const { return m_commercial; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void OnNumberLabelClicked();
    void OnNumberEdited();
    void OnNumberEditDone();
    void FillControls();
    void FillList();
    // A header click: the card's lines sorted by the column as its type reads it, ascending, or
    // descending on a second click.
    void OnLinesHeaderClick(int column, int button);
    void UpdateButtons();
    QList<int> SelectedRows() const;
    // The right a change of this card needs: creating cards for a new one, editing for a loaded one.
    UserRight CardRight() const;
    bool RefuseToDiscard();
    // The texts that differ in the commercial-document mode.
    QString NumberLabelText() const;
    QString TitleText() const;

    // ---- CGKFormKeys.cpp ----
    void InstallKeyMap();
    void SetToolTips();
    void SetButtonIcons();

    // ---- CGKFormOptions.cpp ----
    ListColumnLayout& ColumnLayout();
    void OnNewCustomer();
    void OnSettingsMenu();
    void OnTogglePrintCodes();
    void OnTogglePlacement();
    void OnHelp();

    void OnNewCardMenu();
    void OnCardFromBase(WarrantyBase kind);
    void OnFreeCard();
    void OnLoadCard();
    void OnEditLine();
    void OnDeleteLines();
    void OnSplit();
    void OnMerge();
    void OnConditions();
    void OnSave();
    void OnAddLine();
    void OnChooseCustomer();
    void OnPrint();

    WarrantyCardSession m_session;
    bool m_filling = false;
    bool m_commercial = false;
    int m_sortColumn = -1;
    bool m_sortAscending = true;
    st_firm_data m_firm;
    QLabel* m_title = nullptr;
    QLabel* m_number = nullptr;
    CNumericEdit* m_numberBox = nullptr;
    QLabel* m_customer = nullptr;
    CNumericEdit* m_receivedBy = nullptr;
    CNumericEdit* m_compiledBy = nullptr;
    CNumericEdit* m_term = nullptr;
    QDateEdit* m_date = nullptr;
    CSortedListCtrl* m_list = nullptr;
    ListColumnLayout* m_columnLayout = nullptr;
};
