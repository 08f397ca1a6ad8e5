/*
 * Drives the partner card (CNewContragentDlg) as an operator would: each test opens it on an
 * st_partner, types, ticks and clicks, then checks the recorder's messages, the focus, and what
 * the card wrote back into the record. The card only fills the record it was given; storing is
 * left to the test, which calls AddPartner or UpdatePartner and compares the partners row column
 * by column. Windows the card opens modally, such as the further-data dialog or the price-level
 * menu, are answered by handlers queued beforehand with OnNextModal or a zero-delay timer, because
 * the card blocks until they close.
 */
#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_partner.h"
#include "app/partners/CNewContragentDlg.h"
#include "app/partners/CPartnerLatDataDlg.h"
#include "app/shell/widgets/KeyboardConventions.h"
#include "helperfunc/CNumericEdit.h"
#include "platform/MessageBox.h"
#include "tests/app/partners/PartnersTestKeys.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/FakeDocumentBrowser.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The partner as stored now, as a card opened on it would load it.
[[maybe_unused]] st_partner Reloaded(CBrinvastelDoc& doc, int id) {
    st_partner partner;
    doc.LoadPartner(id, &partner);
    return partner;
}

using Card = CNewContragentDlg;
// Accepted by the identifier check with no question, and with BG in front it is taken as a valid
// VAT number too.
const QString kValidId = u"123456786"_s;

// Every column of one partners row, joined.
const QByteArray kPartnerRow = "SELECT * FROM partners WHERE partner_id = 1;";

class PartnerCardDialogTest : public DatabaseFixture {
protected:
    // viewOnly and checkInvoiceData are passed through as ints; the tests use 1 for the read-only
    // view and for the invoice requisite check.
    std::unique_ptr<Card> open(st_partner* partner, int viewOnly = 0, int checkInvoiceData = 0) {
        auto card = std::make_unique<Card>(&doc(), partner, viewOnly, checkInvoiceData);
        card->show();
        EXPECT_TRUE(WaitForActive(card.get()));
        return card;
    }

    static void type(const Card& card, int id, const QString& text) { TypeInto(card.Field(id), text); }

    static void click(QAbstractButton* button) {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, button->height() / 2));
    }

    static void confirm(const Card& card) { click(card.Button(Card::IdOk)); }

    // A new customer as the callers hand it in.
    static st_partner NewCustomer() {
        st_partner partner;
        partner.Reset();
        partner.partner_is_customer = 1;
        return partner;
    }

    // A partner with every column filled, stored as partner 1 and loaded back.
    st_partner StoredPartner() {
        st_partner p;
        p.partner_is_customer = 1;
        p.partner_name = u"Търговец ООД"_s;
        p.partner_city = u"Варна"_s;
        p.partner_address = u"ул. Шипка 5"_s;
        p.partner_tax_id = kValidId;
        p.partner_bulstat = u"BG"_s + kValidId;
        p.partner_mol = u"Иван Иванов"_s;
        p.partner_phone = u"052 111"_s;
        p.partner_fax = u"052 112"_s;
        p.partner_email = u"a@b.bg"_s;
        p.partner_url = u"www.b.bg"_s;
        p.partner_notes = u"ред 1\nред 2"_s;
        p.partner_bank_name = u"Банка"_s;
        p.partner_bank_branch = u"Клон"_s;
        p.partner_bank_code = u"BNKBGSF"_s;
        p.partner_bank_acc = u"BG80BNBG96611020345678"_s;
        p.partner_vat_registered = 1;
        // Payment 2 and price level 6 are the values the view-only, price-menu and Tab tests rely
        // on.
        p.partner_prefer_payment = 2;
        p.default_price = 6;
        p.partner_name_lat = u"Targovets"_s;
        p.default_discount = 3.5;
        p.defer_payment = 14;
        p.responsible_person = u"Мария"_s;
        p.transporter = u"Спиди"_s;
        EXPECT_EQ(doc().AddPartner(&p), 1);
        // Loaded back, so the tests hold the record as the database returns it, as partner 1 of an
        // empty table.
        st_partner loaded;
        EXPECT_EQ(doc().LoadPartner(p.partner_id, &loaded), 1);
        return loaded;
    }
};

} // namespace

