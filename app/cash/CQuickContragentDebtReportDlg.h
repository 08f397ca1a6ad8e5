#pragma once

#include <QDialog>
#include <QString>

class CBrinvastelDoc;
class QLabel;
class QPushButton;

// The quick summary of one partner's debts: what the firm owes the partner, what the partner owes
// the firm and the balance, as the cash register holds them (CBrinvastelDoc::GetPartnerDebts).
// The values are filled when the dialog is made; a failed calculation shows "Грешка! " in all three.
class CQuickContragentDebtReportDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 395;
    enum Control { IdcOwedByFirm = 1596, IdcOwedToFirm = 1597, IdcBalance = 1598 };

    // text: a list of operation numbers to limit the sums to, empty for all of the partner's
    // operations. Without a parent the main window owns the dialog.
    CQuickContragentDebtReportDlg(CBrinvastelDoc& doc, int partnerId, const QString& text,
                                  QWidget* parent = nullptr);

    // The value shown on one of the three lines, for tests.
    QString ValueText(int id) const;
    QString CaptionText(int id) const;
    QPushButton* OkButton() const { return m_ok; }

private:
    // Reads the three amounts and shows them.
    void OnInitDialog();
    QLabel* ValueLabel(int id) const;

    CBrinvastelDoc& m_doc;
    int m_partnerId;
    QString m_text;
    QPushButton* m_ok = nullptr;
};

// Runs the summary modally for the partner (empty text: all of its operations).
void ShowPartnerDebts(CBrinvastelDoc& doc, int partnerId, const QString& text, QWidget* parent);
