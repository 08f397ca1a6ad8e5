/*
 * Exercises CMainFrame::HandleAdminCommand for the administration commands. The tests cover rights
 * and administrator checks, the move to the home view, and the dialogs or messages each command
 * produces. The ShellCommandsTest fixture records every message box in recorder() and feeds it
 * queued answers. Opened dialogs are listed in dialogsRun, and the active view is read through
 * activeId(). Module functions can be replaced through customise, which must be assigned before
 * MakeFrame() so the frame is built with the replacements. OnNextModal scripts the next modal
 * window, such as a login or prompt.
 */
#include "app/data/records/st_startup_wizard_answers.h"
#include "app/shell/CLoginDlg.h"
#include "app/shell/CommandIds.h"
#include "app/shell/ModuleNotAvailable.h"
#include "helperfunc/CNumericEdit.h"
#include "platform/Profile.h"
#include "platform/TaskDialog.h"
#include "tests/app/shell/CommandsTestViews.h"
#include "tests/support/ModalDriver.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST_F(ShellCommandsTest, DialogCommandsTestRightsGoHomeAndOpenTheirDialog) {
    struct Case {
        int command;
        QString dialog;
        // A nonzero value is one of the rights passed to BecomeUser below; those cases are
        // expected to be refused for that user.
        int rights; // 0: none tested
        bool homeFirst;
    };
    const Case cases[] = {
        {cmd::Groups, u"groups"_s, 3, true},
        {cmd::BankAccounts, u"banks"_s, 2, false},
        {cmd::Stores, u"stores"_s, 26, false},
        {cmd::Units, u"units"_s, 0, false},
        {cmd::FirmData, u"firmData"_s, 0, true},
        {cmd::Settings, u"settings"_s, 0, false},
        {cmd::ExportInvoicesList, u"invoiceExport"_s, 0, false},
        {cmd::PartnerItemCodes, u"itemsAndPartners 0"_s, 0, false},
        {cmd::PartnerPrices, u"itemsAndPartners 2"_s, 0, false},
        {cmd::PartnerDiscounts, u"itemsAndPartners 1"_s, 0, false},
    };
    BecomeUser(u"ivan"_s, Rights({3, 2, 26}));
    MakeFrame();
    // Each case starts from view 29 with empty recorders, so the view, message count and dialog
    // list reflect this command alone.
    for (const Case& c : cases) {
        frame->SwitchView(29);
        recorder().clear();
        dialogsRun.clear();
        // The command reports true even when it is refused, because the refusal is itself handled
        // by showing the error box.
        EXPECT_TRUE(frame->HandleAdminCommand(c.command));
        if (c.rights != 0) {
            // Refused: only the rights message.
            EXPECT_EQ(dialogsRun, QStringList()) << c.command;
            ASSERT_EQ(recorder().count(), 1) << c.command;
            EXPECT_EQ(recorder().last().flags, unsigned(mb::Ok | mb::IconError));
            EXPECT_EQ(activeId(), 29) << c.command;
        } else {
            EXPECT_EQ(dialogsRun, QStringList{c.dialog}) << c.command;
            EXPECT_EQ(recorder().count(), 0) << c.command;
            // Commands marked homeFirst end in view 1; the rest leave view 29 active.
            EXPECT_EQ(activeId(), c.homeFirst ? 1 : 29) << c.command;
        }
    }
    // With the rights, the refused ones open.
    doc().SetCurrentUser(u"ivan"_s);
    exec("UPDATE users SET is_admin = 1;");
    // The user is loaded again after the update so the session picks up is_admin = 1. With that
    // flag, the refused cases open too.
    doc().SetCurrentUser(u"ivan"_s);
    for (const Case& c : cases) {
        frame->SwitchView(29);
        dialogsRun.clear();
        frame->HandleAdminCommand(c.command);
        EXPECT_EQ(dialogsRun, QStringList{c.dialog}) << c.command;
        EXPECT_EQ(activeId(), c.homeFirst ? 1 : 29) << c.command;
    }
}

