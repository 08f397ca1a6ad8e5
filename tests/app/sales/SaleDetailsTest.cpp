/*
 * Tests the extra data of a sale at four levels. The first is the widget-free rules:
 * SaleDetails::Check, which validates the note, the VAT rate and the ground, and
 * SaleDetails::Rights, which names the rights per kind and state. The second is the lists
 * SaleDetailsLists reads from the database. The third is the CSellOtherDetails dialog, driven
 * through its controls. The fourth is the F5 path of the sale view, which opens the dialog on the
 * view's values and applies them on OK. Dialog tests use Run, which registers a handler that
 * drives the modal dialog once it shows and returns DoModal's answer, while MessageRecorder
 * captures every message box.
 */
#include "app/sales/SaleDetails.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/OptionKeys.h"
#include "app/data/UserRight.h"
#include "app/partners/CBanksDlg.h"
#include "app/sales/CSellOtherDetails.h"
#include "app/sales/SaleDetailsLists.h"
#include "app/sales/SaleDocKinds.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "tests/app/sales/SaleKindsTestSupport.h"
#include "tests/app/sales/SaleLineTestRows.h"
#include "tests/app/sales/SaleViewFixture.h"
#include "tests/app/sales/SalesTestKeys.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/MessageRecorder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace sale_details {

using Dlg = CSellOtherDetails;
using Refusal = SaleDetails::Refusal;

// Exact texts the dialog shows for its refusals. A test fails on any change in wording.
const QString kNoGround = u"Не сте записали основание за неначисляване на ДДС."_s;
const QString kNoteTooLong = u"Въведената забележка надхвърля максимално допустимия размер от 500 символа."_s;
const QString kNoAccount =
    u"Избрали сте плащане по сметка или с наложен платеж чрез пощенски паричен превод, но не "
    u"сте избрали банкова сметка."_s;

// ---- The rules, without widgets --------------------------------------------------------------

TEST(SaleDetailsRules, ChecksTheNoteTheRateAndTheGround) {
    struct Case {
        const char* what;
        int notes;
        int noVat;
        double rate;
        const char* reason;
        int isNew;
        Refusal expected;
    };
    // The limit is 500 characters, so 501 is refused. A rate of 0 or the no-VAT flag needs a
    // ground. A rate of 100 is refused on a new document even with no VAT and a ground, and it is
    // not checked at all once the document is saved.
    const Case cases[] = {
        {"a note of 500 characters", 500, 0, 20, "", 1, Refusal::None},
        {"a note of 501 characters", 501, 0, 20, "", 1, Refusal::NoteTooLong},
        {"VAT charged above 0 without ground", 0, 0, 20, "", 1, Refusal::None},
        {"rate 0 without ground, VAT charged", 0, 0, 0, "", 1, Refusal::NoVatReason},
        {"rate 0 with ground", 0, 0, 0, "чл.113", 1, Refusal::None},
        {"no VAT without ground", 0, 1, 20, "", 1, Refusal::NoVatReason},
        {"no VAT with ground", 0, 1, 20, "чл.113", 1, Refusal::None},
        {"rate 99.99", 0, 0, 99.99, "", 1, Refusal::None},
        {"rate 100 on a new document", 0, 0, 100, "", 1, Refusal::VatRate},
        {"rate 100 without VAT", 0, 1, 100, "чл.113", 1, Refusal::VatRate},
        {"a saved document keeps its stored rate", 0, 0, 100, "", 0, Refusal::None},
    };
    for (const Case& c : cases) {
        SaleDetailsValues values;
        // Builds a note of exactly the length given in the case.
        values.notes = QString(c.notes, u'x');
        values.noVat = c.noVat;
        values.vatRate = c.rate;
        values.vatReason = QString::fromUtf8(c.reason);
        // The context's third field is the payment method; 0 is the cash case in the bank test.
        EXPECT_EQ(SaleDetails::Check(values, SaleDetailsContext{SaleKind::Invoice, c.isNew, 0}), c.expected)
            << c.what;
    }
}

