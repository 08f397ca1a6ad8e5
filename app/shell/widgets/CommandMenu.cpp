/*
 * Builds popup menus from an entry table and defers each chosen command to a queued call, so it
 * runs once the menu's own event handling has returned. Build walks the entries once. It skips the
 * leading groups, switches its target between the top menu and a submenu, and wires each command
 * action through OnChosen to RunAfterMenu. The caller applies SetDefault and Popup to the built
 * menu.
 */
#include "app/shell/widgets/CommandMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMetaObject>

namespace CommandMenu {

void RunAfterMenu(QObject* context, std::function<void()> command) {
    // With no context, the application object takes the queued call, so no window's destruction
    // drops it.
    QMetaObject::invokeMethod(context != nullptr ? context : QCoreApplication::instance(), std::move(command),
                              Qt::QueuedConnection);
}

void OnChosen(QAction* action, QObject* context, std::function<void()> command) {
    // With no context, the action itself is the connection's context. Each trigger queues a copy
    // of the command, so the action can fire again.
    QObject::connect(action, &QAction::triggered, context != nullptr ? context : action,
                     [context, command = std::move(command)] { RunAfterMenu(context, command); });
}

QMenu* Build(std::span<const Entry> entries, const Rules& rules, const std::function<void(int)>& run,
             QWidget* parent) {
    auto* menu = new QMenu(parent);
    QMenu* target = menu;
    int groupsLeftOut = rules.groupsLeftOut;
    for (const Entry& entry : entries) {
        // Every Separator entry met counts toward the groups left out. PopupBegin and PopupEnd
        // entries in the skipped range are dropped with the rest.
        if (groupsLeftOut > 0) {
            if (entry.id == Separator)
                --groupsLeftOut;
            continue;
        }
        switch (entry.id) {
        case Separator:
            target->addSeparator();
            break;
        case PopupBegin:
            // Submenus do not nest: PopupBegin always adds to the top menu, and PopupEnd returns
            // there.
            target = menu->addMenu(QString::fromUtf16(entry.text));
            break;
        case PopupEnd:
            target = menu;
            break;
        default: {
            const int id = entry.id;
            QAction* action = target->addAction(QString::fromUtf16(entry.text));
            action->setData(id);
            action->setObjectName(QString::number(id));
            action->setEnabled(!rules.isEnabled || rules.isEnabled(id));
            const int checked = rules.checkState ? rules.checkState(id) : -1;
            // A negative state leaves the action without a check mark. Any state of 0 or above
            // makes it checkable, and only 1 shows it checked.
            if (checked >= 0) {
                action->setCheckable(true);
                action->setChecked(checked == 1);
            }
            // parent is the queued call's context, so a command is dropped when the parent is
            // deleted before the call runs.
            OnChosen(action, parent, [run, id] { run(id); });
            break;
        }
        }
    }
    return menu;
}

void SetDefault(QMenu* menu, QAction* action) {
    if (action == nullptr)
        return;
    QFont bold = action->font();
    bold.setBold(true);
    action->setFont(bold);
    menu->setDefaultAction(action);
}

void Popup(QMenu* menu, const QPoint& globalPosition) {
    // Closing deletes the menu, so the caller must not use the pointer once the menu has closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPosition);
}

} // namespace CommandMenu
