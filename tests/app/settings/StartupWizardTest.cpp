/*
 * Drives the startup wizard by keys, as the frame runs it. The fixture adds the settings module,
 * can log in a user with chosen rights, and runs the wizard through the modules with a handler
 * that works each step; if the handler leaves the wizard open, the fixture answers the leave
 * question with Yes and rejects it. The MessageRecorder supplies queued answers to message boxes
 * and records their texts, so each test checks the questions asked, in order, and the
 * st_startup_wizard_answers a run fills. Some tests then store those answers through the document
 * and read back the database and the profile. A last test works the SQL toolbox dialog's text box
 * and buttons.
 */
#include "app/settings/StartupWizard.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_startup_wizard_answers.h"
#include "app/settings/CSqlToolboxDlg.h"
#include "app/settings/SettingsModule.h"
#include "app/settings/StartupWizardFirmDataDlg.h"
#include "app/settings/StartupWizardPaymentsDlg.h"
#include "app/settings/StartupWizardSalesOptionsDlg.h"
#include "app/settings/StartupWizardWelcomeDlg.h"
#include "app/shell/ShellModules.h"
#include "helperfunc/CNumericEdit.h"
#include "platform/Profile.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/Waiting.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Firm = StartupWizardFirmDataDlg;
using Payments = StartupWizardPaymentsDlg;
using Sales = StartupWizardSalesOptionsDlg;

// The text Next shows when a required firm field is empty; the firm cases and the rights test
// expect it.
const QString kMissingFirmData =
    u"Не сте попълнили някои от задължителните реквизити.\n\nЗа да продължите към "
    u"следващата стъпка, попълнете пропуснатата информация."_s;
// The question asked when the wizard is left by Escape, Cancel or reject(); every run here that
// leaves answers it, so it is the last text recorded.
const QString kLeaveQuestion =
    u"Ако излезете преди да сте завършили стъпките от този съветник, вероятно няма да можете да използвате "
    u"част "
    u"от функциите на програмата, а друга част е възможно да работи по начин, който не е напълно съобразен с "
    u"Вашите нужди и предпочитания.\n\nСигурни ли сте, че желаете да излезете от съветника?"_s;
// An identifier the firm step takes without asking; while the firm is VAT registered, the step
// fills the VAT number as "BG" plus these digits, here BG123456786.
const QString kValidEik = u"123456786"_s;

// Holds the modules that run the wizard, the answers a run fills and the recorder of message
// boxes; exec, rows and doc come from DatabaseFixture.
class StartupWizardTest : public DatabaseFixture {
protected:
    StartupWizardTest() { AddSettingsModule(modules); }

    // Inserts user ana with the admin flag and a permission string of 170 characters, each '1'
    // unless the caller passes its own, and makes ana the session user; the rights test clears the
    // first two characters.
    void becomeUser(int admin, const QString& permissions = QString(170, u'1')) {
        exec(QStringLiteral(
                 "INSERT INTO users (username, password, is_admin, permissions) VALUES ('ana', 'x', %1, "
                 "'%2');")
                 .arg(admin)
                 .arg(permissions)
                 .toUtf8());
        doc().SetCurrentUser(u"ana"_s);
    }

    // Runs the wizard as the frame does; `drive` works it by keys. Answers Accepted or Rejected.
    int run(std::function<void(StartupWizard*)> drive) {
        // A failed assertion ends the drive early: the wizard is then left, so that the test goes on.
        WhenDialog<StartupWizard>([this, drive](StartupWizard* wizard) {
            drive(wizard);
            // Yes is queued before reject() because reject() asks the leave question and only Yes
            // lets the wizard close, so the modal run returns.
            if (wizard->isVisible()) {
                ADD_FAILURE() << "the wizard was still open";
                recorder.pushAnswer(mb::IdYes);
                wizard->reject();
            }
        });
        // Reset before each run, since several tests call run() more than once and read what the
        // wizard writes into this member.
        answers = st_startup_wizard_answers();
        return modules.startupWizard(doc(), nullptr, answers);
    }

