#pragma once

#include "app/stockops/WarrantyCard.h"

#include <QDialog>
#include <QHash>

class CBrinvastelDoc;
class QPlainTextEdit;
class QRadioButton;

// The general warranty conditions of a card and where they are printed; the text can also be
// written to a text file. OK hands placement and text back into the caller's record; Cancel leaves
// it untouched.
class CGKDetailsDlg : public QDialog {
    Q_OBJECT

public:
    enum : int {
        IdAbove = 1436,
        IdUnder = 1437,
        IdText = 1484,
        IdExport = 1361,
        IdOk = 1,
        IdCancel = 2,
    };

    CGKDetailsDlg(CBrinvastelDoc* doc, st_gk_conditions* conditions, QWidget* parent = nullptr);
    ~CGKDetailsDlg() override;

    // mb::IdOk with the caller's record updated, or mb::IdCancel.
    int DoModal();

    // The control with the id; null when none.
    QWidget* Control(int id) const { return m_controls.value(id, nullptr); }

private:
    void OnInitDialog();
    void OnOK();
    void OnExportText();

    int m_placement = 0;
    QString m_text;
    st_gk_conditions* m_conditions;
    [[maybe_unused]] CBrinvastelDoc* m_doc;

    QRadioButton* m_above = nullptr;
    QRadioButton* m_under = nullptr;
    QPlainTextEdit* m_textBox = nullptr;
    QHash<int, QWidget*> m_controls;
};
