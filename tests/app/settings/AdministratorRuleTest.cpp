/*
 * Checks that administrator-only controls on the settings sheet refuse a user without
 * administrator rights. Each parameter names a page, a control id and the key pressed, plus an
 * optional statement run first. The parameterized test logs in the limited user, stores the page
 * as shown and snapshots the stored options. It then presses the key inside runSheet, checks that
 * the control kept its value and confirms the sheet. Finally it requires exactly one error message
 * and unchanged stored options.
 */
#include "app/settings/CSettingsDlg.h"
#include "tests/app/settings/SettingsSheetFixture.h"

#include <QAbstractButton>

using namespace Qt::StringLiterals;

namespace {

// An administrator-only control that a user without administrator rights presses, on its page.
struct GuardedControl {
    int page;
    int control;
    Qt::Key key;
    // Empty by default, so the test runs it only when a case sets it; here only the AutoFillPage
    // case for control 1468 does, storing two settings first.
    QByteArray before = {}; // a statement that sets the stage
};

// Only the control id is printed, so a failing case is named by that id in the test output.
void PrintTo(const GuardedControl& value, std::ostream* out) {
    *out << "control " << value.control;
}

class AdministratorRuleTest : public SettingsSheetFixture,
                              public ::testing::WithParamInterface<GuardedControl> {};

// The refusal is shown, the control shows the old value again and OK stores nothing.
TEST_P(AdministratorRuleTest, AUserWithoutAdministratorRightsCannotChangeIt) {
    const GuardedControl& guarded = GetParam();
    logInLimitedUser();
    if (!guarded.before.isEmpty())
        exec(guarded.before);
    storeAsShown(guarded.page);
    // The snapshot is taken after storeAsShown, so the final comparison sees only what the key
    // press and OK change.
    const QStringList before = storedOptions();
    runSheet(guarded.page, [&guarded](CSettingsDlg& sheet) {
        QWidget* widget = control(sheet, guarded.control);
        const auto* button = qobject_cast<QAbstractButton*>(widget);
        // A widget that is neither a button nor a combo box skips both value checks below; the
        // defaults false and -1 are then never compared.
        const bool checkedBefore = button != nullptr && button->isChecked();
        const auto* list = qobject_cast<QComboBox*>(widget);
        const int indexBefore = list != nullptr ? list->currentIndex() : -1;
        press(sheet, guarded.control, guarded.key);
        if (button != nullptr) {
            EXPECT_EQ(button->isChecked(), checkedBefore);
        }
        if (list != nullptr) {
            EXPECT_EQ(list->currentIndex(), indexBefore);
        }
        confirm(sheet);
    });
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().text, u"Това действие изисква административно ниво на достъп!"_s);
    // The flags are compared whole, not masked, so exactly an OK button with the error icon
    // passes.
    EXPECT_EQ(recorder().last().flags, unsigned(mb::Ok | mb::IconError));
    EXPECT_EQ(storedOptions(), before);
}

INSTANTIATE_TEST_SUITE_P(EveryGuardedControl, AdministratorRuleTest,
                         ::testing::Values(GuardedControl{CSettingsDlg::BasicPage, 1628, Qt::Key_Space},
                                           GuardedControl{CSettingsDlg::BasicPage, 1639, Qt::Key_Space},
                                           GuardedControl{CSettingsDlg::BasicPage, 1645, Qt::Key_Space},
                                           GuardedControl{CSettingsDlg::BasicPage, 1649, Qt::Key_Space},
                                           GuardedControl{CSettingsDlg::AutoFillPage, 1650, Qt::Key_Space},
                                           GuardedControl{CSettingsDlg::AutoFillPage, 1654, Qt::Key_Space},
                                           GuardedControl{
                                               CSettingsDlg::AutoFillPage, 1468, Qt::Key_Down,
                                               "REPLACE INTO settings (key_name, key_value) VALUES "
                                               "('itemcodes_auto', '1'), ('itemcodes_length', '0');"},
                                           GuardedControl{CSettingsDlg::SalesPage, 1655, Qt::Key_Down}));

// Pressing the kind already chosen changes nothing, so nothing is refused.
TEST_F(SettingsSheetFixture, TheChosenValueAgainPassesSilently) {
    logInLimitedUser();
    runSheet(CSettingsDlg::BasicPage, [](CSettingsDlg& sheet) {
        press(sheet, 1627);
        confirm(sheet);
    });
    // A count of zero means no message of any kind was shown, not only no refusal.
    EXPECT_EQ(recorder().count(), 0);
}

} // namespace