TEST_F(ShellCommandsTest, CommandsOfModulesNotInThisBuildSaySo) {
    // Emptying these module functions before the frame is built makes their commands behave as
    // absent from the build.
    customise = [](ShellModules& modules) {
        modules.banks = {};
        modules.itemsAndPartners = {};
        modules.startupWizard = {};
    };
    MakeFrame();
    const std::pair<int, QString> cases[] = {
        {cmd::BankAccounts, u"Банкови сметки"_s},
        {cmd::PartnerPrices, u"Специални продажни цени на артикулите по контрагенти"_s},
        {cmd::StartupWizard, u"Съветник за начално конфигуриране"_s},
        // The deletion commands find no document browser to choose from.
        {cmd::DeleteDeliveries, u"Преглед на документи"_s},
        {cmd::DeleteOffers, u"Преглед на документи"_s},
        {cmd::AnnulInvoice, u"Преглед на документи"_s},
    };
    for (const auto& [command, text] : cases) {
        recorder().clear();
        EXPECT_TRUE(frame->HandleAdminCommand(command));
        ASSERT_EQ(recorder().count(), 1) << command;
        // The message names the missing part by its title, wrapped by ModuleNotAvailableText.
        EXPECT_EQ(recorder().last().text, ModuleNotAvailableText(text));
    }
    // false means the frame does not treat Items as an administration command at all.
    EXPECT_FALSE(frame->HandleAdminCommand(cmd::Items));
}

TEST_F(ShellCommandsTest, IdentifierCheckTellsValidFromInvalid) {
    MakeFrame();
    // The two identifiers differ only in their last digit. The first is typed in lower case with
    // spaces and is still accepted, so spacing and case do not affect the result.
    const std::pair<QString, bool> cases[] = {
        {u"bg 831 826 092"_s, true},
        {u"BG831826093"_s, false},
    };
    for (const auto& [typed, valid] : cases) {
        recorder().clear();
        // Runs when the identifier prompt opens: it types into the numeric edit and presses
        // Return. An ASSERT failure here leaves only the lambda.
        OnNextModal([typed](QWidget* prompt) {
            QLineEdit* edit = prompt->findChild<CNumericEdit*>();
            ASSERT_NE(edit, nullptr);
            QTest::keyClicks(edit, typed);
            QTest::keyClick(edit, Qt::Key_Return);
        });
        // The flags below must be exactly the information icon for a valid number and the error
        // icon for an invalid one.
        frame->HandleAdminCommand(cmd::IdentifierCheck);
        ASSERT_EQ(recorder().count(), 1);
        EXPECT_EQ(recorder().last().text, valid ? u"Въведеният ЕИК по БУЛСТАТ / ЕГН е валиден!"_s
                                                : u"Въведеният ЕИК по БУЛСТАТ / ЕГН не е валиден!"_s);
        EXPECT_EQ(recorder().last().flags, unsigned(valid ? mb::IconInformation : mb::IconError));
    }
}

TEST_F(ShellCommandsTest, DatabaseCheckRunsTheChosenSteps) {
    struct Case {
        int choice;
        int verification; // answer flag for the box
        bool compacted;
        bool archived;
    };
    const Case cases[] = {
        {25, 0, false, false},                                    // check only: no VACUUM
        {24, TaskDialog::AnswerVerificationCleared, true, false}, // box cleared: no archive first
        {23, 0, true, true},                                      // box ticked: archive, check, VACUUM
    };
    Profile::WriteInt(Profile::Settings, u"AutoVerifyBackup"_s, 1);
    MakeFrame();
    for (const Case& c : cases) {
        // Creating and dropping a large table leaves free pages behind. Afterwards freelist_count
        // is above 0, and a VACUUM is visible as that count returning to 0.
        exec("CREATE TABLE filler (x TEXT); INSERT INTO filler VALUES (hex(randomblob(50000))); DROP TABLE "
             "filler;");
        ASSERT_GT(intValue("PRAGMA freelist_count;"), 0);
        // Archives are counted as files whose names start with BV in the documents folder; a rise
        // after the command means one was written.
        const qsizetype archivesBefore = QDir(documentsFolder()).entryList({u"BV*"_s}, QDir::Files).size();
        recorder().clear();
        // One answer carries both the chosen link id and, when set, the flag for a cleared
        // verification box. 24 | AnswerVerificationCleared means step 24 with the box unticked.
        recorder().pushAnswer(c.choice | c.verification);
        EXPECT_TRUE(frame->HandleAdminCommand(cmd::DatabaseCheck));

        // The first recorded message is the task dialog; the last one is the success note.
        const UserMessage question = recorder().messages().value(0);
        EXPECT_EQ(question.kind, UserMessage::Kind::TaskDialog);
        EXPECT_EQ(question.caption, u"Проверка и оптимизация на БД"_s);
        EXPECT_EQ(question.linkIds, (QList<int>{23, 24, 25}));
        EXPECT_EQ(question.verification, u"Създай архив на базата данни преди оптимизация."_s);
        // The box starts ticked because AutoVerifyBackup was written as 1 before the frame was
        // made.
        EXPECT_TRUE(question.verificationChecked);
        EXPECT_EQ(recorder().last().text, u"Процедурата завърши успешно."_s) << c.choice;
        EXPECT_EQ(recorder().last().caption, u"Успех"_s);
        EXPECT_EQ(intValue("PRAGMA freelist_count;") == 0, c.compacted) << c.choice;
        EXPECT_EQ(QDir(documentsFolder()).entryList({u"BV*"_s}, QDir::Files).size() > archivesBefore,
                  c.archived)
            << c.choice;
        // The frame must be enabled again once the check ends.
        EXPECT_TRUE(frame->isEnabled());
    }
    // Cancel does nothing more.
    recorder().clear();
    // On cancel the task dialog is the only message: there is no success note and nothing runs.
    recorder().pushAnswer(mb::IdCancel);
    frame->HandleAdminCommand(cmd::DatabaseCheck);
    EXPECT_EQ(recorder().count(), 1);
}

