#include "app/shell/widgets/CWaitBoxDlg.h"

#include "app/shell/widgets/MainWindowParent.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

CWaitBoxDlg::CWaitBoxDlg(QWidget* parent)
    : QDialog(parent),
      m_static(new QLabel(u"ИЗВЪРШВА СЕ ПРЕСТРУКТУРИРАНЕ НА ДАННИТЕ.\nМОЛЯ, ПОЧАКАЙТЕ..."_s, this)),
      m_progress(new QProgressBar(this)) {
    setWindowTitle(u" моля, почакайте..."_s);
    setModal(false);
    m_static->setAlignment(Qt::AlignCenter);
    m_progress->setTextVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_static);
    layout->addWidget(m_progress);
}

bool CWaitBoxDlg::Create(QWidget* parent) {
    QWidget* owner = parent ? parent : MainWindowParent();
    if (owner != parentWidget())
        setParent(owner, windowFlags());
    // No range: the bar runs to and fro by itself, telling only that work goes on.
    m_progress->setRange(0, 0);
    return true;
}

void CWaitBoxDlg::SetText(const QString& text) {
    m_static->setText(text);
}
