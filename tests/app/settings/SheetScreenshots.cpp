#include "app/settings/CSettingsDlg.h"
#include "tests/app/settings/SettingsSheetFixture.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace {

class SheetScreenshots : public SettingsSheetFixture {};

// Not a check: saves a picture of every page into the folder of BV_SHOTS_DIR, for a person to
// look at (run with --gtest_also_run_disabled_tests).
TEST_F(SheetScreenshots, DISABLED_SaveEveryPage) {
    const QString folder = qEnvironmentVariable("BV_SHOTS_DIR");
    ASSERT_FALSE(folder.isEmpty()) << "BV_SHOTS_DIR names the folder of the pictures";
    runSheet(CSettingsDlg::BasicPage, [&folder](CSettingsDlg& sheet) {
        for (int page = 0; page < sheet.Pages()->count(); ++page) {
            if (page > 0)
                nextPage(sheet);
            QCoreApplication::processEvents();
            EXPECT_TRUE(sheet.grab().save(QDir(folder).filePath(u"s40-settings-%1.png"_s.arg(page))));
        }
        cancel(sheet);
    });
}

} // namespace
