#include "app/settings/CSettingsDlg.h"
#include "platform/Folders.h"
#include "tests/app/settings/SettingsSheetFixture.h"

#include <QCheckBox>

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

// A stored value a page shows otherwise, and what a visit of every page and OK leave stored: the
// value as the page shows it, or, for the options kept only when changed (the database's, the
// toolbar's, the chosen printer), the value as it was.
struct ShownCase {
    const char* what;
    QString stored;
};

// The firm of the test database is VAT-registered; "md" stands for the documents folder.
const ShownCase kShownCases[] = {
    {"a check box shows any number but 0 ticked", u"Settings/ShowHiddenItems=1"_s},
    {"partner search mode 2 is shown ticked and stored as 1", u"Settings/DirectContragentSearchMode=1"_s},
    {"a fill mode 3 is shown as the last typed value", u"Settings/AutoCompleteNameMode=1"_s},
    {"the documents folder is stored as its full path", u"Settings/BackupDir="_s},
    {"a separator \":\" is shown as the system's choice", u"Settings/CsvSep="_s},
    {"a logo height without a document to print the logo on is none", u"Settings/TopMargin=0"_s},
    {"debts not settled: the returned goods' debts read as off", u"Settings/AutoCoverOurDebts=0"_s},
    {"debts not settled: the confirmation reads as off", u"Settings/AutoCoverDebtsPrompt=0"_s},
    {"never set, the VAT ground follows the registered firm: off", u"Settings/AutoSetLastVATReason=0"_s},
    {"copies outside 0 to 3 are shown as one copy", u"SessionData/SellsPrintMode=1"_s},
    {"the printed title is stored always; 7 is shown as the first title", u"sale_doc_title_mode|0"_s},
    {"the numbering pair stays as the operator did not change it", u"itemcodes_auto|1"_s},
    {"the numbering pair stays as the operator did not change it", u"itemcodes_length|15"_s},
    {"the toolbar page writes only a change", u"Settings/EnableModule07=5"_s},
    {"the chosen printer is chosen anew only when changed", u"SessionData/PrintToPrinter=Склад 2"_s},
};

TEST_F(SheetRoundTripTest, AVisitOfEveryPageAndOkStoreWhatThePagesShow) {
    storeOddValues();
    EXPECT_EQ(runSheet(CSettingsDlg::BasicPage,
                       [](CSettingsDlg& sheet) {
                           visitEveryPage(sheet);
                           confirm(sheet);
                       }),
              QDialog::Accepted);
    const QStringList stored = storedOptions();
    for (const ShownCase& shown : kShownCases) {
        QString expected = shown.stored;
        if (expected == u"Settings/BackupDir="_s)
            expected += Folders::Documents();
        EXPECT_TRUE(stored.contains(expected)) << shown.what << ": " << expected.toStdString();
    }
    EXPECT_TRUE(recorder().texts().isEmpty()) << recorder().texts().join(u'\n').toStdString();
}

// Once stored as shown, a visit of every page and OK change nothing.
TEST_F(SheetRoundTripTest, ASecondVisitOfEveryPageChangesNothing) {
    storeOddValues();
    const auto visitAndConfirm = [](CSettingsDlg& sheet) {
        visitEveryPage(sheet);
        confirm(sheet);
    };
    runSheet(CSettingsDlg::BasicPage, visitAndConfirm);
    const QStringList before = storedOptions();
    runSheet(CSettingsDlg::BasicPage, visitAndConfirm);
    EXPECT_EQ(storedOptions(), before);
}

