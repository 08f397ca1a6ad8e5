#pragma once

#include "app/data/records/st_sell_item_entry.h"
#include "app/data/records/st_stock_item.h"

#include <QDialog>
#include <QHash>
#include <QString>

class CBrinvastelDoc;
class CNumericEdit;
class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolButton;

// "Количество и продажна цена": the quantity, unit price and its kind, discount, printed name and
// additional description of one item line. The caller fills a st_sell_item_entry, runs the dialog
// and, after mb::IdOk, reads the results through the getters; the dialog stores nothing.
class CSellNewStockDlg : public QDialog {
    Q_OBJECT

public:
    // Control and command ids, for the callers and tests that refer to them.
    enum : int {
        IdName = 1020,
        IdDescription = 1417,
        IdQuantity = 1094,
        IdUnit = 1636,
        IdAvailable = 1095,
        IdPriceCaption = 1149,
        IdPrice = 1153,
        IdWithVat = 1570,
        IdPriceMenu = 1525,
        IdDiscount = 1139,
        IdPicture = 1677,
        IdNoPicture = 1708,
        IdItemCard = 1526,
        IdOk = 1,
        IdCancel = 2,
        CmdSalePrice1 = 33055,
        CmdSalePrice2 = 33056,
        CmdCostPrice = 33314,
        CmdLastDeliveryPrice = 33320,
        CmdManualPrice = 33316,
    };

    // Copies every field of the entry; the dialog reads the item when it runs.
    CSellNewStockDlg(CBrinvastelDoc* doc, const st_sell_item_entry* entry, QWidget* parent = nullptr);
    ~CSellNewStockDlg() override;

    // Runs the dialog: mb::IdOk with the results kept (at once, unseen, in quick mode with a
    // price), or mb::IdCancel.
    int DoModal();

    // The results, valid after mb::IdOk.
    double GetQuantity() const { return m_quantity; }
    // The unit price without VAT.
    double GetPrice() const { return m_price; }
    int GetPriceKind() const { return m_kind; }
    double GetDiscount() const { return m_discount; }
    QString GetName() const { return m_name; }
    QString GetDescription() const { return m_description; }

    // The control or price-menu command with the id; null when none.
    QWidget* Control(int id) const { return m_controls.value(id, nullptr); }
    QAction* Command(int id) const { return m_commands.value(id, nullptr); }
    QMenu* PriceMenu() const { return m_priceMenu; }

private:
    void BuildControls();
    void OnInitDialog();
    // True when the dialog closed with OK.
    bool OnOK();
    // Reads the boxes into the members.
    void ReadControls();
    // The price without VAT of what the boxes hold.
    double PriceWithoutVat() const;
    // Whether the price shown includes VAT: the kind's flag, or the check box for a manual price.
    int PriceIncludesVat() const;
    // Shows the price and the caption of the current kind and opens or closes the price box.
    void UpdatePriceCaption();
    // Switches to a price typed by hand with the given caption.
    void SwitchToManualEntry(const QString& caption);
    void ShowVatCheck();
    void ShowItemPicture();
    void SetToolTips();

    // The price menu and its commands.
    void OnPriceMenu();
    void OnSalePrice1();
    void OnSalePrice2();
    void OnCostPrice();
    void OnLastDeliveryPrice();
    void OnManualPrice();
    void ChooseKind(int kind);
    void OnItemCard();
    bool eventFilter(QObject* watched, QEvent* event) override;

    CBrinvastelDoc* m_doc;
    st_sell_item_entry m_entry;
    st_stock_item m_item;
    bool m_seesCostPrices = false;
    int m_pricePrecision = 2;
    int m_costPrecision = 2;

    // The line as the dialog holds it.
    int m_kind = 1;
    double m_price = 0.0;
    int m_kindIncludesVat = 0; // the VAT flag of the kind's price (not of a manual one)
    double m_quantity = 1.0;
    double m_discount = 0.0;
    QString m_name;
    QString m_description;

    CNumericEdit* m_nameBox = nullptr;
    QPlainTextEdit* m_descriptionBox = nullptr;
    CNumericEdit* m_quantityBox = nullptr;
    QLabel* m_unitLabel = nullptr;
    QLabel* m_availableLabel = nullptr;
    QLabel* m_priceCaption = nullptr;
    CNumericEdit* m_priceBox = nullptr;
    QCheckBox* m_withVat = nullptr;
    QToolButton* m_priceMenuButton = nullptr;
    CNumericEdit* m_discountBox = nullptr;
    QLabel* m_picture = nullptr;
    QLabel* m_noPicture = nullptr;
    QToolButton* m_itemCardButton = nullptr;
    QMenu* m_priceMenu = nullptr;
    QHash<int, QWidget*> m_controls;
    QHash<int, QAction*> m_commands;
};
