#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// A small box for typing an SQL statement. It runs nothing: "Изпълни" leaves the text as it is.
class CSqlToolboxDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 392;
    enum Control { IdcStatement = 1594, IdcRun = 1020, IdcClear = 1018, IdOk = 1 };

    explicit CSqlToolboxDlg(QWidget* parent = nullptr);

    QString Statement() const;
    QPlainTextEdit* StatementBox() const { return m_statement; }
    QPushButton* Button(int id) const;

private:
    QPlainTextEdit* m_statement;
    QPushButton* m_run;
    QPushButton* m_clear;
    QPushButton* m_close;
};
