// The sale view's key map, its two command menus "НОВА ПРОДАЖБА" and "ЗАРЕЖДАНЕ", the enabling of
// the print commands, the guide, and the tooltips that name the keys.
#include "app/sales/CSellDlg.h"

#include "app/data/OptionKeys.h"
#include "app/shell/CommandIds.h"
#include "app/shell/UpdateCheck.h"
#include "app/shell/widgets/ButtonIcons.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/CommandMenu.h"
#include "app/shell/widgets/DocumentHeaderRow.h"
#include "app/shell/widgets/ViewKeyMap.h"
#include "platform/Profile.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace {

// The key map, in its table's order. F10 (back) is every module view's own key.
const ViewKey SellKeyMap[] = {
    // What a click on the number or on the chosen client does; their tooltips show the keys.
    {DocumentNumberKey, CSellDlg::IdcNumberLabel},
    {Qt::SHIFT | Qt::Key_F12, CSellDlg::IdcClientLabel},
    {Qt::CTRL | Qt::Key_F8, CSellDlg::IdNewClient},
    {Qt::SHIFT | Qt::Key_F8, CSellDlg::IdShiftF8},
    {QKeyCombination(Qt::Key_Delete), CSellDlg::IdDeleteLines},
    {QKeyCombination(Qt::Key_F5), CSellDlg::IdDetails},
    {QKeyCombination(Qt::Key_F3), CSellDlg::IdChangeLine},
    {QKeyCombination(Qt::Key_F6), CSellDlg::IdLoadMenu},
    {QKeyCombination(Qt::Key_F7), CSellDlg::IdNewOperationMenu},
    {QKeyCombination(Qt::Key_F9), CSellDlg::IdSave},
    {QKeyCombination(Qt::Key_F8), CSellDlg::IdChooseClient},
    {QKeyCombination(Qt::Key_F1), CSellDlg::IdAddByBarcode},
    {Qt::SHIFT | Qt::Key_F2, CSellDlg::IdAddFreeLine},
    {Qt::KeypadModifier | Qt::Key_Plus, CSellDlg::IdAddItem},
    {QKeyCombination(Qt::Key_F2), CSellDlg::IdAddItem},
    {QKeyCombination(Qt::Key_Equal), CSellDlg::IdAddItem},
    {Qt::SHIFT | Qt::Key_F9, CSellDlg::IdPrintCopy},
    {Qt::ALT | Qt::Key_F9, CSellDlg::IdPrintOriginal},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_F9, CSellDlg::IdPrintBoth},
    {Qt::CTRL | Qt::Key_F9, CSellDlg::IdSaveCtrlF9},
    {Qt::ALT | Qt::Key_F7, CSellDlg::IdNewInvoiceSale},
    {Qt::SHIFT | Qt::Key_F7, CSellDlg::IdNewProforma},
    {Qt::CTRL | Qt::Key_F7, CSellDlg::IdNewStockNoteSale},
    {Qt::ALT | Qt::Key_F6, CSellDlg::IdLoadInvoice},
    {Qt::CTRL | Qt::Key_F6, CSellDlg::IdLoadStockNote},
};

using CommandMenu::Separator;

// Built into a fresh menu on each F7. The tab in a text separates the shortcut shown on the item,
// and Separator entries carry no text.
const CommandMenu::Entry NewOperationMenu[] = {
    {CSellDlg::IdNewStockNoteSale, u"Продажба със стокова разписка\tCtrl+F7"},
    {Separator, nullptr},
    {CSellDlg::IdNewInvoiceSale, u"Продажба с фактура и стокова разписка\tAlt+F7"},
    {CSellDlg::IdInvoiceForStockNote, u"Фактура към издадена стокова разписка..."},
    {CSellDlg::IdInvoiceForProforma, u"Фактура и стокова разписка за издадена проформа..."},
    {Separator, nullptr},
    {CSellDlg::IdDebitNote, u"Дебитно известие..."},
    {CSellDlg::IdCreditNote, u"Кредитно известие..."},
    {Separator, nullptr},
    {CSellDlg::IdNewProforma, u"Проформа фактура\tShift+F7"},
};

// BuildLoadMenu marks this menu's stock-note entry as the default.
const CommandMenu::Entry LoadMenu[] = {
    {CSellDlg::IdLoadStockNote, u"Зареждане на стокова разписка\tCtrl+F6"},
    {CSellDlg::IdLoadInvoice, u"Зареждане на фактура\tAlt+F6"},
    {CSellDlg::IdLoadCreditNote, u"Зареждане на кредитно известие"},
    {CSellDlg::IdLoadDebitNote, u"Зареждане на дебитно известие"},
    {CSellDlg::IdLoadProforma, u"Зареждане на проформа фактура"},
};

// Pairs a control id with its tooltip; SetToolTips skips any id with no control in the view.
struct SellToolTip {
    int id;
    const char16_t* text;
};

