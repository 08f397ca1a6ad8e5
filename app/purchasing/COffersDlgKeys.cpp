// The offer view's key map, its tooltips and its button icons.
#include "app/purchasing/COffersDlg.h"

#include "app/shell/widgets/ButtonIcons.h"
#include "app/shell/widgets/DocumentHeaderRow.h"
#include "app/shell/widgets/ViewKeyMap.h"

#include <QPushButton>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace {

// F10 (back) is every module view's own key; Ctrl+Up and Ctrl+Down belong to the line list.
const ViewKey OfferKeys[] = {
    {QKeyCombination(Qt::Key_F2), COffersDlg::IdAddItems},
    {Qt::KeypadModifier | Qt::Key_Plus, COffersDlg::IdAddItems},
    {QKeyCombination(Qt::Key_Equal), COffersDlg::IdAddItems},
    {Qt::SHIFT | Qt::Key_F2, COffersDlg::IdAddFreeLine},
    {QKeyCombination(Qt::Key_F3), COffersDlg::IdEditLine},
    {QKeyCombination(Qt::Key_F4), COffersDlg::IdDeleteLines},
    {QKeyCombination(Qt::Key_Delete), COffersDlg::IdDeleteLines},
    {QKeyCombination(Qt::Key_F6), COffersDlg::IdLoad},
    {QKeyCombination(Qt::Key_F7), COffersDlg::IdNewOffer},
    {QKeyCombination(Qt::Key_F8), COffersDlg::IdChooseCustomer},
    {QKeyCombination(Qt::Key_F9), COffersDlg::IdSave},
    // What a click on the number does; its tooltip shows the key.
    {DocumentNumberKey, COffersDlg::IdcNumberLabel},
};

// Pairs a control id with its tooltip text, kept as a UTF-16 literal until it is applied.
struct OfferToolTip {
    int id;
    const char16_t* text;
};

// SetToolTips skips any id whose control lookup returns null.
const OfferToolTip OfferToolTips[] = {
    {COffersDlg::IdLoad, u"Зарежда съхранена оферта или ценова листа"},
    {COffersDlg::IdNewOfferMenu, u"Създава нова оферта или ценова листа"},
    {COffersDlg::IdChooseCustomer, u"Избор на клиент от списъка с клиенти"},
    {COffersDlg::IdNewCustomer, u"Създава нов клиент и го избира"},
    {COffersDlg::IdAddItems, u"Добавяне на артикул на нов ред в офертата"},
    {COffersDlg::IdAddGroup, u"Добавя една или повече избрани групи от артикули към документа"},
    {COffersDlg::IdEditLine,
     u"Промяна на наименованието, количеството или цената на артикула от избрания ред в документа"},
    {COffersDlg::IdDeleteLines, u"Изтриване на избраните редове от документа"},
    {COffersDlg::IdSave, u"Запис и печат на документа"},
    {COffersDlg::IdcToPerson, u"Името на лицето, до което е адресирана офертата (опцинално)"},
    {COffersDlg::IdcOfferDate, u"Датата, на която е издадена офертата"},
    {COffersDlg::IdcHelp, u"Зарежда ръководството за работа с модула"},
    {COffersDlg::IdPrint, u"Отпечатва документа като оферта или като ценова листа"},
    {COffersDlg::IdcIntroText,
     u"Текст до 2000 символа, който описва предмета на офертата. Отпечатва преди таблицата с артикулите"},
    {COffersDlg::IdcNote,
     u"Кратка забележка до 500 символа, която пояснява условията на офертата. Отпечатва след таблицата с "
     u"артикулите"},
    {COffersDlg::IdAddFreeLine,
     u"Въвеждане и добавяне към документа на артикул за еднократна употреба в свободен текст"},
    {COffersDlg::IdMoveUp,
     u"(Ctrl + стрелка нагоре) Премества маркираните артикули с ред нагоре в документа"},
    {COffersDlg::IdMoveDown,
     u"(Ctrl + стрелка надолу) Премества маркираните артикули с ред надолу в документа"},
};

} // namespace

// Routes each mapped key to HandleCommand with its command id from OfferKeys, so F2, keypad plus
// and = all add items.
void COffersDlg::InstallKeyMap() {
    new ViewKeyMap(this, OfferKeys, [this](int commandId) { HandleCommand(commandId); });
}

// Converts each literal to a QString and sets it on the control with that id. Ids with no control
// are skipped.
void COffersDlg::SetToolTips() {
    for (const OfferToolTip& tip : OfferToolTips)
        if (QWidget* control = Control(tip.id); control != nullptr)
            control->setToolTip(QString::fromUtf16(tip.text));
}

// Gives the buttons icons from the current style through ButtonIcons::Standard. An id whose
// control is missing or is not a QPushButton is skipped.
void COffersDlg::SetButtonIcons() {
    const struct {
        int id;
        QStyle::StandardPixmap icon;
    } icons[] = {
        {IdAddItems, QStyle::SP_FileDialogNewFolder},
        {IdcHelp, QStyle::SP_DialogHelpButton},
        {IdSave, QStyle::SP_DialogSaveButton},
        {IdPrint, QStyle::SP_ComputerIcon},
        {IdEditLine, QStyle::SP_FileDialogDetailedView},
        {IdDeleteLines, QStyle::SP_TrashIcon},
        {IdNewCustomer, QStyle::SP_FileDialogNewFolder},
        {IdChooseCustomer, QStyle::SP_DirHomeIcon},
        {IdLoad, QStyle::SP_DialogOpenButton},
        {IdNewOfferMenu, QStyle::SP_FileIcon},
        {IdAddFreeLine, QStyle::SP_FileDialogContentsView},
        {IdAddGroup, QStyle::SP_DirIcon},
        {IdOptions, QStyle::SP_FileDialogListView},
        {IdMoveUp, QStyle::SP_ArrowUp},
        {IdMoveDown, QStyle::SP_ArrowDown},
    };
    for (const auto& entry : icons) {
        auto* button = qobject_cast<QPushButton*>(Control(entry.id));
        if (button == nullptr)
            continue;
        // The customer choice and free-line buttons get 20-pixel icons. Every other button gets 16
        // pixels.
        const int size = entry.id == IdChooseCustomer || entry.id == IdAddFreeLine ? 20 : 16;
        button->setIcon(ButtonIcons::Standard(style(), entry.icon));
        button->setIconSize(QSize(size, size));
    }
}
