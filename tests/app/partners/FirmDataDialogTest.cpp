/*
 * Drives the firm-data dialog as an operator would. Each test opens a CFirmDataDlg on the
 * fixture's document, types into its fields and saves with Return or the OK button, then checks
 * what the message recorder caught and what the firmdata table holds. The fixture helpers follow
 * one order: open waits until the window is active, fillFirm types the three required texts and
 * sets the VAT tick, and save presses Return in the name box. Rights are changed by writing a
 * users row and calling SetCurrentUser again, and store failures are forced with SQLite triggers.
 */
#include "app/data/CBrinvastelDoc.h"
#include "app/partners/CBanksDlg.h"
#include "app/partners/CFirmDataDlg.h"
#include "app/partners/PartnersModule.h"
#include "app/shell/ShellModules.h"
#include "helperfunc/CNumericEdit.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "tests/app/partners/PartnersTestKeys.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/Waiting.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The dialog's messages are matched word for word, so any change to their wording must be made in
// these constants too.
const QString kMissingFields = u"Не сте попълнили всички необходими полета."_s;
const QString kInvalidRate =
    u"Указали сте невалидна стойност за ставка по ДДС! Моля, въведете регламентираната в "
    u"закона ставка, дори и да не сте регистрирани по ЗДДС."_s;
const QString kInvalidTaxId =
    u"Внимание! Въведеният ЕИК / ЕГН не е валиден български идентификационен номер. "
    u"Сигурни ли сте, че желаете да продължите?"_s;
// Passes the identifier check with no question; the 123456789 typed in the warning test fails it.
const QString kValidEik = u"123456786"_s;

// Read back as one string per row, with the columns joined by '|', so an empty column shows as two
// bars side by side. The twelve columns are named here, so the expected strings do not depend on
// the table's column order.
const QByteArray kFirmRow =
    "SELECT firm_name, firm_name_lat, city, city_lat, address, address_lat, mol, mol_lat, "
    "tax_id, bulstat, vat_registered, vat_value FROM firmdata;";

class FirmDataDialogTest : public DatabaseFixture {
protected:
    // Shows the dialog modelessly and waits until it is active, so the keys and clicks sent next
    // reach it; the unique_ptr destroys it when the test ends.
    std::unique_ptr<CFirmDataDlg> open() {
        auto dialog = std::make_unique<CFirmDataDlg>(doc());
        dialog->show();
        EXPECT_TRUE(WaitForActive(dialog.get()));
        return dialog;
    }

    static void type(const CFirmDataDlg& dialog, int id, const QString& text) {
        TypeInto(dialog.Field(id), text);
    }

    // The required texts of a firm, the VAT registration as given.
    static void fillFirm(const CFirmDataDlg& dialog, bool vatRegistered) {
        type(dialog, CFirmDataDlg::IdcFirmName, u"Фирма ООД"_s);
        type(dialog, CFirmDataDlg::IdcCity, u"София"_s);
        type(dialog, CFirmDataDlg::IdcAddress, u"ул. Раковски 1"_s);
        // Clicks only when the tick differs from the wanted state, because the dialog opens ticked
        // on an empty table and a second click would undo the first.
        if (dialog.VatRegistered()->isChecked() != vatRegistered)
            QTest::mouseClick(dialog.VatRegistered(), Qt::LeftButton, {},
                              QPoint(5, dialog.VatRegistered()->height() / 2));
    }

    // Return in the name box saves as the OK button does, so a refused save can be retried on the
    // same dialog without moving focus.
    static void save(const CFirmDataDlg& dialog) {
        QTest::keyClick(dialog.Field(CFirmDataDlg::IdcFirmName), Qt::Key_Return);
    }
};

} // namespace

