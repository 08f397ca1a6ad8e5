#pragma once

#include "app/settings/StartupWizardPage.h"

class CBrinvastelDoc;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QRadioButton;

// The wizard's last step: the usual sale document, how stock notes and invoices print, which
// documents print item codes, and selling without enough stock.
class StartupWizardSalesOptionsDlg : public StartupWizardPage {
    Q_OBJECT
public:
    static constexpr int IDD = 525;
    enum Control {
        IdcStockNote = 1436,
        IdcInvoice = 1437,
        IdcTitleStockNote = 1738,
        IdcTitleProtocol = 1739,
        IdcNoPrices = 1650,
        IdcOriginalOnly = 1740,
        IdcOriginalAndCopies = 1743,
        IdcCopies = 1468,
        IdcCodesOnInvoices = 1741,
        IdcCodesOnStockNotes = 1747,
        IdcCodesOnOffers = 1748,
        IdcCodesOnPricelists = 1750,
        IdcSellsOnZero = 1649,
    };

    explicit StartupWizardSalesOptionsDlg(CBrinvastelDoc& doc, QWidget* parent = nullptr);

    // The answers.
    int sellOp = 0;        // 0 stock note, 1 invoice
    int saleDocTitle = -1; // 0 "Стокова разписка", 1 "Приемо-предавателен протокол", -1 none chosen
    int noPrices = 0;
    int copiesMode = 1; // 0 original only, 1 original plus copies
    int copies = 0;     // 0 to 3, set when the step is left
    int codesOnInvoices = 0;
    int codesOnStockNotes = 0;
    int codesOnOffers = 0;
    int codesOnPricelists = 0;
    int sellsOnZero = 0;

    QRadioButton* Radio(int id) const;
    QCheckBox* Check(int id) const;
    QComboBox* CopiesList() const { return m_copies; }

    void initializePage() override;
    void OnKillActive() override;
    QWidget* FirstInput() const override;

private:
    void ReadControls();
    void ShowValues();

    CBrinvastelDoc& m_doc;
    QButtonGroup* m_sellOp;
    QButtonGroup* m_title;
    QButtonGroup* m_copiesMode;
    QComboBox* m_copies;
    QCheckBox* m_noPrices;
    QCheckBox* m_codesOnInvoices;
    QCheckBox* m_codesOnStockNotes;
    QCheckBox* m_codesOnOffers;
    QCheckBox* m_codesOnPricelists;
    QCheckBox* m_sellsOnZero;
};
