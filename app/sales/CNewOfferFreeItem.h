#pragma once

#include <QDialog>
#include <QHash>
#include <QString>

class CBrinvastelDoc;
class CNumericEdit;

// "Артикул за еднократна употреба в свободен текст": a document line for something that is not in
// the items register — code (when required), name, unit, quantity, unit price without VAT and
// discount. The dialog stores nothing; the caller reads the results after mb::IdOk.
class CNewOfferFreeItem : public QDialog {
    Q_OBJECT

public:
    enum : int {
        IdCode = 1021,
        IdName = 1020,
        IdUnit = 1024,
        IdQuantity = 1094,
        IdPrice = 1153,
        IdDiscount = 1139,
        IdOk = 1,
        IdCancel = 2,
    };

    // codeRequired 1 shows the code box and requires a code; 0 hides it. A document discount above
    // 0 leaves the line discount as given.
    CNewOfferFreeItem(CBrinvastelDoc* doc, QString code, QString name, QString unit, double quantity,
                      double price, double discount, double docDiscount, int codeRequired,
                      QWidget* parent = nullptr);
    ~CNewOfferFreeItem() override;

    // mb::IdOk with the results kept, or mb::IdCancel.
    int DoModal();

    QString GetCode() const { return m_code; }
    QString GetName() const { return m_name; }
    QString GetUnit() const { return m_unit; }
    double GetQuantity() const { return m_quantity; }
    // The unit price without VAT.
    double GetPrice() const { return m_price; }
    double GetDiscount() const { return m_discount; }
    // The line's value (FreeLineTotal).
    double GetTotal() const { return m_total; }

    // The control with the id; null when none.
    QWidget* Control(int id) const { return m_controls.value(id, nullptr); }

private:
    void OnInitDialog();
    void OnOK();
    // Reads the boxes into the members and computes the line's value.
    void RecalcTotal();
    void WriteControls();

    CBrinvastelDoc* m_doc;
    QString m_code;
    QString m_name;
    QString m_unit;
    double m_quantity;
    double m_price;
    double m_discount;
    double m_docDiscount;
    int m_codeRequired;
    double m_total = 0.0;
    int m_pricePrecision = 2;

    CNumericEdit* m_codeBox = nullptr;
    CNumericEdit* m_nameBox = nullptr;
    CNumericEdit* m_unitBox = nullptr;
    CNumericEdit* m_quantityBox = nullptr;
    CNumericEdit* m_priceBox = nullptr;
    CNumericEdit* m_discountBox = nullptr;
    QHash<int, QWidget*> m_controls;
};
