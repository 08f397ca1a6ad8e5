#pragma once

#include "app/cash/CashOperationStore.h"
#include "app/cash/CashSaveLocks.h"
#include "app/data/ShownFigure.h"
#include "app/data/records/CDBCaseRecordEntry.h"
#include "app/data/records/st_cash_operation.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QStyle>

class CBrinvastelDoc;
class CNumericEdit;
class CSortedListCtrl;
class QDateTimeEdit;
class QLabel;
class QPushButton;
class QRadioButton;

// "Създаване | редактиране на операция": one cash operation, an income (a sale) or an expense (a
// delivery), with its dates, description, partner, total due, payment method, ground and the
// payments that settle it, each entered in the payment dialog. The payments live in the dialog
// until it is accepted; OK checks the operation, collects the statements that store it (a new one,
// or the changes of the stored one it was opened on) and takes the two cash save locks. The caller
// then runs the statements and lets the locks go with ReleaseSaveLocks.
class CNewCaseOpDlg : public QDialog {
    Q_OBJECT

public:
    // Control ids, for the tests that refer to them. The label ids name their value part.
    enum : int {
        IdPayments = 1005,
        IdGround = 1148,
        IdDescription = 1417,
        IdTotalDue = 1428,
        IdDocDate = 1423,
        IdDueDate = 1426,
        IdIncome = 1420,
        IdExpense = 1425,
        IdCash = 1436,
        IdTransfer = 1437,
        IdCashOnDelivery = 1438,
        IdCard = 1439,
        IdNumberLabel = 1422,
        IdPartnerLabel = 1411,
        IdPaidLabel = 1429,
        IdRemainderLabel = 1430,
        IdBasedOnLabel = 1432,
        IdInvoiceLabel = 1433,
        IdChoosePartner = 1412,
        IdNewPayment = 1011,
        IdEditPayment = 1012,
        IdDeletePayment = 1013,
        IdDeleteAllPayments = 1073,
        IdPreviewBasedOn = 1414,
        IdPreviewInvoice = 33821,
        IdOk = 1,
        IdCancel = 2,
    };

    explicit CNewCaseOpDlg(CBrinvastelDoc* doc, QWidget* parent = nullptr);
    ~CNewCaseOpDlg() override;

    // Opens the dialog on a stored operation (its number above 0) with its payments and its
    // partner's name: OK then collects the statements that change it.
    void SetOperation(const st_cash_operation& operation, const QList<CDBCaseRecordEntry>& payments,
                      const QString& partnerName);

    // Runs the dialog: mb::IdOk once the statements are collected and the locks held, else
    // mb::IdCancel.
    int DoModal();

    // The statements that store the operation, collected by OK.
    const CashOperationStore::Statements& GetStatements() const { return m_statements; }
    void ClearStatements() { m_statements.clear(); }
    // 1 for a new operation, 0 for a stored one being changed.
    int IsNewOperation() const { return m_operation.rec_id == 0 ? 1 : 0; }
    // The operation as entered (rec_id 0 for a new one) and its payments.
    const st_cash_operation& GetOperation() const { return m_operation; }
    const QList<CDBCaseRecordEntry>& GetPayments() const { return m_payments; }

    // Takes "modsales.lock" and then "modsupplies.lock"; any lock still held is let go first. 1
    // when both are held, 0 otherwise (the operator was told; neither is then held).
    int AcquireSaveLocks();
    // Lets both locks go, removing their files; 1 when neither is held any more.
    int ReleaseSaveLocks();
    bool AreSaveLocksHeld() const { return m_locks.AreHeld(); }

    // Cancel; ignored while the save locks are being awaited.
    void reject() override;

    QWidget* Control(int id) const { return m_controls.value(id, nullptr); }
    // The caption part of a label (its id as above).
    QLabel* LabelCaption(int id) const { return m_captions.value(id, nullptr); }

private:
    // CNewCaseOpDlg.cpp
    void BuildControls();
    QLayout* BuildHeaderRow();
    QLayout* BuildPaymentsBox();
    QLayout* BuildGroundBox();
    QLayout* BuildButtonRow();
    QLabel* AddLabel(int id, const QString& caption, bool bold);
    QPushButton* AddButton(int id, const QString& text, QStyle::StandardPixmap icon);
    void ConnectControls();
    // Tab goes through the controls as the operator reads them, top to bottom and left to right.
    void SetTabOrder();
    void SetToolTips();
    void OnInitDialog();
    // Reads the controls into the operation.
    void TakeValues();
    // Shows the operation in the controls.
    void FillControls();
    void UpdateTotals();
    void OnAmountChange();
    void ShowPaidAndRemainder(double paid, double remainder);

    // CNewCaseOpDlgPayments.cpp
    void SetupPaymentColumns();
    void OnNewPayment();
    void OnEditPayment();
    void OnDeletePayment();
    void OnDeleteAllPayments();
    // Lists the payments by date, selecting the one with the id (none with 0).
    void RefillPaymentRows(int selectedId);
    double PaidSum() const;

    // CNewCaseOpDlgReferences.cpp
    void OnChoosePartner();
    void OnPreviewBasedOnDocument();
    void OnPreviewInvoice();
    // The document number a label shows, 0 when none.
    qint64 LabelNumber(int id) const;

    // CNewCaseOpDlgSave.cpp
    void OnOK();
    // The dialog's own checks, in order; false keeps the dialog open.
    bool CheckOperation();

    CBrinvastelDoc* m_doc;
    st_cash_operation m_operation;
    QString m_partnerName;
    QList<CDBCaseRecordEntry> m_payments;
    // A stored operation and its payments as they were loaded: OK writes only what differs.
    st_cash_operation m_loadedOperation;
    QList<CDBCaseRecordEntry> m_loadedPayments;
    ShownFigure m_shownAmount; // the total due as stored and as its box first showed it
    int m_paymentCounter = 0;
    int m_basedOnKind = 0; // the preview kind of the based-on document: 0 stock note, 2 delivery note
    int m_cancelLock = 0;
    bool m_filling = false; // the controls are being filled: their change signals read nothing back
    CashOperationStore::Statements m_statements;
    CashSaveLocks m_locks;

    CNumericEdit* m_descriptionEdit = nullptr;
    CSortedListCtrl* m_paymentsList = nullptr;
    CNumericEdit* m_groundEdit = nullptr;
    CNumericEdit* m_totalDueEdit = nullptr;
    QDateTimeEdit* m_docDateEdit = nullptr;
    QDateTimeEdit* m_dueDateEdit = nullptr;
    QRadioButton* m_incomeRadio = nullptr;
    QRadioButton* m_expenseRadio = nullptr;
    QList<QRadioButton*> m_methodRadios;
    QHash<int, QWidget*> m_controls;
    QHash<int, QLabel*> m_captions;
};
