// The warranty card view's key map, its tooltips and its button icons.
#include "app/stockops/CGKForm.h"

#include "app/shell/widgets/ButtonIcons.h"
#include "app/shell/widgets/DocumentHeaderRow.h"
#include "app/shell/widgets/ViewKeyMap.h"

#include <QPushButton>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace {

// F10 (back) is every module view's own key; Enter and double click on a row come from the list.
const ViewKey WarrantyKeys[] = {
    {QKeyCombination(Qt::Key_F3), CGKForm::IdEditLine},
    {QKeyCombination(Qt::Key_F4), CGKForm::IdDeleteLines},
    {QKeyCombination(Qt::Key_Delete), CGKForm::IdDeleteLines},
    {QKeyCombination(Qt::Key_F5), CGKForm::IdConditions},
    {QKeyCombination(Qt::Key_F6), CGKForm::IdLoadCard},
    {QKeyCombination(Qt::Key_F2), CGKForm::IdAddLineKey},
    {QKeyCombination(Qt::Key_Equal), CGKForm::IdAddLineKey},
    {QKeyCombination(Qt::KeypadModifier, Qt::Key_Plus), CGKForm::IdAddLineKey},
    {QKeyCombination(Qt::Key_F7), CGKForm::IdNewCard},
    {QKeyCombination(Qt::Key_F8), CGKForm::IdChooseCustomer},
    {QKeyCombination(Qt::Key_F9), CGKForm::IdSave},
    // Keys of the buttons that have none of their own; their tooltips show them.
    {Qt::CTRL | Qt::Key_P, CGKForm::IdPrint},
    {Qt::SHIFT | Qt::Key_F3, CGKForm::IdSplit},
    {Qt::SHIFT | Qt::Key_F4, CGKForm::IdMerge},
    {Qt::CTRL | Qt::Key_F8, CGKForm::IdNewCustomer},
    {Qt::SHIFT | Qt::Key_F5, CGKForm::IdSettingsMenu},
    {DocumentNumberKey, CGKForm::IdcNumber},
};

// Pairs a control id with its tooltip text, kept as a UTF-16 literal so the Cyrillic text sits in
// the table unchanged and is turned into a QString only when SetToolTips applies it.
struct WarrantyToolTip {
    int id;
    const char16_t* text;
};

// Keys written in parentheses at the start of a text are plain text, not read from WarrantyKeys,
// so a key changed there must be changed here as well. Tooltips go on IdAddLine, while the keys in
// WarrantyKeys raise IdAddLineKey, a separate id.
const WarrantyToolTip WarrantyToolTips[] = {
    {CGKForm::IdLoadCard, u"Зарежда съхранена гаранционна карта"},
    {CGKForm::IdNewCard,
     u"Създава нова гаранционна карта на базата на издадена фактура, стокова р-ка или без "
     u"базов документ"},
    {CGKForm::IdChooseCustomer, u"Избор на клиент от списъка с клиенти"},
    {CGKForm::IdConditions,
     u"Допълнителни данни, като: условия на гаранцията и тяхното разположение в документа"},
    {CGKForm::IdSplit,
     u"(Shift+F3) При избран ред с количество, по-голямо от 1 (кол-во = N), разделя артикула на N-на брой "
     u"редове, за да позволи записването на отделните серийни номера"},
    {CGKForm::IdMerge,
     u"(Shift+F4) Слива в един избраните редове от документа (трябва да са на един и същи артикул) и "
     u"сумира тяхното количество"},
    {CGKForm::IdAddLine, u"Добавяне на нов ред в гаранционната карта"},
    {CGKForm::IdEditLine, u"Промяна на наименованието, количеството, мярката или гаранционния срок за "
                          u"маркирания запис"},
    {CGKForm::IdDeleteLines, u"Изтриване на избраните редове от документа"},
    {CGKForm::IdSave, u"Запис и печат на гаранционната карта"},
    {CGKForm::IdcTerm,
     u"Гаранционният срок (в месеци) за всички артикули в документа, за които не е въведена "
     u"друга стойност."},
    {CGKForm::IdcReceivedBy, u"Впишете или променете името на лицето, което е получило стоките"},
    {CGKForm::IdcDate, u"Датата, на която е издадена гаранционната карта"},
    {CGKForm::IdNewCustomer, u"(Ctrl+F8) Създава нов клиент и го избира"},
    {CGKForm::IdHelp, u"Зарежда ръководството за работа с модула"},
    {CGKForm::IdPrint, u"(Ctrl+P) Отпечатва гаранционната карта"},
    {CGKForm::IdSettingsMenu, u"(Shift+F5) Настройки на печата на гаранционните карти"},
    {CGKForm::IdcNumber, u"(F12) Ръчна корекция на номера на картата"},
};

} // namespace

// The new map is not stored here. It is given the view and the key table, and it hands each
// matched key's command id to HandleCommand, the same dispatch that the column layout and the
// settings menu of this view use.
void CGKForm::InstallKeyMap() {
    // One key can map to several entries' ids, and several keys can map to one id, as F4 and
    // Delete do for IdDeleteLines.
    new ViewKeyMap(this, WarrantyKeys, [this](int commandId) { HandleCommand(commandId); });
}

// Applies every entry of WarrantyToolTips whose control the view has.
void CGKForm::SetToolTips() {
    // Control returns null for an id the view lacks, and such an entry is skipped, so the table
    // may list controls that are not there.
    for (const WarrantyToolTip& tip : WarrantyToolTips)
        if (QWidget* control = Control(tip.id); control != nullptr)
            control->setToolTip(QString::fromUtf16(tip.text));
}

// Gives the view's push buttons standard icons from the current style, and leaves a button without
// an entry as it is.
void CGKForm::SetButtonIcons() {
    // This table is local and separate from the key and tooltip tables. IdcNumber, for example,
    // has a key and a tooltip but no icon.
    const struct {
        int id;
        QStyle::StandardPixmap icon;
    } icons[] = {
        {IdEditLine, QStyle::SP_FileDialogDetailedView},
        {IdDeleteLines, QStyle::SP_TrashIcon},
        {IdAddLine, QStyle::SP_FileDialogNewFolder},
        {IdPrint, QStyle::SP_ComputerIcon},
        {IdSave, QStyle::SP_DialogSaveButton},
        {IdConditions, QStyle::SP_FileDialogInfoView},
        {IdNewCard, QStyle::SP_FileIcon},
        {IdSplit, QStyle::SP_ArrowRight},
        {IdChooseCustomer, QStyle::SP_DirOpenIcon},
        {IdNewCustomer, QStyle::SP_FileDialogStart},
        {IdSettingsMenu, QStyle::SP_ArrowDown},
        {IdHelp, QStyle::SP_DialogHelpButton},
        {IdLoadCard, QStyle::SP_DialogOpenButton},
    };
    // qobject_cast gives null both for a missing control and for one that is not a QPushButton, so
    // either is skipped without error. ButtonIcons::Standard is passed the view's own style.
    for (const auto& entry : icons)
        if (auto* button = qobject_cast<QPushButton*>(Control(entry.id)); button != nullptr)
            button->setIcon(ButtonIcons::Standard(style(), entry.icon));
}
