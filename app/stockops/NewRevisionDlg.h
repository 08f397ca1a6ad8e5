#pragma once

#include <QDateTime>
#include <QDialog>
#include <QString>

class CBrinvastelDoc;
class CGroupFilterDlg;
class CNumericEdit;
class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;

// What a new stock count needs before the view builds it: its number (proposed, correctable), its
// date, which items it lists and whether items counted on the same day are left out, and a note.
// Choosing groups closes the dialog (GroupsRequested) so that the view can show its group tree;
// the view then runs the same object again, which keeps what was entered.
class NewRevisionDlg : public QDialog {
    Q_OBJECT
public:
    enum Control {
        IdcNumberLabel = 1275,
        IdcNumberEdit = 1148,
        IdcDate = 1691,
        IdcFillAll = 1831,
        IdcFillGroups = 1832,
        IdcFillNone = 1833,
        IdcSkipSameDate = 1834,
        IdcNotes = 1417,
        IdcChooseGroups = 4,
        IdcCreate = 1,
        IdcCancel = 2,
    };
    enum FillMode { FillAll = 0, FillGroups = 1, FillNone = 2 };

    // The group filter is the view's; the dialog reads and clears its choice. Number 0 proposes the
    // highest stored number + 1.
    NewRevisionDlg(CBrinvastelDoc& doc, CGroupFilterDlg* groups, qint64 number, const QDateTime& date,
                   const QString& notes, QWidget* parent = nullptr);

    // mb::IdOk or mb::IdCancel.
    int DoModal();

    qint64 GetNumber() const { return m_number; }
    QDateTime GetDate() const { return m_date; }
    QString GetNotes() const { return m_notes; }
    int GetFillMode() const { return m_fillMode; }
    bool IsFillNone() const { return m_fillMode == FillNone; }
    bool GetSkipSameDate() const { return m_skipSameDate; }
    // The dialog was closed so that the operator can choose groups.
    bool GroupsRequested() const { return m_groupsRequested; }

    QWidget* Control(int id) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    void OnInitDialog();
    void UpdateData(bool fromControls);
    void UpdateNumberLabel();
    void OnNumberLabelClick();
    void OnNumberChange();
    void OnNumberEditDone();
    void OnFillAllOrNone(int mode);
    void OnChooseGroups();
    void OnCreateRevision();

    CBrinvastelDoc& m_doc;
    CGroupFilterDlg* m_groups;
    qint64 m_number;
    QDateTime m_date;
    QString m_notes;
    int m_fillMode = FillAll;
    bool m_skipSameDate = true;
    bool m_groupsRequested = false;
    bool m_initialised = false;

    QLabel* m_numberLabel = nullptr;
    CNumericEdit* m_numberEdit = nullptr;
    QDateEdit* m_dateEdit = nullptr;
    QRadioButton* m_fillRadios[3] = {};
    QCheckBox* m_skipCheck = nullptr;
    CNumericEdit* m_notesEdit = nullptr;
};