    static void type(QWidget* box, const QString& text) { Retype(box, text); }
    // Enter presses the wizard's default button: Next, or Finish on the last step.
    static void enter(StartupWizard* wizard) { QTest::keyClick(wizard->focusWidget(), Qt::Key_Return); }
    // Space on the focused button is how the keyboard ticks a check box or selects a radio button,
    // so the step reacts as it does to the operator.
    static void choose(QAbstractButton* button) {
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
    }
    // Fills the firm step with a valid VAT-registered firm, the VAT number derived.
    static void fillFirm(StartupWizard* wizard) {
        Firm* page = wizard->FirmDataPage();
        type(page->Field(Firm::IdcFirmName), u"Фирма ООД"_s);
        // With VAT registration chosen, this also fills the VAT number, which the step requires of
        // a registered firm.
        type(page->Field(Firm::IdcCompanyId), kValidEik);
        type(page->Field(Firm::IdcCity), u"Пловдив"_s);
        type(page->Field(Firm::IdcAddress), u"ул. Главна 1"_s);
    }

    ShellModules modules;
    st_startup_wizard_answers answers;
    // Supplies the answers pushed in advance, in order, and keeps the text, caption and flags of
    // each message box shown.
    MessageRecorder recorder;
};

} // namespace

TEST_F(StartupWizardTest, ANewDatabaseIsSetUpByKeysAndTheFirmDataStored) {
    becomeUser(1);
    // An empty firmdata table makes the firm step open blank, with VAT registration ticked.
    exec("DELETE FROM firmdata;");
    const int result = run([](StartupWizard* wizard) {
        EXPECT_EQ(wizard->windowTitle(), u"Съветник"_s);
        EXPECT_EQ(wizard->button(QWizard::NextButton)->text(), u"Напред"_s);
        EXPECT_EQ(wizard->button(QWizard::CancelButton)->text(), u"Отказ"_s);
        EXPECT_FALSE(wizard->button(QWizard::BackButton)->isVisible());
        EXPECT_EQ(wizard->WelcomePage()->Heading()->text(),
                  u" Съветник за начално конфигуриране на Brinvastel"_s);
        QTest::keyClick(wizard->button(QWizard::NextButton), Qt::Key_Return);

        Firm* firm = wizard->FirmDataPage();
        ASSERT_EQ(wizard->currentPage(), firm);
        EXPECT_TRUE(firm->Radio(Firm::IdcVatYes)->isChecked());
        EXPECT_EQ(firm->Field(Firm::IdcFirmName)->text(), QString());
        // The VAT number follows the company identifier while the firm is VAT registered.
        type(firm->Field(Firm::IdcCompanyId), kValidEik);
        EXPECT_EQ(firm->Field(Firm::IdcVatNumber)->text(), u"BG"_s + kValidEik);
        type(firm->Field(Firm::IdcCompanyId), QString());
        EXPECT_EQ(firm->Field(Firm::IdcVatNumber)->text(), QString());
        fillFirm(wizard);
        enter(wizard);

        Payments* payments = wizard->PaymentsPage();
        ASSERT_EQ(wizard->currentPage(), payments);
        // Paying by card is stored below as default payment method 3.
        choose(payments->Radio(Payments::IdcCard));
        enter(wizard);

        Sales* sales = wizard->SalesOptionsPage();
        ASSERT_EQ(wizard->currentPage(), sales);
        EXPECT_TRUE(wizard->button(QWizard::FinishButton)->isVisible());
        EXPECT_EQ(wizard->button(QWizard::FinishButton)->text(), u"Край"_s);
        choose(sales->Radio(Sales::IdcInvoice));
        choose(sales->Radio(Sales::IdcTitleProtocol));
        // Down moves the copies list one item on, and the wizard answers invoice_print_mode 2 for
        // it.
        QComboBox* copies = sales->CopiesList();
        copies->setFocus();
        QTest::keyClick(copies, Qt::Key_Down);
        choose(sales->Check(Sales::IdcSellsOnZero));
        enter(wizard);
    });
    ASSERT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(recorder.count(), 0) << recorder.texts().join(u'\n').toStdString();
    // Typed firm data gives store_firm_data 1; the card payment leaves the bank account untouched,
    // so bank_account_given is 0.
    EXPECT_EQ(answers.store_firm_data, 1);
    EXPECT_EQ(answers.bank_account_given, 0);
    EXPECT_EQ(answers.invoice_print_mode, 2);

    // The answers reach the database and the profile only through SaveStartupWizardData, which
    // answers 1 here.
    ASSERT_EQ(doc().SaveStartupWizardData(answers), 1);
    // rows() joins a row's columns with '|' and the rows with '/'; the one row holds the typed
    // fields, the identifier, its derived VAT number and the registered flag 1.
    EXPECT_EQ(rows("SELECT * FROM firmdata;").join(u'/').toStdString(),
              u"Фирма ООД||Пловдив||ул. Главна 1||||123456786|BG123456786|1|20"_s.toStdString());
    // Card, invoice and the protocol title map to 3, 1 and 1; the ticked sale-on-zero box maps to
    // 1, and two copies to a SellsPrintMode of 2 in the session data.
    EXPECT_EQ(CBrinvastelDoc::GetDefaultPaymentMethod(), 3);
    EXPECT_EQ(CBrinvastelDoc::GetDefaultSellOp(), 1);
    EXPECT_EQ(doc().GetSaleDocTitleMode(), 1);
    EXPECT_EQ(doc().GetSellsOnZero(), 1);
    EXPECT_EQ(Profile::GetInt(Profile::SessionData, u"SellsPrintMode"_s, -1), 2);
}

