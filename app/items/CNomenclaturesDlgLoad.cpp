#include "app/items/CNomenclaturesDlg.h"

#include "app/items/ItemsRegisterCostWorker.h"
#include "app/items/ItemsRegisterLoader.h"

void CNomenclaturesDlg::ArmReload(int) {}
void CNomenclaturesDlg::BuildListQuery() {}
void CNomenclaturesDlg::TakeLoadedRows() {}
void CNomenclaturesDlg::FinishLoad() {}
void CNomenclaturesDlg::StartCostWorker() {}
void CNomenclaturesDlg::TakeCosts() {}
void CNomenclaturesDlg::ShowProgress() {}
void CNomenclaturesDlg::HideProgress() {}
void CNomenclaturesDlg::UpdateShownCount() {}
int CNomenclaturesDlg::WaitForWorkers() {
    m_loader.reset();
    m_costWorker.reset();
    return 0;
}
