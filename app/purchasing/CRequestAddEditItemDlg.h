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
class QPlainTextEdit;
class QToolButton;

// "Количество и цена": one line of a request to a supplier — the name the item is ordered under,
// the quantity, the unit price and its source, a note and the supplier's code. The dialog stores
// nothing; the caller reads the results after mb::IdOk.
class CRequestAddEditItemDlg : public QDialog {
    Q_OBJECT

public:
    enum Control : int {
        IdName = 1020,
        IdCodeLabel = 1021,
        IdQuantity = 1153,
        IdPrice = 1154,
        IdPriceMenu = 1525,
        IdUseSupplierCode = 1454,
        IdSupplierCode = 1487,
        IdNote = 1046,
        IdPicture = 1677,
        IdNoPicture = 1708,
        IdItemCard = 3,
        IdOk = 1,
        IdCancel = 2,
    };
    // The commands of the price-source menu.
    enum Command : int {
        IdSalePrice1 = 33055,
        IdSalePrice2 = 33056,
        IdCostPrice = 33314,
        IdLastDelivery = 33320,
        IdManualPrice = 33316,
    };

    // priceSource: RequestLineSources::PriceSource (-1 for a request without prices). The currency
    // is the request's, shown before the price.
    CRequestAddEditItemDlg(CBrinvastelDoc* doc, int partnerId, st_stock_item item, QString supplierCode,
                           double quantity, int priceSource, double price, QString note,
                           const QString* currency, QWidget* parent = nullptr);
    ~CRequestAddEditItemDlg() override;

    // mb::IdOk with the results kept, or mb::IdCancel.
    int DoModal();

    QString GetItemCode() const { return m_item.code; }
    QString GetItemName() const { return m_name; }
    QString GetUnits() const { return m_item.units; }
    int GetUseSupplierCode() const { return m_useSupplierCode; }
    QString GetSupplierCode() const { return m_supplierCode; }
    double GetQuantity() const { return m_quantity; }
    double GetPrice() const { return m_price; }
    QString GetNote() const { return m_note; }
    int GetPriceSource() const { return m_priceSource; }

    // The control with the id; null when none.
    QWidget* Control(int id) const { return m_controls.value(id, nullptr); }
    // A command of the price-source menu: the price from that source.
    void OnPriceCommand(int commandId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnInitDialog();
    void OnPriceMenu();
    void OnUseSupplierCodeClicked();
    void OnSupplierCodeSelected();
    void OnViewItemCard();
    void OnOK();
    void ShowItemPicture();
    void UpdateControlStates();
    void ReadControls();
    void WriteControls();

    CBrinvastelDoc* m_doc;
    int m_partnerId;
    st_stock_item m_item;
    QString m_name;
    QString m_supplierCode;
    int m_useSupplierCode = 0;
    double m_quantity;
    int m_priceSource;
    double m_price;
    QString m_note;
    QString m_currency;

    CNumericEdit* m_nameBox = nullptr;
    QLabel* m_codeLabel = nullptr;
    CNumericEdit* m_quantityBox = nullptr;
    CNumericEdit* m_priceBox = nullptr;
    QToolButton* m_priceMenuButton = nullptr;
    QCheckBox* m_useSupplierCodeBox = nullptr;
    QComboBox* m_supplierCodeBox = nullptr;
    QPlainTextEdit* m_noteBox = nullptr;
    QLabel* m_picture = nullptr;
    QLabel* m_noPicture = nullptr;
    QHash<int, QWidget*> m_controls;
};
