/*
 * Builds the wait box's text and bar and sets the bar either as a busy indicator or as a
 * done-of-total gauge. EnableCancel adds the Cancel button only once. While a box with that button
 * is shown, it holds UiWait::InputPassage objects for the box and for its native window; they are
 * made on show and dropped on hide.
 */
#include "app/shell/widgets/CWaitBoxDlg.h"

#include "app/shell/widgets/MainWindowParent.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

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
    // A null parent falls back to the main window. The box is reparented only when the owner
    // differs, and it keeps its current window flags so that setParent leaves it a dialog window
    // and not a plain child widget.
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

// A negative total counts as 0, giving a range of 0..0 and a running bar again; done is clamped
// into 0..total, so done 15 of total 10 shows a full bar.
void CWaitBoxDlg::SetProgress(int done, int total) {
    m_progress->setRange(0, std::max(total, 0));
    m_progress->setValue(std::clamp(done, 0, std::max(total, 0)));
}

void CWaitBoxDlg::EnableCancel() {
    if (m_cancel != nullptr)
        return;
    m_cancel = new QPushButton(u"Отказ"_s, this);
    m_cancel->setObjectName(u"2"_s);
    layout()->addWidget(m_cancel);
    layout()->setAlignment(m_cancel, Qt::AlignHCenter);
    // The click only sets the flag and greys the button; nothing is interrupted here, so the
    // operation must poll IsCancelled.
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        m_cancelled = true;
        m_cancel->setEnabled(false);
    });
}

// Passages exist only for a cancellable box; the native window handle may be absent, and then only
// the box's passage is made.
void CWaitBoxDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_cancel == nullptr)
        return;
    m_boxPassage = std::make_unique<UiWait::InputPassage>(this);
    if (windowHandle() != nullptr)
        m_windowPassage = std::make_unique<UiWait::InputPassage>(windowHandle());
    m_cancel->setFocus();
}

// Passages are released before the base handling, the window's first, in reverse of their making.
void CWaitBoxDlg::hideEvent(QHideEvent* event) {
    m_windowPassage.reset();
    m_boxPassage.reset();
    QDialog::hideEvent(event);
}
