#include "app/items/CNomenclaturesDlg.h"

void CNomenclaturesDlg::OnPrintCommand() {}
void CNomenclaturesDlg::OnBeginPrinting(PrintDC&, PrintInfo&) {}
void CNomenclaturesDlg::OnPrepareDC(PrintDC&, PrintInfo&) {}
void CNomenclaturesDlg::OnPrint(PrintDC&, PrintInfo&) {}
void CNomenclaturesDlg::ReadPrintedColumns() {}