// On an empty firmdata table the defaults are a VAT-registered firm at rate 20. The Latin section
// follows its tick: hidden at first, shown on the first click and hidden again on the second.
TEST_F(FirmDataDialogTest, AnEmptyTableOpensAsAVatRegisteredFirmWithRate20AndTheLatinSectionCollapsed) {
    const auto dialog = open();
    EXPECT_EQ(dialog->windowTitle(), u"данни на вашата фирма"_s);
    EXPECT_TRUE(dialog->VatRegistered()->isChecked());
    // ValueOf parses the shown text, so the check does not depend on how many decimals the rate
    // box displays.
    EXPECT_EQ(CNumericEdit::ValueOf(dialog->Field(CFirmDataDlg::IdcVatRate)->text()), 20.0);
    EXPECT_FALSE(dialog->ShowLatin()->isChecked());
    EXPECT_FALSE(dialog->LatinSection()->isVisible());
    QTest::mouseClick(dialog->ShowLatin(), Qt::LeftButton, {}, QPoint(5, dialog->ShowLatin()->height() / 2));
    EXPECT_TRUE(dialog->LatinSection()->isVisible());
    QTest::mouseClick(dialog->ShowLatin(), Qt::LeftButton, {}, QPoint(5, dialog->ShowLatin()->height() / 2));
    EXPECT_FALSE(dialog->LatinSection()->isVisible());
}