TEST(SaleDetailsRules, RightsFollowTheKindAndState) {
    using R = UserRight;
    struct Case {
        int kind;
        QList<UserRight> newRights;
        QList<UserRight> savedRights;
    };
    // New documents need create rights and saved ones need edit rights. Invoices, proforma
    // invoices and both notes also need the stock-note right, an invoice for a stock note needs
    // only the invoice right, and returned goods need none. The lists are compared in order.
    const Case cases[] = {
        {SaleKind::StockNote, {R::CreateStockNotes}, {R::EditStockNotes}},
        {SaleKind::Invoice, {R::CreateInvoices, R::CreateStockNotes}, {R::EditInvoices, R::EditStockNotes}},
        {SaleKind::InvoiceForProforma,
         {R::CreateInvoices, R::CreateStockNotes},
         {R::EditInvoices, R::EditStockNotes}},
        {SaleKind::DebitNote, {R::CreateInvoices, R::CreateStockNotes}, {R::EditInvoices, R::EditStockNotes}},
        {SaleKind::CreditNote,
         {R::CreateInvoices, R::CreateStockNotes},
         {R::EditInvoices, R::EditStockNotes}},
        {SaleKind::InvoiceForStockNote, {R::CreateInvoices}, {R::EditInvoices}},
        {SaleKind::Proforma, {R::CreateProformas}, {R::EditProformas}},
        {SaleKind::ReturnedGoods, {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaleDetails::Rights(c.kind, 1), c.newRights) << c.kind;
        EXPECT_EQ(SaleDetails::Rights(c.kind, 0), c.savedRights) << c.kind;
    }
}

class SaleDetailsListsTest : public DatabaseFixture {};

TEST_F(SaleDetailsListsTest, ReadTheVisibleAccountsByNameThePersonnelAndTheGrounds) {
    exec("INSERT INTO banks (id, name, branch, code, acc, hidden, defacc) VALUES "
         "(1, 'Zeta', '', 'Z1', 'BG01', 0, 0), (2, 'Alfa', '', 'A1', 'BG02', 0, 0), "
         "(3, 'Hidden', '', 'H1', 'BG03', 1, 0);");
    exec(ToAnsi(u"INSERT INTO personnel VALUES ('Петър'), (''), ('Иван');"_s));
    exec(ToAnsi(u"INSERT INTO vat_reasons VALUES ('чл.86'), ('чл.113 ал.9'), ('');"_s));

    QList<st_bank_account> accounts;
    // Hidden account 3 is left out and the rest are ordered by name, so Alfa (id 2) comes before
    // Zeta (id 1).
    ASSERT_TRUE(SaleDetailsLists::LoadBankAccounts(doc(), &accounts));
    ASSERT_EQ(accounts.size(), 2);
    EXPECT_EQ(accounts[0].id, 2);
    EXPECT_EQ(accounts[0].name, u"Alfa"_s);
    EXPECT_EQ(accounts[0].code, u"A1"_s);
    EXPECT_EQ(accounts[0].acc, u"BG02"_s);
    EXPECT_EQ(accounts[1].id, 1);

    QStringList names;
    ASSERT_TRUE(SaleDetailsLists::LoadPersonnelNames(doc(), &names));
    // The personnel order is not asserted, so the test sorts before comparing; the empty name must
    // be dropped.
    names.sort();
    EXPECT_EQ(names, (QStringList{u"Иван"_s, u"Петър"_s}));

    QStringList reasons;
    ASSERT_TRUE(SaleDetailsLists::LoadVatReasons(doc(), &reasons));
    // Grounds come sorted with the empty one dropped: "чл.113 ал.9" precedes "чл.86" because '1'
    // sorts before '8'.
    EXPECT_EQ(reasons, (QStringList{u"чл.113 ал.9"_s, u"чл.86"_s}));
}

// ---- The dialog ---------------------------------------------------------------------------------

class SaleDetailsDialogTest : public SaleViewFixture {
protected:
    void SetUp() override {
        // Replaces the firm data with one VAT-registered firm at 20 %. Accounts 2 and 3 are
        // visible, 4 is hidden, and none is the default, which the account tests rely on.
        exec("DELETE FROM firmdata; INSERT INTO firmdata (firm_name, firm_name_lat, vat_registered, "
             "vat_value) "
             "VALUES ('Firm', 'Firm', 1, 20);");
        exec("INSERT INTO banks (id, name, branch, code, acc, hidden, defacc) VALUES "
             "(2, 'Bank B', 'Varna', 'BIC2', 'BG02', 0, 0), (3, 'Bank A', 'Ruse', 'BIC3', 'BG03', 0, 0), "
             "(4, 'Old bank', 'Sofia', 'BIC4', 'BG04', 1, 0);");
    }

    // Runs the dialog on the values; the action drives it and closes it. Answers DoModal's answer.
    int Run(const SaleDetailsValues& values, SaleDetailsContext context, std::function<void(Dlg*)> action) {
        // Kept in the fixture so Values() can still be read after DoModal has returned.
        m_dialog = std::make_unique<Dlg>(doc(), values, context);
        // Must be registered before DoModal, which blocks until the action closes the dialog.
        WhenDialog<Dlg>(std::move(action));
        return m_dialog->DoModal();
    }
    // Base values for a new invoice. A rate of 20 passes the rate check, so only the field under
    // test can cause a refusal.
    static SaleDetailsValues Invoice() {
        SaleDetailsValues values;
        values.recvDate = QDateTime(QDate(2026, 12, 1), QTime(10, 0));
        values.vatRate = 20;
        return values;
    }
    // Returns null when the control is not of type T.
    template <typename T> static T* Get(Dlg* dialog, int id) { return qobject_cast<T*>(dialog->Control(id)); }
    static void Click(Dlg* dialog, int id) { QTest::mouseClick(dialog->Control(id), Qt::LeftButton); }
    static QStringList BankRows(Dlg* dialog) {
        auto* list = Get<CSortedListCtrl>(dialog, Dlg::IdcBanks);
        QStringList rows;
        for (int row = 0; row < list->GetItemCount(); ++row)
            rows << list->GetItemText(row, 0) + u'|' + list->GetItemText(row, 1) + u'|' +
                        list->GetItemText(row, 2);
        return rows;
    }
    static int SelectedBankId(Dlg* dialog) {
        auto* list = Get<CSortedListCtrl>(dialog, Dlg::IdcBanks);
        const int row = list->GetFirstSelectedItem();
        // The item data holds the account id. 0 stands for no selected row.
        return row < 0 ? 0 : int(list->GetItemData(row));
    }

    std::unique_ptr<Dlg> m_dialog;
};

TEST_F(SaleDetailsDialogTest, TypedValuesComeBackAfterOkAndAreRemembered) {
    // The personnel fill the given-by choices, which the test expects in sorted order.
    exec(ToAnsi(u"INSERT INTO personnel VALUES ('Стоян'), ('Антон');"_s));
    SaleDetailsValues in = Invoice();
    in.givenBy = u"Стоян"_s;
    QStringList givenByChoices;
    const int answer = Run(in, {SaleKind::Invoice, 1, 0}, [&](Dlg* d) {
        auto* givenBy = Get<QComboBox>(d, Dlg::IdcGivenBy);
        for (int i = 0; i < givenBy->count(); ++i)
            givenByChoices << givenBy->itemText(i);
        Retype(d->Control(Dlg::IdcOsnovanie), u"Договор 5"_s);
        Retype(d->Control(Dlg::IdcPlace), u"Варна"_s);
        Retype(d->Control(Dlg::IdcObject), u"Склад 2"_s);
        Retype(givenBy->lineEdit(), u"Антон"_s);
        Retype(d->Control(Dlg::IdcNewVehicle), u"нов"_s);
        auto* notes = Get<QPlainTextEdit>(d, Dlg::IdcNotes);
        notes->setFocus();
        TypeKeys(notes, u"ред"_s);
        // Ctrl+Return adds a line break and Tab is typed as a tab rather than moving focus; only
        // the plain Return below confirms. That is how the stored note becomes "ред\nа\tб".
        QTest::keyClick(notes, Qt::Key_Return, Qt::ControlModifier);
        TypeKeys(notes, u"а"_s);
        QTest::keyClick(notes, Qt::Key_Tab);
        TypeKeys(notes, u"б"_s);
        // Enter in the note confirms the dialog.
        QTest::keyClick(notes, Qt::Key_Return);
    });
    ASSERT_EQ(answer, int(mb::IdOk));
    EXPECT_EQ(givenByChoices, (QStringList{u"Антон"_s, u"Стоян"_s}));
    const SaleDetailsValues& out = m_dialog->Values();
    EXPECT_EQ(out.osnovanie, u"Договор 5"_s);
    EXPECT_EQ(out.place, u"Варна"_s);
    EXPECT_EQ(out.object, u"Склад 2"_s);
    EXPECT_EQ(out.givenBy, u"Антон"_s);
    EXPECT_EQ(out.newVehicle, u"нов"_s);
    EXPECT_EQ(out.notes, u"ред\nа\tб"_s);
    EXPECT_EQ(out.recvDate, in.recvDate);
    // The typed given-by name is remembered in the session data for autocompletion.
    EXPECT_EQ(Profile::GetString(Profile::SessionData, OptionKeys::kSellsLastAutoCompleteName.key),
              u"Антон"_s);
}

TEST_F(SaleDetailsDialogTest, RefusalsKeepTheDialogOpenWithTheInput) {
    struct Case {
        const char* what;
        QString notes;
        QString rate;
        bool noVat;
        QString message;
        int focused;
    };
    // Each case leaves a single cause for refusal. The test expects one message, the dialog still
    // open, the input intact and focus on the control to correct.
    const Case cases[] = {
        {"a note of 501 characters", QString(501, u'x'), u"20"_s, false, kNoteTooLong, Dlg::IdcNotes},
        {"no VAT without a ground", QString(), u"20"_s, true, kNoGround, Dlg::IdcVatReason},
        {"rate 0 without a ground", QString(), u"0"_s, false, kNoGround, Dlg::IdcVatReason},
        {"rate 100", QString(), u"100"_s, false,
         u"Указали сте невалидна стойност за ставка по ДДС! Ставката трябва да е по-малка от 100%; нулева "
         u"ставка "
         u"изисква основание за неначисляване на ДДС."_s,
         Dlg::IdcVatRate},
    };
    for (const Case& c : cases) {
        MessageRecorder messages;
        bool stayedOpen = false;
        bool focusedRight = false;
        QString notesAfter;
        const int answer = Run(Invoice(), {SaleKind::Invoice, 1, 0}, [&](Dlg* d) {
            Get<QPlainTextEdit>(d, Dlg::IdcNotes)->setPlainText(c.notes);
            Retype(d->Control(Dlg::IdcVatRate), c.rate);
            if (c.noVat)
                Click(d, Dlg::IdcNoVat);
            Click(d, Dlg::IdOk);
            stayedOpen = d->isVisible();
            QWidget* expected = d->Control(c.focused);
            // isAncestorOf also accepts a child of the expected control, such as the line edit
            // inside an editable combo box.
            focusedRight = d->focusWidget() == expected || expected->isAncestorOf(d->focusWidget());
            notesAfter = Get<QPlainTextEdit>(d, Dlg::IdcNotes)->toPlainText();
            // The dialog is closed by hand, so DoModal answers IdCancel even though the refusal
            // kept it open.
            d->reject();
        });
        EXPECT_EQ(answer, int(mb::IdCancel)) << c.what;
        EXPECT_TRUE(stayedOpen) << c.what;
        EXPECT_TRUE(focusedRight) << c.what;
        EXPECT_EQ(notesAfter, c.notes) << c.what;
        EXPECT_EQ(messages.texts(), QStringList{c.message}) << c.what;
    }
}

TEST_F(SaleDetailsDialogTest, AMissingRightRefusesOk) {
    // Per Rights, a new invoice also needs the stock-note right, so withholding it refuses OK.
    LoginWithoutRights(doc(), {int(UserRight::CreateStockNotes)});
    MessageRecorder messages;
    bool stayedOpen = false;
    const int answer = Run(Invoice(), {SaleKind::Invoice, 1, 0}, [&](Dlg* d) {
        Click(d, Dlg::IdOk);
        stayedOpen = d->isVisible();
        d->reject();
    });
    EXPECT_EQ(answer, int(mb::IdCancel));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(messages.texts(), QStringList{NoRightMessage()});
}

TEST_F(SaleDetailsDialogTest, ASavedDocumentKeepsItsVat) {
    bool rateReadOnly = false;
    bool noVatEnabled = true;
    Run(Invoice(), {SaleKind::Invoice, 0, 0}, [&](Dlg* d) {
        // On a saved document the rate is read-only and the no-VAT box is disabled, matching
        // Check, which skips the rate for saved documents.
        rateReadOnly = Get<CNumericEdit>(d, Dlg::IdcVatRate)->isReadOnly();
        noVatEnabled = d->Control(Dlg::IdcNoVat)->isEnabled();
        d->reject();
    });
    EXPECT_TRUE(rateReadOnly);
    EXPECT_FALSE(noVatEnabled);
}

TEST_F(SaleDetailsDialogTest, NoVatCannotBeChangedForAFirmOutsideVat) {
    // A firm outside VAT cannot switch the no-VAT box on or off.
    exec("UPDATE firmdata SET vat_registered = 0;");
    bool noVatEnabled = true;
    Run(Invoice(), {SaleKind::Invoice, 1, 0}, [&](Dlg* d) {
        noVatEnabled = d->Control(Dlg::IdcNoVat)->isEnabled();
        d->reject();
    });
    EXPECT_FALSE(noVatEnabled);
}

TEST_F(SaleDetailsDialogTest, TheBankAccountFollowsThePaymentMethod) {
    st_bank_account stored;
    stored.id = 2;
    stored.name = u"Bank B"_s;
    stored.acc = u"BG02"_s;
    struct Case {
        const char* what;
        int payBy;
        bool listEnabled;
        int preselected;
        int clickRow; // -1: none
        int expectedId;
    };
    // Cash disables the list and returns no account. Transfer preselects and keeps the stored
    // account 2. Cash on delivery clicks row 0, which is Bank A (id 3) because rows are sorted by
    // name. With a card payment nothing is preselected, yet the stored account 2 comes back
    // unchanged.
    const Case cases[] = {
        {"cash clears the account", 0, false, 0, -1, 0},
        {"transfer keeps the document's account", 1, true, 2, -1, 2},
        {"cash on delivery takes the clicked account", 2, true, 2, 0, 3},
        // The view clears a card payment's account after OK.
        {"card leaves the account to the view", 3, true, 0, -1, 2},
    };
    for (const Case& c : cases) {
        SaleDetailsValues in = Invoice();
        in.bankAccount = stored;
        bool listEnabled = false;
        int preselected = -1;
        const int answer = Run(in, {SaleKind::Invoice, 1, c.payBy}, [&](Dlg* d) {
            auto* list = Get<CSortedListCtrl>(d, Dlg::IdcBanks);
            listEnabled = list->isEnabled();
            preselected = SelectedBankId(d);
            if (c.clickRow >= 0)
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualRect(list->model()->index(c.clickRow, 0)).center());
            Click(d, Dlg::IdOk);
        });
        ASSERT_EQ(answer, int(mb::IdOk)) << c.what;
        EXPECT_EQ(listEnabled, c.listEnabled) << c.what;
        EXPECT_EQ(preselected, c.preselected) << c.what;
        EXPECT_EQ(m_dialog->Values().bankAccount.id, c.expectedId) << c.what;
    }
}

