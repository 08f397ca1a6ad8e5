#pragma once

#include "app/data/records/st_stock_item.h"

#include <QDialog>
#include <QString>

class CBrinvastelDoc;
class CNumericEdit;
class CSortedListCtrl;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

// One item's partner-specific lists: its codes as partners know it (mode 0), special sale prices
// (1), trade discounts (2) and its substitutes (3). The operator chooses a partner and fills the
// mode's inputs; the dialog stores nothing and changes nothing of the item.
class CAddEditOtherCodesDlg : public QDialog {
    Q_OBJECT
public:
    enum Mode { PartnerCodes = 0, SpecialPrices = 1, TradeDiscounts = 2, Substitutes = 3 };

    // item: a copy of the item the lists belong to; mode: a Mode.
    CAddEditOtherCodesDlg(CBrinvastelDoc* doc, st_stock_item item, int mode, QWidget* parent = nullptr);

    // Runs the dialog; the owner reads nothing back.
    int DoModal();

    // The parts the modes show or hide, for tests.
    CSortedListCtrl* List() const { return m_list; }
    QLabel* Heading() const { return m_heading; }
    QLabel* PartnerLabel() const { return m_partnerLabel; }
    QPushButton* ChoosePartnerButton() const { return m_choosePartner; }
    QPushButton* ClearButton() const { return m_clear; }
    CNumericEdit* CodeEdit() const { return m_codeEdit; }
    CNumericEdit* ValueEdit() const { return m_valueEdit; }
    QCheckBox* VatCheck() const { return m_vat; }
    // Takes a partner as the partner picker would give it (id above 0 and name).
    void SetPartner(int id, const QString& name);

private:
    void OnInitDialog();
    void OnChoosePartner();
    void OnClear();
    void UpdateData(bool fromControls);
    void UpdateControlStates();
    void ShowPartnerName();

    CBrinvastelDoc* m_doc;
    st_stock_item m_item;
    int m_mode;
    int m_editedId = 0;
    int m_partnerId = 0;
    QString m_partnerName;
    QString m_code;
    double m_value = 0.0;
    bool m_withVat = false;

    QLabel* m_heading = nullptr;
    QLabel* m_partnerLabel = nullptr;
    QPushButton* m_choosePartner = nullptr;
    CNumericEdit* m_codeEdit = nullptr;
    CNumericEdit* m_valueEdit = nullptr;
    QCheckBox* m_vat = nullptr;
    QPushButton* m_clear = nullptr;
    QFrame* m_separator = nullptr;
    CSortedListCtrl* m_list = nullptr;
    QPushButton* m_close = nullptr;
};
