#include "app/settings/CSettingsDlg.h"
#include "platform/PrintJob.h"
#include "tests/app/settings/SettingsSheetFixture.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace {

class PageEdgeCasesTest : public SettingsSheetFixture {};

// Stored copies outside 0 to 3 are shown as one copy and stored so; the custom title is kept.
TEST_F(PageEdgeCasesTest, TheSalesPageStoresTheCopiesAndTheTitleAsShown) {
    Profile::WriteInt(Profile::SessionData, u"SellsPrintMode"_s, 7);
    exec("REPLACE INTO settings (key_name, key_value) VALUES ('sale_doc_title_mode', '-1');");
    runSheet(CSettingsDlg::SalesPage, [](CSettingsDlg& sheet) {
        EXPECT_EQ(control<QComboBox>(sheet, 1468)->currentText(),
                  u"отпечатвай оригинална фактура + 1 копие"_s);
        auto* titles = control<QComboBox>(sheet, 1655);
        EXPECT_EQ(titles->currentText(), u"ПОТРЕБИТЕЛСКИ: СТОКОВА РАЗПИСКА"_s);
        QStringList texts;
        for (int index = 0; index < titles->count(); ++index)
            texts << titles->itemText(index);
        EXPECT_EQ(texts, (QStringList{u"СТОКОВА РАЗПИСКА"_s, u"ПРИЕМО-ПРЕДАВАТЕЛЕН ПРОТОКОЛ"_s,
                                      u"ПОТРЕБИТЕЛСКИ: СТОКОВА РАЗПИСКА"_s}));
        // Old debts are not settled: the two boxes that depend on it wait.
        EXPECT_FALSE(control<QCheckBox>(sheet, 1462)->isEnabled());
        EXPECT_FALSE(control<QCheckBox>(sheet, 1463)->isEnabled());
        press(sheet, 1461);
        EXPECT_TRUE(control<QCheckBox>(sheet, 1462)->isEnabled());
        EXPECT_TRUE(control<QCheckBox>(sheet, 1463)->isEnabled());
        press(sheet, 1462);
        confirm(sheet);
    });
    EXPECT_EQ(Profile::GetInt(Profile::SessionData, u"SellsPrintMode"_s, -1), 1);
    EXPECT_EQ(doc().GetSaleDocTitleMode(), -1);
    EXPECT_EQ(CBrinvastelDoc::GetAutoCoverOurDebts(), 1);
}

TEST_F(PageEdgeCasesTest, TheAutoFillPageShowsModesAndNumbering) {
    Profile::WriteInt(Profile::Settings, u"AutoCompleteNameMode"_s, 3);
    exec("REPLACE INTO settings (key_name, key_value) VALUES ('itemcodes_auto', '1');");
    exec("REPLACE INTO settings (key_name, key_value) VALUES ('itemcodes_length', '15');");
    runSheet(CSettingsDlg::AutoFillPage, [](CSettingsDlg& sheet) {
        EXPECT_TRUE(control<QRadioButton>(sheet, 1438)->isChecked());
        for (const int offered : {1437, 1439, 1441, 1443, 1446, 1449})
            EXPECT_FALSE(control<QRadioButton>(sheet, offered)->isEnabled()) << offered;
        // The partner codes are kept; the descriptions setting is not: shown, not changeable.
        EXPECT_TRUE(control<QCheckBox>(sheet, 1650)->isEnabled());
        EXPECT_FALSE(control<QCheckBox>(sheet, 1650)->isChecked());
        EXPECT_FALSE(control<QCheckBox>(sheet, 1655)->isEnabled());
        auto* lengths = control<QComboBox>(sheet, 1468);
        EXPECT_TRUE(lengths->isEnabled());
        EXPECT_EQ(lengths->currentText(), u"без разрядност"_s);
        EXPECT_EQ(lengths->itemText(1), u"01"_s);
        EXPECT_EQ(lengths->itemText(lengths->count() - 1), u"0000000001"_s);
        press(sheet, 1468, Qt::Key_Down);
        press(sheet, 1468, Qt::Key_Down);
        EXPECT_EQ(lengths->currentText(), u"001"_s);
        confirm(sheet);
    });
    EXPECT_EQ(rows("SELECT key_value FROM settings WHERE key_name IN ('itemcodes_auto', 'itemcodes_length') "
                   "ORDER BY key_name;"),
              (QStringList{u"1"_s, u"3"_s}));

    // Cleared, the numbering is stored off with no length.
    runSheet(CSettingsDlg::AutoFillPage, [](CSettingsDlg& sheet) {
        EXPECT_EQ(control<QComboBox>(sheet, 1468)->currentText(), u"001"_s);
        press(sheet, 1654);
        EXPECT_FALSE(control<QComboBox>(sheet, 1468)->isEnabled());
        EXPECT_EQ(control<QComboBox>(sheet, 1468)->currentText(), u"без разрядност"_s);
        confirm(sheet);
    });
    EXPECT_EQ(rows("SELECT key_value FROM settings WHERE key_name IN ('itemcodes_auto', 'itemcodes_length') "
                   "ORDER BY key_name;"),
              (QStringList{u"0"_s, u"0"_s}));
    // Mode 3 was shown as the last typed value and is stored as 1.
    EXPECT_EQ(Profile::GetInt(Profile::Settings, u"AutoCompleteNameMode"_s, -1), 1);
}

