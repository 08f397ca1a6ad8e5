#include "app/items/CNomenclaturesDlg.h"

void CNomenclaturesDlg::OnChangeGroup() {}
void CNomenclaturesDlg::OnChangeMinQuantity() {}
void CNomenclaturesDlg::OnMakeMaterial(int) {}
void CNomenclaturesDlg::OnShowStockByStore() {}
void CNomenclaturesDlg::OnShowRecipesUsingItem() {}
void CNomenclaturesDlg::OnShowItemDocuments(int, int) {}
void CNomenclaturesDlg::OnChangeItemKind(int) {}
void CNomenclaturesDlg::OnChangeClientDiscount() {}
