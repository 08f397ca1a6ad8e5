// The settings sheet on a small screen: 1366 by 768 pixels, less a task bar and the window's
// title, leaves 700 pixels of height. Every page fits there with OK and "Отказ" in view.
#include "app/settings/CSettingsDlg.h"
#include "tests/app/settings/SettingsSheetFixture.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

class SheetSizeTest : public SettingsSheetFixture {};

TEST_F(SheetSizeTest, EveryPageFitsASmallScreenWithItsButtonsInView) {
    runSheet(CSettingsDlg::BasicPage, [](CSettingsDlg& sheet) {
        for (int page = 0; page < sheet.Pages()->count(); ++page) {
            if (page > 0)
                nextPage(sheet);
            QCoreApplication::processEvents();
            ASSERT_EQ(sheet.Pages()->currentIndex(), page);
            EXPECT_LE(sheet.height(), 700) << "page " << page;
            EXPECT_LE(sheet.width(), 1366) << "page " << page;
            const QWidget* shown = sheet.Pages()->currentWidget();
            EXPECT_LE(shown->minimumSizeHint().height(), shown->height()) << "page " << page;
            for (const QString& name : {u"ok"_s, u"cancel"_s}) {
                auto* button = sheet.findChild<QPushButton*>(name);
                ASSERT_NE(button, nullptr);
                EXPECT_TRUE(button->isVisible());
                EXPECT_TRUE(sheet.rect().contains(QRect(button->mapTo(&sheet, QPoint(0, 0)), button->size())))
                    << name.toStdString() << " on page " << page;
            }
        }
        cancel(sheet);
    });
}

} // namespace