// A card on a Reset record has neither kind ticked, so OK stays disabled until there is both a
// name and a kind. Return with the name emptied again leaves the card open.
TEST_F(PartnerCardDialogTest, ANewPartnerIsConfirmedOnlyWithANameAndAKindAndHandsBackWhatWasTyped) {
    st_partner partner;
    partner.Reset();
    const auto card = open(&partner);
    EXPECT_EQ(card->windowTitle(), u"Създаване на контрагент"_s);
    QPushButton* ok = card->Button(Card::IdOk);
    EXPECT_FALSE(ok->isEnabled());
    type(*card, Card::IdcName, u"Фирма ЕООД"_s);
    EXPECT_FALSE(ok->isEnabled());
    click(card->Check(Card::IdcSupplier));
    EXPECT_TRUE(ok->isEnabled());
    type(*card, Card::IdcName, QString());
    EXPECT_FALSE(ok->isEnabled());
    QTest::keyClick(card->Field(Card::IdcName), Qt::Key_Return);
    EXPECT_TRUE(card->isVisible());

    type(*card, Card::IdcName, u"Фирма ЕООД"_s);
    type(*card, Card::IdcCity, u"София"_s);
    type(*card, Card::IdcAddress, u"бул. Витоша 1"_s);
    type(*card, Card::IdcTaxId, kValidId);
    click(card->Check(Card::IdcVatRegistered));
    EXPECT_EQ(card->Field(Card::IdcVatNumber)->text(), u"BG"_s + kValidId);
    type(*card, Card::IdcMol, u"Петър Петров"_s);
    type(*card, Card::IdcContact, u"Ани"_s);
    type(*card, Card::IdcPhones, u"02 123"_s);
    type(*card, Card::IdcEmail, u"f@f.bg"_s);
    type(*card, Card::IdcDiscount, u"2.5"_s);
    type(*card, Card::IdcDeferral, u"30"_s);
    click(card->Payment()->button(3));
    card->Notes()->setFocus();
    QTest::keyClicks(card->Notes(), QStringLiteral("a"));
    // Ctrl+Return in the notes adds a line break, which is why the notes come back as 'a\nb'.
    QTest::keyClick(card->Notes(), Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(card->Notes(), QStringLiteral("b"));
    card->Transporter()->setFocus();
    QTest::keyClicks(card->Transporter(), QStringLiteral("Econt"));
    // Plain Return in the notes confirms the card.
    QTest::keyClick(card->Notes(), Qt::Key_Return);

    ASSERT_EQ(card->result(), QDialog::Accepted);
    EXPECT_EQ(recorder().count(), 0);
    // The card only fills the record: partner_id stays 0 and nothing is stored until the caller
    // does it.
    EXPECT_EQ(partner.partner_id, 0);
    EXPECT_EQ(partner.partner_name, u"Фирма ЕООД"_s);
    // Customer is 0 because the Reset record came in without a kind and only supplier was ticked.
    EXPECT_EQ(partner.partner_is_customer, 0);
    EXPECT_EQ(partner.partner_is_supplier, 1);
    EXPECT_EQ(partner.partner_city, u"София"_s);
    EXPECT_EQ(partner.partner_address, u"бул. Витоша 1"_s);
    EXPECT_EQ(partner.partner_tax_id, kValidId);
    EXPECT_EQ(partner.partner_bulstat, u"BG"_s + kValidId);
    EXPECT_EQ(partner.partner_vat_registered, 1);
    EXPECT_EQ(partner.partner_mol, u"Петър Петров"_s);
    EXPECT_EQ(partner.responsible_person, u"Ани"_s);
    EXPECT_EQ(partner.partner_phone, u"02 123"_s);
    EXPECT_EQ(partner.partner_email, u"f@f.bg"_s);
    EXPECT_EQ(partner.default_discount, 2.5);
    EXPECT_EQ(partner.defer_payment, 30);
    EXPECT_EQ(partner.partner_prefer_payment, 3);
    EXPECT_EQ(partner.partner_notes, u"a\nb"_s);
    // 1 is the price level a new card hands back when none was chosen.
    EXPECT_EQ(partner.default_price, 1);
    EXPECT_EQ(partner.transporter, u"Econt"_s);
    EXPECT_EQ(partner.partner_name_lat, QString());

    // The caller stores it; the transporter is then offered by the next card.
    ASSERT_EQ(doc().AddPartner(&partner), 1);
    EXPECT_EQ(value("SELECT partner_name FROM partners WHERE partner_id = 1;"), u"Фирма ЕООД"_s);
    st_partner next = NewCustomer();
    const auto second = open(&next);
    // The second card's combo offers exactly the one transporter stored so far.
    ASSERT_EQ(second->Transporter()->count(), 1);
    EXPECT_EQ(second->Transporter()->itemText(0), u"Econt"_s);
}

// Opened with the invoice check on. Each case leaves out one requisite after filling the ones
// before it, so the balloon names the first gap in the order city, address, identifier, VAT
// number, and the keyboard lands in that box.
TEST_F(PartnerCardDialogTest, TheInvoiceDataCheckPointsAtEachMissingRequisiteInOrder) {
    const struct {
        const char* what;
        QString city, address, taxId;
        bool vatRegistered;
        int box;
        QString title, text;
    } cases[] = {
        {"no city",
         {},
         u"ул. 1"_s,
         kValidId,
         false,
         Card::IdcCity,
         u"Въведете населено място"_s,
         u"Издаването на фактура изисква да въведете населеното място на лицето."_s},
        {"no address",
         u"Русе"_s,
         {},
         kValidId,
         false,
         Card::IdcAddress,
         u"Въведете адрес"_s,
         u"Издаването на фактура изисква да въведете адреса на лицето."_s},
        {"no identifier",
         u"Русе"_s,
         u"ул. 1"_s,
         {},
         false,
         Card::IdcTaxId,
         u"Въведете БУЛСТАТ или ЕГН"_s,
         u"Издаването на фактура изисква да въведете идентификационния номер (ЕИК по БУЛСТАТ) или ЕГН на "
         u"лицето."_s},
        {"no VAT number", u"Русе"_s, u"ул. 1"_s, kValidId, true, Card::IdcVatNumber, u"Въведете ДДС номер"_s,
         u"Въведете валиден ДДС номер или изключете опцията за регистрация по ДДС на този клиент."_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        recorder().clear();
        st_partner partner = NewCustomer();
        const st_partner before = partner;
        const auto card = open(&partner, 0, 1);
        type(*card, Card::IdcName, u"Клиент"_s);
        type(*card, Card::IdcCity, c.city);
        type(*card, Card::IdcAddress, c.address);
        type(*card, Card::IdcTaxId, c.taxId);
        if (c.vatRegistered)
            click(card->Check(Card::IdcVatRegistered));
        // Emptied after the tick, which copies BG and the identifier into it, so the registered
        // case really lacks a VAT number.
        type(*card, Card::IdcVatNumber, QString());
        EXPECT_EQ(recorder().count(), 0) << "a new partner gets no balloon before OK";
        // Return in the name box tries to confirm; the check refuses with a single balloon and the
        // record is not filled.
        QTest::keyClick(card->Field(Card::IdcName), Qt::Key_Return);
        EXPECT_TRUE(card->isVisible());
        ASSERT_EQ(recorder().count(), 1);
        EXPECT_EQ(recorder().last().kind, UserMessage::Kind::Balloon);
        EXPECT_EQ(recorder().last().caption, c.title);
        EXPECT_EQ(recorder().last().text, c.text);
        EXPECT_EQ(QApplication::focusWidget(), card->Field(c.box));
        // The caller's record is untouched, its name still the one NewCustomer gave it.
        EXPECT_EQ(partner.partner_name, before.partner_name);
    }

    // An existing partner without a city shows the balloon as the card opens.
    st_partner stored = StoredPartner();
    exec("UPDATE partners SET partner_city = '' WHERE partner_id = 1;");
    ASSERT_EQ(doc().LoadPartner(1, &stored), 1);
    recorder().clear();
    const auto card = open(&stored, 0, 1);
    // The balloon comes after the card is shown, so the test waits for it instead of checking at
    // once.
    ASSERT_TRUE(WaitUntil([&] { return recorder().count() == 1; }));
    EXPECT_EQ(recorder().last().caption, u"Въведете населено място"_s);
    EXPECT_EQ(QApplication::focusWidget(), card->Field(Card::IdcCity));
}

// Each case queues its answers before the card opens, and the recorder's texts show which
// questions were asked and in what order. A No keeps the card open with focus on the box in
// question. A Yes lets the value through exactly as typed, blanks included, and a valid identifier
// with blanks asks nothing.
TEST_F(PartnerCardDialogTest, InvalidIdentifiersAreAskedAboutAndKeptOnlyWhenTheOperatorSaysSo) {
    const QString invalidId =
        u"Въвели сте невалиден български ЕИК или ЕГН.\r\nПродължавате ли въпреки това?"_s;
    const QString invalidVat =
        u"Въвели сте невалиден български ИН по ЗДДС.\r\nПродължавате ли въпреки това?"_s;
    const QString notRegistered =
        u"Въвели сте ИН по ЗДДС, но не сте указали изрично, че контрагентът е лице, което е регистрирано "
        u"по този закон.\r\n\r\nЖелаете ли да го запишете като регистриран по ЗДДС?"_s;
    const struct {
        const char* what;
        QString taxId, vatNumber;
        QList<int> answers;
        QStringList asked;
        QString lastCaption;
        bool accepted;
        int focused;
        // The expected partner_vat_registered after acceptance: the notRegistered question turns
        // it on with Yes and leaves it off with No, and both answers accept the card.
        int vatRegistered;
    } cases[] = {
        {"invalid identifier, No",
         u"123 456 780"_s,
         {},
         {mb::IdNo},
         {invalidId},
         u"Невалиден ИН"_s,
         false,
         Card::IdcTaxId,
         0},
        {"invalid identifier, Yes",
         u"123 456 780"_s,
         {},
         {mb::IdYes},
         {invalidId},
         u"Невалиден ИН"_s,
         true,
         0,
         0},
        {"blanks in a valid identifier", u"123 456 786"_s, {}, {}, {}, {}, true, 0, 0},
        {"invalid VAT number, No",
         kValidId,
         u"BG123"_s,
         {mb::IdNo},
         {invalidVat},
         u"Невалиден ИН по ЗДДС"_s,
         false,
         Card::IdcVatNumber,
         0},
        {"VAT number without the tick, Yes",
         kValidId,
         u"BG"_s + kValidId,
         {mb::IdYes},
         {notRegistered},
         {},
         true,
         0,
         1},
        {"VAT number without the tick, No",
         kValidId,
         u"BG"_s + kValidId,
         {mb::IdNo},
         {notRegistered},
         {},
         true,
         0,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        recorder().clear();
        for (int answer : c.answers)
            recorder().pushAnswer(answer);
        st_partner partner = NewCustomer();
        const auto card = open(&partner);
        type(*card, Card::IdcName, u"Клиент"_s);
        type(*card, Card::IdcTaxId, c.taxId);
        type(*card, Card::IdcVatNumber, c.vatNumber);
        confirm(*card);
        EXPECT_EQ(recorder().texts(), c.asked);
        // Captions are checked only where a case names one; the notRegistered question is matched
        // by its text alone.
        if (!c.lastCaption.isEmpty()) {
            EXPECT_EQ(recorder().last().caption, c.lastCaption);
        }
        EXPECT_EQ(card->result() == QDialog::Accepted, c.accepted);
        if (c.accepted) {
            EXPECT_EQ(partner.partner_tax_id, c.taxId) << "stored as typed";
            EXPECT_EQ(partner.partner_bulstat, c.vatNumber);
            EXPECT_EQ(partner.partner_vat_registered, c.vatRegistered);
        } else {
            EXPECT_TRUE(card->isVisible());
            EXPECT_EQ(QApplication::focusWidget(), card->Field(c.focused));
            EXPECT_EQ(partner.partner_name, QString());
        }
    }
}

// The tick copies BG plus the identifier into the VAT number and follows each edit: Backspace
// gives BG12345678, then 9 gives BG123456789, and an emptied identifier empties the number.
// Turning the tick off asks whether to delete the number and deletes it only on Yes, while turning
// it on asks nothing.
TEST_F(PartnerCardDialogTest, TheVatNumberFollowsTheIdentifierWhileTheTickIsOn) {
    st_partner partner = NewCustomer();
    const auto card = open(&partner);
    CNumericEdit* vatNumber = card->Field(Card::IdcVatNumber);
    type(*card, Card::IdcTaxId, kValidId);
    EXPECT_EQ(vatNumber->text(), QString());
    click(card->Check(Card::IdcVatRegistered));
    EXPECT_EQ(vatNumber->text(), u"BG123456786"_s);
    QTest::keyClick(card->Field(Card::IdcTaxId), Qt::Key_Backspace);
    EXPECT_EQ(vatNumber->text(), u"BG12345678"_s);
    QTest::keyClick(card->Field(Card::IdcTaxId), Qt::Key_9);
    EXPECT_EQ(vatNumber->text(), u"BG123456789"_s);
    type(*card, Card::IdcTaxId, QString());
    EXPECT_EQ(vatNumber->text(), QString());
    type(*card, Card::IdcTaxId, kValidId);

    const QString question =
        u"Желаете ли програмата да изтрие идентификационния номер по ДДС на този контрагент?"_s;
    recorder().pushAnswer(mb::IdNo);
    click(card->Check(Card::IdcVatRegistered)); // off, the number kept
    EXPECT_EQ(recorder().texts(), QStringList{question});
    EXPECT_EQ(recorder().last().caption, u"Потвърдете"_s);
    EXPECT_EQ(vatNumber->text(), u"BG123456786"_s);
    click(card->Check(Card::IdcVatRegistered)); // on again, no question
    recorder().pushAnswer(mb::IdYes);
    click(card->Check(Card::IdcVatRegistered)); // off, the number removed
    // Two questions in all, the earlier No and this Yes; turning the tick on in between added
    // none.
    EXPECT_EQ(recorder().count(), 2);
    EXPECT_EQ(vatNumber->text(), QString());
}

// A card opened for typing puts the keyboard in the name box: a new partner's first letters go
// into his name, never to the buttons (a space there would cancel the card).
TEST_F(PartnerCardDialogTest, ACardForTypingOpensWithTheKeyboardInTheNameBox) {
    // Covers both a new and a stored partner. The stored name is kept and the typed text added to
    // it, hence the check with endsWith.
    st_partner fresh = NewCustomer();
    st_partner stored = StoredPartner();
    for (st_partner* partner : {&fresh, &stored}) {
        const auto card = open(partner);
        ASSERT_EQ(QApplication::focusWidget(), card->Field(Card::IdcName))
            << partner->partner_name.toStdString();
        QTest::keyClicks(QApplication::focusWidget(), u" Nov"_s);
        EXPECT_TRUE(card->isVisible());
        EXPECT_TRUE(card->Field(Card::IdcName)->text().endsWith(u" Nov"_s));
    }
}

// A view-only card shows the stored values with every field read-only and every kind box, radio,
// price and further-data control disabled. Focus starts on the exit button.
TEST_F(PartnerCardDialogTest, AViewOnlyCardShowsTheRecordReadOnlyAndItsOkAsksForAChange) {
    st_partner partner = StoredPartner();
    const st_partner before = partner;
    const auto card = open(&partner, 1);
    EXPECT_EQ(card->windowTitle(), u"Преглед на данните за контрагента"_s);
    EXPECT_EQ(card->Button(Card::IdOk)->text(), u"ПРОМЯНА"_s);
    EXPECT_EQ(card->Button(Card::IdCancel)->text(), u"ИЗХОД"_s);
    EXPECT_EQ(QApplication::focusWidget(), card->Button(Card::IdCancel));
    for (int id : {Card::IdcName, Card::IdcCity, Card::IdcAddress, Card::IdcMol, Card::IdcTaxId,
                   Card::IdcVatNumber, Card::IdcPhones, Card::IdcFax, Card::IdcEmail, Card::IdcDiscount,
                   Card::IdcDeferral, Card::IdcContact})
        EXPECT_TRUE(card->Field(id)->isReadOnly()) << id;
    EXPECT_TRUE(card->Notes()->isReadOnly());
    for (int id : {Card::IdcCustomer, Card::IdcSupplier, Card::IdcVatRegistered, Card::IdcHidden})
        EXPECT_FALSE(card->Check(id)->isEnabled()) << id;
    for (QAbstractButton* radio : card->Payment()->buttons())
        EXPECT_FALSE(radio->isEnabled());
    EXPECT_FALSE(card->Button(Card::IdcPriceLevel)->isEnabled());
    EXPECT_FALSE(card->Button(Card::IdcMoreData)->isEnabled());
    EXPECT_FALSE(card->Transporter()->isEnabled());
    EXPECT_EQ(card->Field(Card::IdcName)->text(), u"Търговец ООД"_s);
    EXPECT_TRUE(card->Payment()->button(2)->isChecked());
    // The stored price level 6 is shown on the button as the special price with the second sale
    // price as fallback.
    EXPECT_EQ(card->Button(Card::IdcPriceLevel)->text(), u"Специална цена\r\n(или по ПЦ #2)"_s);
    QTest::keyClick(card->Field(Card::IdcName), Qt::Key_A);
    EXPECT_EQ(card->Field(Card::IdcName)->text(), u"Търговец ООД"_s);
    // Enter on the focused exit button leaves the record as it was.
    QTest::keyClick(card->Button(Card::IdCancel), Qt::Key_Return);
    EXPECT_EQ(card->result(), QDialog::Rejected);
    EXPECT_EQ(partner.partner_name, before.partner_name);

    // The OK of a second view-only card accepts it with no message and no question.
    const auto again = open(&partner, 1);
    confirm(*again);
    EXPECT_EQ(again->result(), QDialog::Accepted);
    EXPECT_EQ(recorder().count(), 0);
}

// Values typed in the further-data dialog reach the record only when both that dialog and the card
// are confirmed. A partner stored again without a change keeps its row exactly.
TEST_F(PartnerCardDialogTest, TheFurtherDataReachTheRecordOnlyWhenTheCardIsConfirmed) {
    st_partner fresh = NewCustomer();
    fresh.partner_name = u"Търговец"_s;
    fresh.partner_city = u"Русе"_s;
    fresh.partner_address = u"ул. Лом 2"_s;
    fresh.partner_mol = u"Мария"_s;
    ASSERT_EQ(doc().AddPartner(&fresh), 1);
    const QStringList storedRow = rows(kPartnerRow);
    st_partner partner;
    ASSERT_EQ(doc().LoadPartner(1, &partner), 1);
    // Queues the handler and clicks the button. The handler checks that the dialog is prefilled
    // with the native name and city, types three values, and confirms with Return in the URL box.
    const auto fillFurtherData = [&](Card& card) {
        OnNextModal([](QWidget* dialog) {
            auto* more = qobject_cast<CPartnerLatDataDlg*>(dialog);
            ASSERT_NE(more, nullptr);
            EXPECT_EQ(more->windowTitle(), u"допълнителни данни за контрагента"_s);
            // The native texts stand where no Latin ones were given.
            EXPECT_EQ(more->Field(CPartnerLatDataDlg::IdcNameLat)->text(), u"Търговец"_s);
            EXPECT_EQ(more->Field(CPartnerLatDataDlg::IdcCityLat)->text(), u"Русе"_s);
            TypeInto(more->Field(CPartnerLatDataDlg::IdcNameLat), u"Targovets"_s);
            TypeInto(more->Field(CPartnerLatDataDlg::IdcBankAcc), u"BG80BNBG96611020345678"_s);
            TypeInto(more->Field(CPartnerLatDataDlg::IdcUrl), u"www.t.bg"_s);
            QTest::keyClick(more->Field(CPartnerLatDataDlg::IdcUrl), Qt::Key_Return);
        });
        click(card.Button(Card::IdcMoreData));
    };

    // Cancelled card: the record and the row stay exactly as they were.
    const st_partner loaded = partner;
    {
        const auto card = open(&partner);
        fillFurtherData(*card);
        click(card->Button(Card::IdCancel));
        EXPECT_EQ(card->result(), QDialog::Rejected);
    }
    // Cancelling the card drops what its further-data dialog accepted.
    EXPECT_EQ(partner.partner_name_lat, loaded.partner_name_lat);
    EXPECT_EQ(partner.partner_bank_acc, QString());
    EXPECT_EQ(partner.partner_url, QString());

    // Cancelling the further data changes nothing either.
    {
        const auto card = open(&partner);
        // Escape closes the further-data dialog, so its typed URL is dropped although the card
        // itself is confirmed.
        OnNextModal([](QWidget* dialog) {
            TypeInto(static_cast<CPartnerLatDataDlg*>(dialog)->Field(CPartnerLatDataDlg::IdcUrl), u"x"_s);
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        click(card->Button(Card::IdcMoreData));
        confirm(*card);
        ASSERT_EQ(card->result(), QDialog::Accepted);
    }
    EXPECT_EQ(partner.partner_url, QString());
    // Stored again with nothing changed, the row must equal the one AddPartner wrote.
    ASSERT_EQ(doc().UpdatePartner(Reloaded(doc(), partner.partner_id), &partner), 1);
    EXPECT_EQ(rows(kPartnerRow), storedRow) << "a partner loaded and stored again keeps every column";

    // Confirmed card: the typed further data are stored; the untouched Latin texts stay empty.
    {
        const auto card = open(&partner);
        fillFurtherData(*card);
        confirm(*card);
        ASSERT_EQ(card->result(), QDialog::Accepted);
    }
    EXPECT_EQ(partner.partner_name_lat, u"Targovets"_s);
    EXPECT_EQ(partner.partner_bank_acc, u"BG80BNBG96611020345678"_s);
    EXPECT_EQ(partner.partner_url, u"www.t.bg"_s);
    ASSERT_EQ(doc().UpdatePartner(Reloaded(doc(), partner.partner_id), &partner), 1);
    // The prefilled name, city, address and mol come back empty in their Latin columns unless
    // typed over, so only the name, the account and the URL are stored.
    EXPECT_EQ(rows("SELECT partner_name_lat, partner_city_lat, partner_address_lat, partner_mol_lat, "
                   "partner_bank_acc, partner_url FROM partners;"),
              QStringList{u"Targovets||||BG80BNBG96611020345678|www.t.bg"_s});
}

// A partner with every column set, confirmed without a change and stored again, must produce the
// identical row, so any field the card drops or rewrites fails this test.
TEST_F(PartnerCardDialogTest, AFullPartnerConfirmedUnchangedKeepsEveryColumn) {
    st_partner partner = StoredPartner();
    const QStringList storedRow = rows(kPartnerRow);
    const auto card = open(&partner);
    EXPECT_EQ(card->windowTitle(), u"Редактиране на контрагент № 1"_s);
    confirm(*card);
    ASSERT_EQ(card->result(), QDialog::Accepted);
    EXPECT_EQ(recorder().count(), 0);
    ASSERT_EQ(doc().UpdatePartner(Reloaded(doc(), partner.partner_id), &partner), 1);
    EXPECT_EQ(rows(kPartnerRow), storedRow);
}

// With the browser present, the buttons show its reports of the stored partner's sales and deliveries.
TEST_F(PartnerCardDialogTest, TheDocumentButtonsShowTheBrowsersReportsOfThePartner) {
    st_partner fresh = NewCustomer();
    fresh.partner_name = u"Търговец"_s;
    ASSERT_EQ(doc().AddPartner(&fresh), 1);
    st_partner stored;
    ASSERT_EQ(doc().LoadPartner(1, &stored), 1);
    // The fake browser records one description per report request; the card is never shown because
    // its buttons are clicked directly.
    FakeDocumentBrowser browser;
    Card card(&doc(), &stored, 0, 0);
    card.Button(Card::IdcSales)->click();
    card.Button(Card::IdcDeliveries)->click();
    // One entry per button, the sales report first, each ending with the partner's name.
    EXPECT_EQ(browser.described(), (QStringList{u"19 1 0 Търговец"_s, u"22 1 0 Търговец"_s}));
}

// An unsaved partner has both document buttons disabled. For a stored one they are enabled. With
// no browser created here, the sales button reports that the module is not available, and
// deliveries are refused for a user whose right 131 is cleared.
TEST_F(PartnerCardDialogTest, TheDocumentButtonsNeedAStoredPartnerAndTheirRights) {
    st_partner fresh = NewCustomer();
    CNewContragentDlg newCard(&doc(), &fresh, 0, 0);
    EXPECT_FALSE(newCard.Button(Card::IdcSales)->isEnabled());
    EXPECT_FALSE(newCard.Button(Card::IdcDeliveries)->isEnabled());

    fresh.partner_name = u"Търговец"_s;
    ASSERT_EQ(doc().AddPartner(&fresh), 1);
    st_partner stored;
    ASSERT_EQ(doc().LoadPartner(1, &stored), 1);
    // A user without the right to deliveries (131).
    QString rights(170, u'1');
    // Rights are counted from 1, so right 131 is index 130 of the string.
    rights[131 - 1] = u'0';
    exec(u"INSERT INTO users (username, password, realname, is_admin, permissions, is_deactivated) "
         u"VALUES ('ivan', '', '', 0, '%1', 0);"_s.arg(rights)
             .toLatin1());
    doc().SetCurrentUser(u"ivan"_s);
    Card card(&doc(), &stored, 0, 0);
    const struct {
        int button;
        QString message;
    } cases[] = {
        {Card::IdcSales,
         u"Модулът „Преглед на документи“ все още не е наличен в тази версия на програмата."_s},
        {Card::IdcDeliveries,
         u"Вашият администратор не Ви е разрешил достъп до тази функция или до тази част на "
         u"програмата."_s},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(card.Button(c.button)->isEnabled());
        recorder().clear();
        card.Button(c.button)->click();
        EXPECT_EQ(recorder().texts(), QStringList{c.message}) << c.button;
    }
}

// The price-level menu opens from its button by the keyboard, carries the check mark on the card's
// level, and the level chosen is shown on the button and handed back in `default_price`.
TEST_F(PartnerCardDialogTest, ThePriceLevelChosenInTheMenuIsShownAndHandedBack) {
    st_partner partner = StoredPartner(); // price level 6
    const auto card = open(&partner);
    QPushButton* button = card->Button(Card::IdcPriceLevel);
    const QStringList menuItems{u"Продажна цена #1"_s,
                                u"Продажна цена #2"_s,
                                u"-"_s,
                                u"Специална цена (ако не е зададена - по продажна цена #1)"_s,
                                u"Специална цена (ако не е зададена - по продажна цена #2)"_s,
                                u"-"_s,
                                u"Последна продажна цена (ако няма - по цена #1)"_s,
                                u"Последна продажна цена (ако няма - по цена #2)"_s,
                                u"-"_s,
                                u"Себестойност"_s,
                                u"Последна доставна"_s,
                                u"-"_s,
                                u"Въведена ръчно при продажба"_s};
    // Space on the button opens the menu; Down moves to the item, Enter takes it.
    const auto choose = [&](const QString& item, const QString& checkedBefore) {
        // The timer fires inside the menu's event loop, after Space has opened it. The callback
        // waits for the popup and records its items, with separators as '-', along with the
        // checked ones. It then presses Down until the wanted item is active and takes that item
        // with Return.
        bool chosen = false;
        QTimer::singleShot(0, card.get(), [&] {
            const auto menuOpen = [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); };
            if (!WaitUntil([&] { return menuOpen() != nullptr; }))
                return;
            QMenu* menu = menuOpen();
            QStringList items;
            QStringList checked;
            for (const QAction* action : menu->actions()) {
                items.append(action->isSeparator() ? u"-"_s : action->text());
                if (action->isChecked())
                    checked.append(action->text());
            }
            EXPECT_EQ(items, menuItems);
            EXPECT_EQ(checked, QStringList{checkedBefore});
            // At most one Down per menu entry, so a missing item cannot loop forever; the check
            // that follows then fails on the wrong active item.
            for (int step = 0; step < menuItems.size() &&
                               (menu->activeAction() == nullptr || menu->activeAction()->text() != item);
                 ++step)
                QTest::keyClick(menu, Qt::Key_Down);
            EXPECT_EQ(menu->activeAction() != nullptr ? menu->activeAction()->text() : QString(), item);
            QTest::keyClick(menu, Qt::Key_Return);
            chosen = true;
        });
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
        // Done only when the callback has run and the popup has closed again.
        EXPECT_TRUE(WaitUntil([&] { return chosen && QApplication::activePopupWidget() == nullptr; }));
    };
    const struct {
        QString item;    // chosen in the menu
        QString caption; // then shown on the button
    } choices[] = {
        {u"Себестойност"_s, u"Себестойност"_s},
        {u"Последна продажна цена (ако няма - по цена #1)"_s, u"Последна продажна цена\r\n(или по ПЦ #1)"_s},
    };
    // The stored level 6 shows as this item checked, and each later choice becomes the checked
    // item for the next opening.
    QString checkedBefore = u"Специална цена (ако не е зададена - по продажна цена #2)"_s;
    for (const auto& choice : choices) {
        choose(choice.item, checkedBefore);
        EXPECT_EQ(button->text(), choice.caption);
        checkedBefore = choice.item;
    }
    confirm(*card);
    ASSERT_EQ(card->result(), QDialog::Accepted);
    // The last sale price with fallback to price 1 is handed back as 7, which UpdatePartner then
    // stores.
    EXPECT_EQ(partner.default_price, 7);
    ASSERT_EQ(doc().UpdatePartner(Reloaded(doc(), partner.partner_id), &partner), 1);
    EXPECT_EQ(value("SELECT default_price FROM partners WHERE partner_id = 1;"), u"7"_s);
}

// Tab goes through the card as it reads: the name, the kind boxes, then the fields row by row, the
// payment (the chosen one), the sale terms, the transporter and the hidden box, then the buttons.
TEST_F(PartnerCardDialogTest, TabFollowsTheCardFromTheNameThroughTheFieldsToTheButtons) {
    // Under the program's keyboard rules, as the application sets them.
    KeyboardConventions::Install();
    st_partner partner = StoredPartner(); // payment 2
    const auto card = open(&partner);
    // Only the checked payment radio, number 2, is a stop. The list closes with the name box
    // again, since Tab from the last button wraps round to it.
    const QList<QWidget*> expected{card->Field(Card::IdcName),
                                   card->Check(Card::IdcCustomer),
                                   card->Check(Card::IdcSupplier),
                                   card->Field(Card::IdcCity),
                                   card->Field(Card::IdcAddress),
                                   card->Field(Card::IdcTaxId),
                                   card->Check(Card::IdcVatRegistered),
                                   card->Field(Card::IdcVatNumber),
                                   card->Field(Card::IdcMol),
                                   card->Field(Card::IdcContact),
                                   card->Field(Card::IdcPhones),
                                   card->Field(Card::IdcFax),
                                   card->Field(Card::IdcEmail),
                                   card->Notes(),
                                   card->Payment()->button(2),
                                   card->Field(Card::IdcDiscount),
                                   card->Field(Card::IdcDeferral),
                                   card->Button(Card::IdcPriceLevel),
                                   card->Transporter(),
                                   card->Check(Card::IdcHidden),
                                   card->Button(Card::IdcMoreData),
                                   card->Button(Card::IdcItemDiscounts),
                                   card->Button(Card::IdcItemPrices),
                                   card->Button(Card::IdcSales),
                                   card->Button(Card::IdcDeliveries),
                                   card->Button(Card::IdOk),
                                   card->Button(Card::IdCancel),
                                   card->Field(Card::IdcName)};
    card->Field(Card::IdcName)->setFocus();
    // Starts in the name box and records the focus after each of 27 Tabs, one fewer than the 28
    // entries expected.
    QList<QWidget*> visited{QApplication::focusWidget()};
    for (qsizetype step = 1; step < expected.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.append(QApplication::focusWidget());
    }
    // Each stop as its place in the expected order (-1: a control that should not be reached).
    QList<qsizetype> stops;
    // indexOf returns the first match, so the name box reached at the end maps to 0, and any
    // control not on the list maps to -1.
    for (QWidget* widget : visited)
        stops.append(expected.indexOf(widget));
    QList<qsizetype> inOrder;
    for (qsizetype step = 0; step < expected.size(); ++step)
        inOrder.append(step);
    // The expected stops are 0, 1, ..., 26 and then 0 for the wrap back to the name.
    inOrder.last() = 0;
    EXPECT_EQ(stops, inOrder);

    EXPECT_EQ(card->Button(Card::IdcSales)->toolTip(),
              u"Показва бърза справка за продажбите към този клиент за определен период..."_s);
    EXPECT_EQ(card->Button(Card::IdcDeliveries)->toolTip(),
              u"Показва бърза справка за доставките от този доставчик за определен период..."_s);
}