// The logo group: a document to print the logo on lets the pre-printed form be chosen, the form
// lets its height be chosen, and OK stores the documents and "TopMargin"; the getters answer them.
TEST_F(PageEdgeCasesTest, TheLogoGroupStoresItsDocumentsAndTheHeight) {
    runSheet(CSettingsDlg::PrintPage, [](CSettingsDlg& sheet) {
        EXPECT_FALSE(control<QCheckBox>(sheet, 1649)->isEnabled());
        press(sheet, 1655);
        EXPECT_TRUE(control<QCheckBox>(sheet, 1649)->isEnabled());
        EXPECT_FALSE(control<QRadioButton>(sheet, 1426)->isEnabled());
        press(sheet, 1649);
        EXPECT_TRUE(control<QRadioButton>(sheet, 1426)->isEnabled());
        press(sheet, 1426);
        press(sheet, 1458);
        confirm(sheet);
    });
    EXPECT_EQ(CBrinvastelDoc::GetLogoHeight(), 40);
    EXPECT_EQ(Profile::GetInt(Profile::Settings, u"TopMargin"_s, -1), 40);
    const int printed[] = {0, 1, 0, 0, 1};
    for (int kind = 0; kind < 5; ++kind)
        EXPECT_EQ(CBrinvastelDoc::GetPrintLogo(kind), printed[kind]) << kind;

    // Shown as stored; clearing every logo box clears the form and stores "TopMargin" 0.
    runSheet(CSettingsDlg::PrintPage, [](CSettingsDlg& sheet) {
        EXPECT_TRUE(control<QCheckBox>(sheet, 1655)->isChecked());
        EXPECT_TRUE(control<QCheckBox>(sheet, 1458)->isChecked());
        EXPECT_TRUE(control<QCheckBox>(sheet, 1649)->isChecked());
        EXPECT_TRUE(control<QRadioButton>(sheet, 1426)->isChecked());
        press(sheet, 1655);
        EXPECT_TRUE(control<QCheckBox>(sheet, 1649)->isChecked());
        press(sheet, 1458);
        EXPECT_FALSE(control<QCheckBox>(sheet, 1649)->isChecked());
        EXPECT_FALSE(control<QCheckBox>(sheet, 1649)->isEnabled());
        EXPECT_TRUE(control<QRadioButton>(sheet, 1657)->isChecked());
        confirm(sheet);
    });
    EXPECT_EQ(CBrinvastelDoc::GetLogoHeight(), 0);
    for (int kind = 0; kind < 5; ++kind)
        EXPECT_EQ(CBrinvastelDoc::GetPrintLogo(kind), 0) << kind;
}

// The partner codes box: ticked by an administrator and confirmed, the option is on and is shown
// ticked again.
TEST_F(PageEdgeCasesTest, ThePartnerCodesBoxStoresTheOption) {
    runSheet(CSettingsDlg::AutoFillPage, [](CSettingsDlg& sheet) {
        press(sheet, 1650);
        confirm(sheet);
    });
    EXPECT_EQ(CBrinvastelDoc::GetUsePartnerCodes(), 1);
    runSheet(CSettingsDlg::AutoFillPage, [](CSettingsDlg& sheet) {
        EXPECT_TRUE(control<QCheckBox>(sheet, 1650)->isChecked());
        press(sheet, 1650);
        confirm(sheet);
    });
    EXPECT_EQ(CBrinvastelDoc::GetUsePartnerCodes(), 0);
    EXPECT_EQ(recorder().count(), 0);
}

// A width typed into the code column box and what OK stores for it.
struct WidthCase {
    QString typed;
    bool valid;
    int stored; // tenths of a millimetre; 0: the value is removed
};

void PrintTo(const WidthCase& width, std::ostream* out) {
    *out << width.typed.toStdString();
}

class CodeColumnWidthTest : public PageEdgeCasesTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(CodeColumnWidthTest, OkStoresAValidWidthAndFallsBackToAutomatic) {
    const WidthCase& width = GetParam();
    Profile::WriteInt(Profile::Settings, u"ManualInvCodeColWidth"_s, 200);
    runSheet(CSettingsDlg::PrintPage, [&width](CSettingsDlg& sheet) {
        EXPECT_EQ(control<QLineEdit>(sheet, 1837)->text(), u"20"_s);
        Retype(control(sheet, 1837), width.typed);
        confirm(sheet);
    });
    const QStringList texts = recorder().texts();
    const bool refused =
        texts.contains(u"Въведената стойност за максимална широчина на колоната за номенклатурен "
                       u"код е невалидна. Програмата ще приложи стандартния размер."_s);
    EXPECT_EQ(refused, !width.valid) << texts.join(u'\n').toStdString();
    const QList<UserMessage> messages = recorder().messages();
    const bool balloon = std::any_of(messages.begin(), messages.end(), [](const UserMessage& message) {
        return message.kind == UserMessage::Kind::Balloon && message.caption == u"Невалидна стойност"_s;
    });
    EXPECT_EQ(balloon, width.typed.toInt() > 50);
    EXPECT_EQ(Profile::GetInt(Profile::Settings, u"ManualInvCodeColWidth"_s, 0), width.stored);
}

