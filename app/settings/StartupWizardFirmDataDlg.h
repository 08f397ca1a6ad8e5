#pragma once

#include "app/settings/StartupWizardPage.h"

#include <QString>

class CBrinvastelDoc;
class CNumericEdit;
class QRadioButton;

// The wizard's second step: the firm's own data, as documents print them. The answers are kept
// as loaded too, so that leaving the step tells whether the operator changed anything.
class StartupWizardFirmDataDlg : public StartupWizardPage {
    Q_OBJECT
public:
    static constexpr int IDD = 523;
    enum Control {
        IdcVatNo = 1436,
        IdcVatYes = 1437,
        IdcFirmName = 1734,
        IdcCompanyId = 1059,
        IdcVatNumber = 1528,
        IdcMol = 1060,
        IdcCity = 1055,
        IdcAddress = 1057,
        IdcVatQuestion = 1736,
    };

    explicit StartupWizardFirmDataDlg(CBrinvastelDoc& doc, QWidget* parent = nullptr);

    // The answers.
    QString firmName;
    QString companyId;
    QString vatNumber;
    QString mol;
    QString city;
    QString address;
    int vatRegistered = 1;
    int firmDataChanged = 0; // 1 once the step was left with a value other than the loaded one

    CNumericEdit* Field(int id) const;
    QRadioButton* Radio(int id) const;

    void initializePage() override;
    bool validatePage() override;
    void OnKillActive() override;
    QWidget* FirstInput() const override;

    // Read-only number box while the firm is not VAT registered; everything disabled without the
    // right to change the firm's data.
    void RefreshControls();

private:
    struct Values {
        QString firmName, companyId, vatNumber, mol, city, address;
        int vatRegistered = 1;
        bool operator==(const Values&) const = default;
    };
    Values Current() const;
    void ReadControls();
    void ShowValues();
    void OnVatNoClicked();
    void OnVatYesClicked();
    void OnCompanyIdEdited();
    // "BG" and the company identifier, or nothing without one.
    void DeriveVatNumber();

    CBrinvastelDoc& m_doc;
    Values m_loaded;
    QRadioButton* m_vatNo;
    QRadioButton* m_vatYes;
    CNumericEdit* m_firmName;
    CNumericEdit* m_companyId;
    CNumericEdit* m_vatNumber;
    CNumericEdit* m_mol;
    CNumericEdit* m_city;
    CNumericEdit* m_address;
};
