#pragma once

#include <QDialog>

class CCsvImportDlg;
class QComboBox;

// The small dialog that gives one file column to one import field that has no column yet.
class CCsvAssocDlg : public QDialog {
    Q_OBJECT
public:
    enum Id : int { IdcFieldList = 1468 };

    // The dialog has no parent window; the third argument is not used.
    CCsvAssocDlg(CCsvImportDlg* owner, int column, QWidget* parent = nullptr);

    // The caption chosen, after OK.
    QString ChosenCaption() const { return m_chosenCaption; }

protected:
    void accept() override;

private:
    CCsvImportDlg* m_owner;
    int m_column;
    QString m_chosenCaption;
    QComboBox* m_fieldList;
};
