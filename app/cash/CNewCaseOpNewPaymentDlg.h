#pragma once

#include "app/data/ShownFigure.h"

#include <QDateTime>
#include <QDialog>
#include <QHash>

class CBrinvastelDoc;
class CNumericEdit;
class QDateTimeEdit;

// "Плащане": the date and the amount of one payment of a cash operation, entered new or
// corrected. The operation expects the remainder it still has to be paid plus the payment's old
// amount; OK keeps the payment's sign with the debt's and warns about a payment above it. After
// mb::IdOk the caller reads the date and the amount.
class CNewCaseOpNewPaymentDlg : public QDialog {
    Q_OBJECT

public:
    // Control ids, for the tests that refer to them.
    enum : int {
        IdDate = 1423,
        IdAmount = 1426,
        IdFullSettlement = 3,
        IdOk = 1,
        IdCancel = 2,
    };

    // `remainder`: what the operation still has to be paid; `amount`: the payment's amount (0 for
    // a new payment). Both are rounded to 2 decimals for the dialog's checks.
    CNewCaseOpNewPaymentDlg(CBrinvastelDoc* doc, const QDateTime& date, double remainder, double amount,
                            QWidget* parent = nullptr);
    ~CNewCaseOpNewPaymentDlg() override;

    // Runs the dialog: mb::IdOk or mb::IdCancel.
    int DoModal();

    // The amount after OK: the one given while its box still shows the text it was opened with (every
    // stored decimal kept), else the typed one.
    double GetAmount() const;
    QDateTime GetDate() const { return m_date; }
    // What the operation expects of this payment: the remainder plus the payment's old amount.
    double ExpectedAmount() const { return m_remainder + m_initialAmount; }

    QWidget* Control(int id) const { return m_controls.value(id, nullptr); }

private:
    void BuildControls();
    void OnInitDialog();
    // Reads the controls into the members.
    void TakeValues();
    // Shows the members in the controls.
    void FillControls();
    void OnFullSettlement();
    void OnOK();

    CNumericEdit* m_amountEdit = nullptr;
    QDateTimeEdit* m_dateEdit = nullptr;
    double m_amount = 0.0;
    QDateTime m_date;
    double m_initialAmount = 0.0;
    double m_remainder = 0.0;
    double m_givenAmount = 0.0;
    ShownFigure m_shownAmount;
    CBrinvastelDoc* m_doc;
    QHash<int, QWidget*> m_controls;
};
