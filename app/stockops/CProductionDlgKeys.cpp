// The production view's key map, its tooltips and its button icons.
#include "app/stockops/CProductionDlg.h"

#include "app/shell/widgets/ButtonIcons.h"
#include "app/shell/widgets/DocumentHeaderRow.h"
#include "app/shell/widgets/ViewKeyMap.h"

#include <QPushButton>
#include <QStyle>

namespace {

// F10 (back) is every module view's own key.
const ViewKey ProductionKeys[] = {
    {QKeyCombination(Qt::Key_F2), CProductionDlg::IdAddProduct},
    {Qt::KeypadModifier | Qt::Key_Plus, CProductionDlg::IdAddProduct},
    {QKeyCombination(Qt::Key_Equal), CProductionDlg::IdAddProduct},
    {QKeyCombination(Qt::Key_F3), CProductionDlg::IdEditProduct},
    {QKeyCombination(Qt::Key_Delete), CProductionDlg::IdRemoveProduct},
    {QKeyCombination(Qt::Key_F4), CProductionDlg::IdRemoveProduct},
    {QKeyCombination(Qt::Key_F7), CProductionDlg::IdNewOperation},
    {QKeyCombination(Qt::Key_F6), CProductionDlg::IdLoad},
    {QKeyCombination(Qt::Key_F9), CProductionDlg::IdSave},
    {QKeyCombination(Qt::Key_F8), CProductionDlg::IdPrintWithPrices},
    {Qt::ALT | Qt::Key_F8, CProductionDlg::IdPrintWithoutPrices},
    // What a click on the number does; its tooltip shows the key.
    {DocumentNumberKey, CProductionDlg::IdcNumberLabel},
};

// A tooltip for the control whose id is given.
struct ProductionToolTip {
    int id;
    const char16_t* text;
};

// The texts repeat the keys bound in ProductionKeys; SetToolTips skips any id that has no control.
const ProductionToolTip ProductionToolTips[] = {
    {CProductionDlg::IdNewOperation,
     u"(F7) Създава нова празна производствена операция и изчиства предишните данни от екрана..."},
    {CProductionDlg::IdLoad,
     u"(F6) Зареждане за преглед и промяна на вече съхранена производствена операция..."},
    {CProductionDlg::IdAddProduct, u"(F2) Добавяне на артикули от тип \"изделие\" към текущата операция..."},
    {CProductionDlg::IdEditProduct,
     u"Корекция на произведеното количество или на материалите в състава на избраното изделие..."},
    {CProductionDlg::IdPrintMenu, u"(F8) Отпечатва на принтер данните от производствената операция..."},
    {CProductionDlg::IdSave, u"(F9) Съхранява промените по текущата производствена операция и актуализира "
                             u"наличността на изделията и материалите..."},
    {CProductionDlg::IdRemoveProduct,
     u"(Del) Премахва избраното изделие от текущата производствена операция..."},
    {CProductionDlg::IdcProducer,
     u"Избор или вписване на името на лицето, което е изработило изделието или е "
     u"отговорно за неговото производство..."},
    {CProductionDlg::IdcHelp, u"Зарежда ръководството за работа с модула"},
};

} // namespace

// Every bound key runs its command through HandleCommand, so keys face the same checks as a click
// on the matching button; no pointer to the map is kept here.
void CProductionDlg::InstallKeyMap() {
    new ViewKeyMap(this, ProductionKeys, [this](int commandId) { HandleCommand(commandId); });
}

// Depends on the controls built in BuildControls; it is called from OnInitialUpdate.
void CProductionDlg::SetToolTips() {
    for (const ProductionToolTip& tip : ProductionToolTips)
        if (QWidget* control = Control(tip.id); control != nullptr)
            control->setToolTip(QString::fromUtf16(tip.text));
}

// Gives each listed button a standard style pixmap through ButtonIcons::Standard.
void CProductionDlg::SetButtonIcons() {
    const struct {
        int id;
        QStyle::StandardPixmap icon;
    } icons[] = {
        {IdNewOperation, QStyle::SP_FileIcon},          {IdLoad, QStyle::SP_DialogOpenButton},
        {IdAddProduct, QStyle::SP_FileDialogNewFolder}, {IdEditProduct, QStyle::SP_FileDialogDetailedView},
        {IdRemoveProduct, QStyle::SP_TrashIcon},        {IdSave, QStyle::SP_DialogSaveButton},
        {IdPrintMenu, QStyle::SP_ComputerIcon},         {IdcHelp, QStyle::SP_DialogHelpButton},
    };
    // qobject_cast gives null for a missing control or one that is not a QPushButton, and such
    // entries are skipped.
    for (const auto& entry : icons)
        if (auto* button = qobject_cast<QPushButton*>(Control(entry.id)); button != nullptr)
            button->setIcon(ButtonIcons::Standard(style(), entry.icon));
}
