#pragma once

#include "app/ProgramModules.h"
#include "app/items/CNomenclatureSelectionDlg.h"
#include "app/partners/CContragentSelectionDlg.h"
#include "app/shell/CBrinvastelApp.h"
#include "app/shell/CModuleView.h"
#include "app/shell/CommandIds.h"
#include "app/shell/CsvImport.h"
#include "app/shell/ModuleCommandTable.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/KeyboardConventions.h"
#include "app/shell/widgets/ProgramStyle.h"
#include "helperfunc/CNumericEdit.h"
#include "platform/MessageBox.h"
#include "platform/TaskDialog.h"
#include "tests/app/shell/CommandsTestViews.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/PickerRowChoice.h"
#include "tests/support/TestRecords.h"
#include "tests/support/Waiting.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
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
        // A firm with a few items, partners and stores: registers, pickers and lists have rows, and
        // an item chosen in the picker opens the line dialogs.
        for (int i = 1; i <= 3; ++i) {
            TestItem(QStringLiteral("100%1").arg(i))
                .Name(QStringLiteral("Артикул %1").arg(i))
                .Group(1)
                .Units(QStringLiteral("бр."))
                .Price1(2)
                .Quantity(10)
                .InStore(0, 10)
                .Insert(doc());
            TestPartner(i, QStringLiteral("Контрагент %1").arg(i)).Insert(db());
            TestStore(i, QStringLiteral("Обект %1").arg(i)).Insert(db());
        }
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
            WaitForRows(view, row.menuText);
            visit(view, row.menuText);
            ++visited;
            // The window a report keeps open beside it, its filter panel, shown on the report's
            // first timer tick.
            if (view->inherits("CFilterPanelReportView")) {
                QDialog* panel = nullptr;
                (void)WaitUntil([&view, &panel] {
                    for (QDialog* dialog : view->findChildren<QDialog*>())
                        if (dialog->isVisible() && !dialog->isModal())
                            panel = dialog;
                    return panel != nullptr;
                });
                if (panel != nullptr && WaitForActive(panel)) {
                    visit(panel, row.menuText + QStringLiteral(" > ") + panel->windowTitle());
                    ++visited;
                }
            }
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
            // As the view's dialogs left it (a new stock count fills the count's list; a cleared
            // search loads the report again).
            WaitForRows(view, row.menuText);
            if (view != nullptr && frame->ActiveView() == view &&
                QApplication::activeModalWidget() == nullptr) {
                visit(view, row.menuText + QStringLiteral(" (after its dialogs)"));
                ++visited;
            }
            CloseFrame();
        }
        // The CSV import, which the registers open on a file, with its preview of the file's lines.
        OpenFrame();
        visited += VisitDialogsOf(
            [this] {
                const QString path = tempPath() + QStringLiteral("/walk.csv");
                QFile file(path);
                if (!file.open(QIODevice::WriteOnly))
                    return;
                file.write("1001;Bolt;2\r\n1002;Nut;3\r\n1003;Washer;4\r\n");
                file.close();
                QList<CCsvField> fields{CCsvField(0, QStringLiteral("код"), 0, 1),
                                        CCsvField(1, QStringLiteral("наименование"), 0, 0)};
                CSortedListCtrl target;
                RunCsvImportDialog(doc(), path, fields, &target, frame.get());
            },
            QStringLiteral("CSV"), visit);
        CloseFrame();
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

    // The frame placed as the program places it at start.
    void OpenFrame() {
        MakeFrame({});
        CBrinvastelApp::PlaceMainWindow(*frame);
        (void)WaitForActive(frame.get());
        frame->SwitchView(HomeViewId);
    }

    // Runs the event loop until the view has made its rows (its load's wait box gone), as the
    // operator finds it before the next key: a load still running keeps some of its buttons off.
    static void WaitForRows(const QPointer<CModuleView>& view, const QString& where) {
        if (!WaitUntil([&view] { return view == nullptr || !view->IsBusy(); }))
            ADD_FAILURE() << where.toStdString() << ": its load never ends";
    }

    void CloseFrame() {
        recorder().clear();
        frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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

    // Enter on the picker's first row, once it is loaded; nothing when it lists none.
    static void ChooseFirstItem(CNomenclatureSelectionDlg* picker) {
        // The picker lists what the search names.
        QTest::keyClicks(picker->SearchBox(), QStringLiteral("100"));
        // A picker whose kind of items the firm has none of lists nothing: its list is given a
        // moment to fill, not the hang guard (the line dialogs the walk must reach list at once).
        const bool listed = !NothingHappensWithin(
            5000, [picker] { return !picker->IsLoading() && picker->List()->GetItemCount() > 0; });
        if (!listed || !picker->isVisible())
            return;
        picker->List()->setFocus();
        QTest::keyClick(picker->List(), Qt::Key_Home);
        QTest::keyClick(picker->List(), Qt::Key_Return);
        // A turn of the queue for the choice (a picker that stays open is closed by the watch).
        PauseFor(20);
    }

    // Runs `open`; each program dialog that opens meanwhile is visited and closed, a menu closed.
    static int VisitDialogsOf(const std::function<void()>& open, const QString& where, const Visit& visit) {
        int visited = 0;
        RunWatchingModals(open, [&](QWidget* modal) {
            if (!QString::fromLatin1(modal->metaObject()->className()).startsWith(QStringLiteral("QPrint")) &&
                !modal->inherits("QFileDialog") && WaitForActive(modal)) {
                visit(modal, where + QStringLiteral(" > ") + modal->windowTitle());
                ++visited;
            }
            // A new stock count is made of every item, so that the count's list is filled.
            if (modal->inherits("NewRevisionDlg")) {
                if (auto* every = modal->findChild<QAbstractButton*>(QStringLiteral("1831")))
                    every->click();
                if (auto* create = modal->findChild<QAbstractButton*>(QStringLiteral("1")))
                    create->click();
            }
            // The item picker gives its first item, so that the dialog of the line opens next.
            if (auto* picker = qobject_cast<CNomenclatureSelectionDlg*>(modal))
                ChooseFirstItem(picker);
            // The partner picker gives its first partner: the document shows its name.
            if (auto* picker = qobject_cast<CContragentSelectionDlg*>(modal);
                picker != nullptr && picker->isVisible())
                ChooseListedRow(
                    picker, picker->List(),
                    [picker] { return !picker->IsLoading() && picker->List()->GetItemCount() > 0 ? 0 : -1; },
                    "a partner");
        });
        return visited;
    }
};
