#pragma once

#include "app/sales/SaleDetails.h"

#include <QDialog>
#include <QHash>

class CBrinvastelDoc;
class CNumericEdit;
class CSortedListCtrl;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QPlainTextEdit;

// "Допълнителни данни към документа": what a sale document carries beside the sale view's header
// (grounds, place and site, who handed the goods over and when, VAT, the bank account of the
// payment, the note, the new-vehicle circumstances). It edits a copy of the view's values; after
// mb::IdOk the caller takes Values() back.
class CSellOtherDetails : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 264;
    enum Control {
        IdcOsnovanie = 1082,
        IdcPlace = 1055,
        IdcObject = 1083,
        IdcGivenBy = 1076,
        IdcNoVat = 1454,
        IdcVatRate = 1085,
        IdcVatReason = 1468,
        IdcBanks = 1005,
        IdcNotes = 1046,
        IdcPrintNotes = 1598,
        IdcRememberNote = 1599,
        IdcRecvDate = 1322,
        IdcNewVehicle = 1086,
        IdcNewAccount = 1724,
        IdOk = 1,
        IdCancel = 2,
    };

    CSellOtherDetails(CBrinvastelDoc& doc, const SaleDetailsValues& values, const SaleDetailsContext& context,
                      QWidget* parent = nullptr);
    ~CSellOtherDetails() override;

    // Sets the dialog up and shows it modally: mb::IdOk after OK accepted the values, else
    // mb::IdCancel.
    int DoModal();
    // The values as OK accepted them (the values handed in until then).
    const SaleDetailsValues& Values() const { return m_values; }

    // The control with the id; null when none.
    QWidget* Control(int id) const { return m_controls.value(id, nullptr); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void OnInitDialog();
    void OnOK();
    // Data exchange: the values from the controls (true) or the controls from the values (false).
    void UpdateData(bool fromControls);
    void FillBankList();
    void FillGivenByList();
    void OnVatReasonDropDown();
    void OnBankClick(int row);
    void OnNewAccount();
    // Selects the field's account, or the default or only one, for a payment into an account.
    void PreselectBankAccount();
    // Selects the row with the account's id and shows it; false when no row has it.
    bool SelectBankRow(int id);
    // Makes the row the selected one and scrolls it into view.
    void ShowBankRow(int row);
    int SelectedBankRow() const;
    // Keeps a refused value's control in front of the operator.
    void Refuse(const QString& text, unsigned flags, QWidget* focus);

    CBrinvastelDoc& m_doc;
    SaleDetailsValues m_values;
    const SaleDetailsContext m_context;

    CNumericEdit* m_osnovanieEdit = nullptr;
    CNumericEdit* m_placeEdit = nullptr;
    CNumericEdit* m_objectEdit = nullptr;
    QComboBox* m_givenByCombo = nullptr;
    QDateTimeEdit* m_recvDateEdit = nullptr;
    QCheckBox* m_noVatCheck = nullptr;
    CNumericEdit* m_vatRateEdit = nullptr;
    QComboBox* m_vatReasonCombo = nullptr;
    CSortedListCtrl* m_bankList = nullptr;
    QPlainTextEdit* m_notesEdit = nullptr;
    QCheckBox* m_printNotesCheck = nullptr;
    QCheckBox* m_rememberNoteCheck = nullptr;
    CNumericEdit* m_newVehicleEdit = nullptr;
    QHash<int, QWidget*> m_controls;
};