// Each case starts from a complete firm, makes one change, presses Next and records the questions
// asked, the answers queued for them and whether the payments step was reached.
TEST_F(StartupWizardTest, TheFirmStepRefusesMissingDataAndAsksAboutInvalidIdentifiers) {
    struct Case {
        const char* what;
        std::function<void(Firm*)> change;
        QStringList asked;  // the messages, in order
        QList<int> answers; // the operator's answers to them
        bool movesOn;
    };
    const QString invalidEik = u"Въведеният ЕИК по БУЛСТАТ не е валиден. Сигурни ли сте?"_s;
    const QString invalidVat = u"Въведеният ДДС номер не е валиден български ИН по ЗДДС. Сигурни ли сте?"_s;
    // For "123" with VAT registration the number follows as BG123, so both identifier questions
    // come, and Yes to each lets Next pass.
    const Case cases[] = {
        {"complete", [](Firm*) {}, {}, {}, true},
        {"no МОЛ is fine", [](Firm* f) { type(f->Field(Firm::IdcMol), QString()); }, {}, {}, true},
        {"no city", [](Firm* f) { type(f->Field(Firm::IdcCity), QString()); }, {kMissingFirmData}, {}, false},
        {"no address",
         [](Firm* f) { type(f->Field(Firm::IdcAddress), QString()); },
         {kMissingFirmData},
         {},
         false},
        {"VAT registered without a VAT number",
         [](Firm* f) { type(f->Field(Firm::IdcVatNumber), QString()); },
         {kMissingFirmData},
         {},
         false},
        {"invalid EIK, No",
         [](Firm* f) { type(f->Field(Firm::IdcCompanyId), u"123"_s); },
         {invalidEik},
         {mb::IdNo},
         false},
        {"invalid EIK and VAT number, Yes and Yes",
         [](Firm* f) { type(f->Field(Firm::IdcCompanyId), u"123"_s); },
         {invalidEik, invalidVat},
         {mb::IdYes, mb::IdYes},
         true},
        {"not registered: an empty VAT number passes",
         [](Firm* f) { choose(f->Radio(Firm::IdcVatNo)); },
         {u"При деактивиране на регистрацията по ЗДДС програмата ще премахне и ДДС номера, който сте "
          u"попълнили."
          u"\n\nПотвърждавате ли това?"_s},
         {mb::IdYes},
         true},
    };
    // The cases share the fixture, so the recorder is cleared and the answers are queued anew for
    // each, in the order the questions come.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recorder.clear();
        for (int answer : c.answers)
            recorder.pushAnswer(answer);
        bool movedOn = false;
        run([&](StartupWizard* wizard) {
            enter(wizard);
            fillFirm(wizard);
            c.change(wizard->FirmDataPage());
            enter(wizard);
            movedOn = wizard->currentPage() == wizard->PaymentsPage();
            if (!movedOn) {
                EXPECT_EQ(wizard->currentPage(), wizard->FirmDataPage());
            }
            // Answers the leave question that reject() asks, queued after the case's own answers.
            recorder.pushAnswer(mb::IdYes);
            wizard->reject();
        });
        QStringList asked = recorder.texts();
        ASSERT_FALSE(asked.isEmpty());
        // Every run ends on the leave question; taking it off leaves only the firm step's
        // questions to compare.
        EXPECT_EQ(asked.takeLast(), kLeaveQuestion);
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(movedOn, c.movesOn);
    }
}

