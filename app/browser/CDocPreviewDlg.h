#pragma once

#include <QDialog>
#include <QtGlobal>

class CBrinvastelDoc;
class CSortedListCtrl;

// The quick preview of one stored document (stock note, invoice, supply note or proforma): its
// header, totals and lines as read-only text rows. Double-clicking an item line opens the item's
// card for viewing. Nothing is written.
class CDocPreviewDlg : public QDialog {
    Q_OBJECT
public:
    enum ControlId { IdList = 1005 };

    // kind: DocPreviewKind; docType: the invoice-family row to show (0 invoice, 1 debit note,
    // 2 credit note), not used for the other kinds. fitToParent 1 covers the window that is active
    // when the preview opens. The parent argument is not used: that window owns the dialog.
    CDocPreviewDlg(CBrinvastelDoc* doc, int kind, qint64 number, int fitToParent, QWidget* parent,
                   int docType = 0);
    ~CDocPreviewDlg() override;

    // Reads the document and shows it until the operator closes the dialog.
    int DoModal();

    // The list of rows, for tests.
    CSortedListCtrl* List() const { return m_list; }

private:
    void OnInitDialog();
    void SetUpColumns();
    void LoadDocument();
    void OnListDoubleClick();

    CBrinvastelDoc* m_doc;
    int m_kind;
    qint64 m_number;
    int m_fitToParent;
    int m_docType;
    CSortedListCtrl* m_list;
};
