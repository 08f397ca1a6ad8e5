#pragma once

#include "app/ProgramModules.h"
#include "app/shell/CModuleView.h"
#include "app/shell/CommandIds.h"
#include "app/shell/ModuleCommandTable.h"
#include "app/shell/widgets/KeyboardConventions.h"
#include "app/shell/widgets/ProgramStyle.h"
#include "platform/MessageBox.h"
#include "platform/TaskDialog.h"
#include "tests/app/shell/CommandsTestViews.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <set>

// The program's frame with every module, as the operator meets it: the walk visits every module
// view, every dialog a view's button opens, every dialog of the frame's own commands and the task
// dialog a save ends with, and hands each window (with the part of it that is the view or dialog)
// to the test. The program's style and keyboard rules are in force, as the application sets them.
class ProgramWindowWalk : public ShellCommandsTest {
protected:
    // The window, the widget holding its controls (a view inside the frame, else the dialog) and
    // where the operator found it.
    using Visit = std::function<void(QWidget* root, const QString& where)>;

    ProgramWindowWalk() {
        BecomeAdministratorOfACompleteFirm();
        customise = [](ShellModules& modules) { modules = ProgramModules(); };
        ProgramStyle::Install();
        KeyboardConventions::Install();
    }

    // Visits every window; returns how many.
    int WalkEveryWindow(const Visit& visit) {
        int visited = 0;
        std::set<int> views;
        for (const ModuleCommand& row : ModuleCommands()) {
            if (!views.insert(row.viewId).second)
                continue;
            OpenFrame();
            if (!frame->HandleModuleCommand(row.commandId))
                continue;
            QPointer<CModuleView> view = frame->ActiveView();
            if (view == nullptr)
                continue;
            QCoreApplication::processEvents();
            visit(view, row.menuText);
            ++visited;
            // Each button as the operator would press it; a dialog it opens is visited and closed.
            QList<QPointer<QAbstractButton>> buttons;
            for (QAbstractButton* button : view->findChildren<QAbstractButton*>())
                buttons.append(button);
            for (const QPointer<QAbstractButton>& button : buttons) {
                if (view == nullptr || frame->ActiveView() != view)
                    break;
                if (button == nullptr || !button->isVisibleTo(view) || !button->isEnabled())
                    continue;
                visited += VisitDialogsOf([&button] { button->click(); }, row.menuText, visit);
            }
            CloseFrame();
        }
        for (const int command : DialogCommands()) {
            OpenFrame();
            // The purge asks first whether the operator is sure.
            if (command == cmd::DataPurge)
                recorder().pushAnswer(mb::IdYes);
            visited += VisitDialogsOf([this, command] { frame->HandleAdminCommand(command); },
                                      QString::number(command), visit);
            CloseFrame();
        }
        visited += VisitDialogsOf([] { SavedDocumentQuestion(); }, QStringLiteral("Запис"), visit);
        return visited;
    }

    // The frame's commands that open a dialog.
    static std::vector<int> DialogCommands() {
        return {cmd::Groups,
                cmd::BankAccounts,
                cmd::Stores,
                cmd::Units,
                cmd::FirmData,
                cmd::Settings,
                cmd::ExportInvoicesList,
                cmd::PartnerItemCodes,
                cmd::PartnerPrices,
                cmd::PartnerDiscounts,
                cmd::Users,
                cmd::StartupWizard,
                cmd::DataPurge};
    }

private:
    // The task dialog a sale's save ends with, shown as the operator sees it.
    static void SavedDocumentQuestion() {
        const UserMessageHook recording = SetUserMessageHook({});
        TaskDialog dialog;
        dialog.SetTitle(QStringLiteral("Запис"));
        dialog.SetMainInstruction(QStringLiteral("Документът е записан."));
        dialog.SetIcon(mb::IconInformation);
        dialog.SetCommonButtons(TaskDialog::CancelButton);
        dialog.AddCommandLink(1, QStringLiteral("Отпечатай документа на принтер"));
        dialog.AddCommandLink(2, QStringLiteral("Започни нова продажба"));
        dialog.DoModal();
        SetUserMessageHook(recording);
    }

    void OpenFrame() {
        MakeFrame({});
        frame->show();
        (void)QTest::qWaitForWindowActive(frame.get());
        frame->SwitchView(HomeViewId);
    }

    void CloseFrame() {
        recorder().clear();
        frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Runs `open`; each program dialog that opens meanwhile is visited and closed, a menu closed.
    static int VisitDialogsOf(const std::function<void()>& open, const QString& where, const Visit& visit) {
        int visited = 0;
        QWidget* before = QApplication::activeModalWidget();
        QTimer watch;
        watch.setInterval(10);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr || modal == before || !modal->isVisible())
                return;
            watch.stop();
            if (!QString::fromLatin1(modal->metaObject()->className()).startsWith(QStringLiteral("QPrint")) &&
                !modal->inherits("QFileDialog") && QTest::qWaitForWindowActive(modal)) {
                visit(modal, where + QStringLiteral(" > ") + modal->windowTitle());
                ++visited;
            }
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
            watch.start();
        });
        watch.start();
        open();
        QTest::qWait(20);
        return visited;
    }
};
