#pragma once

#include "app/shell/CModuleView.h"
#include "app/stockops/CProductionOperation.h"
#include "app/stockops/ProductionSave.h"

#include <QDateTime>
#include <QString>
#include <memory>

class CNumericEdit;
class CSortedListCtrl;
class ListColumnLayout;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QTabBar;

// The production view: the operator composes an operation of product lines made by their recipes,
// sees the materials it needs (summed, per product, or short in the store), stores it (materials
// out, products in) and reopens stored ones to change their date and producer or to print them.
// Controls and state live here; the line commands in CProductionDlgLines.cpp, the material lists
// in CProductionDlgMaterials.cpp, new/load/number in CProductionDlgOperation.cpp, the save in
// CProductionDlgSave.cpp, the printout in CProductionDlgPrint.cpp, keys and tooltips in
// CProductionDlgKeys.cpp.
class CProductionDlg : public CModuleView {
    Q_OBJECT
public:
    static constexpr int ViewIdProduction = 15;
    // Control ids; the controls carry them as their object names.
    enum ControlId {
        IdcTitle = 1449,
        IdcNumberLabel = 1392,
        IdcNumberEdit = 1148,
        IdcDate = 1078,
        IdcProducer = 1377,
        IdcProducts = 1160,
        IdcTabs = 1642,
        IdcMaterials = 1310,
        IdcWriteOff = 1454,
        IdcHelp = 1117,
    };
    // Command ids of the buttons, keys and menus.
    enum Command {
        IdNewOperation = 1085,
        IdLoad = 1014,
        IdAddProduct = 1062,
        IdEditProduct = 1012,
        IdRemoveProduct = 1013,
        IdSave = 1079,
        IdPrintMenu = 1128,
        IdPrintWithPrices = 33710,
        IdPrintWithoutPrices = 33711,
        IdFilePrint = 57607,
        IdFilePrintDirect = 57608,
        IdFilePrintPreview = 57609,
    };
    // The tabs of the materials list.
    enum Tab { TabSummary = 0, TabDetailed = 1, TabShort = 2 };

    CProductionDlg(CBrinvastelDoc& doc, IViewHost& host, QWidget* parent = nullptr);
    ~CProductionDlg() override;

    void OnInitialUpdate() override;
    bool HandleCommand(int commandId) override;
    // A product line was added and not saved since.
    bool HasUnsavedData() const override { return m_unsaved == 1; }

    // Data exchange: the members from the controls (true) or the controls from the members (false).
    void UpdateData(bool fromControls);
    // The enabled state of the buttons and, with rebuild, the materials list of the current tab.
    void RefreshMaterialLists(int rebuild);
    // The number label: ten digits, white while composing, grey once stored.
    void UpdateNumberLabel();

    // ---- Line commands (CProductionDlgLines.cpp) ----
    void OnAddProduct();
    void OnEditProduct();
    void OnRemoveProduct();
    // Adds the product as a new line through the line dialog, as the add command does after the
    // picker; true when a line was added.
    bool AddProductLine(const QString& code);
    // The product list refilled from the operation.
    void RefillProductList();

    // ---- The operation (CProductionDlgOperation.cpp) ----
    void OnNewOperation();
    void OnLoadOperation();
    // Shows the stored operation with the number; false after a reported failure.
    bool LoadOperation(qint64 number);
    void OnCorrectNumber();
    void OnNumberChanged();

    // ---- Save (CProductionDlgSave.cpp) ----
    void OnSaveOperation();

    // ---- Printout (CProductionDlgPrint.cpp) ----
    void OnPrintMenu();
    // Prints (0 with the print dialog, 1 directly, 2 preview) with or without the price columns.
    void PrintOperation(int how, bool withPrices);

    // ---- For tests and the other parts ----
    const CProductionOperation& Operation() const { return *m_operation; }
    CSortedListCtrl* ProductList() const { return m_productList; }
    CSortedListCtrl* MaterialList() const { return m_materialList; }
    QLabel* NumberLabel() const { return m_numberLabel; }
    QTabBar* Tabs() const { return m_tabs; }
    bool IsComposing() const { return m_composing == 1; }
    qint64 Number() const { return m_docId; }

    // ---- State ----
    int m_composing = 1;
    int m_unsaved = 0;
    int m_lineCounter = 0;
    qint64 m_docId = 0;
    QString m_docNumberText = QStringLiteral("0000000000");
    QDateTime m_date;
    QString m_producer;
    int m_writeOff = 1;
    int m_printPrices = 1;
    int m_currentTab = TabSummary;
    int m_costPrecision = 2;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void InstallKeyMap();
    void SetToolTips();
    void SetButtonIcons();
    void CreateProductColumns();
    void CreateMaterialColumns();
    void FillMaterialList();
    void FillProducers();
    void OnTabChanged(int tab);
    // The first selected row of the product list, -1 without one.
    int SelectedProductRow() const;
    void SetProductRow(int row, const CProductionItem& line);
    // The checks of the line commands: an operation being composed, an active store, right 41.
    bool MayChangeLines();
    bool RequireActiveStore();
    // Runs the line dialog on the line (mode 1 new, 0 change); after OK *line holds the result.
    bool RunLineDialog(CProductionItem* line, int mode);
    // Asks before the unsaved operation is dropped; true to go on.
    bool ConfirmDiscard();
    void ResetOperation();

    std::unique_ptr<CProductionOperation> m_operation;
    // The stored operation as loaded or last saved: what a save again writes over.
    ProductionLoaded m_loaded;
    bool m_initialised = false;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_numberLabel = nullptr;
    CNumericEdit* m_numberEdit = nullptr;
    QDateTimeEdit* m_dateEdit = nullptr;
    QComboBox* m_producerCombo = nullptr;
    CSortedListCtrl* m_productList = nullptr;
    QTabBar* m_tabs = nullptr;
    CSortedListCtrl* m_materialList = nullptr;
    QCheckBox* m_writeOffCheck = nullptr;
    ListColumnLayout* m_productColumns = nullptr;
    ListColumnLayout* m_materialColumns = nullptr;
};
