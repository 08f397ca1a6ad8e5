#pragma once

#include "app/reports/stock/CReportFilterPanel.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QRadioButton;

// The sales report's filter panel "филтър - продажби": the period, the item groups, the report
// type (remembered as report 7), where the sales are read from (stock notes or invoices, as the
// user's rights allow), the kinds of price and of payment to include, and the document's author
// and transporter. The sales report view reads the choices of the last apply when it builds its
// statement.
class CFilterSellReportDlg : public CReportFilterPanel {
    Q_OBJECT
public:
    enum Control {
        IdcPeriodButton = 1498,
        IdcDeliveryPrice = 1296,
        IdcCostPrice = 1297,
        IdcSalePrice1 = 1405,
        IdcSalePrice2 = 1406,
        IdcManualPrice = 1407,
        IdcSpecialPrice = 1408,
        IdcBankTransfer = 1409,
        IdcCash = 1410,
        IdcCashOnDelivery = 1411,
        IdcCard = 1412,
        IdcStockNotes = 1436,
        IdcInvoices = 1437,
        IdcWithoutInvoice = 1454,
        IdcTransporter = 1079,
        IdcAuthor = 1080,
        IdcSearch = 1761,
        IdcCustomers = 1160,
    };
    // The report number its report type is remembered under.
    static constexpr int ReportNumber = 7;

    CFilterSellReportDlg(CBrinvastelDoc& doc, QWidget* ownerView);
    ~CFilterSellReportDlg() override;

    // The choices as last applied (before the first apply, the initial ones).
    // 0 stock notes, 1 invoices; -1 when the user may read neither (the panel then refuses to
    // apply).
    int GetDataSource() const { return m_applied.dataSource; }
    // 1: only stock notes for which no invoice was made out.
    int GetWithoutInvoice() const { return m_applied.withoutInvoice ? 1 : 0; }
    // The kinds of price included (1) or left out (0).
    int GetDeliveryPrice() const { return m_applied.deliveryPrice ? 1 : 0; }
    int GetSalePrice1() const { return m_applied.salePrice1 ? 1 : 0; }
    int GetSalePrice2() const { return m_applied.salePrice2 ? 1 : 0; }
    int GetManualPrice() const { return m_applied.manualPrice ? 1 : 0; }
    int GetSpecialPrice() const { return m_applied.specialPrice ? 1 : 0; }
    int GetCostPrice() const { return m_applied.costPrice ? 1 : 0; }
    // The kinds of payment included (1) or left out (0).
    int GetCash() const { return m_applied.cash ? 1 : 0; }
    int GetBankTransfer() const { return m_applied.bankTransfer ? 1 : 0; }
    int GetCashOnDelivery() const { return m_applied.cashOnDelivery ? 1 : 0; }
    int GetCard() const { return m_applied.card ? 1 : 0; }
    // 1 when every kind of payment is included, so the report needs no payment condition. With
    // every kind cleared it is 0: the report then lists no sale.
    int IsPaymentFilterOff() const;

    // The transporter and the document's author chosen at the last apply; empty: no condition.
    QString m_chosenTransporter;
    QString m_chosenAuthor;

protected:
    void UpdateData(bool fromControls) override;
    bool RefusesApply() override;
    void AfterApply() override;

private:
    void BuildControls();
    void ApplyRights();
    void FillNameBoxes();
    void OnDataSource();

    // The choices handed to the view.
    struct Choices {
        int dataSource = 0;
        bool withoutInvoice = false;
        bool deliveryPrice = true, salePrice1 = true, salePrice2 = true, manualPrice = true,
             specialPrice = true, costPrice = true;
        bool cash = true, bankTransfer = true, cashOnDelivery = true, card = true;
    };
    // The choices as the controls last gave them to the members.
    Choices TakenChoices() const;
    // The choices as the view last had them.
    Choices m_applied;

    int m_dataSource = 0;
    bool m_withoutInvoice = false;
    bool m_deliveryPrice = true;
    bool m_salePrice1 = true;
    bool m_salePrice2 = true;
    bool m_manualPrice = true;
    bool m_specialPrice = true;
    bool m_costPrice = true;
    bool m_bankTransfer = true;
    bool m_cash = true;
    bool m_cashOnDelivery = true;
    bool m_card = true;
    // The rights read at construction.
    bool m_mayReadStockNotes = true;
    bool m_mayReadInvoices = true;

    QRadioButton* m_stockNotesRadio = nullptr;
    QRadioButton* m_invoicesRadio = nullptr;
    QCheckBox* m_withoutInvoiceCheck = nullptr;
    QCheckBox* m_deliveryPriceCheck = nullptr;
    QCheckBox* m_salePrice1Check = nullptr;
    QCheckBox* m_salePrice2Check = nullptr;
    QCheckBox* m_manualPriceCheck = nullptr;
    QCheckBox* m_specialPriceCheck = nullptr;
    QCheckBox* m_costPriceCheck = nullptr;
    QCheckBox* m_bankTransferCheck = nullptr;
    QCheckBox* m_cashCheck = nullptr;
    QCheckBox* m_cashOnDeliveryCheck = nullptr;
    QCheckBox* m_cardCheck = nullptr;
    QComboBox* m_authorBox = nullptr;
    QComboBox* m_transporterBox = nullptr;
};