// A new database: the confirmation of each settled debt (on by default) is shown clear while
// debts are not settled, and OK stores it clear, so settling debts later does not bring it back.
TEST_F(SheetRoundTripTest, OnANewDatabaseTheDebtBoxesAreStoredAsShown) {
    runSheet(CSettingsDlg::SalesPage, [](CSettingsDlg& sheet) {
        EXPECT_FALSE(control<QCheckBox>(sheet, 1461)->isChecked());
        for (const int id : {1462, 1463}) {
            EXPECT_FALSE(control<QCheckBox>(sheet, id)->isChecked()) << id;
            EXPECT_FALSE(control<QCheckBox>(sheet, id)->isEnabled()) << id;
        }
        confirm(sheet);
    });
    EXPECT_EQ(Profile::GetInt(Profile::Settings, u"AutoCoverDebtsPrompt"_s, -1), 0);
    EXPECT_EQ(Profile::GetInt(Profile::Settings, u"AutoCoverOurDebts"_s, -1), 0);

    // Settling debts later: the two boxes come enabled and clear, and stay off.
    runSheet(CSettingsDlg::SalesPage, [](CSettingsDlg& sheet) {
        press(sheet, 1461);
        for (const int id : {1462, 1463}) {
            EXPECT_TRUE(control<QCheckBox>(sheet, id)->isEnabled()) << id;
            EXPECT_FALSE(control<QCheckBox>(sheet, id)->isChecked()) << id;
        }
        confirm(sheet);
    });
    EXPECT_EQ(CBrinvastelDoc::GetAutoCoverCustomerDebts(), 1);
    EXPECT_EQ(CBrinvastelDoc::GetAutoCoverDebtsPrompt(), 0);
    EXPECT_EQ(CBrinvastelDoc::GetAutoCoverOurDebts(), 0);
}

// Ticked and then left behind by clearing old debts, the dependent boxes read as off.
TEST_F(SheetRoundTripTest, ClearingOldDebtsStoresTheDependentBoxesOff) {
    runSheet(CSettingsDlg::SalesPage, [](CSettingsDlg& sheet) {
        press(sheet, 1461);
        press(sheet, 1462);
        press(sheet, 1463);
        press(sheet, 1461);
        for (const int id : {1462, 1463}) {
            EXPECT_FALSE(control<QCheckBox>(sheet, id)->isEnabled()) << id;
            EXPECT_FALSE(control<QCheckBox>(sheet, id)->isChecked()) << id;
        }
        confirm(sheet);
    });
    for (const char* key : {"AutoCoverCustomerDebts", "AutoCoverOurDebts", "AutoCoverDebtsPrompt"})
        EXPECT_EQ(Profile::GetInt(Profile::Settings, QString::fromLatin1(key), -1), 0) << key;
}

// A firm that is not VAT-registered: the never-set VAT ground is shown ticked and stored so.
TEST_F(SheetRoundTripTest, TheVatGroundShownTickedIsStored) {
    exec("DELETE FROM firmdata;");
    exec("INSERT INTO firmdata (firm_name, firm_name_lat, vat_registered) VALUES ('Фирма', 'Firma', 0);");
    runSheet(CSettingsDlg::AutoFillPage, [](CSettingsDlg& sheet) {
        EXPECT_TRUE(control<QCheckBox>(sheet, 1648)->isChecked());
        confirm(sheet);
    });
    EXPECT_EQ(Profile::GetInt(Profile::Settings, u"AutoSetLastVATReason"_s, -9), 1);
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

// Opened on the sales page, the sheet stores the pages the operator visits, as they show them;
// the pages never shown store nothing.
TEST_F(SheetRoundTripTest, OnlyThePagesVisitedAreStored) {
    storeOddValues();
    runSheet(CSettingsDlg::SalesPage, [](CSettingsDlg& sheet) {
        press(sheet, 1457);
        nextPage(sheet);
        press(sheet, 1659);
        confirm(sheet);
    });
    const QStringList after = storedOptions();
    for (const QString& option : {u"Settings/AutoSelectLastCustomer=1"_s, u"Settings/EconomicPrintMode=1"_s,
                                  u"SessionData/SellsPrintMode=1"_s, u"Settings/CsvSep="_s})
        EXPECT_TRUE(after.contains(option)) << option.toStdString();
    // The basic and auto-fill pages were not shown: their odd values stay.
    for (const QString& option :
         {u"Settings/ShowHiddenItems=5"_s, u"Settings/DirectContragentSearchMode=2"_s,
          u"Settings/DirectSearchMode=7"_s, u"Settings/AutoCompleteNameMode=3"_s, u"Settings/BackupDir=md"_s})
        EXPECT_TRUE(after.contains(option)) << option.toStdString();
}

} // namespace
