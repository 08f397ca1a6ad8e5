/*
 * Tests the basic page of the settings sheet: a single changed control confirmed with OK, Cancel
 * after changing everything, the warning before automatic hiding, and how the archive folder
 * choices map to the stored BackupDir text. Each test opens the sheet through the fixture's
 * runSheet with a lambda that acts as the operator, then compares what is stored afterwards with a
 * snapshot taken before.
 */
#include "app/settings/CSettingsDlg.h"
#include "platform/Folders.h"
#include "tests/app/settings/SettingsSheetFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace {

class BasicPageTest : public SettingsSheetFixture {};

// One control the operator changes on the basic page and the one option that OK stores for it.
struct BasicCase {
    // Numeric id of the widget that press finds and clicks on the sheet.
    int control;
    // The single entry changedOptions must report, in either of the two forms the cases use:
    // "Group/Key=value" or "key|value".
    QString stored;
};

// Used by googletest to describe a failing parameter; only the control id is printed.
void PrintTo(const BasicCase& value, std::ostream* out) {
    *out << "control " << value.control;
}

class BasicPageStores : public BasicPageTest, public ::testing::WithParamInterface<BasicCase> {};

// After the page's values are stored as shown, a change of one control and OK store that option
// and leave every other one as it is.
TEST_P(BasicPageStores, OkStoresTheChangedOptionAndNothingElse) {
    const BasicCase& change = GetParam();
    storeAsShown(CSettingsDlg::BasicPage);
    // Taken after storeAsShown, so the snapshot holds the page's own values and any difference
    // comes from the pressed control.
    const QStringList before = storedOptions();
    EXPECT_EQ(runSheet(CSettingsDlg::BasicPage,
                       [&change](CSettingsDlg& sheet) {
                           press(sheet, change.control);
                           confirm(sheet);
                       }),
              QDialog::Accepted);
    // Exactly one entry: a second changed option, or none, fails the test.
    EXPECT_EQ(changedOptions(before, storedOptions()), QStringList{change.stored});
    // No message box may appear on this path; any texts that did are printed with the failure.
    EXPECT_TRUE(recorder().texts().isEmpty()) << recorder().texts().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryOption, BasicPageStores,
                         ::testing::Values(BasicCase{1454, u"Settings/ShowHiddenItems=1"_s},
                                           BasicCase{1455, u"Settings/ShowHiddenPartners=1"_s},
                                           BasicCase{1437, u"Settings/DirectSearchMode=1"_s},
                                           BasicCase{1436, u"Settings/DirectSearchMode=0"_s},
                                           // Shown checked for the stored default 2; cleared, it stores 0.
                                           BasicCase{1650, u"Settings/DirectContragentSearchMode=0"_s},
                                           BasicCase{1427, u"Settings/DocListShowMode=2"_s},
                                           BasicCase{1626, u"Settings/ItemSortMode=1"_s},
                                           BasicCase{1628, u"itemcodes_mode|1"_s},
                                           BasicCase{1639, u"backup_type|0"_s},
                                           BasicCase{1645, u"archive_auto_prompt|0"_s},
                                           BasicCase{1648, u"Settings/AutoVerifyBackup=0"_s},
                                           BasicCase{1649, u"sells_on_zero|1"_s},
                                           // The archives follow the database folder: an empty text.
                                           BasicCase{1642, u"Settings/BackupDir="_s}));

TEST_F(BasicPageTest, CancelStoresNothing) {
    const QStringList before = storedOptions();
    EXPECT_EQ(
        runSheet(
            CSettingsDlg::BasicPage,
            [](CSettingsDlg& sheet) {
                // Every control from the cases above is pressed before Cancel, so any of them
                // storing early would show up in the comparison.
                for (const int id : {1454, 1455, 1437, 1650, 1427, 1626, 1628, 1639, 1645, 1648, 1649, 1642})
                    press(sheet, id);
                cancel(sheet);
            }),
        QDialog::Rejected);
    EXPECT_EQ(storedOptions(), before);
}

TEST_F(BasicPageTest, AnsweringNoToAutomaticHidingLeavesItOff) {
    storeAsShown(CSettingsDlg::BasicPage);
    // The queued No answers the warning that pressing 1456 raises; the box must stay cleared and
    // OK must store nothing.
    recorder().pushAnswer(mb::IdNo);
    const QStringList before = storedOptions();
    runSheet(CSettingsDlg::BasicPage, [](CSettingsDlg& sheet) {
        press(sheet, 1456);
        EXPECT_FALSE(control<QCheckBox>(sheet, 1456)->isChecked());
        confirm(sheet);
    });
    // Exactly one box was shown: the warning, with Yes/No buttons and the warning icon.
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_TRUE(
        recorder().last().text.startsWith(u"Внимание! При активиране на тази опция, всички артикули"_s));
    EXPECT_EQ(recorder().last().flags, unsigned(mb::YesNo | mb::IconWarning));
    EXPECT_EQ(storedOptions(), before);

    // Second run: answering Yes keeps the box checked, and OK stores 1, read back through the
    // document.
    recorder().pushAnswer(mb::IdYes);
    runSheet(CSettingsDlg::BasicPage, [](CSettingsDlg& sheet) {
        press(sheet, 1456);
        confirm(sheet);
    });
    EXPECT_EQ(CBrinvastelDoc::GetAutoHideZeroQttyItems(), 1);
}

