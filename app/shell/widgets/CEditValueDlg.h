#pragma once

#include <QDialog>
#include <QIcon>
#include <QString>

class CNumericEdit;
class QPushButton;

// The one-value prompt: a text, a number or a search term typed into one box, with OK ("Търси" for a
// search) and "Отказ", in a window without a caption bar. Lives for one question.
class CEditValueDlg : public QDialog {
    Q_OBJECT
public:
    // `textMode` 1 takes any text, 0 a number starting from `initialText` or else `value`;
    // `searchMode` 1 makes it a search prompt whose icon `iconChoice` picks (1 also leaves the text
    // unselected); `precision` is the most decimals of a number (-1 no limit) and `allowNegative` 0
    // forbids the minus sign. Without a parent it belongs to the main window.
    CEditValueDlg(int textMode, const double& value, const QString& initialText, int searchMode,
                  int iconChoice, int precision, int allowNegative, QWidget* parent = nullptr);

    // The label shown in the box before the value (a grey cue in a search prompt); set before DoModal.
    void SetLabel(const QString& label);
    // At most 5 decimals, as the quantity prompts want.
    void UseFiveDecimals();
    // In number mode OK keeps the prompt open, with a balloon at the box, while the number is one a
    // NUMERIC(13, decimals) column cannot hold (the column the caller stores it in); set before DoModal.
    void CheckStoredColumn(int decimals);
    // Asks: mb::IdOk (OK or Enter) or mb::IdCancel (Cancel or Escape).
    int DoModal();
    // The text as typed in text mode; empty in number mode.
    QString GetText() const;
    // The number typed (its leading number, 0 without one) in number mode; 0.0 in text mode.
    double GetValue() const;
    // In number mode, the prompt's number as a figure stored as `stored` (ShownFigure): `stored`
    // itself while the box still shows the text it opened with, else the typed number rounded to the
    // prompt's precision.
    double GetFigure(double stored) const;

    // OK or Enter: the number checked as CheckStoredColumn asks before the prompt closes.
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnInitDialog();
    void OnChangeValue();

    QString m_label;
    double m_value;
    QString m_text;
    QString m_openedText; // the box's text when the prompt opened
    int m_textMode;
    int m_searchMode;
    CNumericEdit* m_edit;
    int m_iconChoice;
    int m_precision;
    int m_allowNegative;
    QIcon m_icon;
    QPushButton* m_ok;
    // A search prompt of icon choice 1 drops the selection the box makes when it takes the focus.
    bool m_clearSelectionOnFocus = false;
    // The decimals of the column the number goes to; -1 while unchecked.
    int m_storedColumnDecimals = -1;
};
