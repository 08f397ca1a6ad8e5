/*
 * A modal dialog for the warranty conditions text and its placement above or under the item table.
 * DoModal first copies the caller's record into the controls through OnInitDialog and then runs
 * the dialog. OK writes the radio choice (1 under, 0 above) and the text back into that record;
 * Cancel returns without touching it. Export writes the text as shown to a file the operator
 * picks, whether or not OK follows.
 */
#include "app/stockops/CGKDetailsDlg.h"

#include "app/shell/widgets/FormBackground.h"
#include "app/shell/widgets/MainWindowParent.h"
#include "app/stockops/WarrantyConditionsFile.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

CGKDetailsDlg::CGKDetailsDlg(CBrinvastelDoc* doc, st_gk_conditions* conditions, QWidget* /*parent*/)
    : QDialog(MainWindowParent()), m_conditions(conditions), m_doc(doc) {
    setWindowTitle(u"Гаранционни условия"_s);
    PaintFormBackground(this);

    auto* placement = new QGroupBox(u"Разположение на условията"_s, this);
    m_above = new QRadioButton(u"над таблицата"_s, placement);
    m_under = new QRadioButton(u"под таблицата с артикули"_s, placement);
    auto* placementRow = new QHBoxLayout(placement);
    placementRow->addWidget(m_above);
    placementRow->addWidget(m_under);
    m_textBox = new QPlainTextEdit(this);
    // Tab moves the focus on instead of typing a tab into the conditions.
    m_textBox->setTabChangesFocus(true);
    auto* exportButton = new QPushButton(u"експорт във файл..."_s, this);
    // No button is auto-default, so Enter does not press whichever button last held the focus.
    exportButton->setAutoDefault(false);
    auto* ok = new QPushButton(u"OK"_s, this);
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton(u"отказ"_s, this);
    cancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(exportButton);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(placement);
    layout->addWidget(m_textBox, 1);
    layout->addLayout(buttons);
    resize(640, 420);

    connect(ok, &QPushButton::clicked, this, &CGKDetailsDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(exportButton, &QPushButton::clicked, this, &CGKDetailsDlg::OnExportText);

    // Maps the ids to their controls for Control(id).
    m_controls = {{IdAbove, m_above},       {IdUnder, m_under}, {IdText, m_textBox},
                  {IdExport, exportButton}, {IdOk, ok},         {IdCancel, cancel}};
}

CGKDetailsDlg::~CGKDetailsDlg() = default;

int CGKDetailsDlg::DoModal() {
    // Runs before exec so the controls show the record as it stands each time the dialog opens.
    OnInitDialog();
    return exec() == QDialog::Accepted ? int(mb::IdOk) : int(mb::IdCancel);
}

void CGKDetailsDlg::OnInitDialog() {
    m_text = m_conditions->text;
    m_placement = m_conditions->placement;
    m_textBox->setPlainText(m_text);
    (m_placement == 1 ? m_under : m_above)->setChecked(true);
    m_textBox->setFocus();
}

void CGKDetailsDlg::OnOK() {
    m_text = m_textBox->toPlainText();
    m_placement = m_under->isChecked() ? 1 : 0;
    m_conditions->placement = m_placement;
    m_conditions->text = m_text;
    accept();
}

void CGKDetailsDlg::OnExportText() {
    const QString path =
        FileDialog::GetSaveFileName(u"Експорт в TXT..."_s, QString(),
                                    u"TXT документи (*.txt)|*.txt|Всички документи (*.*)|*.*||"_s, u".txt"_s);
    if (path.isEmpty())
        return;
    // A file that cannot be written is told (an earlier one of that name stays as it was); the
    // operator stays in the dialog with the text as it was.
    QString failure;
    // Write fills `failure` with the message shown when the file cannot be written; the dialog
    // stays open either way.
    if (!WarrantyConditionsFile::Write(path, m_textBox->toPlainText(), &failure))
        ShowMessageBox(failure, mb::Ok | mb::IconError);
}
