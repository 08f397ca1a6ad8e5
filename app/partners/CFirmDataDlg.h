#pragma once

#include "app/data/ShownFigure.h"
#include "app/data/records/st_firm_data.h"

#include <QDialog>

class CBrinvastelDoc;
class CNumericEdit;
class QCheckBox;
class QPushButton;
class QWidget;

// Edits the firm's own data, the single row every document copies as its seller or receiver, and
// opens the firm's bank accounts. Accepted means the data were stored.
class CFirmDataDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 165;
    enum Control {
        IdcFirmName = 1020,
        IdcVatRegistered = 1056,
        IdcCity = 1055,
        IdcAddress = 1057,
        IdcTaxId = 1058,
        IdcVatNumber = 1059,
        IdcMol = 1060,
        IdcVatRate = 1082,
        IdcShowLatin = 8,
        IdcFirmNameLat = 1021,
        IdcCityLat = 1061,
        IdcAddressLat = 1062,
        IdcMolLat = 1063,
        IdcBanks = 3,
        IdOk = 1,
        IdCancel = 2
    };

    explicit CFirmDataDlg(CBrinvastelDoc& doc, QWidget* parent = nullptr);

    // The controls, for tests that drive the dialog.
    CNumericEdit* Field(int id) const;
    QCheckBox* VatRegistered() const { return m_vatRegistered; }
    QCheckBox* ShowLatin() const { return m_showLatin; }
    QWidget* LatinSection() const { return m_latinSection; }
    QPushButton* Button(int id) const;

private:
    void LoadFields();
    void OnVatRegisteredClicked();
    void OnTaxIdEdited();
    void OnShowLatin();
    void OnBanks();
    void OnSave();
    // The checks before storing, in their order; false after a refusal or a No.
    bool CheckEntries();

    CBrinvastelDoc& m_doc;
    st_firm_data m_loaded;      // the data as loaded: the save writes only what the operator changed
    ShownFigure m_shownVatRate; // the VAT rate as loaded and as its box first showed it
    CNumericEdit* m_firmName;
    QCheckBox* m_vatRegistered;
    CNumericEdit* m_city;
    CNumericEdit* m_address;
    CNumericEdit* m_taxId;
    CNumericEdit* m_vatNumber;
    CNumericEdit* m_mol;
    CNumericEdit* m_vatRate;
    QCheckBox* m_showLatin;
    QWidget* m_latinSection;
    CNumericEdit* m_firmNameLat;
    CNumericEdit* m_cityLat;
    CNumericEdit* m_addressLat;
    CNumericEdit* m_molLat;
    QPushButton* m_banks;
    QPushButton* m_save;
    QPushButton* m_cancel;
};