TEST_F(SaleDetailsDialogTest, AHiddenAccountShowsAsTheFirstRowSelected) {
    SaleDetailsValues in = Invoice();
    // Loads hidden account 4 as the document's account. It is shown as an extra first row ahead of
    // the visible accounts sorted by name, and it comes back with its stored branch.
    doc().LoadBankAccount(4, &in.bankAccount);
    QStringList rows;
    int selected = 0;
    Run(in, {SaleKind::Invoice, 1, 1}, [&](Dlg* d) {
        rows = BankRows(d);
        selected = SelectedBankId(d);
        Click(d, Dlg::IdOk);
    });
    EXPECT_EQ(rows, (QStringList{u"Old bank|BIC4|BG04"_s, u"Bank A|BIC3|BG03"_s, u"Bank B|BIC2|BG02"_s}));
    EXPECT_EQ(selected, 4);
    EXPECT_EQ(m_dialog->Values().bankAccount.id, 4);
    EXPECT_EQ(m_dialog->Values().bankAccount.branch, u"Sofia"_s);
}

TEST_F(SaleDetailsDialogTest, WithoutAnAccountTheDefaultOrTheOnlyOneIsChosen) {
    struct Case {
        const char* what;
        const char* setup;
        int expectedId; // 0: none chosen, OK refused
    };
    const Case cases[] = {
        {"the default account", "UPDATE banks SET defacc = 1 WHERE id = 2;", 2},
        {"the only visible account", "UPDATE banks SET hidden = 1 WHERE id = 2;", 3},
        {"several accounts without a default", "", 0},
    };
    for (const Case& c : cases) {
        // Each case changes the banks table, so defaults and visibility are reset first. Account 4
        // stays hidden throughout, so hiding 2 leaves 3 as the only visible account.
        exec("UPDATE banks SET defacc = 0, hidden = 0 WHERE id IN (2, 3);");
        exec(c.setup);
        MessageRecorder messages;
        int selected = -1;
        const int answer = Run(Invoice(), {SaleKind::Invoice, 1, 1}, [&](Dlg* d) {
            selected = SelectedBankId(d);
            Click(d, Dlg::IdOk);
            // A successful OK has already closed the dialog, so it is rejected only when a refusal
            // kept it open.
            if (d->isVisible())
                d->reject();
        });
        EXPECT_EQ(selected, c.expectedId) << c.what;
        if (c.expectedId == 0) {
            EXPECT_EQ(answer, int(mb::IdCancel)) << c.what;
            EXPECT_EQ(messages.texts(), QStringList{kNoAccount}) << c.what;
        } else {
            EXPECT_EQ(answer, int(mb::IdOk)) << c.what;
            EXPECT_EQ(m_dialog->Values().bankAccount.id, c.expectedId) << c.what;
            EXPECT_EQ(m_dialog->Values().bankAccount.acc, c.expectedId == 2 ? u"BG02"_s : u"BG03"_s)
                << c.what;
        }
    }
}