// The key names in these texts are only shown; the keys themselves come from SellKeyMap.
const SellToolTip SellToolTips[] = {
    {CSellDlg::IdAddByBarcode, u"(F1) Търсене на артикул по баркод"},
    {CSellDlg::IdLoadMenu,
     u"(F6) Зарежда съхранена фактура, стокова разписка или проформа за преглед, корекция "
     u"или повторно отпечатване"},
    {CSellDlg::IdNewOperationMenu, u"(F7) Показва меню с възможните документи и операции в този модул"},
    {CSellDlg::IdChooseClient, u"(F8) Избор на съществуващ клиент от списъка с клиенти"},
    {CSellDlg::IdNewClient, u"(Ctrl+F8) Създава нов клиент и го избира за текущата операция"},
    {CSellDlg::IdAddItem, u"(F2) Избор и добавяне на съществуващ артикул към документа"},
    {CSellDlg::IdChangeLine,
     u"(ENTER) Промяна на артикула в избрания ред от документа: количество, ед. цена, "
     u"отстъпка и т.н."},
    {CSellDlg::IdNewItemLine, u"Създава нов артикул за многократна употреба и го добавя към документа"},
    {CSellDlg::IdDeleteLines, u"(Del) Изтрива избрания ред от документа"},
    {CSellDlg::IdDetails, u"(F5) Показва допълнителните реквизити на продажбата: опции за ДДС, основание за "
                          u"издаване, кратка забележка и т.н."},
    {CSellDlg::IdPrint, u"Отпечатва документа на принтер (Alt+F9 => оригинал, Shift+F9 => копие и "
                        u"Ctrl+Shift+F9 => оригинал и копие"},
    {CSellDlg::IdSave, u"(F9) Съхранява документа и предлага отпечатване на принтер"},
    {CSellDlg::IdcDiscount, u"Процентна отстъпка върху цената на всички артикули в документа."},
    {CSellDlg::IdcIsPaid,
     u"Поставете отметка, ако към момента на съставяне на документа има получено плащане по "
     u"тази продажба"},
    {CSellDlg::IdcPayDate,
     u"Изберете дата или падеж на плащането. За клиенти, за които има определен срок за "
     u"отсрочено плащане, програмата ще изчисли падежа автоматично..."},
    {CSellDlg::IdcPaidAmount, u"Въведете размера на платената сума"},
    {CSellDlg::IdcDocDate, u"Дата на издаване на документа"},
    {CSellDlg::IdcNumberEdit, u"Пореден номер на документа"},
    {CSellDlg::IdcNumberLabel, u"(F12) Пореден номер на документа. Чукни за промяна на номера (само в режим "
                               u"на създаване на нов документ)"},
    {CSellDlg::IdcClientLabel, u"(Shift+F12) Показва картата на избрания клиент"},
    {CSellDlg::IdMoveUp, u"(Ctrl + стрелка нагоре) Премества маркираните артикули с ред нагоре в документа"},
    {CSellDlg::IdMoveDown,
     u"(Ctrl + стрелка надолу) Премества маркираните артикули с ред надолу в документа"},
    {CSellDlg::IdAddFreeLine,
     u"Въвеждане и добавяне към документа на артикул за еднократна употреба в свободен "
     u"текст"},
    {CSellDlg::IdNewStockNoteSale, u"(Ctrl+F7) Създава нова продажба със стокова разписка"},
    {CSellDlg::IdNewInvoiceSale, u"(Alt+F7) Създава нова продажба с фактура и стокова разписка"},
    {CSellDlg::IdcHelp, u"Зарежда ръководството за работа с модула"},
    {CSellDlg::IdcBank, u"Избор на банковата сметка, която да се отпечата във фактурата към тази продажба"},
    {CSellDlg::IdcStats, u"Показва обобщена статистическа информация за текущата продажба"},
    {CSellDlg::IdcPayCash,
     u"Изберете, ако плащането е в брой или по начин, който е приравнен на плащане в брой"},
    {CSellDlg::IdcPayBankTransfer, u"Изберете, ако плащането ще бъде бъде наредено по банковата Ви сметка от "
                                   u"клиента"},
    {CSellDlg::IdcPayCashOnDelivery,
     u"Изберете, ако плащането е с наложен платеж чрез пощенски паричен превод"},
    {CSellDlg::IdcPayCard, u"Изберете, ако плащането е с получено с банкова карта"},
};

// The item of the new-operation menu that "DefaultSellOp" makes the default.
int DefaultNewOperation() {
    // A setting of 0 gives the stock-note sale, 1 the invoice sale, and any other value no default
    // item.
    switch (Profile::GetInt(Profile::Settings, OptionKeys::kDefaultSellOp.key,
                            OptionKeys::kDefaultSellOp.fallback)) {
    case 0:
        return CSellDlg::IdNewStockNoteSale;
    case 1:
        return CSellDlg::IdNewInvoiceSale;
    default:
        return 0;
    }
}

