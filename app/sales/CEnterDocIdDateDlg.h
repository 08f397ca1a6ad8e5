#pragma once

#include <QDateTime>
#include <QDialog>
#include <QHash>
#include <QString>

class CBrinvastelDoc;
class CNumericEdit;
class QDateTimeEdit;

// "въведете номер и дата на фактура:": the number and the date of an invoice typed by hand instead
// of chosen among the stored ones (the credit note's link to its invoice). Nothing is checked
// against the database; the caller reads the results after mb::IdOk.
class CEnterDocIdDateDlg : public QDialog {
    Q_OBJECT

public:
    enum : int {
        IdNumber = 1148,
        IdDate = 1078,
        IdOk = 1,
        IdCancel = 2,
    };

    explicit CEnterDocIdDateDlg(CBrinvastelDoc* doc, QWidget* parent = nullptr);
    ~CEnterDocIdDateDlg() override;

    // mb::IdOk with a number above 0, or mb::IdCancel.
    int DoModal();

    // The typed number; 0 until OK accepted it.
    qint64 GetDocId() const { return m_docId; }
    // The picked date (its time of day is the dialog's creation time).
    QDateTime GetDate() const { return m_date; }

    // The control with the id; null when none.
    QWidget* Control(int id) const { return m_controls.value(id, nullptr); }

private:
    void OnInitDialog();
    void OnOK();

    CNumericEdit* m_numberEdit = nullptr;
    QDateTimeEdit* m_dateEdit = nullptr;
    QDateTime m_date;
    CBrinvastelDoc* m_doc;
    qint64 m_docId = 0;
    QString m_docIdText;
    QHash<int, QWidget*> m_controls;
};
