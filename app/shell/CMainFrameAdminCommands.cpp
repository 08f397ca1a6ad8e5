#include "app/shell/CMainFrame.h"

bool CMainFrame::HandleAdminCommand(int) { return false; }
