#include "app/settings/CSettingsDlg.h"
#include "tests/app/settings/SettingsSheetFixture.h"

using namespace Qt::StringLiterals;

namespace {

class SheetRoundTripTest : public SettingsSheetFixture {
protected:
    // Stored values that the pages show other than as stored, or not at all.
    void storeOddValues() {
        const QString s = Profile::Settings;
        Profile::WriteInt(s, u"ShowHiddenItems"_s, 5);
        Profile::WriteInt(s, u"DirectContragentSearchMode"_s, 2);
        Profile::WriteInt(s, u"DirectSearchMode"_s, 7);
        Profile::WriteInt(s, u"AutoCompleteNameMode"_s, 3);
        Profile::WriteString(s, u"BackupDir"_s, u"md"_s);
        Profile::WriteString(s, u"CsvSep"_s, u":"_s);
        Profile::WriteInt(s, u"TopMargin"_s, 40);
        Profile::WriteInt(s, u"ManualInvCodeColWidth"_s, 55);
        Profile::WriteInt(s, u"AutoCoverCustomerDebts"_s, 0);
        Profile::WriteInt(s, u"AutoCoverOurDebts"_s, 1);
        Profile::WriteInt(s, u"AutoCoverDebtsPrompt"_s, 1);
        Profile::WriteInt(s, u"EnableModule07"_s, 5);
        Profile::WriteInt(Profile::SessionData, u"SellsPrintMode"_s, 7);
        Profile::WriteString(Profile::SessionData, u"PrintToPrinter"_s, u"Склад 2"_s);
        exec("REPLACE INTO settings (key_name, key_value) VALUES ('itemcodes_auto', '1');");
        exec("REPLACE INTO settings (key_name, key_value) VALUES ('itemcodes_length', '15');");
        exec("REPLACE INTO settings (key_name, key_value) VALUES ('sale_doc_title_mode', '7');");
    }
    // Visits every page from the first, as Ctrl+PgDown does.
    static void visitEveryPage(CSettingsDlg& sheet) {
        for (int page = 1; page < sheet.Pages()->count(); ++page) {
            nextPage(sheet);
            EXPECT_EQ(sheet.Pages()->currentIndex(), page);
        }
    }
};

// A visit of every page and OK change nothing the operator did not touch, values the pages cannot
// show as stored included.
TEST_F(SheetRoundTripTest, AVisitOfEveryPageAndOkChangeNothing) {
    storeOddValues();
    const QStringList before = storedOptions();
    EXPECT_EQ(runSheet(CSettingsDlg::BasicPage,
                       [](CSettingsDlg& sheet) {
                           visitEveryPage(sheet);
                           confirm(sheet);
                       }),
              QDialog::Accepted);
    EXPECT_EQ(storedOptions(), before);
    EXPECT_TRUE(recorder().texts().isEmpty()) << recorder().texts().join(u'\n').toStdString();
}

// Cancel after changes on every page stores none of them.
TEST_F(SheetRoundTripTest, CancelAfterChangesOnEveryPageStoresNothing) {
    const QStringList before = storedOptions();
    EXPECT_EQ(runSheet(CSettingsDlg::BasicPage,
                       [](CSettingsDlg& sheet) {
                           const QList<QList<int>> changes{{1454, 1628, 1649},
                                                           {1436, 1654, 1656},
                                                           {1437, 1614, 1622},
                                                           {1659, 1673, 1674},
                                                           {1827, 1818}};
                           for (int page = 0; page < changes.size(); ++page) {
                               if (page > 0)
                                   nextPage(sheet);
                               for (const int id : changes[page])
                                   press(sheet, id);
                           }
                           cancel(sheet);
                       }),
              QDialog::Rejected);
    EXPECT_EQ(storedOptions(), before);
}

// A page reached by keys stores what was changed on it; the pages passed on the way store nothing.
TEST_F(SheetRoundTripTest, OnlyTheChangesOfThePagesVisitedAreStored) {
    storeOddValues();
    const QStringList before = storedOptions();
    runSheet(CSettingsDlg::SalesPage, [](CSettingsDlg& sheet) {
        press(sheet, 1457);
        nextPage(sheet);
        press(sheet, 1659);
        confirm(sheet);
    });
    EXPECT_EQ(changedOptions(before, storedOptions()),
              (QStringList{u"Settings/AutoSelectLastCustomer=1"_s, u"Settings/EconomicPrintMode=1"_s}));
}

} // namespace