TEST_F(SaleDetailsDialogTest, ANewAccountNeedsItsRightAndRefillsTheList) {
    {
        // Without the bank-accounts right, the new-account button shows the no-right message and
        // opens nothing.
        LoginWithoutRights(doc(), {int(UserRight::BankAccounts)});
        MessageRecorder messages;
        Run(Invoice(), {SaleKind::Invoice, 1, 1}, [](Dlg* d) {
            Click(d, Dlg::IdcNewAccount);
            d->reject();
        });
        EXPECT_EQ(messages.texts(), QStringList{NoRightMessage()});
    }
    LoginWithoutRights(doc(), {});
    QStringList rows;
    int selected = 0;
    const int answer = Run(Invoice(), {SaleKind::Invoice, 1, 1}, [&](Dlg* d) {
        auto* list = Get<CSortedListCtrl>(d, Dlg::IdcBanks);
        // Selects row 0, Bank A (id 3), before adding a new account, to show that the selection
        // survives the refill.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(0, 0)).center());
        // A nested handler for the banks dialog, registered before the click that opens it. It
        // stores Bank C and closes the dialog.
        WhenDialog<CBanksDlg>([](CBanksDlg* banks) {
            QTest::mouseClick(banks->Button(CBanksDlg::IdcNew), Qt::LeftButton);
            Retype(banks->Field(CBanksDlg::IdcBankName), u"Bank C"_s);
            Retype(banks->Field(CBanksDlg::IdcIban), u"BG05"_s);
            Retype(banks->Field(CBanksDlg::IdcBic), u"BIC5"_s);
            QTest::mouseClick(banks->Button(CBanksDlg::IdcStore), Qt::LeftButton);
            banks->reject();
        });
        Click(d, Dlg::IdcNewAccount);
        rows = BankRows(d);
        selected = SelectedBankId(d);
        Click(d, Dlg::IdOk);
    });
    ASSERT_EQ(answer, int(mb::IdOk));
    // The refilled list shows Bank C in name order, and the earlier selection of id 3 is kept.
    EXPECT_EQ(rows, (QStringList{u"Bank A|BIC3|BG03"_s, u"Bank B|BIC2|BG02"_s, u"Bank C|BIC5|BG05"_s}));
    EXPECT_EQ(selected, 3);
    EXPECT_EQ(m_dialog->Values().bankAccount.id, 3);
}

