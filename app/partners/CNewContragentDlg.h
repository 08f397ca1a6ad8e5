#pragma once

#include "app/data/ShownFigure.h"
#include "app/data/records/st_partner.h"
#include "app/partners/PartnerReportCommands.h"

#include <QDialog>
#include <optional>

class CBrinvastelDoc;
class CNumericEdit;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// The partner card: creates, changes or shows one partner record that its caller owns. It never
// writes the database; after Accepted the caller stores the record (AddPartner for a new partner,
// UpdatePartner for an existing one). After Rejected the record is as it came.
class CNewContragentDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 351;
    enum Control {
        IdcName = 1020,
        IdcCustomer = 1053,
        IdcSupplier = 1054,
        IdcVatRegistered = 1456,
        IdcCity = 1055,
        IdcAddress = 1057,
        IdcMol = 1060,
        IdcTaxId = 1527,
        IdcVatNumber = 1528,
        IdcPayment = 1244,
        IdcPhones = 1061,
        IdcFax = 1062,
        IdcEmail = 1063,
        IdcNotes = 1046,
        IdcDiscount = 1139,
        IdcDeferral = 1140,
        IdcContact = 1068,
        IdcHidden = 1457,
        IdcTransporter = 1480,
        IdcPriceLevel = 1463,
        IdcMoreData = 3,
        IdcItemDiscounts = 5,
        IdcItemPrices = 6,
        IdcSales = 4,
        IdcDeliveries = 34219,
        IdOk = 1,
        IdCancel = 2
    };

    // `viewOnly` 1 shows the record read-only; `checkInvoiceData` 1 points at the requisites an
    // invoice needs. The record must outlive the dialog.
    CNewContragentDlg(CBrinvastelDoc* doc, st_partner* partner, int viewOnly, int checkInvoiceData,
                      QWidget* parent = nullptr);

    // The controls, for tests that drive the card.
    CNumericEdit* Field(int id) const;
    QPlainTextEdit* Notes() const { return m_notes; }
    QCheckBox* Check(int id) const;
    QButtonGroup* Payment() const { return m_payment; }
    QComboBox* Transporter() const { return m_transporter; }
    QPushButton* Button(int id) const;
    // The price-level menu under button 1463; it opens with the button.
    QMenu* PriceLevelMenu() const { return m_priceLevelMenu; }

    // The caption of the price-level button for a code; empty for a code without one.
    static QString PriceLevelCaption(int code);

protected:
    void showEvent(QShowEvent* event) override;
    // In the notes Enter confirms the card as in every other box; Ctrl+Enter starts a new line.
    // Tab into the payment choice lands on the chosen way.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillTransporters();
    void LoadControls();
    void UpdateControls();
    void SetViewOnly();
    void OnVatRegisteredClick();
    void OnIdNumberChange();
    void OnMoreData();
    // Buttons 5 and 6: the partner's trade discounts (mode 1) or special prices (mode 2) of items.
    void OnItemData(int mode);
    // The stored sales to the partner or deliveries from it (document browser).
    void OnPartnerDocuments(PartnerReportCommands::Documents kind);
    void OnPriceLevelButton();
    void OnPriceLevelChosen(int code);
    // Tab goes through the card as it reads: the name, the fields row by row, then the buttons.
    void SetTabOrder();
    void ShowMissingInvoiceData();
    // The first missing requisite of an invoice gets its balloon; true when one was missing.
    bool PointAtMissingInvoiceData();
    void OnOK();

    CBrinvastelDoc* m_doc;
    st_partner* m_partner;
    ShownFigure m_shownDiscount; // the agreed discount as loaded and as its box first showed it
    int m_viewOnly;
    int m_checkInvoiceData;
    int m_priceLevel = 1;
    // The further data as confirmed in their dialog; they reach the record with the card's OK.
    std::optional<st_partner> m_moreData;
    bool m_invoiceBalloonPending = false;

    CNumericEdit* m_name;
    QCheckBox* m_customer;
    QCheckBox* m_supplier;
    QCheckBox* m_vatRegistered;
    CNumericEdit* m_city;
    CNumericEdit* m_address;
    CNumericEdit* m_mol;
    CNumericEdit* m_taxId;
    CNumericEdit* m_vatNumber;
    QButtonGroup* m_payment;
    CNumericEdit* m_phones;
    CNumericEdit* m_fax;
    CNumericEdit* m_email;
    QPlainTextEdit* m_notes;
    CNumericEdit* m_discount;
    CNumericEdit* m_deferral;
    CNumericEdit* m_contact;
    QCheckBox* m_hidden;
    QComboBox* m_transporter;
    QPushButton* m_priceLevelButton;
    QMenu* m_priceLevelMenu;
    QPushButton* m_moreDataButton;
    QPushButton* m_itemDiscounts;
    QPushButton* m_itemPrices;
    QPushButton* m_sales;
    QPushButton* m_deliveries;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
