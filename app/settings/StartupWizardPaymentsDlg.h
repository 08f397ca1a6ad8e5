#pragma once

#include "app/settings/StartupWizardPage.h"

#include <QString>

class CBrinvastelDoc;
class CNumericEdit;
class QButtonGroup;
class QRadioButton;

// The wizard's third step: how customers usually pay, and the firm's main bank account (the
// default one, else the newest visible one).
class StartupWizardPaymentsDlg : public StartupWizardPage {
    Q_OBJECT
public:
    static constexpr int IDD = 524;
    enum Control {
        IdcCash = 1436,
        IdcBankAccount = 1437,
        IdcCashOnDelivery = 1438,
        IdcCard = 1439,
        IdcBankName = 1065,
        IdcIban = 1069,
        IdcBic = 1068,
    };

    explicit StartupWizardPaymentsDlg(CBrinvastelDoc& doc, QWidget* parent = nullptr);

    // The answers.
    int paymentMethod = 0; // 0 cash, 1 bank account, 2 cash on delivery, 3 card
    int bankId = -1;       // the account shown, -1 when the firm has none
    QString bankName;
    QString iban;
    QString bic;
    int bankDataChanged = 0; // 1 once the step was left with other bank data than loaded

    CNumericEdit* Field(int id) const;
    QRadioButton* Radio(int id) const;

    void initializePage() override;
    bool validatePage() override;
    void OnKillActive() override;
    QWidget* FirstInput() const override;

private:
    void LoadBankAccount();
    void ReadControls();
    void ShowValues();

    CBrinvastelDoc& m_doc;
    QString m_loadedName;
    QString m_loadedIban;
    QString m_loadedBic;
    QButtonGroup* m_method;
    CNumericEdit* m_bankName;
    CNumericEdit* m_iban;
    CNumericEdit* m_bic;
};
