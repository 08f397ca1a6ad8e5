#pragma once

#include "app/data/CBrinvastelDoc.h"
#include "app/settings/CSettingsDlg.h"
#include "platform/Profile.h"
#include "tests/app/shell/FrameFixture.h"
#include "tests/support/DialogDriving.h"

#include <QComboBox>
#include <QFile>
#include <QSettings>
#include <QTabWidget>
#include <QTest>
#include <functional>

// A test of the settings sheet: opens it on the test's database as the frame does and works its
// pages by keys, as the operator would. The main frame is there when a test starts it.
class SettingsSheetFixture : public FrameFixture {
protected:
    // Opens the sheet on the page, lets `act` work on it, and answers the sheet's modal result.
    int runSheet(int page, std::function<void(CSettingsDlg&)> act) {
        WhenDialog<CSettingsDlg>([act](CSettingsDlg* sheet) { act(*sheet); });
        CSettingsDlg sheet(page, doc(), nullptr);
        return sheet.DoModal();
    }

    // The control of the id on the page shown (ids are unique within a page only).
    template <typename Control = QWidget> static Control* control(CSettingsDlg& sheet, int id) {
        auto* found = sheet.Pages()->currentWidget()->findChild<Control*>(QString::number(id));
        EXPECT_NE(found, nullptr) << "control " << id;
        return found;
    }
    // Focuses the control and presses the key on it.
    static void press(CSettingsDlg& sheet, int id, Qt::Key key = Qt::Key_Space) {
        QWidget* widget = control(sheet, id);
        if (widget == nullptr)
            return;
        widget->setFocus();
        QTest::keyClick(widget, key);
    }
    // The next page, as Ctrl+Tab shows it.
    static void nextPage(CSettingsDlg& sheet) {
        QTest::keyClick(sheet.Pages(), Qt::Key_Tab, Qt::ControlModifier);
    }
    static void confirm(CSettingsDlg& sheet) { QTest::keyClick(&sheet, Qt::Key_Return); }
    static void cancel(CSettingsDlg& sheet) { QTest::keyClick(&sheet, Qt::Key_Escape); }
    // Confirms the sheet on the page untouched: every option the page shows is then stored as it
    // is shown, so a later visit that changes one control stores that change alone.
    void storeAsShown(int page) {
        runSheet(page, [](CSettingsDlg& sheet) { confirm(sheet); });
    }

    // Everything the sheet may change: the profile's values ("section/key=value") and the rows of
    // the database table `settings`.
    QStringList storedOptions() {
        QStringList options;
        // Read by QSettings as a reader that never saw the file does: a copy under a name of its
        // own (QSettings keeps what it read of a name while its size and time stay the same).
        static int copies = 0;
        const QString copy = tempPath() + QStringLiteral("/profile-%1.ini").arg(++copies);
        EXPECT_TRUE(!QFile::exists(Profile::FilePath()) || QFile::copy(Profile::FilePath(), copy));
        QSettings profile(copy, QSettings::IniFormat);
        for (const QString& key : profile.allKeys())
            options << key + u'=' + profile.value(key).toString();
        options.sort();
        options << rows("SELECT key_name, key_value FROM settings ORDER BY key_name;");
        return options;
    }
    // The options that differ between two snapshots, as they are in `after` (or "-" + the option
    // for one that went).
    static QStringList changedOptions(const QStringList& before, const QStringList& after) {
        QStringList changed;
        for (const QString& option : after)
            if (!before.contains(option))
                changed << option;
        for (const QString& option : before) {
            const QString name = option.section(u'=', 0, 0).section(u'|', 0, 0);
            const bool kept = std::any_of(after.begin(), after.end(), [&name](const QString& now) {
                return now.section(u'=', 0, 0).section(u'|', 0, 0) == name;
            });
            if (!kept)
                changed << u'-' + option;
        }
        return changed;
    }

    // Makes the session user a user without administrator rights.
    void logInLimitedUser() {
        exec("INSERT INTO users (username, password, is_admin, permissions) VALUES ('limited', '', 0, '');");
        doc().SetCurrentUser(QStringLiteral("limited"));
        ASSERT_EQ(doc().GetCurrentUser().is_admin, 0);
    }
};
