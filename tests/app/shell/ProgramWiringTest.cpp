// The frame with the program's own modules, as app/main.cpp starts it: every command of the menus
// reaches its module's view or dialog; none tells the operator that its module is not in this build.

#include "app/ProgramModules.h"
#include "app/shell/CPlaceholderView.h"
#include "app/shell/CommandIds.h"
#include "app/shell/CsvImport.h"
#include "app/shell/DocumentBrowserHook.h"
#include "app/shell/ModuleCommandTable.h"
#include "app/shell/PartnerPickerHook.h"
#include "tests/app/shell/CommandsTestViews.h"
#include "tests/support/ModalDriver.h"

#include <QDialog>
#include <QTest>
#include <gtest/gtest.h>
#include <string>

using namespace Qt::StringLiterals;

namespace {

class ProgramWiringTest : public ShellCommandsTest {
protected:
    ProgramWiringTest() {
        BecomeAdministratorOfACompleteFirm();
        customise = [](ShellModules& modules) { modules = ProgramModules(); };
    }

    // A frame of its own for each command, showing the home view.
    void MakeProgramFrame() {
        MakeFrame({});
        frame->SwitchView(HomeViewId);
        recorder().clear();
    }

    // The messages that told the operator a module is not in this build, one a line.
    std::string notAvailableMessages() {
        return recorder().texts().filter(u"все още не е наличен"_s).join(u'\n').toStdString();
    }
};

TEST_F(ProgramWiringTest, EveryModuleCommandOpensItsModuleView) {
    for (const ModuleCommand& row : ModuleCommands()) {
        SCOPED_TRACE(row.menuText.toStdString());
        MakeProgramFrame();
        EXPECT_TRUE(frame->HandleModuleCommand(row.commandId));
        EXPECT_EQ(activeId(), row.viewId);
        EXPECT_EQ(dynamic_cast<CPlaceholderView*>(frame->ActiveView()), nullptr);
        EXPECT_EQ(notAvailableMessages(), "");
    }
}

TEST_F(ProgramWiringTest, EveryDialogCommandOpensItsDialog) {
    struct Case {
        int command;
        QString caption;
    };
    const Case cases[] = {
        {cmd::Groups, u"Номенклатура на артикулните групи"_s},
        {cmd::BankAccounts, u"Банкови сметки"_s},
        {cmd::Stores, u"номенклатура на складовите обекти"_s},
        {cmd::Units, u"мерни единици"_s},
        {cmd::FirmData, u"данни на вашата фирма"_s},
        {cmd::Settings, u"Настройки"_s},
        {cmd::ExportInvoicesList, u"Експорт"_s},
        {cmd::PartnerItemCodes, u"Артикули със специални кодове за избрания контрагент"_s},
        {cmd::PartnerPrices, u"Артикули със специални цени за избрания контрагент"_s},
        {cmd::PartnerDiscounts, u"Артикули със специални отстъпки за избрания контрагент"_s},
        {cmd::Users, u"потребители и права за достъп"_s},
        {cmd::StartupWizard, u"Съветник"_s},
        {cmd::DataPurge, u"Унищожаване на данни по тип и период"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        MakeProgramFrame();
        // The purge asks first whether the operator is sure.
        if (c.command == cmd::DataPurge)
            recorder().pushAnswer(mb::IdYes);
        QString shown;
        OnNextModal([&shown](QWidget* dialog) {
            shown = dialog->windowTitle();
            QTest::keyClick(dialog, Qt::Key_Escape);
            // A dialog that asks before it lets go has had its answer; it is left all the same.
            if (dialog->isVisible())
                if (auto* modal = qobject_cast<QDialog*>(dialog))
                    modal->reject();
        });
        EXPECT_TRUE(frame->HandleAdminCommand(c.command));
        EXPECT_EQ(shown, c.caption);
        EXPECT_EQ(notAvailableMessages(), "");
    }
}

TEST_F(ProgramWiringTest, TheViewsReachTheOtherModulesTheyOpen) {
    const ShellModules modules = ProgramModules();
    EXPECT_TRUE(DocumentBrowserHook::IsInstalled());
    EXPECT_TRUE(PartnerPickerHook::IsInstalled());
    EXPECT_TRUE(HasCsvImportDialog());
}

} // namespace
