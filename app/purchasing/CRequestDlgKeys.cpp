// The request view's key map and its button icons.
#include "app/purchasing/CRequestDlg.h"

#include "app/shell/widgets/ButtonIcons.h"
#include "app/shell/widgets/DocumentHeaderRow.h"
#include "app/shell/widgets/ViewKeyMap.h"

#include <QPushButton>
#include <QStyle>

namespace {

// F10 (back) is every module view's own key.
const ViewKey RequestKeys[] = {
    {QKeyCombination(Qt::Key_F2), CRequestDlg::IdAddLine},
    {QKeyCombination(Qt::Key_Equal), CRequestDlg::IdAddLine},
    {Qt::KeypadModifier | Qt::Key_Plus, CRequestDlg::IdAddLine},
    {QKeyCombination(Qt::Key_F3), CRequestDlg::IdEditLine},
    {QKeyCombination(Qt::Key_Delete), CRequestDlg::IdDeleteLine},
    {QKeyCombination(Qt::Key_F4), CRequestDlg::IdDeleteLine},
    {QKeyCombination(Qt::Key_F6), CRequestDlg::IdLoad},
    {QKeyCombination(Qt::Key_F7), CRequestDlg::IdNewRequestMenu},
    {QKeyCombination(Qt::Key_F8), CRequestDlg::IdChooseSupplier},
    {QKeyCombination(Qt::Key_F9), CRequestDlg::IdSave},
    {Qt::ALT | Qt::Key_F7, CRequestDlg::IdNewWithoutPrices},
    {Qt::CTRL | Qt::Key_F7, CRequestDlg::IdNewWithPrices},
    // What a click on the number does; its tooltip shows the key.
    {DocumentNumberKey, CRequestDlg::IdcNumberLabel},
};

} // namespace

// Each key combination in RequestKeys becomes its command id and goes through HandleCommand: F2, =
// and keypad + all add a line, Delete and F4 both delete one, and a click on the number is mapped
// to the number label's id.
void CRequestDlg::InstallKeyMap() {
    new ViewKeyMap(this, RequestKeys, [this](int commandId) { HandleCommand(commandId); });
}

// Pairs command ids with standard style icons; an id with no button among the controls is simply
// skipped.
void CRequestDlg::SetButtonIcons() {
    const struct {
        int id;
        QStyle::StandardPixmap icon;
    } icons[] = {
        {IdNewRequestMenu, QStyle::SP_FileIcon},
        {IdLoad, QStyle::SP_DialogOpenButton},
        {IdNewWithoutPrices, QStyle::SP_FileDialogStart},
        {IdNewWithPrices, QStyle::SP_FileDialogEnd},
        {IdHelp, QStyle::SP_DialogHelpButton},
        {IdChooseSupplier, QStyle::SP_DirHomeIcon},
        {IdNewSupplier, QStyle::SP_FileDialogNewFolder},
        {IdAddLine, QStyle::SP_FileDialogNewFolder},
        {IdEditLine, QStyle::SP_FileDialogDetailedView},
        {IdDeleteLine, QStyle::SP_TrashIcon},
        {IdMoreOptions, QStyle::SP_ToolBarHorizontalExtensionButton},
        {IdSave, QStyle::SP_DialogSaveButton},
        {IdPrint, QStyle::SP_ComputerIcon},
    };
    // qobject_cast yields null both when no control carries the id and when it is not a push
    // button, so entries such as the menu-only ids are ignored.
    for (const auto& entry : icons)
        if (auto* button = qobject_cast<QPushButton*>(Control(entry.id)); button != nullptr)
            button->setIcon(ButtonIcons::Standard(style(), entry.icon));
}