// Finds the action whose object name is the id's decimal text; for example, id 42 is looked up as
// "42".
void SetDefaultItem(QMenu* menu, int commandId) {
    CommandMenu::SetDefault(menu, menu->findChild<QAction*>(QString::number(commandId)));
}

} // namespace

void CSellDlg::InstallKeyMap() {
    // Each key in SellKeyMap triggers HandleCommand with its command id. The map object is created
    // with the view as its first argument and is not kept in a member.
    new ViewKeyMap(this, SellKeyMap, [this](int commandId) { HandleCommand(commandId); });
}

bool CSellDlg::IsCommandEnabled(int commandId) const {
    switch (commandId) {
    // Printing the original needs a stored document. Copy and both also need m_docType 2, 3 or 7
    // to 12, and every other command stays enabled.
    case IdPrintOriginal:
        return m_isNew == 0;
    case IdPrintCopy:
    case IdPrintBoth:
        return m_isNew == 0 && (m_docType == 2 || m_docType == 3 || (m_docType >= 7 && m_docType <= 12));
    default:
        return true;
    }
}

QMenu* CSellDlg::BuildNewOperationMenu() {
    QMenu* menu = CommandMenu::Build(
        NewOperationMenu, {}, [this](int id) { HandleCommand(id); }, this);
    if (const int defaultItem = DefaultNewOperation(); defaultItem != 0)
        SetDefaultItem(menu, defaultItem);
    return menu;
}

QMenu* CSellDlg::BuildLoadMenu() {
    QMenu* menu = CommandMenu::Build(
        LoadMenu, {}, [this](int id) { HandleCommand(id); }, this);
    SetDefaultItem(menu, IdLoadStockNote);
    return menu;
}

void CSellDlg::OnNewOperationMenu() {
    // The menu pops up under the button's bottom-left corner, mapped to screen coordinates.
    QWidget* button = Control(IdNewOperationMenu);
    CommandMenu::Popup(BuildNewOperationMenu(), button->mapToGlobal(button->rect().bottomLeft()));
}

void CSellDlg::OnLoadMenu() {
    QWidget* button = Control(IdLoadMenu);
    CommandMenu::Popup(BuildLoadMenu(), button->mapToGlobal(button->rect().bottomLeft()));
}

void CSellDlg::OnHelp() {
    UpdateCheck::OpenGuide(u"sales"_s);
}

void CSellDlg::SetToolTips() {
    // Controls missing from the view are skipped.
    for (const SellToolTip& tip : SellToolTips)
        if (QWidget* control = Control(tip.id); control != nullptr)
            control->setToolTip(QString::fromUtf16(tip.text));
    // The client's caption is clicked like the client's name.
    if (auto* caption = findChild<QLabel*>(u"clientCaption"_s); caption != nullptr)
        caption->setToolTip(Control(IdcClientLabel)->toolTip());
}

void CSellDlg::SetButtonIcons() {
    struct ButtonIcon {
        int id;
        QStyle::StandardPixmap icon;
    };
    const ButtonIcon icons[] = {
        {IdMoveUp, QStyle::SP_ArrowUp},
        {IdMoveDown, QStyle::SP_ArrowDown},
        {IdcHelp, QStyle::SP_DialogHelpButton},
        {IdDetails, QStyle::SP_FileDialogInfoView},
        {IdcSettings, QStyle::SP_FileDialogListView},
        {IdAddItem, QStyle::SP_FileDialogNewFolder},
        {IdSave, QStyle::SP_DialogSaveButton},
        {IdPrint, QStyle::SP_ComputerIcon},
        {IdAddByBarcode, QStyle::SP_FileDialogContentsView},
        {IdChangeLine, QStyle::SP_FileDialogDetailedView},
        {IdNewItemLine, QStyle::SP_FileIcon},
        {IdDeleteLines, QStyle::SP_TrashIcon},
        {IdNewClient, QStyle::SP_FileDialogNewFolder},
        {IdChooseClient, QStyle::SP_DirHomeIcon},
        {IdLoadMenu, QStyle::SP_DialogOpenButton},
        {IdNewOperationMenu, QStyle::SP_FileIcon},
        {IdNewStockNoteSale, QStyle::SP_FileDialogStart},
        {IdNewInvoiceSale, QStyle::SP_FileDialogEnd},
        {IdAddFreeLine, QStyle::SP_DialogResetButton},
    };
    for (const ButtonIcon& entry : icons) {
        // qobject_cast yields null for a missing control or one that is not a push button, and
        // those are skipped.
        auto* button = qobject_cast<QPushButton*>(Control(entry.id));
        if (button == nullptr)
            continue;
        button->setIcon(ButtonIcons::Standard(style(), entry.icon));
        // Every icon is drawn at 16 by 16 pixels.
        button->setIconSize(QSize(16, 16));
    }
}