INSTANTIATE_TEST_SUITE_P(Widths, CodeColumnWidthTest,
                         ::testing::Values(WidthCase{u"10"_s, true, 100}, WidthCase{u"50"_s, true, 500},
                                           WidthCase{u"0"_s, true, 0}, WidthCase{u"5"_s, false, 0},
                                           WidthCase{u"55"_s, false, 0}));

// A logo file the chooser gives and whether the page takes it.
struct LogoCase {
    QString name;
    bool taken;
};

void PrintTo(const LogoCase& logo, std::ostream* out) {
    *out << logo.name.toStdString();
}

class LogoFileTest : public PageEdgeCasesTest, public ::testing::WithParamInterface<LogoCase> {};

TEST_P(LogoFileTest, OnlyPictureFilesAreTaken) {
    const LogoCase& logo = GetParam();
    const QString path = tempPath() + u'/' + logo.name;
    fileDialogs().push(path);
    runSheet(CSettingsDlg::PrintPage, [](CSettingsDlg& sheet) {
        // No document to print the logo on: the pre-printed form waits for one.
        for (const int id : {1654, 1655, 1456, 1457, 1458})
            EXPECT_TRUE(control<QCheckBox>(sheet, id)->isEnabled()) << id;
        EXPECT_FALSE(control<QCheckBox>(sheet, 1649)->isEnabled());
        press(sheet, 1653);
        confirm(sheet);
    });
    ASSERT_EQ(fileDialogs().requests().size(), 1);
    EXPECT_EQ(fileDialogs().requests()[0].title, u"Избор на лого..."_s);
    if (logo.taken) {
        EXPECT_EQ(recorder().count(), 0);
        EXPECT_EQ(CBrinvastelDoc::GetLogoFilePath(), path);
    } else {
        ASSERT_EQ(recorder().count(), 1);
        EXPECT_EQ(
            recorder().last().text,
            u"Форматът на избрания файл не отговаря на графичните формати, поддържани от програмата. Моля, "
            u"изберете файл с разширение BMP, JPG, PNG или TIF."_s);
        EXPECT_EQ(CBrinvastelDoc::GetLogoFilePath(), u"./logo.bmp"_s);
    }
}

INSTANTIATE_TEST_SUITE_P(Names, LogoFileTest,
                         ::testing::Values(LogoCase{u"logo.jpeg"_s, false}, LogoCase{u"logo.tiff"_s, false},
                                           LogoCase{u"LOGO.PNG"_s, true}, LogoCase{u"logo.bmp"_s, true}));

// Leaving the default printer opens the print dialog; cancelled, or without a printer chosen, the
// default printer stays and nothing is stored.
TEST_F(PageEdgeCasesTest, ACancelledPrintDialogKeepsTheDefaultPrinter) {
    storeAsShown(CSettingsDlg::PrintPage);
    for (const int answer : {int(QDialog::Rejected), int(QDialog::Accepted)}) {
        int dialogs = 0;
        ScopedHook printDialog(PrintJob::SetDialogHook, [&dialogs, answer](QDialog& dialog) {
            ++dialogs;
            if (auto* print = qobject_cast<QPrintDialog*>(&dialog))
                print->printer()->setPrinterName(QString());
            return answer;
        });
        const QStringList before = storedOptions();
        runSheet(CSettingsDlg::PrintPage, [](CSettingsDlg& sheet) {
            press(sheet, 1676);
            EXPECT_TRUE(control<QCheckBox>(sheet, 1676)->isChecked());
            confirm(sheet);
        });
        EXPECT_EQ(dialogs, 1);
        EXPECT_EQ(storedOptions(), before);
    }
}

// A printer that is no longer there: choosing the system's default stores an empty name.
TEST_F(PageEdgeCasesTest, CheckingTheDefaultPrinterForgetsTheChosenOne) {
    Profile::WriteString(Profile::SessionData, u"PrintToPrinter"_s, u"Склад 2"_s);
    runSheet(CSettingsDlg::PrintPage, [](CSettingsDlg& sheet) {
        EXPECT_FALSE(control<QCheckBox>(sheet, 1676)->isChecked());
        press(sheet, 1676);
        confirm(sheet);
    });
    EXPECT_EQ(Profile::GetString(Profile::SessionData, u"PrintToPrinter"_s, u"-"_s), QString());
    EXPECT_EQ(recorder().count(), 0);
}

} // namespace
