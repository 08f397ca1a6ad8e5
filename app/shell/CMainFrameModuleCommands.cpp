// The module commands of the menus, toolbars and accelerators: the rights test, then the switch to
// the module's view.

#include "app/data/CBrinvastelDoc.h"
#include "app/data/OptionKeys.h"
#include "app/data/UserRight.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CModuleView.h"
#include "app/shell/ModuleCommandTable.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "platform/TaskDialog.h"

using namespace Qt::StringLiterals;

namespace {

// "DefaultSellOp": 0 a sale makes a stock note, 1 an invoice with its stock note, -1 not chosen yet.
const QString DefaultSellOpKey = OptionKeys::kDefaultSellOp.key;
constexpr int DefaultSellOpNotChosen = -1;
// The command links of the question, by the ids of their texts.
constexpr int StockNoteLink = 49;
constexpr int InvoiceLink = 50;

} // namespace

bool CMainFrame::HandleModuleCommand(int commandId) {
    const ModuleCommand* command = FindModuleCommand(commandId);
    if (command == nullptr)
        return false;
    RunModuleCommand(*command);
    return true;
}

void CMainFrame::RunModuleCommand(const ModuleCommand& command) {
    // Without an active store the operator learns that first, whatever the rights say.
    if (command.needsActiveStore && m_doc.GetActiveStore().id == -1) {
        ShowMessageBox(u"Тази функция изисква да изберете активен складов обект."_s,
                       mb::Ok | mb::IconInformation);
        return;
    }
    // A command with a second right tests it only when the first is refused.
    const UserRight right =
        command.fallbackRight && !HasRight(m_doc, command.right) ? *command.fallbackRight : command.right;
    if (RefuseWithoutRight(m_doc, right))
        return;
    if (const CModuleView* active = ActiveView(); active != nullptr && active->ViewId() == command.viewId)
        return;
    if (command.asksDefaultSellDocument)
        AskDefaultSellDocument();
    SwitchView(command.viewId);
}

void CMainFrame::AskDefaultSellDocument() {
    if (Profile::GetInt(Profile::Settings, DefaultSellOpKey, DefaultSellOpNotChosen) !=
        DefaultSellOpNotChosen)
        return;
    TaskDialog dialog;
    dialog.SetTitle(u"Изберете"_s);
    dialog.SetMainInstruction(u"С какъв документ ще отчитате продажбите?"_s);
    dialog.SetContent(
        u"Изберете вида на документа, който ще издавате най-често, когато извършвате продажба."_s);
    dialog.SetIcon(mb::IconInformation);
    dialog.SetCommonButtons(TaskDialog::CancelButton);
    dialog.AddCommandLink(
        StockNoteLink, u"Ще издавам стокова разписка\nПри вход в модула програмата ще създава нова стокова "
                       u"разписка. Към нея ще можете да издадете и фактура, ако е необходимо."_s);
    dialog.AddCommandLink(
        InvoiceLink,
        u"Ще издавам фактура\nПри вход в модула програмата ще създава едновременно нова фактура и "
        u"стокова разписка, но по подразбиране ще отпечатва фактурата."_s);
    dialog.SetExpandedInformation(
        u"Програмата създава стокова разписка за всяка продажба и позволява лесно да издадете фактура чрез "
        u"функцията за издаване на фактура към стокова разписка, когато това се налага. Ако обаче смятате, "
        u"че в "
        u"по-голямата част от случаите ще издавате фактура, изберете опцията за създаване на фактура и "
        u"стокава "
        u"разписка, за да спестите време и допълнителни действия. Винаги можете да промените избора си чрез "
        u"настройките на програмата или да изберете създаване на друг документ след вход в модула."_s,
        u"Покажи допълнителна информация"_s, u"Скрий допълнителната информация"_s);
    switch (dialog.DoModal(this)) {
    case StockNoteLink:
        Profile::WriteInt(Profile::Settings, DefaultSellOpKey, 0);
        break;
    case InvoiceLink:
        Profile::WriteInt(Profile::Settings, DefaultSellOpKey, 1);
        break;
    default:
        break;
    }
}
