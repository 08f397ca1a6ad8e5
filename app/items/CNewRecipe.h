#pragma once

#include "app/data/ShownFigure.h"
#include "app/data/records/st_stock_item.h"
#include "app/items/CardMode.h"
#include "app/items/RecipeComponents.h"
#include "app/items/RecipeSave.h"
#include "app/items/RecipeTotals.h"

#include <QDialog>
#include <QString>

class CBrinvastelDoc;
class CNumericEdit;
class ItemDescriptionBox;
class CSortedListCtrl;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTimer;

// The card of a composite item: a product (made through production, holds stock) or a service
// (sold only, never in stock), with its recipe of components, the materials' sums and the
// production cost. Creates, edits, copies or shows one such item. Nothing reaches the database
// before the operator saves.
class CNewRecipe : public QDialog {
    Q_OBJECT

public:
    // mode: new, edit or copy; the card reloads *item (edit, copy) and fills it on saving; code is
    // the item to open; sourceList is not used; viewOnly 1 opens read-only; a precision of -1 or 0
    // takes the setting.
    CNewRecipe(CBrinvastelDoc* doc, CardMode mode, st_stock_item* item, QString code, QWidget* sourceList,
               int viewOnly, int costPrecision, int sellPrecision, QWidget* parent = nullptr);
    ~CNewRecipe() override;

    // Opens the card: mb::IdOk when it saved (the record then holds what was saved), else mb::IdCancel.
    int DoModal();
    // The opening quantity the card stored with the item (0 when none).
    double GetAddedQuantity() const { return m_addedQuantity; }

    // Re-reads the controls, sets which are live, refreshes the quantity shown, writes them back.
    void UpdateControls();
    // Fills the unit combo from the `units` table.
    void LoadUnits();

    // The component half of the card.
    void SetupComponentGrid();
    int LoadComponents();
    void FillComponentGrid();
    void RecalcTotals();
    int FindComponentById(int id, st_recipe_component_entry& out) const;
    // The component of the item: by its row where known (whatever code it shows), else by the code.
    int FindComponentByCode(QString code, st_recipe_component_entry& out, qint64 itemRow = 0) const;
    int UpdateComponent(int id, const st_recipe_component_entry& entry);
    void RemoveComponent(int id);
    double GetQuantitySum() const;
    // The edit save; *codeTaken set when another item took the changed code meanwhile.
    int SaveRecipe(bool* codeTaken);

    // Control ids that tests and callers refer to.
    enum ControlId {
        IDC_CODE = 1021,
        IDC_UNLOCK_CODE = 1356,
        IDC_BARCODE = 1022,
        IDC_NAME = 1020,
        IDC_PRODUCT = 1420,
        IDC_SERVICE = 1421,
        IDC_HIDDEN = 1449,
        IDC_GROUP_LABEL = 1030,
        IDC_GROUP = 1262,
        IDC_UNITS = 1024,
        IDC_DESCRIPTION = 1034,
        IDC_QUANTITY_LABEL = 1802,
        IDC_INITIAL_QUANTITY = 1269,
        IDC_UNIT_COST = 1096,
        IDC_UNIT_COST_LABEL = 1745,
        IDC_UNLOCK_COST = 1266,
        IDC_MIN_QUANTITY = 1026,
        IDC_PRICE1 = 1263,
        IDC_PRICE2 = 1264,
        IDC_PRICE1_VAT = 1551,
        IDC_PRICE2_VAT = 1552,
        IDC_PARTNER_CODES = 1357,
        IDC_PARTNER_PRICES = 1267,
        IDC_PARTNER_DISCOUNTS = 1268,
        IDC_SALE_SUM1 = 1035,
        IDC_SALE_SUM2 = 1036,
        IDC_LOCATION = 1027,
        IDC_SUBSTITUTES = 4,
        IDC_RECIPES_USING = 6,
        IDC_SALES = 7,
        IDC_PRODUCTIONS = 8,
        IDC_TABS = 1613,
        IDC_GRID = 1309,
        IDC_ADD = 1062,
        IDC_CHANGE = 1012,
        IDC_DELETE = 1013,
        IDC_SHOW_MATERIAL = 1526,
        IDC_MAIN_SUM = 1028,
        IDC_AUX_SUM = 1029,
        IDC_ALL_SUM = 1031,
        IDC_WORK_COSTS = 1113,
        IDC_PRODUCTION_COST = 1095,
        IDOK_BUTTON = 1,
        IDCANCEL_BUTTON = 2,
    };
    // The control with the id (a widget named "c<id>"), for tests.
    QWidget* Control(int id) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Building and opening (CNewRecipe.cpp).
    void BuildControls();
    void BuildShortcuts();
    void OnInitDialog();
    void LoadForMode();
    void ApplyCostRights();
    void ReadControls();
    void WriteControls();
    void ShowQuantity();
    void AttachTooltips();

