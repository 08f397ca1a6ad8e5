#include "app/items/CNomenclaturesDlg.h"

#include <QMenu>

void CNomenclaturesDlg::SetButtonIcons() {}
QMenu* CNomenclaturesDlg::BuildSettingsMenu() {
    return new QMenu(this);
}
int CNomenclaturesDlg::OptionCheckState(int) const {
    return -1;
}
void CNomenclaturesDlg::OnFontSize(int) {}
void CNomenclaturesDlg::OnSaveLastTab() {}
void CNomenclaturesDlg::OnEnableCalculatedCostPrice() {}
void CNomenclaturesDlg::OnAutoApplyLastUnit() {}
void CNomenclaturesDlg::OnShowPricesWithVat() {}
void CNomenclaturesDlg::OnPrintedColumns() {}
void CNomenclaturesDlg::OnCsvCommand(int) {}
void CNomenclaturesDlg::OnExport(int) {}
void CNomenclaturesDlg::OnShowManual() {}
