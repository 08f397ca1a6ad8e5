#include "app/shell/CMainFrame.h"

bool CMainFrame::HandleModuleCommand(int) { return false; }
