#pragma once

#include "app/data/ShownFigure.h"

#include <QDialog>
#include <QString>

class CNumericEdit;

// The small prompt for one line of a composition: the quantity and either the overage percentage
// of a recipe component (mode 0) or the unit price of a stock-count line (any other mode). Only
// the quantity of mode 0 is checked: it must be above 0.
class CRecipeEditComponentDlg : public QDialog {
    Q_OBJECT

public:
    // `text` is kept for the caller and not shown; the boxes start from quantity and value.
    CRecipeEditComponentDlg(QString text, int mode, double quantity, double value, QWidget* parent = nullptr);

    // Asks: mb::IdOk with the typed numbers kept, or mb::IdCancel.
    int DoModal();
    // The numbers as typed, valid after DoModal answered mb::IdOk: a number whose box still shows
    // the text it opened with is the one given, every decimal (ShownFigure).
    double GetQuantity() const { return m_quantity; }
    double GetValue() const { return m_value; }
    QString GetText() const { return m_text; }

    // The two boxes, for the tests that type into them.
    CNumericEdit* QuantityBox() const { return m_quantityBox; }
    CNumericEdit* ValueBox() const { return m_valueBox; }

    // Control ids the caller and the tests refer to.
    static constexpr int IDC_QUANTITY = 1094;
    static constexpr int IDC_VALUE = 1098;

private:
    void OnInitDialog();
    void OnOK();
    // The decimals the value box shows and takes.
    int ValueDecimals() const;

    QString m_text;
    int m_mode;
    double m_quantity;
    double m_value;
    ShownFigure m_shownQuantity;
    ShownFigure m_shownValue;
    CNumericEdit* m_quantityBox;
    CNumericEdit* m_valueBox;
};
