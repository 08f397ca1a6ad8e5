// The delivery view's key map, its tooltips and its button icons.
#include "app/purchasing/CDeliveryDlg.h"

#include "app/shell/widgets/ButtonIcons.h"
#include "app/shell/widgets/DocumentHeaderRow.h"
#include "app/shell/widgets/ViewKeyMap.h"

#include <QPushButton>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace {

// F10 (back) is every module view's own key.
const ViewKey DeliveryKeys[] = {
    {QKeyCombination(Qt::Key_F1), CDeliveryDlg::IdBarcode},
    {QKeyCombination(Qt::Key_F2), CDeliveryDlg::IdAddItem},
    {Qt::KeypadModifier | Qt::Key_Plus, CDeliveryDlg::IdAddItem},
    {QKeyCombination(Qt::Key_Equal), CDeliveryDlg::IdAddItem},
    {QKeyCombination(Qt::Key_F3), CDeliveryDlg::IdEditLine},
    {QKeyCombination(Qt::Key_F4), CDeliveryDlg::IdDeleteLines},
    {QKeyCombination(Qt::Key_Delete), CDeliveryDlg::IdDeleteLines},
    {QKeyCombination(Qt::Key_F6), CDeliveryDlg::IdLoad},
    {QKeyCombination(Qt::Key_F7), CDeliveryDlg::IdNewDelivery},
    {QKeyCombination(Qt::Key_F8), CDeliveryDlg::IdChooseSupplier},
    {QKeyCombination(Qt::Key_F9), CDeliveryDlg::IdSave},
    {Qt::CTRL | Qt::Key_S, CDeliveryDlg::IdShowQuantitySum},
    // Keys of the buttons that have none of their own; their tooltips show them.
    {Qt::SHIFT | Qt::Key_F7, CDeliveryDlg::IdNewReturn},
    {Qt::CTRL | Qt::Key_F8, CDeliveryDlg::IdNewSupplier},
    {Qt::SHIFT | Qt::Key_F2, CDeliveryDlg::IdNewItem},
    {Qt::CTRL | Qt::Key_P, CDeliveryDlg::IdPrint},
    {DocumentNumberKey, CDeliveryDlg::IdcNumberLabel},
};

// Tooltip text for one control id. It is kept as a UTF-16 literal and turned into a QString only
// when it is applied.
struct DeliveryToolTip {
    int id;
    const char16_t* text;
};

// The parenthesised shortcut in a tooltip repeats the key that DeliveryKeys binds to the same id,
// for example (Ctrl+P) for IdPrint. Ids that have no control on the view are skipped by
// SetToolTips.
const DeliveryToolTip DeliveryToolTips[] = {
    {CDeliveryDlg::IdcIsPaid, u"Създава ново плащане по това задължение в модул \"Приходи и разходи\"."},
    {CDeliveryDlg::IdAddItem, u"(F2) Избор на съществуващ артикул от каталога на стоките"},
    {CDeliveryDlg::IdEditLine, u"Промяна на количеството или цената на артикула"},
    {CDeliveryDlg::IdDeleteLines, u"(DEL) Премахва избрания ред от документа"},
    {CDeliveryDlg::IdSave, u"(F9) Съхранява документа и актуализира наличностите в склада"},
    {CDeliveryDlg::IdLoad, u"(F6) Зарежда съхранена доставка за преглед или промяна"},
    {CDeliveryDlg::IdNewDelivery, u"(F7) Изчиства данните на екрана и създава нова празна операция"},
    {CDeliveryDlg::IdcDiscount, u"Процентната отстъпка от цената на всички артикули"},
    {CDeliveryDlg::IdcVatRate, u"Изменяне на ставката по ДДС само за тази операция"},
    {CDeliveryDlg::IdcPayDate, u"Датата, на която сте платили задължението си към доставчика"},
    {CDeliveryDlg::IdcDeliveryDate, u"Датата, на която артикулите са доставени в склада"},
    {CDeliveryDlg::IdcTransportCosts, u"Транспортни разходи, свързани с придобиването на стоките"},
    {CDeliveryDlg::IdChooseSupplier, u"(F8) Избор на съществуващ доставчик от списъка на доставчиците"},
    {CDeliveryDlg::IdNewReturn,
     u"(Shift+F7) Връщане на стоки към доставчик. Количествата излизат от наличността на склада"},
    {CDeliveryDlg::IdNewSupplier, u"(Ctrl+F8) Създава нов доставчик и го избира за тази доставка"},
    {CDeliveryDlg::IdBarcode, u"(F1) Ръчно търсене на артикул по баркод"},
    {CDeliveryDlg::IdNewItem, u"(Shift+F2) Създаване и добавяне на нов артикул към документа"},
    {CDeliveryDlg::IdNewOperationMenu, u"Започване на нова операция по един от избраните начини"},
    {CDeliveryDlg::IdcHelp, u"Зарежда ръководството за работа с модула"},
    {CDeliveryDlg::IdPrint, u"(Ctrl+P) Отпечатва документа"},
};

} // namespace

