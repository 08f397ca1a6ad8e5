#pragma once

#include <QDialog>
#include <QHash>

class CNumericEdit;
class QCheckBox;
class QPushButton;

// Works out a unit price without VAT from a quantity and the total paid for it, with or without
// VAT. After mb::IdOk the caller reads the quantity and the unit price.
class CCalculateSinglePriceDlg : public QDialog {
    Q_OBJECT

public:
    // Control ids, for the tests that refer to them.
    enum : int {
        IdQuantity = 1153,
        IdTotal = 1083,
        IdIncludesVat = 1082,
        IdUnitPrice = 1492,
        IdCalculate = 1491,
        IdOk = 1,
        IdCancel = 2,
    };

    // The third value is not used.
    CCalculateSinglePriceDlg(double quantity, double vatRate, int, QWidget* parent = nullptr);
    ~CCalculateSinglePriceDlg() override;

    // Runs the dialog: mb::IdOk with a unit price worked out, or mb::IdCancel.
    int DoModal();

    double GetQuantity() const { return m_quantity; }
    // The unit price without VAT.
    double GetUnitPrice() const { return m_unitPrice; }

    QWidget* Control(int id) const { return m_controls.value(id, nullptr); }

private:
    void BuildControls();
    // Reads the boxes, works the price out and shows it; false (with a balloon) when it cannot.
    bool CalculateUnitPrice();
    void OnCalculate();
    void OnSave();

    double m_quantity;
    double m_vatRate;
    double m_total = 0.0;
    double m_unitPrice = 0.0;
    int m_precision = 2;

    CNumericEdit* m_quantityBox = nullptr;
    CNumericEdit* m_totalBox = nullptr;
    QCheckBox* m_includesVat = nullptr;
    CNumericEdit* m_unitPriceBox = nullptr;
    QPushButton* m_calculate = nullptr;
    QPushButton* m_save = nullptr;
    QHash<int, QWidget*> m_controls;
};
