#pragma once

#include <QDialog>

class CBrinvastelDoc;

// The units-of-measure editor: adds, renames and deletes the units the item cards offer, keeping the
// units written in the items consistent.
class CUnitsEditorDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 343;

    CUnitsEditorDlg(CBrinvastelDoc* document, QWidget* parent = nullptr);

private:
    CBrinvastelDoc* m_doc;
};