TEST_F(StartupWizardTest, NoToTheVatRemovalKeepsTheRegistrationAndWithoutItTheNumberIsReadOnly) {
    // The No answers the first question, the one about removing the VAT number, so registration
    // stays ticked and the number stays editable.
    recorder.pushAnswer(mb::IdNo);
    run([this](StartupWizard* wizard) {
        enter(wizard);
        Firm* firm = wizard->FirmDataPage();
        type(firm->Field(Firm::IdcCompanyId), kValidEik);
        choose(firm->Radio(Firm::IdcVatNo));
        EXPECT_EQ(recorder.count(), 1);
        EXPECT_TRUE(firm->Radio(Firm::IdcVatYes)->isChecked());
        EXPECT_EQ(firm->Field(Firm::IdcVatNumber)->text(), u"BG"_s + kValidEik);
        EXPECT_FALSE(firm->Field(Firm::IdcVatNumber)->isReadOnly());

        // This Yes confirms the removal: the number is cleared and made read-only.
        recorder.pushAnswer(mb::IdYes);
        choose(firm->Radio(Firm::IdcVatNo));
        EXPECT_EQ(firm->Field(Firm::IdcVatNumber)->text(), QString());
        EXPECT_TRUE(firm->Field(Firm::IdcVatNumber)->isReadOnly());
        // A changed identifier no longer fills the number; registering again derives it.
        type(firm->Field(Firm::IdcCompanyId), u"831826092"_s);
        EXPECT_EQ(firm->Field(Firm::IdcVatNumber)->text(), QString());
        choose(firm->Radio(Firm::IdcVatYes));
        EXPECT_EQ(firm->Field(Firm::IdcVatNumber)->text(), u"BG831826092"_s);
        recorder.pushAnswer(mb::IdYes);
        wizard->reject();
    });
}

