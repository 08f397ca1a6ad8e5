#pragma once

#include <QDialog>
#include <QString>

class CBrinvastelDoc;
class CSortedListCtrl;
class QPushButton;

// The products and services whose composition holds an item, with its quantity in each; the chosen
// one opens in its card. Opened modally by the item card, the recipe card and the items register.
class RecipesUsingItemDlg : public QDialog {
    Q_OBJECT
public:
    // The third argument is not used: the dialog belongs to the main window.
    RecipesUsingItemDlg(CBrinvastelDoc& doc, const QString& itemCode, QWidget* unused = nullptr);

    // Shows the list; with no recipe using the item only the information message is shown.
    // Answers mb::IdOk or mb::IdCancel; callers use no result.
    int DoModal();

    // The controls, for tests that drive the dialog.
    CSortedListCtrl* List() const { return m_list; }
    QPushButton* OpenButton() const { return m_open; }

private:
    bool OnInitDialog();
    void FillList();
    void UpdateButton();
    void OnOpenRecipe();

    CBrinvastelDoc& m_doc;
    QString m_itemCode;
    CSortedListCtrl* m_list;
    QPushButton* m_open;
};
