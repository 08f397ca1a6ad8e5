/*
 * Checks that, once the settings module is added, the frame's settings command opens the settings
 * sheet on the basic page and the sheet hook opens it on the page asked. Each opening meets a
 * handler that notes the page shown and presses Escape, and no message box may appear.
 */
#include "app/settings/SettingsModule.h"
#include "app/settings/CSettingsDlg.h"
#include "app/shell/CommandIds.h"
#include "app/shell/SettingsSheetHook.h"
#include "tests/app/shell/FrameFixture.h"
#include "tests/support/DialogDriving.h"

#include <QTabWidget>

namespace {

class SettingsModuleTest : public FrameFixture {
protected:
    // Installs an empty hook as each test ends, so none carries into the next test.
    ~SettingsModuleTest() override { SettingsSheetHook::Install({}); }
};

// The frame's command opens the sheet on the basic page; the other views' hook on the page asked.
TEST_F(SettingsModuleTest, TheCommandOpensTheBasicPageAndTheHookThePageAsked) {
    ShellModules modules;
    AddSettingsModule(modules);
    startFrame(std::move(modules));
    QList<int> shown;
    const auto record = [&shown](CSettingsDlg* sheet) {
        shown << sheet->Pages()->currentIndex();
        QTest::keyClick(sheet, Qt::Key_Escape);
    };
    WhenDialog<CSettingsDlg>(record);
    frame().OnCommand(cmd::Settings);
    WhenDialog<CSettingsDlg>(record);
    EXPECT_EQ(SettingsSheetHook::Open(doc(), &frame(), SettingsSheetHook::SalesPage), int(QDialog::Rejected));
    EXPECT_EQ(shown, (QList<int>{CSettingsDlg::BasicPage, CSettingsDlg::SalesPage}));
    EXPECT_EQ(recorder().count(), 0);
}

} // namespace