TEST_F(SaleDetailsDialogTest, TheGroundListIsReadWhenItDropsDown) {
    struct Case {
        const char* what;
        const char* stored;
        bool noVat;
        QStringList expected;
    };
    // Stored grounds are shown sorted, so "Art 86" precedes "Zero". With none stored, turning VAT
    // off offers one built-in ground, while a document with VAT charged gets an empty list.
    const Case cases[] = {
        {"stored grounds",
         "INSERT INTO vat_reasons VALUES ('Zero'), ('Art 86');",
         true,
         {u"Art 86"_s, u"Zero"_s}},
        {"none stored, no VAT", "", true, {u"чл.113 ал.9 от ЗДДС"_s}},
        {"none stored, VAT charged", "", false, {}},
    };
    for (const Case& c : cases) {
        // The table is cleared on each pass so one case's grounds do not reach the next.
        exec("DELETE FROM vat_reasons;");
        exec(c.stored);
        QStringList shown;
        Run(Invoice(), {SaleKind::Invoice, 1, 0}, [&](Dlg* d) {
            if (c.noVat)
                Click(d, Dlg::IdcNoVat);
            auto* combo = Get<QComboBox>(d, Dlg::IdcVatReason);
            // The list is read only when the combo drops down, so it is opened before reading the
            // items.
            combo->showPopup();
            for (int i = 0; i < combo->count(); ++i)
                shown << combo->itemText(i);
            combo->hidePopup();
            d->reject();
        });
        EXPECT_EQ(shown, c.expected) << c.what;
    }
}