// Each case starts from an empty table and a cleared recorder. A registered firm needs the VAT
// number but not the identifier, and a firm that is not registered needs the identifier. A refused
// save shows kMissingFields with an error icon, stores nothing and keeps the dialog open.
TEST_F(FirmDataDialogTest, TheIdentifiersRequiredDependOnTheVatRegistration) {
    const struct {
        const char* what;
        bool vatRegistered;
        QString taxId;
        QString vatNumber;
        bool stored;
    } cases[] = {
        {"registered, no identifier", true, {}, u"BG"_s + kValidEik, true},
        {"registered, no VAT number", true, kValidEik, {}, false},
        {"not registered, no identifier", false, {}, {}, false},
        {"not registered, identifier", false, kValidEik, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec("DELETE FROM firmdata;");
        recorder().clear();
        const auto dialog = open();
        fillFirm(*dialog, c.vatRegistered);
        type(*dialog, CFirmDataDlg::IdcTaxId, c.taxId);
        type(*dialog, CFirmDataDlg::IdcVatNumber, c.vatNumber);
        save(*dialog);
        if (c.stored) {
            EXPECT_EQ(recorder().count(), 0);
            EXPECT_EQ(dialog->result(), QDialog::Accepted);
            // The Latin columns and mol are never typed, so they come back empty between the bars.
            // The VAT number lands in the bulstat column and the rate reads back as 20. For the
            // first case the row ends '||||' + '' + '|BG123456786|1|20'.
            EXPECT_EQ(rows(kFirmRow),
                      QStringList{u"Фирма ООД||София||ул. Раковски 1||||"_s + c.taxId + u"|"_s + c.vatNumber +
                                  (c.vatRegistered ? u"|1|20"_s : u"|0|20"_s)});
        } else {
            EXPECT_EQ(recorder().texts(), QStringList{kMissingFields});
            EXPECT_EQ(recorder().last().flags, unsigned(mb::Ok | mb::IconError));
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(intValue("SELECT COUNT(*) FROM firmdata;"), 0);
        }
    }
}

// While the firm is registered, the VAT number is BG followed by the identifier and follows each
// edit of it. Backspace takes BG123456786 to BG12345678, and typing 7 then gives BG123456787.
// Turning registration on copies the identifier into an empty VAT number, while turning it off or
// emptying the identifier clears the number.
TEST_F(FirmDataDialogTest, TheVatNumberFollowsTheIdentifierWhileTheFirmIsVatRegistered) {
    const auto dialog = open();
    QCheckBox* registered = dialog->VatRegistered();
    CNumericEdit* vatNumber = dialog->Field(CFirmDataDlg::IdcVatNumber);
    const auto toggle = [&] {
        QTest::mouseClick(registered, Qt::LeftButton, {}, QPoint(5, registered->height() / 2));
    };
    // The dialog opens ticked on an empty table, so this first click turns registration off.
    toggle(); // off
    type(*dialog, CFirmDataDlg::IdcTaxId, kValidEik);
    // With registration off, the typed identifier is not copied into the VAT number.
    EXPECT_EQ(vatNumber->text(), QString());
    toggle(); // on, with an empty VAT number
    EXPECT_EQ(vatNumber->text(), u"BG123456786"_s);
    QTest::keyClick(dialog->Field(CFirmDataDlg::IdcTaxId), Qt::Key_Backspace);
    EXPECT_EQ(vatNumber->text(), u"BG12345678"_s);
    QTest::keyClick(dialog->Field(CFirmDataDlg::IdcTaxId), Qt::Key_7);
    EXPECT_EQ(vatNumber->text(), u"BG123456787"_s);
    type(*dialog, CFirmDataDlg::IdcTaxId, QString());
    EXPECT_EQ(vatNumber->text(), QString());
    type(*dialog, CFirmDataDlg::IdcTaxId, u"202020204"_s);
    EXPECT_EQ(vatNumber->text(), u"BG202020204"_s);
    toggle(); // off
    EXPECT_EQ(vatNumber->text(), QString());
    // Only digits reach the identifier.
    type(*dialog, CFirmDataDlg::IdcTaxId, u"12a 3"_s);
    EXPECT_EQ(dialog->Field(CFirmDataDlg::IdcTaxId)->text(), u"123"_s);
}

// Registration is off and the identifier is valid, so the only refusal possible is the rate's. 0
// and 100 are refused with kInvalidRate and the dialog stays open.
TEST_F(FirmDataDialogTest, TheVatRateMustLieStrictlyBetween0And100) {
    const struct {
        QString typed;
        bool stored;
        QString column;
    } cases[] = {
        {u"0"_s, false, {}},           {u"100"_s, false, {}},
        {u"0.01"_s, true, u"0.01"_s},  {u"99.99"_s, true, u"99.99"_s},
        {u"9.125"_s, true, u"9.12"_s}, // the third decimal is refused as it is typed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        recorder().clear();
        const auto dialog = open();
        fillFirm(*dialog, false);
        type(*dialog, CFirmDataDlg::IdcTaxId, kValidEik);
        type(*dialog, CFirmDataDlg::IdcVatRate, c.typed);
        save(*dialog);
        if (c.stored) {
            EXPECT_EQ(recorder().count(), 0);
            EXPECT_EQ(value("SELECT vat_value FROM firmdata;"), c.column);
            // firmdata is never emptied between cases, so each stored case must replace the
            // earlier row rather than add a second one.
            EXPECT_EQ(intValue("SELECT COUNT(*) FROM firmdata;"), 1);
        } else {
            EXPECT_EQ(recorder().texts(), QStringList{kInvalidRate});
            EXPECT_TRUE(dialog->isVisible());
        }
    }
}

// Two existing rows must end up as one row holding the typed data.
TEST_F(FirmDataDialogTest, ASaveReplacesTheWholeRowWithTheLatinDataAndReopensCollapsed) {
    exec("INSERT INTO firmdata VALUES('Стара', '', '', '', '', '', '', '', '', '', '1', '20.00');");
    exec("INSERT INTO firmdata VALUES('Втора', '', '', '', '', '', '', '', '', '', '1', '20.00');");
    // Set to 1 before the save so that reading the fallback -1 afterwards shows the save took the
    // value away.
    Profile::WriteInt(Profile::Settings, u"AutoSetLastVATReason"_s, 1);
    {
        const auto dialog = open();
        type(*dialog, CFirmDataDlg::IdcFirmName, u"Фирма ООД"_s);
        type(*dialog, CFirmDataDlg::IdcCity, u"София"_s);
        type(*dialog, CFirmDataDlg::IdcAddress, u"ул. Раковски 1"_s);
        type(*dialog, CFirmDataDlg::IdcMol, u"Иван Петров"_s);
        type(*dialog, CFirmDataDlg::IdcTaxId, kValidEik);
        // The Latin values are stored although the section is collapsed.
        type(*dialog, CFirmDataDlg::IdcFirmNameLat, u"Firma OOD"_s);
        type(*dialog, CFirmDataDlg::IdcCityLat, u"Sofia"_s);
        type(*dialog, CFirmDataDlg::IdcAddressLat, u"1 Rakovski Str."_s);
        type(*dialog, CFirmDataDlg::IdcMolLat, u"Ivan Petrov"_s);
        EXPECT_FALSE(dialog->LatinSection()->isVisible());
        // OK is clicked here rather than Return, so the button's own path is covered.
        QTest::mouseClick(dialog->Button(CFirmDataDlg::IdOk), Qt::LeftButton);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
    }
    EXPECT_EQ(recorder().count(), 0);
    // The bulstat column holds BG123456786 although no VAT number was typed: an empty table opens
    // with registration on, so the number was derived from the identifier.
    EXPECT_EQ(rows(kFirmRow),
              QStringList{u"Фирма ООД|Firma OOD|София|Sofia|ул. Раковски 1|1 Rakovski Str.|Иван "
                          u"Петров|Ivan Petrov|123456786|BG123456786|1|20"_s});
    // A VAT-registered firm no longer has the exemption ground applied by itself.
    EXPECT_EQ(Profile::GetInt(Profile::Settings, u"AutoSetLastVATReason"_s, -1), -1);

    // A new dialog loads the stored row. The Latin tick starts off again although Latin data
    // exist, while the stored Latin and VAT values fill their fields.
    const auto reopened = open();
    EXPECT_FALSE(reopened->ShowLatin()->isChecked());
    EXPECT_FALSE(reopened->LatinSection()->isVisible());
    EXPECT_EQ(reopened->Field(CFirmDataDlg::IdcMolLat)->text(), u"Ivan Petrov"_s);
    EXPECT_EQ(reopened->Field(CFirmDataDlg::IdcVatNumber)->text(), u"BG123456786"_s);
}

// 123456789 draws kInvalidTaxId as a Yes/No question with No as the default button; only a Yes
// lets the save go on.
TEST_F(FirmDataDialogTest, AnInvalidIdentifierIsStoredOnlyAfterYes) {
    const auto dialog = open();
    fillFirm(*dialog, false);
    type(*dialog, CFirmDataDlg::IdcTaxId, u"123456789"_s);
    save(*dialog); // No is the default answer
    EXPECT_EQ(recorder().texts(), QStringList{kInvalidTaxId});
    EXPECT_EQ(recorder().last().flags, unsigned(mb::YesNo | mb::IconWarning | mb::DefButton2));
    // After No nothing is stored and the dialog stays open for a second try.
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM firmdata;"), 0);
    // The queued answer is taken by the next question, so the second save is the one that stores
    // the identifier as typed.
    recorder().pushAnswer(mb::IdYes);
    save(*dialog);
    EXPECT_EQ(value("SELECT tax_id FROM firmdata;"), u"123456789"_s);
}

// AddPartnersModule must fill both the firmData and banks hooks. Calling firmData runs the dialog
// modally, and the queued handler checks its type and presses Escape, so the hook returns
// QDialog::Rejected.
TEST_F(FirmDataDialogTest, TheFrameOpensTheFirmDataThroughThePartnersModule) {
    ShellModules modules;
    AddPartnersModule(modules);
    ASSERT_TRUE(modules.firmData);
    ASSERT_TRUE(modules.banks);
    // Queued before the call, because firmData blocks in the modal loop until the dialog closes.
    OnNextModal([](QWidget* dialog) {
        EXPECT_NE(qobject_cast<CFirmDataDlg*>(dialog), nullptr);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(modules.firmData(doc(), nullptr), QDialog::Rejected);
}

// The triggers make SQLite abort any insert into or update of firmdata, so the save fails
// whichever statement it uses. The test expects one message with an error icon, the old row
// unchanged, and the typed text still in the open dialog.
TEST_F(FirmDataDialogTest, AFailedSaveKeepsTheStoredRowAndTheDialogOpen) {
    exec("INSERT INTO firmdata VALUES('Стара', '', '', '', '', '', '', '', '', '', '1', '20.00');");
    exec("CREATE TRIGGER refuse_firm BEFORE INSERT ON firmdata BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    // The stored row is changed in place: its update is refused too.
    exec("CREATE TRIGGER refuse_firm_change BEFORE UPDATE ON firmdata BEGIN SELECT RAISE(ABORT, 'refused'); "
         "END;");
    const QStringList before = rows(kFirmRow);
    const auto dialog = open();
    fillFirm(*dialog, false);
    type(*dialog, CFirmDataDlg::IdcTaxId, kValidEik);
    save(*dialog);
    ASSERT_EQ(recorder().count(), 1);
    // Only the error icon bit is checked, leaving the text and the other flags free.
    EXPECT_EQ(recorder().last().flags & unsigned(mb::IconError), unsigned(mb::IconError));
    EXPECT_EQ(rows(kFirmRow), before);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->Field(CFirmDataDlg::IdcFirmName)->text(), u"Фирма ООД"_s);
}

// A users row of 170 permission characters, all '1' except index 1, stands for a user without the
// bank-accounts right. SetCurrentUser is called again after each change of the row, before the
// next click.
TEST_F(FirmDataDialogTest, TheBankAccountsButtonNeedsTheBankAccountsRight) {
    QString rights(170, u'1');
    rights[1] = u'0'; // position 2: the bank accounts
    exec(u"INSERT INTO users (username, password, realname, is_admin, permissions, is_deactivated) VALUES "
         u"('ivan', '', '', 0, '%1', 0);"_s.arg(rights)
             .toLatin1());
    doc().SetCurrentUser(u"ivan"_s);
    const auto dialog = open();
    QTest::mouseClick(dialog->Button(CFirmDataDlg::IdcBanks), Qt::LeftButton);
    EXPECT_EQ(recorder().texts(),
              QStringList{u"Вашият администратор не Ви е разрешил достъп до тази функция или до "
                          u"тази част на програмата."_s});

    exec("UPDATE users SET permissions = '" + QByteArray(170, '1') + "';");
    doc().SetCurrentUser(u"ivan"_s);
    bool opened = false;
    // The handler only records whether the modal window is a CBanksDlg and closes it with Escape,
    // so the click returns to the still-open firm dialog.
    OnNextModal([&opened](QWidget* banks) {
        opened = qobject_cast<CBanksDlg*>(banks) != nullptr;
        QTest::keyClick(banks, Qt::Key_Escape);
    });
    QTest::mouseClick(dialog->Button(CFirmDataDlg::IdcBanks), Qt::LeftButton);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(dialog->isVisible());
    // Still one message: the refusal from the first click. Opening the banks dialog with the right
    // granted adds none.
    EXPECT_EQ(recorder().count(), 1);
}

// With index 0 of the permissions cleared, the save shows the access refusal with an error icon
// and leaves the pre-inserted row as it was. After the right is restored, saving the same open
// dialog stores the typed name and accepts it.
TEST_F(FirmDataDialogTest, OnlyAUserWithTheFirmDataRightStoresTheFirmData) {
    exec("INSERT INTO firmdata VALUES('Стара', '', 'Русе', '', 'ул. 1', '', '', '', '', 'BG1', '1', "
         "'20.00');");
    const QStringList before = rows(kFirmRow);
    QString rights(170, u'1');
    rights[0] = u'0'; // position 1: the firm's data
    exec(u"INSERT INTO users (username, password, realname, is_admin, permissions, is_deactivated) VALUES "
         u"('ivan', '', '', 0, '%1', 0);"_s.arg(rights)
             .toLatin1());
    doc().SetCurrentUser(u"ivan"_s);
    const auto dialog = open();
    fillFirm(*dialog, false);
    type(*dialog, CFirmDataDlg::IdcTaxId, kValidEik);
    save(*dialog);
    EXPECT_EQ(recorder().texts(),
              QStringList{u"Вашият администратор не Ви е разрешил достъп до тази функция или до "
                          u"тази част на програмата."_s});
    EXPECT_EQ(recorder().last().flags & unsigned(mb::IconError), unsigned(mb::IconError));
    EXPECT_EQ(rows(kFirmRow), before);
    EXPECT_TRUE(dialog->isVisible());

    exec("UPDATE users SET permissions = '" + QByteArray(170, '1') + "';");
    doc().SetCurrentUser(u"ivan"_s);
    save(*dialog);
    // One message in all, the refusal; the successful save adds none.
    EXPECT_EQ(recorder().count(), 1);
    EXPECT_EQ(value("SELECT firm_name FROM firmdata;"), u"Фирма ООД"_s);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}