TEST_F(ShellCommandsTest, UsersCommandBorrowsAnAdministratorLoginForTheDialog) {
    // maria is an administrator with password m; ivan, the operator, is not.
    AddUser(u"maria"_s, u"m"_s, 1);
    BecomeUser(u"ivan"_s);
    MakeFrame();
    frame->SwitchView(29);

    // Cancelled login: nothing.
    OnNextModal([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    frame->HandleAdminCommand(cmd::Users);
    EXPECT_TRUE(dialogsRun.isEmpty());
    EXPECT_EQ(activeId(), 29);

    OnNextModal([](QWidget* dialog) {
        auto* list = dialog->findChild<QComboBox*>(u"users"_s);
        // The login list holds administrators only, so exactly one entry (maria) appears here.
        ASSERT_EQ(list->count(), 1); // administrators only
        list->setCurrentIndex(0);
        auto* password = dialog->findChild<QLineEdit*>(u"password"_s);
        QTest::keyClicks(password, u"m"_s);
        QTest::keyClick(password, Qt::Key_Return);
    });
    frame->HandleAdminCommand(cmd::Users);
    EXPECT_EQ(dialogsRun, QStringList{u"users"_s});
    // The users dialog runs under the borrowed administrator, and the frame moves to the home view
    // (1) first.
    EXPECT_EQ(usersDialogUser, u"maria"_s);
    EXPECT_EQ(activeId(), 1);
    // The operator's own session comes back, and the next start offers the operator's name.
    EXPECT_EQ(doc().GetCurrentUser().username, u"ivan"_s);
    EXPECT_EQ(Profile::GetString(Profile::SessionData, u"LastLoginID"_s), u"ivan"_s);
    EXPECT_EQ(recorder().count(), 0);

    // An administrator goes straight to the dialog.
    doc().SetCurrentUser(u"maria"_s);
    dialogsRun.clear();
    frame->HandleAdminCommand(cmd::Users);
    EXPECT_EQ(dialogsRun, QStringList{u"users"_s});
    EXPECT_EQ(doc().GetCurrentUser().username, u"maria"_s);
}

TEST_F(ShellCommandsTest, UsersCommandNeverLeavesTheAdministratorLoggedIn) {
    AddUser(u"maria"_s, u"m"_s, 1);
    BecomeUser(u"ivan"_s);
    // The administrator removes the operator in the users dialog.
    customise = [this](ShellModules& modules) {
        // The replaced users dialog deletes the operator's row. The session must still return to
        // ivan without administrator rights rather than stay logged in as maria.
        modules.users = [this](CBrinvastelDoc&, QWidget*) {
            exec("DELETE FROM users WHERE username = 'ivan';");
            return int(QDialog::Accepted);
        };
    };
    MakeFrame();
    OnNextModal([](QWidget* dialog) {
        dialog->findChild<QComboBox*>(u"users"_s)->setCurrentIndex(0);
        auto* password = dialog->findChild<QLineEdit*>(u"password"_s);
        QTest::keyClicks(password, u"m"_s);
        QTest::keyClick(password, Qt::Key_Return);
    });
    frame->HandleAdminCommand(cmd::Users);
    EXPECT_EQ(doc().GetCurrentUser().username, u"ivan"_s);
    EXPECT_EQ(doc().GetCurrentUser().is_admin, 0);
}

TEST_F(ShellCommandsTest, DataPurgeIsForAdministratorsAndReportsItsEnd) {
    BecomeUser(u"ivan"_s);
    bool purged = false;
    customise = [&purged](ShellModules& modules) {
        modules.dataPurge = [&purged](CBrinvastelDoc&, QWidget*, bool& virtualStores) {
            purged = true;
            virtualStores = false;
            return int(QDialog::Accepted);
        };
    };
    MakeFrame();
    // A non-administrator gets only the access-level message and the purge is not called.
    frame->HandleAdminCommand(cmd::DataPurge);
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().text, u"Това действие изисква административно ниво на достъп!"_s);
    EXPECT_FALSE(purged);

    exec("UPDATE users SET is_admin = 1;");
    doc().SetCurrentUser(u"ivan"_s);
    recorder().clear();
    // Answering No to the warning stops before the purge.
    recorder().pushAnswer(mb::IdNo);
    frame->HandleAdminCommand(cmd::DataPurge);
    EXPECT_EQ(recorder().last().caption, u"Внимание !!!"_s);
    EXPECT_FALSE(purged);

    recorder().clear();
    recorder().pushAnswer(mb::IdYes);
    // The purge starts from view 29 so the test can show that the command moves to the home view
    // before purging.
    frame->SwitchView(29);
    frame->HandleAdminCommand(cmd::DataPurge);
    EXPECT_TRUE(purged);
    EXPECT_EQ(activeId(), 1);
    EXPECT_EQ(recorder().last().text, u"Документите бяха унищожени успешно."_s);
    EXPECT_EQ(recorder().last().caption, u"Готово"_s);
}

TEST_F(ShellCommandsTest, StartupWizardStoresTheAnswersAfterFinish) {
    int wizardAnswer = QDialog::Rejected;
    // wizardAnswer is captured by reference, so changing it between the two commands changes what
    // the wizard returns.
    customise = [&wizardAnswer](ShellModules& modules) {
        modules.startupWizard = [&wizardAnswer](CBrinvastelDoc&, QWidget*,
                                                st_startup_wizard_answers& answers) {
            answers.store_firm_data = 1;
            answers.firm_name = u"Фирма"_s;
            answers.default_sale_doc = 1;
            return wizardAnswer;
        };
    };
    MakeFrame();
    // A cancelled wizard shows no message and stores nothing.
    frame->HandleAdminCommand(cmd::StartupWizard);
    EXPECT_EQ(recorder().count(), 0);

    wizardAnswer = QDialog::Accepted;
    frame->HandleAdminCommand(cmd::StartupWizard);
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().text, u"Вашите настройки бяха съхранени успешно."_s);
    EXPECT_EQ(recorder().last().caption, u"Поздравления!"_s);
    // After Finish, the firm name from the answers is written to the firmdata table.
    EXPECT_EQ(value("SELECT firm_name FROM firmdata;"), u"Фирма"_s);
}

TEST_F(ShellCommandsTest, RestoreOpensItsDialogFromTheHomeViewOnly) {
    MakeFrame();
    frame->SwitchView(29);
    // Marking the active view as unsaved makes the switch to the home view ask first; No keeps
    // view 29.
    active()->unsaved = true;
    recorder().pushAnswer(mb::IdNo);
    frame->HandleAdminCommand(cmd::Restore); // the switch is refused: no dialog (it would block)
    EXPECT_EQ(activeId(), 29);

    // Yes allows the switch, so the restore dialog opens from view 1. Escape closes it and no exit
    // is requested.
    recorder().pushAnswer(mb::IdYes);
    bool shown = false;
    OnNextModal([&shown](QWidget* dialog) {
        shown = true;
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    frame->HandleAdminCommand(cmd::Restore);
    EXPECT_TRUE(shown);
    EXPECT_EQ(activeId(), 1);
    EXPECT_TRUE(exitRequests().isEmpty());
}