TEST_F(SaleDetailsDialogTest, ThePrintNotesBoxWritesItsOptionAtOnceEvenOnCancel) {
    Profile::WriteInt(Profile::Settings, OptionKeys::kPrintSellNotes.key, 0);
    Profile::WriteInt(Profile::Settings, OptionKeys::kRememberLastSellNote.key, 1);
    SaleDetailsValues in = Invoice();
    in.notes = u"стара"_s;
    bool rememberShown = false;
    const int answer = Run(in, {SaleKind::Invoice, 1, 0}, [&](Dlg* d) {
        // The remember-note box shows the stored option, which is set to 1 above.
        rememberShown = Get<QCheckBox>(d, Dlg::IdcRememberNote)->isChecked();
        Click(d, Dlg::IdcPrintNotes);
        Get<QPlainTextEdit>(d, Dlg::IdcNotes)->setPlainText(u"нова"_s);
        Click(d, Dlg::IdCancel);
    });
    EXPECT_EQ(answer, int(mb::IdCancel));
    EXPECT_TRUE(rememberShown);
    // Clicking the print-notes box writes its option at once, so Cancel does not undo it.
    EXPECT_EQ(Profile::GetInt(Profile::Settings, OptionKeys::kPrintSellNotes.key, 0), 1);
    // After Cancel, Values() still holds the note as passed in, not the edited one.
    EXPECT_EQ(m_dialog->Values().notes, u"стара"_s);
}