TEST_F(StartupWizardTest, LeavingAsksFirstAndStoresNothingEvenAfterTheLastStep) {
    const QStringList firmBefore = rows("SELECT * FROM firmdata;");
    // No to the first leave question, asked on Escape from the last step, keeps the wizard open
    // there.
    recorder.pushAnswer(mb::IdNo);
    const int result = run([this](StartupWizard* wizard) {
        enter(wizard);
        fillFirm(wizard);
        enter(wizard);
        choose(wizard->PaymentsPage()->Radio(Payments::IdcCash));
        enter(wizard);
        ASSERT_EQ(wizard->currentPage(), wizard->SalesOptionsPage());
        QTest::keyClick(wizard->focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(recorder.count(), 1);
        EXPECT_EQ(recorder.last().caption, u"Потвърдете"_s);
        EXPECT_EQ(recorder.last().flags, unsigned(mb::YesNo | mb::IconWarning));
        EXPECT_TRUE(wizard->isVisible());
        EXPECT_EQ(wizard->currentPage(), wizard->SalesOptionsPage());
        // Yes to the second, asked on Cancel, closes the wizard as Rejected.
        recorder.pushAnswer(mb::IdYes);
        QTest::mouseClick(wizard->button(QWizard::CancelButton), Qt::LeftButton);
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(recorder.texts(), (QStringList{kLeaveQuestion, kLeaveQuestion}));
    EXPECT_EQ(rows("SELECT * FROM firmdata;"), firmBefore);
}

TEST_F(StartupWizardTest, RightsDecideWhatTheOperatorMayChange) {
    // A non-administrator whose permission string has its first two characters cleared; with these
    // rights the firm fields, the VAT choice, the bank name, the sale-on-zero box and the
    // stock-note title are disabled.
    QString noFirmRight(170, u'1');
    noFirmRight[0] = u'0';
    noFirmRight[1] = u'0';
    becomeUser(0, noFirmRight);
    exec("DELETE FROM firmdata;");
    run([this](StartupWizard* wizard) {
        enter(wizard);
        Firm* firm = wizard->FirmDataPage();
        EXPECT_FALSE(firm->Field(Firm::IdcFirmName)->isEnabled());
        EXPECT_FALSE(firm->Radio(Firm::IdcVatNo)->isEnabled());
        // The firm data cannot be completed: Next refuses, only leaving remains.
        enter(wizard);
        EXPECT_EQ(recorder.texts(), QStringList{kMissingFirmData});
        EXPECT_EQ(wizard->currentPage(), firm);
        // Past the firm step (data given by an administrator earlier), the other limits show.
        firm->firmName = u"Ф"_s;
        recorder.pushAnswer(mb::IdYes);
        wizard->reject();
    });
    // A complete stored firm row lets the second run pass the firm step untouched: two Returns
    // reach the payments step.
    exec(
        "INSERT INTO firmdata VALUES('Ф', '', 'Град', '', 'Адрес', '', '', '', '831826092', '', '0', '20');");
    recorder.clear();
    const int result = run([](StartupWizard* wizard) {
        enter(wizard);
        enter(wizard);
        Payments* payments = wizard->PaymentsPage();
        ASSERT_EQ(wizard->currentPage(), payments);
        EXPECT_FALSE(payments->Field(Payments::IdcBankName)->isEnabled());
        choose(payments->Radio(Payments::IdcCash));
        enter(wizard);
        Sales* sales = wizard->SalesOptionsPage();
        EXPECT_FALSE(sales->Check(Sales::IdcSellsOnZero)->isEnabled());
        EXPECT_FALSE(sales->Radio(Sales::IdcTitleStockNote)->isEnabled());
        enter(wizard);
    });
    ASSERT_EQ(result, QDialog::Accepted);
    // Passed without changes, the firm step gives no firm data to store.
    EXPECT_EQ(answers.store_firm_data, 0);
    EXPECT_EQ(recorder.count(), 0) << recorder.texts().join(u'\n').toStdString();
}

TEST_F(StartupWizardTest, PaymentsByAccountNeedTheBankDataAndAnUntouchedAccountIsNotRewritten) {
    // Three accounts, none with a 1 in the last column; id 9 carries a 1 in the sixth column and
    // is passed over, so the step shows id 7, the highest remaining.
    exec("INSERT INTO banks VALUES (4, 'Old bank', '', 'OLDBIC', 'BG00OLD', 0, 0);");
    exec("INSERT INTO banks VALUES (7, 'New bank', '', 'NEWBIC', 'BG00NEW', 0, 0);");
    exec("INSERT INTO banks VALUES (9, 'Hidden', '', 'HIDBIC', 'BG00HID', 1, 0);");
    const QString bankRefusal =
        u"Посочили сте, че ще приемате основно плащания по сметка, но не всички данни за "
        u"банковата Ви сметка са попълнени.\n\nПопълнете пропуснатото или изберете плащане в "
        u"брой."_s;
    const int result = run([&](StartupWizard* wizard) {
        enter(wizard);
        fillFirm(wizard);
        enter(wizard);
        Payments* payments = wizard->PaymentsPage();
        // No default account: the newest visible one.
        EXPECT_EQ(payments->Field(Payments::IdcBankName)->text(), u"New bank"_s);
        EXPECT_EQ(payments->bankId, 7);
        const QString iban = payments->Field(Payments::IdcIban)->text();
        EXPECT_EQ(iban, u"BG00NEW"_s);
        for (int method : {Payments::IdcBankAccount, Payments::IdcCashOnDelivery}) {
            choose(payments->Radio(method));
            type(payments->Field(Payments::IdcIban), QString());
            enter(wizard);
            EXPECT_EQ(recorder.texts(), QStringList{bankRefusal});
            EXPECT_EQ(wizard->currentPage(), payments);
            recorder.clear();
        }
        // Put back as it was: not a change.
        type(payments->Field(Payments::IdcIban), iban);
        enter(wizard);
        ASSERT_EQ(wizard->currentPage(), wizard->SalesOptionsPage());
        QTest::keyClick(wizard->button(QWizard::BackButton), Qt::Key_Space);
        ASSERT_EQ(wizard->currentPage(), payments);
        // Back keeps what was chosen on the step.
        EXPECT_TRUE(payments->Radio(Payments::IdcCashOnDelivery)->isChecked());
        enter(wizard);
        enter(wizard);
    });
    ASSERT_EQ(result, QDialog::Accepted);
    // The IBAN retyped to its shown value is no change: no account is given, and the banks keep
    // their rows, each still with 0 in defacc.
    EXPECT_EQ(answers.bank_account_given, 0);
    // Cash on delivery, the last method chosen, is answered as payment_method 2.
    EXPECT_EQ(answers.payment_method, 2);
    ASSERT_EQ(doc().SaveStartupWizardData(answers), 1);
    EXPECT_EQ(rows("SELECT id, name, acc, defacc FROM banks ORDER BY id;"),
              (QStringList{u"4|Old bank|BG00OLD|0"_s, u"7|New bank|BG00NEW|0"_s, u"9|Hidden|BG00HID|0"_s}));
}

TEST_F(StartupWizardTest, TheInvoiceCopiesFollowTheStoredPrintMode) {
    // Each case gives the SellsPrintMode stored before the run, whether the original-only choice
    // shows ticked, the copies item shown and invoice_print_mode at Finish; 7, outside the list,
    // shows one copy without original-only and finishes as 1.
    struct Case {
        int stored;
        bool originalOnly;
        QString item;
        int copiesAtFinish;
    } const cases[] = {
        {0, true, u"1 копие"_s, 0},
        {2, false, u"2 копия"_s, 2},
        {3, false, u"3 копия"_s, 3},
        {7, false, u"1 копие"_s, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Written before the run, since the sales step shows the stored value.
        Profile::WriteInt(Profile::SessionData, u"SellsPrintMode"_s, c.stored);
        const int result = run([&](StartupWizard* wizard) {
            enter(wizard);
            fillFirm(wizard);
            enter(wizard);
            choose(wizard->PaymentsPage()->Radio(Payments::IdcCash));
            enter(wizard);
            Sales* sales = wizard->SalesOptionsPage();
            EXPECT_EQ(sales->Radio(Sales::IdcOriginalOnly)->isChecked(), c.originalOnly);
            EXPECT_EQ(sales->CopiesList()->currentText(), c.item);
            enter(wizard);
        });
        ASSERT_EQ(result, QDialog::Accepted);
        EXPECT_EQ(answers.invoice_print_mode, c.copiesAtFinish);
    }
    // Choosing a number of copies chooses printing copies.
    Profile::WriteInt(Profile::SessionData, u"SellsPrintMode"_s, 0);
    // From a stored 0 the list shows one copy; Down moves to two copies, ticks the copies choice
    // and finishes as 2.
    run([&](StartupWizard* wizard) {
        enter(wizard);
        fillFirm(wizard);
        enter(wizard);
        choose(wizard->PaymentsPage()->Radio(Payments::IdcCash));
        enter(wizard);
        QComboBox* copies = wizard->SalesOptionsPage()->CopiesList();
        copies->setFocus();
        QTest::keyClick(copies, Qt::Key_Down);
        EXPECT_TRUE(wizard->SalesOptionsPage()->Radio(Sales::IdcOriginalAndCopies)->isChecked());
        enter(wizard);
    });
    EXPECT_EQ(answers.invoice_print_mode, 2);
}

// Typed statements keep their quotes and line breaks, Run leaves the text and the dialog as they
// were, Clear empties the text, and OK accepts and closes.
TEST(SqlToolboxDialog, TakesQuotesAndNewLinesClearsAndRunsNothing) {
    CSqlToolboxDlg dialog;
    dialog.show();
    ASSERT_TRUE(WaitForExposed(&dialog));
    QPlainTextEdit* box = dialog.StatementBox();
    box->setFocus();
    QTest::keyClicks(box, u"SELECT * FROM items"_s);
    // Return in the statement box adds a line break; the dialog stays open, as the next check
    // shows.
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, u"WHERE name = 'x';"_s);
    EXPECT_EQ(dialog.Statement(), u"SELECT * FROM items\nWHERE name = 'x';"_s);
    EXPECT_TRUE(dialog.isVisible());
    QTest::mouseClick(dialog.Button(CSqlToolboxDlg::IdcRun), Qt::LeftButton);
    EXPECT_EQ(dialog.Statement(), u"SELECT * FROM items\nWHERE name = 'x';"_s);
    EXPECT_TRUE(dialog.isVisible());
    QTest::mouseClick(dialog.Button(CSqlToolboxDlg::IdcClear), Qt::LeftButton);
    EXPECT_EQ(dialog.Statement(), QString());
    QTest::mouseClick(dialog.Button(CSqlToolboxDlg::IdOk), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
}
