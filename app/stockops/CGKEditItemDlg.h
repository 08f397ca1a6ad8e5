#pragma once

#include <QDate>
#include <QDialog>
#include <QHash>
#include <QString>

class CBrinvastelDoc;
class CNumericEdit;
class QComboBox;
class QLabel;

// "Данни на артикула": one line of a warranty card — name, serial number, own term with the day
// it runs out, quantity, unit and a note; the item's picture and, on request, its card. The
// dialog stores nothing; the caller reads the results after mb::IdOk.
class CGKEditItemDlg : public QDialog {
    Q_OBJECT

public:
    enum : int {
        IdCode = 1487,
        IdSerial = 1154,
        IdName = 1488,
        IdQuantity = 1153,
        IdUnits = 1024,
        IdTerm = 1155,
        IdNote = 1046,
        IdViewItem = 1526,
        IdPicture = 1677,
        IdNoPicture = 1708,
        IdExpiry = 1836,
        IdOk = 1,
        IdCancel = 2,
    };

    // A term of -1 (no months) opens as 0.
    CGKEditItemDlg(CBrinvastelDoc* doc, QDate cardDate, QString code, QString serial, QString name,
                   double quantity, QString units, int termMonths, QString note, QWidget* parent = nullptr);
    ~CGKEditItemDlg() override;

    // Before DoModal: the row of the item the line was taken from (0: none known, the code tells it),
    // whose card the card button shows whatever code the item has been given since.
    void SetItemRow(qint64 itemRow) { m_itemRow = itemRow; }

    // mb::IdOk with the results kept, or mb::IdCancel.
    int DoModal();

    QString GetName() const { return m_name; }
    QString GetUnits() const { return m_units; }
    double GetQuantity() const { return m_quantity; }
    QString GetSerial() const { return m_serial; }
    int GetTerm() const { return m_term; }
    QString GetNote() const { return m_note; }

    // The control with the id; null when none.
    QWidget* Control(int id) const { return m_controls.value(id, nullptr); }

private:
    void OnInitDialog();
    void OnOK();
    void OnTermChanged();
    void OnViewItem();
    void FillUnits();
    void ShowPicture();
    void ShowExpiry();
    void ReadControls();
    void WriteControls();

    CBrinvastelDoc* m_doc;
    QDate m_cardDate;
    QString m_code;
    qint64 m_itemRow = 0;
    QString m_serial;
    QString m_name;
    double m_quantity;
    QString m_units;
    int m_term;
    QString m_note;

    QLabel* m_codeLabel = nullptr;
    CNumericEdit* m_serialBox = nullptr;
    CNumericEdit* m_nameBox = nullptr;
    CNumericEdit* m_quantityBox = nullptr;
    QComboBox* m_unitsBox = nullptr;
    CNumericEdit* m_termBox = nullptr;
    CNumericEdit* m_noteBox = nullptr;
    QLabel* m_expiry = nullptr;
    QLabel* m_picture = nullptr;
    QLabel* m_noPicture = nullptr;
    QHash<int, QWidget*> m_controls;
};