// ---- F5 in the sale view ------------------------------------------------------------------------

class SaleViewDetailsTest : public SaleDetailsDialogTest {
protected:
    // A new invoice with one line of 2 x 10.00 and the payment method.
    CSellDlg& OpenInvoice(int payBy) {
        UseStore();
        CSellDlg& view = Open();
        // Turns the view into a new invoice, then fills one line of 2 × 10.00. The row count, the
        // payment method and the widgets are updated before the totals are recomputed.
        view.OnNewInvoiceSale();
        SaleLineTestRows::Fill(view.m_lines, {{u"A"_s, 2.0, 10.0}}, doc());
        view.LineList()->SetItemCount(view.m_lines.LineCount());
        view.m_payBy = payBy;
        view.UpdateData(false);
        view.UpdateTotals(0);
        return view;
    }
    // Column 1 of a totals row holds its amount. The tests read row 2 as the amount before VAT,
    // row 3 as the VAT and row 4 as the total.
    QString Total(int row) const { return m_view->TotalsList()->GetItemText(row, 1); }
};

TEST_F(SaleViewDetailsTest, TurningVatOffShowsTotalsWithoutVat) {
    // Removing the option lets the test see it written, since the -5 default below would show if
    // it were missing.
    Profile::RemoveValue(Profile::Settings, OptionKeys::kAutoSetLastVATReason.key);
    CSellDlg& view = OpenInvoice(CSellDlg::PayCash);
    // 20 % of the 20.00 line gives 4.00 of VAT.
    ASSERT_EQ(Total(3), u"4.00"_s);
    WhenDialog<Dlg>([](Dlg* d) {
        Click(d, Dlg::IdcNoVat);
        Retype(Get<QComboBox>(d, Dlg::IdcVatReason)->lineEdit(), u"чл.113"_s);
        Retype(d->Control(Dlg::IdcPlace), u"Русе"_s);
        Retype(d->Control(Dlg::IdcObject), u"Обект 1"_s);
        Click(d, Dlg::IdOk);
    });
    QTest::keyClick(&view, Qt::Key_F5);
    // Turning VAT off clears the view's VAT flag. The VAT row then shows 0.00 and the total equals
    // the 20.00 amount.
    EXPECT_EQ(view.m_firm.vat_registered, 0);
    EXPECT_EQ(view.m_vatReason, u"чл.113"_s);
    EXPECT_EQ(view.m_place, u"Русе"_s);
    EXPECT_EQ(view.m_object, u"Обект 1"_s);
    EXPECT_EQ(Total(3), u"0.00"_s);
    EXPECT_EQ(Total(4), Total(2));
    EXPECT_EQ(Total(4), u"20.00"_s);
    EXPECT_EQ(Profile::GetInt(Profile::Settings, OptionKeys::kAutoSetLastVATReason.key, -5), 1);
    EXPECT_EQ(Profile::GetString(Profile::SessionData, OptionKeys::kSellCity.key), u"Русе"_s);
    EXPECT_EQ(Profile::GetString(Profile::SessionData, OptionKeys::kSellObject.key), u"Обект 1"_s);
    // The firm's stored data stay as they were.
    EXPECT_EQ(intValue("SELECT vat_registered FROM firmdata;"), 1);
}

