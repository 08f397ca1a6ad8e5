#include "app/items/CNomenclaturesDlg.h"

#include <QMenu>

void CNomenclaturesDlg::InitListColumns() {}
void CNomenclaturesDlg::InstallRowPainting() {}
void CNomenclaturesDlg::OnHeaderItemClick(int) {}
bool CNomenclaturesDlg::TypeAhead(QKeyEvent*) {
    return false;
}
void CNomenclaturesDlg::OnHeaderContextMenu(const QPoint&) {}
void CNomenclaturesDlg::OnHideShowColumns() {}
void CNomenclaturesDlg::OnDefaultColumnWidths() {}
void CNomenclaturesDlg::OnListContextMenu(const QPoint&) {}
void CNomenclaturesDlg::OnMoreActions() {}
void CNomenclaturesDlg::OnSettingsMenu() {}
void CNomenclaturesDlg::OnSelectionChanged() {}
void CNomenclaturesDlg::UpdateButtons() {}
bool CNomenclaturesDlg::IsCommandEnabled(int) const {
    return true;
}
QMenu* CNomenclaturesDlg::BuildItemsMenu(bool) {
    return new QMenu(this);
}
