#include "app/shell/CMainFrame.h"

int CMainFrame::SwitchView(int) { return 0; }
CModuleView* CMainFrame::ActiveView() const { return nullptr; }