TEST_F(BasicPageTest, TheDocumentsFolderChoiceIsStoredAsTheFolderItself) {
    // "md" and the documents folder's own path both show the first choice with the full path, and
    // confirming stores the full path.
    for (const QString& stored : {u"md"_s, Folders::Documents()}) {
        // Written before the sheet opens, so the page loads its choice from this value.
        Profile::WriteString(Profile::Settings, u"BackupDir"_s, stored);
        runSheet(CSettingsDlg::BasicPage, [](CSettingsDlg& sheet) {
            EXPECT_TRUE(control<QRadioButton>(sheet, 1641)->isChecked());
            EXPECT_EQ(control<QLineEdit>(sheet, 1644)->text(), Folders::Documents());
            // While the first choice is checked, the path cannot be edited and the button 1647
            // stays disabled.
            EXPECT_TRUE(control<QLineEdit>(sheet, 1644)->isReadOnly());
            EXPECT_FALSE(control<QPushButton>(sheet, 1647)->isEnabled());
            confirm(sheet);
        });
        EXPECT_EQ(Profile::GetString(Profile::Settings, u"BackupDir"_s), Folders::Documents())
            << stored.toStdString();
    }
    // The database folder, stored as its path or empty, shows the second choice and is stored empty.
    for (const QString& stored : {CBrinvastelDoc::GetDBFolder(0), QString()}) {
        Profile::WriteString(Profile::Settings, u"BackupDir"_s, stored);
        runSheet(CSettingsDlg::BasicPage, [](CSettingsDlg& sheet) {
            EXPECT_TRUE(control<QRadioButton>(sheet, 1642)->isChecked());
            confirm(sheet);
        });
        // The "-" default tells an empty stored text apart from a missing key.
        EXPECT_EQ(Profile::GetString(Profile::Settings, u"BackupDir"_s, u"-"_s), QString())
            << stored.toStdString();
    }
    // Chosen again after another choice, it stores the folder's full path.
    Profile::WriteString(Profile::Settings, u"BackupDir"_s, QString());
    runSheet(CSettingsDlg::BasicPage, [](CSettingsDlg& sheet) {
        EXPECT_TRUE(control<QRadioButton>(sheet, 1642)->isChecked());
        EXPECT_EQ(control<QLineEdit>(sheet, 1644)->text(), CBrinvastelDoc::GetDBFolder(0));
        // Switching from the database folder choice to the first choice.
        press(sheet, 1641);
        confirm(sheet);
    });
    EXPECT_EQ(Profile::GetString(Profile::Settings, u"BackupDir"_s), Folders::Documents());
}

TEST_F(BasicPageTest, AnotherFolderComesFromTheChooserAndACancelKeepsThePreviousChoice) {
    // The trailing slash is kept: the stored text must equal exactly the path the chooser
    // answered.
    const QString other = tempPath() + u"/archives/"_s;
    QDir().mkpath(other);
    runSheet(CSettingsDlg::BasicPage, [&other, this](CSettingsDlg& sheet) {
        // Cancelled: the documents folder stays chosen.
        press(sheet, 1643);
        EXPECT_TRUE(control<QRadioButton>(sheet, 1641)->isChecked());
        EXPECT_EQ(control<QLineEdit>(sheet, 1644)->text(), Folders::Documents());
        EXPECT_FALSE(control<QPushButton>(sheet, 1647)->isEnabled());
        // This queued path answers the second chooser request; 1643 then becomes checked and 1647
        // enabled.
        fileDialogs().push(other);
        press(sheet, 1643);
        EXPECT_TRUE(control<QRadioButton>(sheet, 1643)->isChecked());
        EXPECT_TRUE(control<QPushButton>(sheet, 1647)->isEnabled());
        confirm(sheet);
    });
    // The cancelled request counts too, so two requests were made; only the first one's title is
    // checked.
    ASSERT_EQ(fileDialogs().requests().size(), 2);
    EXPECT_EQ(fileDialogs().requests()[0].title, u"Моля, изберете директория за съхранение на архивите:"_s);
    EXPECT_EQ(Profile::GetString(Profile::Settings, u"BackupDir"_s), other);
    // The document reads back the same path as the stored setting.
    EXPECT_EQ(CBrinvastelDoc::GetBackupDir(), other);
}

} // namespace