// The key map is not kept in a member. Each key it matches hands its command id to HandleCommand,
// the same path the new-operation menu uses. Several keys can share one command: F2, keypad plus
// and = all add an item, and F4 and Delete both delete lines.
void CDeliveryDlg::InstallKeyMap() {
    new ViewKeyMap(this, DeliveryKeys, [this](int commandId) { HandleCommand(commandId); });
}

// Control returns null for an id the view does not have, and that entry is then skipped, so the
// table may list more ids than any one layout shows.
void CDeliveryDlg::SetToolTips() {
    for (const DeliveryToolTip& tip : DeliveryToolTips)
        if (QWidget* control = Control(tip.id); control != nullptr)
            control->setToolTip(QString::fromUtf16(tip.text));
}

// Only controls that are QPushButtons get an icon. qobject_cast yields null for a missing control
// or for any other widget type, and the loop skips those entries.
void CDeliveryDlg::SetButtonIcons() {
    // Some pixmaps are shared: SP_FileDialogNewFolder serves both the new-supplier and the
    // add-item buttons, and SP_FileIcon serves both the new-operation and the new-item buttons.
    const struct {
        int id;
        QStyle::StandardPixmap icon;
    } icons[] = {
        {IdNewOperationMenu, QStyle::SP_FileIcon},       {IdLoad, QStyle::SP_DialogOpenButton},
        {IdNewDelivery, QStyle::SP_FileDialogStart},     {IdNewReturn, QStyle::SP_ArrowBack},
        {IdcHelp, QStyle::SP_DialogHelpButton},          {IdChooseSupplier, QStyle::SP_DirHomeIcon},
        {IdNewSupplier, QStyle::SP_FileDialogNewFolder}, {IdAddItem, QStyle::SP_FileDialogNewFolder},
        {IdBarcode, QStyle::SP_FileDialogContentsView},  {IdNewItem, QStyle::SP_FileIcon},
        {IdEditLine, QStyle::SP_FileDialogDetailedView}, {IdDeleteLines, QStyle::SP_TrashIcon},
        {IdSave, QStyle::SP_DialogSaveButton},           {IdPrint, QStyle::SP_ComputerIcon},
    };
    for (const auto& entry : icons) {
        auto* button = qobject_cast<QPushButton*>(Control(entry.id));
        if (button == nullptr)
            continue;
        // The choose-supplier button gets a 20x20 icon; every other button gets 16x16.
        const int size = entry.id == IdChooseSupplier ? 20 : 16;
        // The icon comes from the view's own style, so it follows the style the view is drawn
        // with.
        button->setIcon(ButtonIcons::Standard(style(), entry.icon));
        button->setIconSize(QSize(size, size));
    }
}
