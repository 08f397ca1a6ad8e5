#pragma once

#include <QDialog>
#include <QString>

class CNumericEdit;
struct st_partner;

// Edits the partner data the card does not show: the bank account, the web site and the name,
// town, address and MOL written in Latin script. It only reads the record; after Accepted the
// caller takes the nine texts.
class CPartnerLatDataDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 380;
    enum Control {
        IdcBankName = 1537,
        IdcBankAcc = 1536,
        IdcBankCode = 1538,
        IdcBankBranch = 1067,
        IdcNameLat = 1526,
        IdcCityLat = 1056,
        IdcAddressLat = 1058,
        IdcMolLat = 1065,
        IdcUrl = 1064
    };

    explicit CPartnerLatDataDlg(const st_partner& partner, QWidget* parent = nullptr);

    // The box of a control, for tests that drive the dialog.
    CNumericEdit* Field(int id) const;

    // The nine texts as confirmed; meaningful after Accepted.
    QString m_strNameLat, m_strCityLat, m_strAddressLat, m_strMolLat;
    QString m_strBankName, m_strBankCode, m_strBankAcc, m_strBankBranch;
    QString m_strUrl;

    // Writes the nine texts into the record.
    void CopyInto(st_partner& partner) const;

private:
    void OnOK();

    CNumericEdit* m_nameLat;
    CNumericEdit* m_cityLat;
    CNumericEdit* m_addressLat;
    CNumericEdit* m_molLat;
    CNumericEdit* m_bankName;
    CNumericEdit* m_bankAcc;
    CNumericEdit* m_bankCode;
    CNumericEdit* m_bankBranch;
    CNumericEdit* m_url;
};