TEST_F(SaleViewDetailsTest, ANewRateReachesTheVatCaptionAndTheTotals) {
    CSellDlg& view = OpenInvoice(CSellDlg::PayCash);
    WhenDialog<Dlg>([](Dlg* d) {
        Retype(d->Control(Dlg::IdcVatRate), u"9"_s);
        Click(d, Dlg::IdOk);
    });
    QTest::keyClick(&view, Qt::Key_F5);
    EXPECT_EQ(view.m_firm.vat_value, 9.0);
    EXPECT_EQ(view.TotalsList()->GetItemText(3, 0), u"ДДС 9%:"_s);
    // 9 % of 20.00 is 1.80, making a total of 21.80; the VAT caption in column 0 shows the new
    // rate.
    EXPECT_EQ(Total(3), u"1.80"_s);
    EXPECT_EQ(Total(4), u"21.80"_s);
}

TEST_F(SaleViewDetailsTest, ACardPaymentLeavesNoAccountAndCancelChangesNothing) {
    CSellDlg& view = OpenInvoice(CSellDlg::PayCard);
    doc().LoadBankAccount(2, &view.m_bankAccount);
    const QString place = view.m_place;
    WhenDialog<Dlg>([](Dlg* d) {
        Retype(d->Control(Dlg::IdcPlace), u"Нищо"_s);
        Click(d, Dlg::IdCancel);
    });
    QTest::keyClick(&view, Qt::Key_F5);
    EXPECT_EQ(view.m_bankAccount.id, 2);
    // Cancel leaves both the account and the place as they were.
    EXPECT_EQ(view.m_place, place);

    WhenDialog<Dlg>([](Dlg* d) { Click(d, Dlg::IdOk); });
    QTest::keyClick(&view, Qt::Key_F5);
    // OK with a card payment makes the view clear the account the dialog returned unchanged.
    EXPECT_EQ(view.m_bankAccount.id, 0);
}

TEST_F(SaleViewDetailsTest, TheDetailsButtonOpensTheDialogOnTheViewsValues) {
    CSellDlg& view = OpenInvoice(CSellDlg::PayCash);
    view.m_osnovanie = u"Поръчка 12"_s;
    view.m_notes = u"бележка"_s;
    auto* button = qobject_cast<QPushButton*>(view.Control(CSellDlg::IdDetails));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), u"ДОПЪЛНИТЕЛНИ ДАННИ | F5"_s);
    QString caption, osnovanie, notes;
    WhenDialog<Dlg>([&](Dlg* d) {
        caption = d->windowTitle();
        // The dialog opens on the view's basis and notes, which are set just before the click.
        osnovanie = Get<CNumericEdit>(d, Dlg::IdcOsnovanie)->text();
        notes = Get<QPlainTextEdit>(d, Dlg::IdcNotes)->toPlainText();
        Click(d, Dlg::IdCancel);
    });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(caption, u"Допълнителни данни към документа"_s);
    EXPECT_EQ(osnovanie, u"Поръчка 12"_s);
    EXPECT_EQ(notes, u"бележка"_s);
}

} // namespace sale_details