    // Commands around the item (CNewRecipeCommands.cpp).
    bool RefuseInViewOnly();
    void RefusePermission();
    void OnChooseGroup();
    void OnTypeProduct();
    void OnTypeService();
    void OnUnlockCode();
    void OnUnlockCost();
    void OnInitialQuantity();
    void OnExtraList(int button);
    void OnRecipesUsing();
    void OnDocumentList(int button);
    void OnShowMaterial();

    // Components (CNewRecipeComponents.cpp).
    QStringList RowTexts(const st_recipe_component_entry& entry, bool keepOverageDecimals) const;
    int RowOfId(int id) const;
    void SetRowTexts(int row, const st_recipe_component_entry& entry, bool keepOverageDecimals);
    void OnAddMaterial();
    void OnChangeMaterial();
    void OnDeleteMaterials();
    void OnWorkCostsChanged();
    void OnTabChanged(int tab);
    void OnShowQuantitySum();
    void OnGridSelectionChanged();
    QList<int> SelectedRows() const;

    // Saving (CNewRecipeSave.cpp).
    void OnOK();
    bool AskForType();

    CBrinvastelDoc* m_doc;
    // The opened item: its code and name.
    QString m_openedCode;
    QString m_openedName;
    int m_codeEditable = 0;
    int m_costEditable = 0;
    CardMode m_mode;
    st_stock_item* m_item;
    int m_viewOnly;
    double m_stockQuantity = 0.0;
    double m_stockCostPrice = 0.0;
    double m_productionCost = 0.0;
    // The stock cost as stored (5 decimals).
    double m_storedCostPrice = 0.0;
    // The stored recipe as the card opened it: its save writes only what the operator changed.
    RecipeSave::Opened m_openedRecipe;
    // The stock cost as the card showed it on opening, to tell whether the operator changed it.
    double m_pendingQuantity = 0.0;
    double m_addedQuantity = 0.0;
    double m_workCosts = 0.0;
    // The figures as loaded (an opened recipe's every stored decimal) and as their boxes first
    // showed them.
    ShownFigure m_shownMinQuantity;
    ShownFigure m_shownPrice1;
    ShownFigure m_shownPrice2;
    ShownFigure m_shownWorkCosts;
    ShownFigure m_shownStockCost;
    RecipeTotals::Sums m_sums;
    int m_currentTab = 0;
    RecipeComponents m_components;
    int m_costPrecision;
    int m_sellPrecision;
    int m_showLocation = 0;
    int m_type = -1;
    int m_vatRegistered = 1;
    double m_vatRate = 20.0;
    bool m_refreshPending = false;
    bool m_costRights = true;
    bool m_opened = false;

    // Controls.
    CNumericEdit* m_code = nullptr;
    QPushButton* m_unlockCode = nullptr;
    CNumericEdit* m_barcode = nullptr;
    CNumericEdit* m_name = nullptr;
    QRadioButton* m_product = nullptr;
    QRadioButton* m_service = nullptr;
    QCheckBox* m_hidden = nullptr;
    QLabel* m_groupLabel = nullptr;
    QPushButton* m_groupButton = nullptr;
    QComboBox* m_units = nullptr;
    ItemDescriptionBox* m_description = nullptr;
    QLabel* m_quantityLabel = nullptr;
    QPushButton* m_initialQuantity = nullptr;
    CNumericEdit* m_unitCost = nullptr;
    QLabel* m_unitCostLabel = nullptr;
    QPushButton* m_unlockCost = nullptr;
    CNumericEdit* m_minQuantity = nullptr;
    CNumericEdit* m_price1 = nullptr;
    CNumericEdit* m_price2 = nullptr;
    QCheckBox* m_price1Vat = nullptr;
    QCheckBox* m_price2Vat = nullptr;
    QPushButton* m_partnerCodes = nullptr;
    QPushButton* m_partnerPrices = nullptr;
    QPushButton* m_partnerDiscounts = nullptr;
    QLabel* m_saleSum1 = nullptr;
    QLabel* m_saleSum2 = nullptr;
    CNumericEdit* m_location = nullptr;
    CNumericEdit* m_weight = nullptr;
    QPushButton* m_substitutes = nullptr;
    QPushButton* m_recipesUsing = nullptr;
    QPushButton* m_sales = nullptr;
    QPushButton* m_productions = nullptr;
    QTabBar* m_tabs = nullptr;
    CSortedListCtrl* m_grid = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_change = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_showMaterial = nullptr;
    QLabel* m_mainSum = nullptr;
    QLabel* m_auxSum = nullptr;
    QLabel* m_allSum = nullptr;
    CNumericEdit* m_workCostsBox = nullptr;
    QLabel* m_productionCostLabel = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QTimer* m_selectionTimer = nullptr;
};
