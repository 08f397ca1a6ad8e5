#pragma once

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class CBrinvastelDoc;
class CDatePeriodsBtn;
class QCheckBox;
class QDateTimeEdit;
class QPushButton;
class QRadioButton;
struct InvoiceExportOptions;

// The export of the period's issued invoices (debit and credit notes included) to a CSV file or
// an HTML table, for accounting programs. The dialog stays open after an export, so that other
// periods, options or the other format can follow; every opening starts from the defaults.
class CReportExportInvoicesList : public QDialog {
    Q_OBJECT
public:
    enum ControlId {
        IdFrom = 1283,
        IdTo = 1284,
        IdPeriods = 1498,
        IdShowCost = 1659,
        IdShowStore = 1456,
        IdShowPayment = 1457,
        IdShowBasis = 1458,
        IdShowAddress = 1459,
        IdShowCanceled = 1460,
        IdCsv = 1436,
        IdHtml = 1437,
        IdExport = 1114,
        IdClose = 2,
    };

    // The parent argument is not used: the dialog belongs to the main window.
    CReportExportInvoicesList(CBrinvastelDoc* doc, QWidget* parent = nullptr);
    ~CReportExportInvoicesList() override;

    int DoModal();

    // The wait box's text while the documents are read.
    static const QString WaitText;

    // A control by its id, for tests.
    QWidget* Control(int id) const;

private:
    void OnInitDialog();
    // Moves the controls into the members (true) or the members into the controls (false).
    void UpdateData(bool saveAndValidate);
    InvoiceExportOptions Options() const;
    void OnExport();
    void ExportCsv(const InvoiceExportOptions& options);
    void ExportHtml(const InvoiceExportOptions& options);
    // The rows to write, read on a worker while a wait box shows the progress and offers Cancel;
    // false when cancelled, after a reported failure, or when the operator closed the dialog
    // meanwhile (it closes once the export's handler has returned).
    bool ReadRows(const InvoiceExportOptions& options, QList<QStringList>* rows);

    CBrinvastelDoc* m_doc;
    QDateTime m_from;
    QDateTime m_to;
    int m_showCost = 0;
    int m_showStore = 0;
    int m_showPayment = 1;
    int m_format = 0;
    int m_showBasis = 0;
    int m_showCanceled = 1;
    int m_showAddress = 0;

    QDateTimeEdit* m_fromEdit;
    QDateTimeEdit* m_toEdit;
    CDatePeriodsBtn* m_periods;
    QCheckBox* m_costBox;
    QCheckBox* m_storeBox;
    QCheckBox* m_paymentBox;
    QCheckBox* m_basisBox;
    QCheckBox* m_canceledBox;
    QCheckBox* m_addressBox;
    QRadioButton* m_csv;
    QRadioButton* m_html;
    QPushButton* m_export;
    QPushButton* m_close;
};
