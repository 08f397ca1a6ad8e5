#pragma once

#include "app/data/records/st_stock_item.h"

#include <QDialog>
#include <QHash>
#include <QString>

class CBrinvastelDoc;
class CNumericEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

// "Артикул": the quantity and delivery price of one line of a delivery or a return, in the item's
// base unit or in a secondary unit converted to the base one (the item's own, or one the operator
// names for the line), the price with and without VAT and the line's discount. The caller may set
// the values before DoModal (a new line proposes its own), and after mb::IdOk reads them through
// the getters and writes the line itself.
class CSupplyNewStockDlg : public QDialog {
    Q_OBJECT

public:
    // Control ids, for the callers and tests that refer to them.
    enum : int {
        IdItemName = 1020,
        IdQuantity = 1094,
        IdUnitPrice = 1095,
        IdUnitPriceVat = 1082,
        IdDiscount = 1572,
        IdSecondaryUnitFlag = 1454,
        IdSecondaryUnitName = 1455,
        IdSecondaryQuantity = 1096,
        IdSecondaryUnitPrice = 1097,
        IdSecondaryUnitPriceVat = 1083,
        IdConversionFactor = 1098,
        IdItemCard = 3,
        IdCalculator = 1488,
        IdPicture = 1677,
        IdNoPicture = 1708,
        IdOk = 1,
        IdCancel = 2,
    };

    // mode 0 a new line, 1 a change of one; vatApplies 1 shows and keeps prices with VAT; a
    // document discount above 0 locks the line discount; isReturn 1 makes the quantities negative.
    CSupplyNewStockDlg(CBrinvastelDoc* doc, const QString& itemCode, int mode, int vatApplies, double vatRate,
                       double lineDiscount, double docDiscount, int isReturn, QWidget* parent = nullptr);
    ~CSupplyNewStockDlg() override;

    // Runs the dialog: mb::IdOk with the values kept, or mb::IdCancel.
    int DoModal();

    // The values, to set before DoModal and to read after mb::IdOk. Prices are without VAT.
    void SetQuantity(double quantity) { m_quantity = quantity; }
    void SetUnitPrice(double price);
    void SetSecondaryUnitFlag(int flag) { m_secondaryFlag = flag; }
    void SetSecondaryUnit(const QString& unit) { m_secondaryUnit = unit; }
    void SetSecondaryQuantity(double quantity) { m_secondaryQuantity = quantity; }
    void SetSecondaryUnitPrice(double price);
    void SetConversionFactor(double factor) { m_factor = factor; }
    double GetQuantity() const { return m_quantity; }
    double GetUnitPrice() const { return m_unitPrice; }
    double GetDiscount() const { return m_discount; }
    int GetSecondaryUnitFlag() const { return m_secondaryFlag; }
    QString GetSecondaryUnit() const { return m_secondaryUnit; }
    double GetSecondaryQuantity() const { return m_secondaryQuantity; }
    double GetSecondaryUnitPrice() const { return m_secondaryPrice; }
    double GetConversionFactor() const { return m_factor; }

    // The control with the id; null when none.
    QWidget* Control(int id) const { return m_controls.value(id, nullptr); }

private:
    void BuildControls();
    void OnInitDialog();
    // The values a new line starts with, from the item.
    void ProposeNewLine();
    void SetUpBoxes();
    // The units of the units list, offered in the secondary unit's box.
    void FillUnitChoices();
    // The secondary quantity shows the unit named in the unit's box.
    void OnSecondaryUnitNamed(const QString& unit);
    void SetToolTips();
    void ShowItemPicture();
    // Reads the boxes into the members, and shows the members in them.
    void ReadFields();
    void ShowFields();
    void UpdateFieldStates();
    // Keeps the price with VAT and the one without it together, from the box the operator typed in.
    void SyncVATPrices(CNumericEdit* typedIn);
    void ConvertFromSecondaryUnit();
    void OnSecondaryUnitToggled();
    void OnCalculateUnitPrice();
    void OnViewItemCard();
    // True when the dialog closed with OK.
    bool OnOK();
    // The focus goes to the first box once the dialog shows, whatever had it before.
    void showEvent(QShowEvent* event) override;
    // Points a balloon at the box and puts the focus into it, its value selected.
    void Refuse(QWidget* box, const QString& title, const QString& text);

    CBrinvastelDoc* m_doc;
    QString m_itemCode;
    st_stock_item m_item;
    int m_mode;
    int m_vatApplies;
    double m_vatRate;
    double m_docDiscount;
    int m_isReturn;
    int m_precision;

    double m_quantity = 0.0;
    double m_unitPrice = 0.0;
    double m_unitPriceVat = 0.0;
    double m_discount = 0.0;
    int m_secondaryFlag = 0;
    QString m_secondaryUnit;
    double m_secondaryQuantity = 0.0;
    double m_secondaryPrice = 0.0;
    double m_secondaryPriceVat = 0.0;
    double m_factor = 0.0;

    QLabel* m_itemName = nullptr;
    CNumericEdit* m_quantityBox = nullptr;
    CNumericEdit* m_unitPriceBox = nullptr;
    CNumericEdit* m_unitPriceVatBox = nullptr;
    CNumericEdit* m_discountBox = nullptr;
    QCheckBox* m_secondaryFlagBox = nullptr;
    QComboBox* m_secondaryUnitBox = nullptr;
    CNumericEdit* m_secondaryQuantityBox = nullptr;
    CNumericEdit* m_secondaryPriceBox = nullptr;
    CNumericEdit* m_secondaryPriceVatBox = nullptr;
    CNumericEdit* m_factorBox = nullptr;
    QToolButton* m_itemCardButton = nullptr;
    QPushButton* m_calculatorButton = nullptr;
    QLabel* m_picture = nullptr;
    QLabel* m_noPicture = nullptr;
    CNumericEdit* m_firstBox = nullptr;
    QHash<int, QWidget*> m_controls;
};
