/*
 * Shows a partner's debt summary as three caption and value label pairs, one pair per line of
 * kLines, filled once when the dialog is constructed. Each value label is named by its control id
 * and each caption by "caption" plus that id, so ValueLabel, ValueText and CaptionText find them
 * again with findChild. OnInitDialog gets all three amounts from one GetPartnerDebts call and
 * writes amount i onto line i.
 */
#include "app/cash/CQuickContragentDebtReportDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/shell/widgets/MainWindowParent.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString kLineStyle =
    u"QLabel { background: rgb(128, 128, 128); color: white; font: bold 10pt Verdana; padding: 3px; }"_s;

struct DebtLine {
    int id;
    QString caption;
};

// The order matters: the i-th amount returned by GetPartnerDebts is shown on the i-th line.
const DebtLine kLines[] = {
    {CQuickContragentDebtReportDlg::IdcOwedByFirm, u" ДЪЛЖИМИ ОТ НАС:"_s},
    {CQuickContragentDebtReportDlg::IdcOwedToFirm, u" ДЪЛЖИМИ НА НАС:"_s},
    {CQuickContragentDebtReportDlg::IdcBalance, u" БАЛАНС:"_s},
};

// For example, id 1596 gives "caption1596", which keeps it apart from the value label, whose name
// is "1596".
QString CaptionName(int id) {
    return u"caption"_s + QString::number(id);
}

} // namespace

CQuickContragentDebtReportDlg::CQuickContragentDebtReportDlg(CBrinvastelDoc& doc, int partnerId,
                                                             const QString& text, QWidget* parent)
    : QDialog(parent != nullptr ? parent : MainWindowParent()), m_doc(doc), m_partnerId(partnerId),
      m_text(text) {
    setWindowTitle(u"бърза справка за задълженията"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    // Each line: its caption at the left edge and the value at the right, on one grey band.
    for (const DebtLine& line : kLines) {
        auto* caption = new QLabel(line.caption, this);
        caption->setObjectName(CaptionName(line.id));
        caption->setStyleSheet(kLineStyle);
        auto* value = new QLabel(this);
        value->setObjectName(QString::number(line.id));
        value->setStyleSheet(kLineStyle);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        row->addWidget(caption);
        row->addWidget(value, 1);
        layout->addLayout(row);
    }
    auto* buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(u"OK"_s, QDialogButtonBox::AcceptRole);
    m_ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    setMinimumWidth(380);

    // This runs after all labels exist, because OnInitDialog finds them by name.
    OnInitDialog();
}

void CQuickContragentDebtReportDlg::OnInitDialog() {
    double amounts[3] = {0.0, 0.0, 0.0};
    // Only a result of exactly 1 counts as success; any other value puts the error text on all
    // three lines.
    const bool done = m_doc.GetPartnerDebts(m_partnerId, amounts, m_text) == 1;
    for (int i = 0; i < 3; ++i) {
        // For example, an amount of 12.5 is shown as "12.50 ЛВ. ".
        ValueLabel(kLines[i].id)
            ->setText(done ? QString::asprintf("%.2f ", amounts[i]) + u"ЛВ. "_s : u"Грешка! "_s);
    }
    m_ok->setFocus();
}

QLabel* CQuickContragentDebtReportDlg::ValueLabel(int id) const {
    return findChild<QLabel*>(QString::number(id));
}

QString CQuickContragentDebtReportDlg::ValueText(int id) const {
    const QLabel* label = ValueLabel(id);
    // An id with no label gives an empty string.
    return label != nullptr ? label->text() : QString();
}

QString CQuickContragentDebtReportDlg::CaptionText(int id) const {
    const auto* label = findChild<QLabel*>(CaptionName(id));
    return label != nullptr ? label->text() : QString();
}

// The dialog lives on the stack for the modal run, and its result is not used.
void ShowPartnerDebts(CBrinvastelDoc& doc, int partnerId, const QString& text, QWidget* parent) {
    CQuickContragentDebtReportDlg dialog(doc, partnerId, text, parent);
    dialog.exec();
}
