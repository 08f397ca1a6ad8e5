#pragma once

#include <QDialog>
#include <QString>

class CBrinvastelDoc;
class CNumericEdit;
class CSortedListCtrl;
class QPushButton;

// The units-of-measure editor: adds, renames and deletes the units the item cards offer, keeping the
// units written in the items consistent. A used unit is deleted in two steps: the first Delete asks
// for a replacement, the second (with the replacement selected) writes it into the items.
class CUnitsEditorDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 343;
    // The editor's controls; the buttons are also its commands.
    enum Control {
        IdcUnitName = 1308,
        IdcSave = 1495,
        IdcList = 1005,
        IdcEdit = 1012,
        IdcDelete = 1013,
        IdcRefresh = 1014,
        IdcExit = 1
    };

    explicit CUnitsEditorDlg(CBrinvastelDoc* document, QWidget* parent = nullptr);

    // The controls, for tests that drive the editor.
    CNumericEdit* UnitEdit() const { return m_unitEdit; }
    CSortedListCtrl* List() const { return m_list; }
    QPushButton* Button(int id) const;

private:
    // Fills the list with every unit in name order; after a reported failure it stays empty.
    void LoadUnits();
    void UpdateButtons();
    // 1 when an item uses the unit, 0 when none does, -1 when the check failed (reported).
    int IsUnitUsed(const QString& unit);
    void OnSave();
    void OnEdit();
    void OnDelete();
    void OnRefresh();
    // The first selected unit, empty when none is selected.
    QString SelectedUnit() const;
    // The name as it is stored: without the blanks around it.
    QString EnteredName() const;
    void ClearEditing();
    // Asks about the selected unit and deletes it, or waits for its replacement when it is used.
    void StartDeletion(const QString& unit);
    // Deletes the waiting unit with the selected one as its replacement in the items.
    void FinishDeletion(const QString& replacement);

    CBrinvastelDoc* m_doc;
    CNumericEdit* m_unitEdit;
    QPushButton* m_save;
    CSortedListCtrl* m_list;
    QPushButton* m_edit;
    QPushButton* m_delete;
    QPushButton* m_refresh;
    QPushButton* m_exit;
    QString m_editedUnit;   // the unit being renamed; empty: Save adds a new unit
    QString m_unitToDelete; // the used unit waiting for its replacement; empty: none
};
