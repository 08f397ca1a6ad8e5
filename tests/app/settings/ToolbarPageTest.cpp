/*
 * Drives the settings sheet's toolbar page against a started frame and checks two things: the
 * module toolbar's buttons and the EnableModule values in the Settings profile. Each test follows
 * the same order. It starts the frame, then runs the sheet on the toolbar page with a callback
 * that presses controls by id and confirms, then inspects the frame's toolbar. The frame must be
 * started before moduleToolbar() is called, because the toolbar is looked up among the frame's
 * children by object name.
 */
#include "app/settings/CSettingsDlg.h"
#include "tests/app/settings/SettingsSheetFixture.h"

#include <QToolBar>

using namespace Qt::StringLiterals;

namespace {

class ToolbarPageTest : public SettingsSheetFixture {
protected:
    QToolBar* moduleToolbar() { return frame().findChild<QToolBar*>(u"moduleToolbar"_s); }
    // Collects the button texts in toolbar order, so comparing against a list also checks the
    // order of the buttons.
    QStringList toolbarButtons() {
        QStringList texts;
        for (const QAction* action : moduleToolbar()->actions())
            texts << action->text();
        return texts;
    }
};

// Turned on and confirmed, a module gets its button at once; all fourteen values are written.
TEST_F(ToolbarPageTest, TurningAModuleOnGivesItsButtonAtOnce) {
    startFrame();
    ASSERT_FALSE(toolbarButtons().contains(u"Ревизии"_s));
    runSheet(CSettingsDlg::ToolbarPage, [](CSettingsDlg& sheet) {
        press(sheet, 1827);
        confirm(sheet);
    });
    EXPECT_EQ(toolbarButtons(),
              (QStringList{u"Групи"_s, u"Стоки"_s, u"Контрагенти"_s, u"Доставки"_s, u"Производство"_s,
                           u"Прехвърляне"_s, u"Продажби"_s, u"Ревизии"_s, u"Справки"_s, u"Още операции"_s}));
    // Each value is read with default -1, so a key the page did not write would show up as -1. The
    // key pads the number to two digits: 7 gives EnableModule07 and 99 gives EnableModule99.
    QStringList stored;
    for (const int module : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 99})
        stored << QString::number(
            Profile::GetInt(Profile::Settings, u"EnableModule%1"_s.arg(module, 2, 10, QChar(u'0')), -1));
    EXPECT_EQ(stored.join(u','), u"1,1,1,1,1,1,1,0,1,0,0,0,1,1"_s);
}

// Every module off leaves the single button "Още операции", or "Операции" without quick access.
TEST_F(ToolbarPageTest, EveryModuleOffLeavesOneButton) {
    startFrame();
    const QList<int> enabledBoxes{1818, 1819, 1820, 1821, 1822, 1823, 1824, 1825};
    runSheet(CSettingsDlg::ToolbarPage, [&enabledBoxes](CSettingsDlg& sheet) {
        for (const int id : enabledBoxes)
            press(sheet, id);
        confirm(sheet);
    });
    EXPECT_EQ(toolbarButtons(), QStringList{u"Още операции"_s});
    runSheet(CSettingsDlg::ToolbarPage, [](CSettingsDlg& sheet) {
        press(sheet, 1831);
        confirm(sheet);
    });
    EXPECT_EQ(toolbarButtons(), QStringList{u"Операции"_s});
}

// Confirmed untouched, the page writes nothing and the toolbar keeps its buttons.
TEST_F(ToolbarPageTest, AnUntouchedPageWritesNothingAndLeavesTheToolbar) {
    // 5 is neither 0 nor 1. storedOptions() is taken after this write, so equality at the end
    // shows that the untouched page did not rewrite the 5.
    Profile::WriteInt(Profile::Settings, u"EnableModule07"_s, 5);
    startFrame();
    // These are action pointers, so the final comparison fails if the toolbar's actions were
    // replaced, even by actions with the same texts.
    const QList<QAction*> buttons = moduleToolbar()->actions();
    const QStringList before = storedOptions();
    runSheet(CSettingsDlg::ToolbarPage, [](CSettingsDlg& sheet) {
        EXPECT_TRUE(control<QCheckBox>(sheet, 1826)->isChecked());
        EXPECT_FALSE(control<QCheckBox>(sheet, 1827)->isChecked());
        confirm(sheet);
    });
    EXPECT_EQ(storedOptions(), before);
    EXPECT_EQ(moduleToolbar()->actions(), buttons);
}

} // namespace
