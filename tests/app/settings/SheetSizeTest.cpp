// The settings sheet on a small screen: 1366 by 768 pixels, less a task bar and the window's
// title, leaves 700 pixels of height. Every page fits there with OK and "Отказ" in view.
#include "app/settings/CSettingsDlg.h"
#include "app/shell/widgets/KeyboardConventions.h"
#include "tests/app/settings/SettingsSheetFixture.h"
#include "tests/support/ControlInView.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>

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

// On a 1024 x 600 screen the sheet has 1016 x 560 pixels inside the window's title and borders: it
// asks no more, and no page scrolls sideways there (its columns stand one under the other where they
// do not fit side by side), so the CSV separator and the archives' folder are in view.
TEST_F(SheetSizeTest, OnALaptopScreenTheSheetFitsAndNoPageScrollsSideways) {
    runSheet(CSettingsDlg::BasicPage, [](CSettingsDlg& sheet) {
        EXPECT_LE(sheet.minimumSizeHint().width(), 1016);
        EXPECT_LE(sheet.minimumSizeHint().height(), 560);
        sheet.resize(1016, 560);
        for (int page = 0; page < sheet.Pages()->count(); ++page) {
            sheet.Pages()->setCurrentIndex(page);
            QCoreApplication::processEvents();
            auto* area = qobject_cast<QScrollArea*>(sheet.Pages()->currentWidget());
            ASSERT_NE(area, nullptr);
            EXPECT_EQ(sheet.width(), 1016) << "page " << page;
            EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0) << "page " << page;
        }
        cancel(sheet);
    });
}

// Lower and narrower still, every page scrolls: each control Tab puts the keyboard on, from the tab
// bar round to it again, is scrolled into the page's view (a check box whose caption is wider than
// the view, from its left edge).
TEST_F(SheetSizeTest, OnALowSheetTabScrollsEveryPageToTheControlItReaches) {
    KeyboardConventions::Install();
    QStringList unseen;
    int reached = 0;
    runSheet(CSettingsDlg::BasicPage, [&](CSettingsDlg& sheet) {
        sheet.resize(760, 420);
        QCoreApplication::processEvents();
        QTabBar* bar = sheet.Pages()->tabBar();
        for (int page = 0; page < sheet.Pages()->count(); ++page) {
            sheet.Pages()->setCurrentIndex(page);
            bar->setFocus(Qt::TabFocusReason);
            QWidget* last = bar;
            int stay = 0;
            for (int press = 0; press < 300 && stay < 8; ++press) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QWidget* focus = QApplication::focusWidget();
                if (focus == bar)
                    break;
                stay = focus == last ? stay + 1 : 0;
                if (focus == last)
                    continue;
                last = focus;
                QScrollArea* area = nullptr;
                for (QWidget* up = focus->parentWidget(); up != nullptr && area == nullptr;
                     up = up->parentWidget())
                    area = qobject_cast<QScrollArea*>(up);
                if (area == nullptr)
                    continue;
                ++reached;
                if (!ControlInView(focus))
                    unseen.append(u"%1: %2 %3"_s.arg(sheet.Pages()->tabText(page),
                                                     QString::fromLatin1(focus->metaObject()->className()),
                                                     focus->objectName()));
            }
        }
        cancel(sheet);
    });
    EXPECT_EQ(unseen.join(u'\n').toStdString(), "");
    EXPECT_GE(reached, 60);
}

} // namespace
