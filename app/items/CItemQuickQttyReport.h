#pragma once

#include <QDialog>
#include <QString>

class CBrinvastelDoc;
class CSortedListCtrl;
class QLabel;

// A small popup with one item's quantity in every store and the total over all stores.
class CItemQuickQttyReport : public QDialog {
    Q_OBJECT
public:
    // code: the item whose quantities are shown.
    CItemQuickQttyReport(CBrinvastelDoc* doc, const QString& code, QWidget* parent = nullptr);

    // Runs the popup; mb::IdOk when closed.
    int DoModal();

    // The list of stores and the total label, for tests.
    CSortedListCtrl* List() const { return m_list; }
    QLabel* TotalLabel() const { return m_total; }

protected:
    // Once the popup has its size, the name column fills the list.
    void showEvent(QShowEvent* event) override;

private:
    void OnInitDialog();
    // Column 0 takes the list's width less the quantity column and room for a scroll bar.
    void FitNameColumn();
    void LoadRows();

    CBrinvastelDoc* m_doc;
    QString m_code;
    CSortedListCtrl* m_list = nullptr;
    QLabel* m_total = nullptr;
};
