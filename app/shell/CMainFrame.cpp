#include "app/shell/CMainFrame.h"

#include <QCloseEvent>

using namespace Qt::StringLiterals;

CMainFrame::CMainFrame(CBrinvastelDoc& doc, ShellModules modules, QWidget* parent)
    : QMainWindow(parent), m_doc(doc), m_modules(std::move(modules)) {
    setWindowTitle(u"Brinvastel"_s);
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::OnCommand(int) {}
void CMainFrame::closeEvent(QCloseEvent* event) { event->accept(); }
void CMainFrame::SetBackButton(bool) {}
void CMainFrame::RefreshStoreList(int) {}
void CMainFrame::ShowUserInStatusBar() {}
