#include "app/items/CNomenclaturesDlg.h"

void CNomenclaturesDlg::OnNewGoods() {}
void CNomenclaturesDlg::OnNewRecipe() {}
void CNomenclaturesDlg::OnChange() {}
void CNomenclaturesDlg::OnCopy() {}
void CNomenclaturesDlg::OnDelete() {}
void CNomenclaturesDlg::OnHideSelected() {}
void CNomenclaturesDlg::OnUnhideSelected() {}
void CNomenclaturesDlg::OnBack() {
    CModuleView::HandleCommand(34211);
}
bool CNomenclaturesDlg::RefusedByRights(int) {
    return false;
}
