#pragma once

#include "app/data/ShownFigure.h"
#include "app/data/UserRight.h"
#include "app/data/records/st_stock_item.h"
#include "app/items/CardMode.h"

#include <QDialog>
#include <QHash>
#include <QString>

class CBrinvastelDoc;
class CNumericEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// The card of a simple item (a good or a material): creates a new item, edits a stored one, makes
// a copy of one, or shows one read-only. The caller owns the record; after IDOK it holds what was
// stored, and the card tells the group name it showed and the opening quantity entered.
class CNewStockDlg : public QDialog {
    Q_OBJECT
public:
    // Control ids the card's commands and tests refer to.
    enum Control {
        IdCode = 1021,
        IdUnlockCode = 1356,
        IdBarcode = 1022,
        IdName = 1020,
        IdMaterial = 1186,
        IdMainMaterial = 1436,
        IdAuxMaterial = 1437,
        IdHidden = 1187,
        IdGroupLabel = 1030,
        IdChooseGroup = 1262,
        IdUnit = 1024,
        IdDescription = 1031,
        IdQuantity = 1802,
        IdOpeningQuantity = 1268,
        IdCostEdit = 1095,
        IdCostLabel = 1745,
        IdUnlockCost = 1266,
        IdPrice1 = 1263,
        IdPrice2 = 1264,
        IdLastPrice = 1265,
        IdMinQuantity = 1026,
        IdLocation = 1027,
        IdPartnerCodes = 3,
        IdSpecialPrices = 1267,
        IdDiscounts = 1269,
        IdSubstitutes = 4,
        IdRecipesUsing = 6,
        IdDeliveries = 8,
        IdSales = 7,
        IdOk = 1,
        IdCancel = 2,
    };

    // mode: new, edit or copy; item: the caller's record (edit and copy load the stored
    // item `code` into it); viewOnly 1 shows the item read-only; precisions 0 or -1 take the settings.
    CNewStockDlg(CBrinvastelDoc* doc, CardMode mode, st_stock_item* item, const QString& code, int viewOnly,
                 int costPrecision, int sellPrecision, QWidget* parent = nullptr);
    ~CNewStockDlg() override;

    // Hides the opening-quantity button (the caller brings the quantity itself); before DoModal.
    void HideQuantityButton() { m_hideQuantityButton = true; }
    // Runs the card: mb::IdOk when the item was stored, mb::IdCancel otherwise.
    int DoModal();

    // The group name the card showed ("не е избрана група" for none).
    QString GetGroupName() const { return m_groupName; }
    // The opening quantity entered in the card; 0 when none.
    double GetInitialQuantity() const { return m_initialQuantity; }

    // The control with the id (for callers and tests that drive the card); null when none.
    QWidget* Control(int id) const;

public slots:
    // OK: stores the item when its fields pass the checks; the card stays open otherwise.
    void accept() override;

private:
    void BuildControls();
    void SetUpControls();
    QWidget* Register(int id, QWidget* widget);
    // Copies the fields into the record as OK stores them.
    void ReadFields();
    void ShowBalloon(const QString& title, const QString& text, QWidget* at);
    void OnInitDialog();
    void FillUnits();
    void UpdateData(bool fromControls);
    void UpdateControlStates();
    // True when the card is read-only: tells the operator so.
    bool RefusedInViewOnly();

    void OnMaterialClicked();
    void OnHiddenClicked();
    void OnChooseGroup();
    void OnUnlockCode();
    void OnUnlockCost();
    void OnOpeningQuantity();
    void OnOtherList(int kind);
    void OnRecipesUsing();
    // The browser's quick report of the item's deliveries (mode 21) or sales (20).
    void OnDocumentsOfItem(int mode, UserRight right);
    void ShowQuantity();
    void ShowGroupName();

    CBrinvastelDoc* m_doc;
    CardMode m_mode;
    st_stock_item* m_item;
    QString m_openedCode;
    int m_viewOnly;
    int m_costPrecision;
    int m_sellPrecision;
    bool m_hideQuantityButton = false;

    st_stock_item m_loaded;
    QString m_loadedName;
    int m_loadedGroup = 0;
    // The figures as loaded (every stored decimal) and as their boxes first showed them.
    ShownFigure m_shownCost;
    ShownFigure m_shownLastPrice;
    ShownFigure m_shownPrice1;
    ShownFigure m_shownPrice2;
    ShownFigure m_shownMinQuantity;
    bool m_codeEditable = false;
    bool m_costEditable = false;
    double m_loadedQuantity = 0.0;
    double m_initialQuantity = 0.0;
    QString m_groupName;
    int m_materialKind = -1;
    bool m_canSeeCost = true;

    CNumericEdit* m_code = nullptr;
    QToolButton* m_unlockCode = nullptr;
    CNumericEdit* m_barcode = nullptr;
    CNumericEdit* m_name = nullptr;
    QCheckBox* m_material = nullptr;
    QRadioButton* m_mainMaterial = nullptr;
    QRadioButton* m_auxMaterial = nullptr;
    QCheckBox* m_hidden = nullptr;
    QLabel* m_groupLabel = nullptr;
    QPushButton* m_chooseGroup = nullptr;
    QComboBox* m_unit = nullptr;
    QPlainTextEdit* m_description = nullptr;
    QLabel* m_quantityLabel = nullptr;
    QToolButton* m_openingQuantity = nullptr;
    CNumericEdit* m_costEdit = nullptr;
    QLabel* m_costLabel = nullptr;
    QToolButton* m_unlockCost = nullptr;
    CNumericEdit* m_price1 = nullptr;
    CNumericEdit* m_price2 = nullptr;
    CNumericEdit* m_lastPrice = nullptr;
    CNumericEdit* m_minQuantity = nullptr;
    CNumericEdit* m_location = nullptr;
    QPushButton* m_partnerCodes = nullptr;
    QPushButton* m_specialPrices = nullptr;
    QPushButton* m_discounts = nullptr;
    QToolButton* m_substitutes = nullptr;
    QToolButton* m_recipesUsing = nullptr;
    QToolButton* m_deliveries = nullptr;
    QToolButton* m_sales = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QHash<int, QWidget*> m_controls;
};
