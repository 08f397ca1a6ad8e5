// The cash register view's printout of its list.
#include "app/cash/CCaseDlg.h"

void CCaseDlg::ReadPrintedColumns() {}

void CCaseDlg::OnPrintButton() {}

void CCaseDlg::OnPrintedColumns() {}
