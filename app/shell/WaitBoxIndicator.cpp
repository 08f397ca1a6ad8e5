/*
 * Show creates the wait box on first use and reuses it on later calls. Close deletes it, and the
 * QPointer then reads null, so the next Show builds a fresh box. The destructor closes the box
 * too.
 */
#include "app/shell/WaitBoxIndicator.h"

#include "app/shell/widgets/CWaitBoxDlg.h"

#include <QCoreApplication>

WaitBoxIndicator::WaitBoxIndicator(QWidget* owner) : m_owner(owner) {}

WaitBoxIndicator::~WaitBoxIndicator() {
    Close();
}

void WaitBoxIndicator::Show(const QString& text) {
    if (!m_box) {
        m_box = new CWaitBoxDlg(m_owner);
        m_box->Create(m_owner);
    }
    m_box->SetText(text);
    m_box->show();
    // The box is painted before the long operation holds the thread.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

CWaitBoxDlg* WaitBoxIndicator::Box() const {
    return m_box;
}

void WaitBoxIndicator::SetProgress(int done, int total) {
    if (m_box)
        m_box->SetProgress(done, total);
}

void WaitBoxIndicator::Close() {
    // Deleting a null pointer does nothing. This covers a box already closed or destroyed together
    // with its owner.
    delete m_box.data();
}
