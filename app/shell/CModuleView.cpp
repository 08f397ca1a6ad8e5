#include "app/shell/CModuleView.h"

#include "app/shell/CommandIds.h"
#include "app/shell/IViewHost.h"

CModuleView::CModuleView(CBrinvastelDoc& doc, IViewHost& host, int viewId, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_host(host), m_viewId(viewId) {}

bool CModuleView::HandleCommand(int commandId) {
    if (commandId != cmd::Back)
        return false;
    m_host.SwitchView(1);
    return true;
}
