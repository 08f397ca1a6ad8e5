/*
 * Tests SaleValidation, which checks a sale before it is saved and, when the checks pass, builds a
 * sell document from the input and the line store. The fixture seeds one active store and item A1
 * with 10 in stock, and validInvoice gives an input that passes. Each test changes a field or the
 * lines and calls validate, which refills the line store and creates a fresh SaleValidation each
 * time. Operator answers are queued on the recorder before the call, and hooks stand in for
 * dialogs. Validate returns 1 to go on and 0 to stop.
 */
#include "app/sales/SaleValidation.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_store.h"
#include "app/sales/SaleDocKinds.h"
#include "app/sales/SaleLineStore.h"
#include "platform/MessageBox.h"
#include "tests/app/sales/SaleLineTestRows.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TestRecords.h"

#include <QList>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using SaleLineTestRows::Row;

namespace {

// Id of the one store: SetUp makes it active, and every test item's stock is placed in it.
constexpr int kStore = 1;

// A client whose stored record carries every field an invoice needs.
st_partner CompleteClient() {
    st_partner partner;
    partner.partner_id = 7;
    partner.partner_name = u"Клиент ООД"_s;
    partner.partner_city = u"Варна"_s;
    partner.partner_address = u"ул. Морска 1"_s;
    partner.partner_tax_id = u"123456789"_s;
    return partner;
}

class SaleValidationTest : public DatabaseFixture {
protected:
    void SetUp() override {
        exec("DELETE FROM stores;");
        // After the clear, this is the only store. A1 gets group 3, which later tests expect on
        // A1's built line.
        TestStore(kStore, u"Склад"_s).Insert(doc());
        st_store store;
        store.id = kStore;
        store.invoice_auto = 1;
        doc().SetActiveStore(store);
        TestItem(u"A1"_s).Name(u"Болт"_s).Group(3).Quantity(10).InStore(kStore, 10).Insert(doc());
    }

    // A new invoice that passes every check: one line of 1 x A1 at 10.00.
    SaleValidationInput validInvoice() {
        SaleValidationInput in;
        in.kind = SaleKind::Invoice;
        in.isNew = true;
        in.docId = 100;
        in.partner = CompleteClient();
        in.firm.vat_registered = 1;
        in.compiledBy = u"Иван Петров"_s;
        in.receivedBy = u"Петър Иванов"_s;
        in.total = 12.0;
        return in;
    }

    // Each call starts the line store empty with its counter at 0, so the rebuilt lines number
    // from 1. It then replaces m_validation, so Document() afterwards belongs to this call, even
    // when the call failed.
    int validate(SaleValidationInput* in, const QList<Row>& rows) {
        m_lines.ClearRows();
        m_lines.SetLineCounter(0);
        SaleLineTestRows::Fill(m_lines, rows);
        m_validation = std::make_unique<SaleValidation>(doc(), m_lines, m_hooks);
        return m_validation->Validate(in);
    }

    SaleLineStore m_lines;
    // Handed to every new SaleValidation, so a hook set by a test stays in force for each later
    // validate call in that test.
    SaleValidationHooks m_hooks;
    std::unique_ptr<SaleValidation> m_validation;
    // Filled by the showBalloon hook that the case loop installs; only the last title is compared.
    QList<SaleValidationBalloon> m_balloons;
    MessageRecorder m_messages;
};

// One line: code A1, quantity 1, price 10.
const QList<Row> kOneLine{{u"A1"_s, 1.0, 10.0}};

TEST_F(SaleValidationTest, ChecksStopAtTheFirstFailureWithItsText) {
    // Each case edits validInvoice, queues answers for any question it asks, and names the
    // expected result and what must show. Checks stop at the first failure, so a case missing both
    // lines and client reports only the missing line.
    const struct Case {
        const char* name;
        std::function<void(SaleValidationInput&)> change;
        QList<Row> rows;
        QList<int> answers;
        int expected;
        QString message; // the last message box's text; empty for none
        QString balloon; // the balloon's title; empty for none
    } cases[] = {
        {"valid", [](SaleValidationInput&) {}, kOneLine, {}, 1, {}, {}},
        {"no vat ground, no",
         [](SaleValidationInput& in) { in.firm.vat_registered = 0; },
         kOneLine,
         {mb::IdNo},
         0,
         u"По текущата операция не начислявате ДДС, но не сте посочили основанието за това в екрана за "
         u"допълнителни данни. Сигурни ли сте, че желаете да продължите?"_s,
         {}},
        {"no vat ground, yes",
         [](SaleValidationInput& in) { in.firm.vat_registered = 0; },
         kOneLine,
         {mb::IdYes},
         1,
         u"По текущата операция не начислявате ДДС, но не сте посочили основанието за това в "
         u"екрана за допълнителни данни. Сигурни ли сте, че желаете да продължите?"_s,
         {}},
        {"vat ground given",
         [](SaleValidationInput& in) {
             in.firm.vat_registered = 0;
             in.vatReason = u"чл. 113"_s;
         },
         kOneLine,
         {},
         1,
         {},
         {}},
        {"no lines, no client either",
         [](SaleValidationInput& in) { in.partner = st_partner(); },
         {},
         {},
         0,
         u"Добавете поне един артикул към документа."_s,
         {}},
        {"no client",
         [](SaleValidationInput& in) { in.partner = st_partner(); },
         kOneLine,
         {},
         0,
         u"Моля, изберете клиент."_s,
         {}},
        {"no compiler on an invoice",
         [](SaleValidationInput& in) { in.compiledBy.clear(); },
         kOneLine,
         {},
         0,
         {},
         u"Въведете Вашето име и фамилия"_s},
        {"no compiler on a debit note",
         [](SaleValidationInput& in) {
             // A debit note passes without a compiler, where an invoice shows a balloon.
             in.kind = SaleKind::DebitNote;
             in.compiledBy.clear();
         },
         kOneLine,
         {},
         1,
         {},
         {}},
        {"no receiver on an invoice",
         [](SaleValidationInput& in) { in.receivedBy.clear(); },
         kOneLine,
         {},
         0,
         {},
         u"Въведете името на получателя на фактурата"_s},
        {"no receiver on a stock note",
         [](SaleValidationInput& in) {
             in.kind = SaleKind::StockNote;
             in.receivedBy.clear();
         },
         kOneLine,
         {},
         0,
         {},
         u"Въведете името на получателя на стоките"_s},
        {"no receiver on a credit note",
         [](SaleValidationInput& in) {
             // A credit note's missing receiver gets the same balloon title as a stock note, not
             // the invoice one.
             in.kind = SaleKind::CreditNote;
             in.receivedBy.clear();
         },
         kOneLine,
         {},
         0,
         {},
         u"Въведете името на получателя на стоките"_s},
        {"bank transfer without an account",
         [](SaleValidationInput& in) { in.payBy = 1; },
         kOneLine,
         {},
         0,
         u"Избраният начин на плащане изисква да посочите банкова сметка за получаване на плащането."_s,
         {}},
        {"cash on delivery without an account",
         [](SaleValidationInput& in) { in.payBy = 2; },
         kOneLine,
         {},
         0,
         u"Избраният начин на плащане изисква да посочите банкова сметка за получаване на плащането."_s,
         {}},
        {"card without an account", [](SaleValidationInput& in) { in.payBy = 3; }, kOneLine, {}, 1, {}, {}},
        {"bank transfer with an account",
         [](SaleValidationInput& in) {
             // Bank transfer (1) and cash on delivery (2) need an account id, and an id of 2
             // satisfies them. Card (3) passes without one.
             in.payBy = 1;
             in.bankAccount.id = 2;
         },
         kOneLine,
         {},
         1,
         {},
         {}},
        {"paid within rounding",
         [](SaleValidationInput& in) {
             in.total = 100.0;
             // 0.004 over the total passes quietly, while 0.01 over in the next case asks the
             // operator.
             in.paidAmount = 100.004;
         },
         kOneLine,
         {},
         1,
         {},
         {}},
        {"paid above the total, no",
         [](SaleValidationInput& in) {
             in.total = 100.0;
             in.paidAmount = 100.01;
         },
         kOneLine,
         {mb::IdNo},
         0,
         u"Стойността на платената сума надвишава общото задължение на клиента по тази операция. Желаете ли "
         u"да "
         u"продължите въпреки това?"_s,
         {}},
        {"paid above the total on a saved document",
         [](SaleValidationInput& in) {
             // The overpayment question is asked only for a new document. This saved one, and the
             // stock note's invoice below, pass with twice the total paid.
             in.isNew = false;
             in.total = 100.0;
             in.paidAmount = 200.0;
         },
         kOneLine,
         {},
         1,
         {},
         {}},
        {"paid above the total for a stock note's invoice",
         [](SaleValidationInput& in) {
             in.kind = SaleKind::InvoiceForStockNote;
             in.total = 100.0;
             in.paidAmount = 200.0;
         },
         kOneLine,
         {},
         1,
         {},
         {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        m_messages.clear();
        m_balloons.clear();
        // Installed inside the loop so that each case records into the list just cleared.
        m_hooks.showBalloon = [this](const SaleValidationBalloon& balloon) { m_balloons.append(balloon); };
        for (int answer : test.answers)
            m_messages.pushAnswer(answer);
        SaleValidationInput in = validInvoice();
        test.change(in);
        EXPECT_EQ(validate(&in, test.rows), test.expected);
        EXPECT_EQ(m_messages.count() > 0 ? m_messages.last().text : QString(), test.message);
        EXPECT_EQ(m_balloons.isEmpty() ? QString() : m_balloons.last().title, test.balloon);
        // On success the built document must exist and hold kOneLine's single line.
        if (test.expected == 1) {
            ASSERT_NE(m_validation->Document(), nullptr);
            EXPECT_EQ(m_validation->Document()->GetLines().size(), 1);
        }
    }
}

TEST_F(SaleValidationTest, PickingAMissingClientValidatesTheWholeDocumentAgain) {
    int picks = 0;
    // The hook fills in the missing client, and validation then runs the whole check again. It
    // passes with one call to the hook and no message.
    m_hooks.chooseClient = [&picks](SaleValidationInput* input) {
        ++picks;
        input->partner = CompleteClient();
        return true;
    };
    SaleValidationInput in = validInvoice();
    in.partner = st_partner();
    ASSERT_EQ(validate(&in, kOneLine), 1);
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(m_validation->Document()->partner.partner_name, u"Клиент ООД"_s);
    EXPECT_EQ(m_messages.count(), 0);
}

TEST_F(SaleValidationTest, ATakenNumberIsReplacedByTheNextFreeOneOnlyWhenTheOperatorAgrees) {
    const struct Case {
        int kind;
        const char* prefix;
        QString text;
    } cases[] = {
        {SaleKind::Invoice, "invoices",
         u"Вече има фактура с този номер. Желаете ли да използвате следващия свободен номер?"_s},
        {SaleKind::CreditNote, "invoices",
         u"Вече има фактура с този номер. Желаете ли да използвате следващия свободен номер?"_s},
        {SaleKind::StockNote, "stokovi",
         u"Вече има стокова разписка с този номер. Желаете ли да използвате следващия свободен номер?"_s},
        {SaleKind::ReturnedGoods, "stokovi",
         u"Вече има стокова разписка с този номер. Желаете ли да използвате следващия свободен номер?"_s},
        {SaleKind::Proforma, "proforms",
         u"Вече има проформа фактура с този номер. Желаете ли да използвате следващия свободен номер?"_s},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.kind);
        // Each case starts with no documents and then stores 100 and 101. So the input's number
        // 100 is taken and the next free number is 102.
        exec("DELETE FROM invoices_main; DELETE FROM stokovi_main; DELETE FROM proforms_main;");
        TestDocument(test.prefix, 100).Insert(doc());
        TestDocument(test.prefix, 101).Insert(doc());
        QList<qint64> shown;
        m_hooks.numberChanged = [&shown](qint64 number) { shown.append(number); };

        // Declining keeps number 100 and stops after one question with the fixed caption and the
        // kind's text. Invoice and credit note share one text, as do stock note and returned
        // goods.
        m_messages.clear();
        m_messages.pushAnswer(mb::IdNo);
        SaleValidationInput declined = validInvoice();
        declined.kind = test.kind;
        EXPECT_EQ(validate(&declined, kOneLine), 0);
        EXPECT_EQ(declined.docId, 100);
        ASSERT_EQ(m_messages.count(), 1);
        EXPECT_EQ(m_messages.last().caption, u"Номерът е зает"_s);
        EXPECT_EQ(m_messages.last().text, test.text);

        m_messages.clear();
        // Accepting moves both the input and the built document to 102 and reports the number once
        // through numberChanged.
        m_messages.pushAnswer(mb::IdYes);
        SaleValidationInput accepted = validInvoice();
        accepted.kind = test.kind;
        EXPECT_EQ(validate(&accepted, kOneLine), 1);
        EXPECT_EQ(accepted.docId, 102);
        EXPECT_EQ(m_validation->Document()->doc_id, 102);
        EXPECT_EQ(shown, QList<qint64>{102});
        EXPECT_EQ(m_messages.count(), 1);

        m_messages.clear();
        SaleValidationInput saved = validInvoice();
        saved.kind = test.kind;
        // A saved document keeps number 100 without being asked.
        saved.isNew = false;
        EXPECT_EQ(validate(&saved, kOneLine), 1);
        EXPECT_EQ(m_messages.count(), 0);
    }
}

// A lookup the validation needs, made to fail by a missing table.
struct FailingLookup {
    // The test name's suffix; the other fields give the statement that drops a table, the kind to
    // validate and the line's item code.
    const char* name;
    const char* drop;
    int kind;
    const char* code;
};

class SaleValidationLookupTest : public SaleValidationTest,
                                 public testing::WithParamInterface<FailingLookup> {};

TEST_P(SaleValidationLookupTest, AFailedLookupStopsWithAMessage) {
    const FailingLookup& test = GetParam();
    // S1 is stored as a service so that the materials case has a recipe to look up; the other
    // cases sell A1.
    TestItem(u"S1"_s).Service().Insert(doc());
    exec(test.drop);
    SaleValidationInput in = validInvoice();
    in.kind = test.kind;
    EXPECT_EQ(validate(&in, {{QString::fromUtf8(test.code), 1.0, 10.0}}), 0);
    EXPECT_EQ(m_messages.count(), 1); // the failure's report, and nothing after it
}

// Pairs each dropped table with a kind whose checks read it: invoices_main for an invoice's
// number, stocks for a proforma's item, and stores_qtty and stocks_cmp for a stock note's stock
// and recipe.
INSTANTIATE_TEST_SUITE_P(
    Lookups, SaleValidationLookupTest,
    testing::Values(FailingLookup{"number", "DROP TABLE invoices_main;", SaleKind::Invoice, "A1"},
                    FailingLookup{"item", "DROP TABLE stocks;", SaleKind::Proforma, "A1"},
                    FailingLookup{"stock", "DROP TABLE stores_qtty;", SaleKind::StockNote, "A1"},
                    FailingLookup{"materials", "DROP TABLE stocks_cmp;", SaleKind::StockNote, "S1"}),
    [](const testing::TestParamInfo<FailingLookup>& info) { return info.param.name; });

TEST_F(SaleValidationTest, StockIsJudgedPerItemOnTheWholeDocumentWithRecipeMaterials) {
    // M1 has 10 in the store; the service S1 uses 2 of it per unit with 10 % overage (2.2).
    TestItem(u"M1"_s).Material().Quantity(10).InStore(kStore, 10).Insert(doc());
    TestItem(u"S1"_s).Service().Component(u"M1"_s, 2.0, 10.0).Insert(doc());
    // G0 has no group, as the CSV import stores its items; 5 of it in the store.
    TestItem(u"G0"_s).Group(0).Quantity(5).InStore(kStore, 5).Insert(doc());
    // In both texts %1 takes the code of the reported line; the item text breaks lines with \n\n
    // and the service text with \r\n\r\n.
    const QString itemText =
        u"Не разполагате с достатъчна наличност от артикула с номенклатурен код %1.\n\n"
        u"Увеличете наличността на артикула или разрешете работата без достатъчна наличност "
        u"в настройките на програмата."_s;
    const QString serviceText = u"Не разполагате с достътъчни количества на един или повече от материалите, "
                                u"необходими за извършване на "
                                u"услугата с код %1.\r\n\r\nУвеличете наличността на недостигащите материали "
                                u"или разрешете работата без "
                                u"достатъчна наличност чрез настройките на програмата."_s;
    // A1 has 10, so 10 passes and 10.5 fails. A1 lines of 6 and 5 fail together at 11. S1 needs
    // 2.2 of M1 per unit: 8.8 for 4 units passes, 11 for 5 fails. M1 2 with S1 4 asks 10.8, and
    // the first line's code is named.
    const struct Case {
        const char* name;
        int kind;
        QList<Row> rows;
        int sellsOnZero;
        QString message;
    } cases[] = {
        {"whole stock", SaleKind::Invoice, {{u"A1"_s, 10.0, 1.0}}, 0, {}},
        {"one line above", SaleKind::Invoice, {{u"A1"_s, 10.5, 1.0}}, 0, itemText.arg(u"A1"_s)},
        {"two lines above together",
         SaleKind::StockNote,
         {{u"A1"_s, 6.0, 1.0}, {u"A1"_s, 5.0, 2.0}},
         0,
         itemText.arg(u"A1"_s)},
        {"service within its materials", SaleKind::Invoice, {{u"S1"_s, 4.0, 1.0}}, 0, {}},
        {"service above its materials",
         SaleKind::DebitNote,
         {{u"S1"_s, 5.0, 1.0}},
         0,
         serviceText.arg(u"S1"_s)},
        {"material sold and used together",
         SaleKind::InvoiceForProforma,
         {{u"M1"_s, 2.0, 1.0}, {u"S1"_s, 4.0, 1.0}},
         0,
         itemText.arg(u"M1"_s)},
        {"material after the service",
         SaleKind::Invoice,
         {{u"S1"_s, 4.0, 1.0}, {u"M1"_s, 2.0, 1.0}},
         0,
         serviceText.arg(u"S1"_s)},
        {"free-text line with an item's code",
         SaleKind::Invoice,
         {{u"A1"_s, 50.0, 1.0, 0.0, 0}},
         0,
         itemText.arg(u"A1"_s)},
        {"item without a group within its stock", SaleKind::StockNote, {{u"G0"_s, 2.0, 1.0, 0.0, 0}}, 0, {}},
        {"item without a group above its stock",
         SaleKind::StockNote,
         {{u"G0"_s, 50.0, 1.0, 0.0, 0}},
         0,
         itemText.arg(u"G0"_s)},
        {"free-text line with no item", SaleKind::Invoice, {{u"X9"_s, 50.0, 1.0, 0.0, 0}}, 0, {}},
        {"selling below zero allowed", SaleKind::Invoice, {{u"A1"_s, 50.0, 1.0}}, 1, {}},
        {"proforma", SaleKind::Proforma, {{u"A1"_s, 50.0, 1.0}}, 0, {}},
        {"invoice for a stock note", SaleKind::InvoiceForStockNote, {{u"A1"_s, 50.0, 1.0}}, 0, {}},
        {"credit note", SaleKind::CreditNote, {{u"A1"_s, 50.0, 1.0}}, 0, {}},
        {"returned goods", SaleKind::ReturnedGoods, {{u"A1"_s, 50.0, 1.0}}, 0, {}},
    };
    // With sellsOnZero 1, or for a proforma, a stock note's invoice, a credit note or returned
    // goods, 50 of A1 passes. The hand-typed X9 names no item and passes. A hand-typed line with
    // A1's code, and G0 of group 0, are checked.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        m_messages.clear();
        SaleValidationInput in = validInvoice();
        in.kind = test.kind;
        in.sellsOnZero = test.sellsOnZero;
        in.total = 1000.0;
        EXPECT_EQ(validate(&in, test.rows), test.message.isEmpty() ? 1 : 0);
        EXPECT_EQ(m_messages.count() > 0 ? m_messages.last().text : QString(), test.message);
        if (!test.message.isEmpty()) {
            EXPECT_EQ(m_messages.last().caption, u"Недостатъчна наличност"_s);
            // A stock failure leaves no built document.
            EXPECT_EQ(m_validation->Document(), nullptr);
        }
    }

    m_messages.clear();
    SaleValidationInput saved = validInvoice();
    saved.isNew = false;
    // A saved invoice passes with 50 of A1 against a stock of 10, so stock is judged only for new
    // documents.
    EXPECT_EQ(validate(&saved, {{u"A1"_s, 50.0, 1.0}}), 1);

    // A line typed in by hand takes the group of the item its code names; a code that names no
    // item gives group 0.
    SaleValidationInput typed = validInvoice();
    ASSERT_EQ(validate(&typed, {{u"A1"_s, 1.0, 1.0, 0.0, 0}, {u"X9"_s, 1.0, 1.0, 0.0, 0}}), 1);
    ASSERT_EQ(m_validation->Document()->GetLines().size(), 2);
    EXPECT_EQ(m_validation->Document()->GetLines()[0].item_group, 3);
    EXPECT_EQ(m_validation->Document()->GetLines()[1].item_group, 0);
}

TEST_F(SaleValidationTest, MaterialsForAServiceCountTheOverage) {
    TestItem(u"M1"_s).Material().Quantity(10).InStore(kStore, 10).Insert(doc());
    TestItem(u"M2"_s).Material().Quantity(3).InStore(kStore, 3).Insert(doc());
    TestItem(u"S1"_s).Service().Component(u"M1"_s, 2.0, 25.0).Component(u"M2"_s, 1.0).Insert(doc());
    TestItem(u"S2"_s).Service().Insert(doc());
    // M1 needs 2 per unit plus 25 %, which is 2.5. So 3 units take 7.5 of 10 and 4.1 units take
    // 10.25. M2 has no overage, and 3 units take exactly its stock of 3, which still passes. ok
    // reports whether the lookups worked, apart from the answer.
    bool ok = false;
    EXPECT_TRUE(SaleValidation::HasMaterialsForService(doc(), u"S1"_s, 3.0, &ok)); // 7.5 of M1, 3 of M2
    EXPECT_TRUE(ok);
    EXPECT_FALSE(SaleValidation::HasMaterialsForService(doc(), u"S1"_s, 4.1, &ok)); // 10.25 of M1
    EXPECT_TRUE(ok);
    // 0.1 x 3 is 0.30000000000000004 in doubles: equal to a stock of 0.3 at 5 decimals.
    TestItem(u"M3"_s).Material().Quantity(0.3).InStore(kStore, 0.3).Insert(doc());
    TestItem(u"S3"_s).Service().Component(u"M3"_s, 0.1).Insert(doc());
    EXPECT_TRUE(SaleValidation::HasMaterialsForService(doc(), u"S3"_s, 3.0, &ok));
    // A service with no components passes at any quantity.
    EXPECT_TRUE(SaleValidation::HasMaterialsForService(doc(), u"S2"_s, 100.0, &ok));
    exec("DROP TABLE stocks_cmp;");
    // Without the components table the answer is false and ok is false too. This lets a caller
    // tell a failed lookup from a shortage.
    EXPECT_FALSE(SaleValidation::HasMaterialsForService(doc(), u"S1"_s, 1.0, &ok));
    EXPECT_FALSE(ok);
}

TEST_F(SaleValidationTest, TheRebuiltDocumentCarriesTheHeaderAndTheLines) {
    // Invoice-family kinds mark the document and its lines invoiced, with doc_type 0, 1 or 2 for
    // invoice, debit note and credit note. Stock note and proforma are not invoiced. The second
    // line is worth 60.00, so 10 % gives 6.00. The case with a 5 % document discount expects 3.00.
    const struct Case {
        int kind;
        double documentDiscount;
        int invoiced;
        int docType;
        double discountSum; // of the second line, 3 x 20.00 at 10 %
    } cases[] = {
        {SaleKind::Invoice, 0.0, 1, 0, 6.0},   {SaleKind::Invoice, 5.0, 1, 0, 3.0},
        {SaleKind::DebitNote, 0.0, 1, 1, 6.0}, {SaleKind::CreditNote, 0.0, 1, 2, 6.0},
        {SaleKind::StockNote, 0.0, 0, 0, 6.0}, {SaleKind::Proforma, 0.0, 0, 0, 6.0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.kind);
        SaleValidationInput in = validInvoice();
        in.kind = test.kind;
        in.discountPercent = test.documentDiscount;
        // stockNoteInvoiceId 55 must reach invoice_id on the document and on each line.
        in.stockNoteInvoiceId = 55;
        in.osnovanie = u"Договор"_s;
        in.total = 1000.0;
        ASSERT_EQ(validate(&in, {{u"A1"_s, 1.0, 10.0}, {u"X9"_s, 3.0, 20.0, 10.0, 0}}), 1);
        const CGenericSellDoc* document = m_validation->Document();
        EXPECT_EQ(document->doc_id, 100);
        EXPECT_EQ(document->invoiced, test.invoiced);
        EXPECT_EQ(document->doc_type, test.docType);
        EXPECT_EQ(document->invoice_id, 55);
        EXPECT_EQ(document->osnovanie, u"Договор"_s);
        EXPECT_EQ(document->discount, test.documentDiscount);
        ASSERT_EQ(document->GetLines().size(), 2);
        const CDBStockSellEntry& item = document->GetLines()[0];
        EXPECT_EQ(item.item_code, u"A1"_s);
        EXPECT_EQ(item.item_group, 3); // the item's stored group
        // seq_id follows line order from 1, since validate resets the line counter.
        EXPECT_EQ(item.seq_id, 1);
        EXPECT_EQ(item.invoiced, test.invoiced);
        EXPECT_EQ(item.invoice_id, 55);
        const CDBStockSellEntry& free = document->GetLines()[1];
        EXPECT_EQ(free.item_code, u"X9"_s);
        EXPECT_EQ(free.item_group, 0);
        EXPECT_EQ(free.seq_id, 2);
        EXPECT_DOUBLE_EQ(free.quantity, 3.0);
        EXPECT_DOUBLE_EQ(free.price, 20.0);
        EXPECT_NEAR(free.discount_sum, test.discountSum, 1e-9);
    }
}

TEST_F(SaleValidationTest, MissingClientDataComesFromTheStoredRecordOrTheCard) {
    // Partner 7 is stored with every field an invoice needs, so a blank field in the input can be
    // filled from this record.
    TestPartner(7, u"Клиент ООД"_s)
        .City(u"Варна"_s)
        .Address(u"ул. Морска 1"_s)
        .TaxId(u"123456789"_s)
        .Insert(doc());
    QStringList shownNames;
    m_hooks.showClientName = [&shownNames](const QString& name) { shownNames.append(name); };
    int cards = 0;
    m_hooks.editPartnerCard = [&cards](st_partner*) {
        ++cards;
        return false;
    };

    SaleValidationInput filled = validInvoice();
    filled.partner.partner_city.clear();
    // The input's blank city is taken from the stored record into both the input and the document.
    // showClientName gets the name once, and the card never opens.
    ASSERT_EQ(validate(&filled, kOneLine), 1);
    EXPECT_EQ(filled.partner.partner_city, u"Варна"_s);
    EXPECT_EQ(m_validation->Document()->partner.partner_city, u"Варна"_s);
    EXPECT_EQ(shownNames, QStringList{u"Клиент ООД"_s});
    EXPECT_EQ(cards, 0);

    // The stored record lacks the city too: the card opens; cancelling it stops without a message.
    exec("UPDATE partners SET partner_city = '' WHERE partner_id = 7;");
    SaleValidationInput cancelled = validInvoice();
    cancelled.partner.partner_city.clear();
    EXPECT_EQ(validate(&cancelled, kOneLine), 0);
    EXPECT_EQ(cards, 1);
    EXPECT_EQ(m_messages.count(), 0);

    // OK on the card stores the record and fills the document's copy.
    m_hooks.editPartnerCard = [](st_partner* partner) {
        partner->partner_city = u"Русе"_s;
        return true;
    };
    SaleValidationInput edited = validInvoice();
    edited.partner.partner_city.clear();
    EXPECT_EQ(validate(&edited, kOneLine), 1);
    EXPECT_EQ(edited.partner.partner_city, u"Русе"_s);
    EXPECT_EQ(value("SELECT partner_city FROM partners WHERE partner_id = 7;"), u"Русе"_s);

    // A credit note needs no invoice data.
    SaleValidationInput credit = validInvoice();
    credit.kind = SaleKind::CreditNote;
    credit.partner.partner_address.clear();
    // The blank address passes and is left blank, not filled from the stored record.
    EXPECT_EQ(validate(&credit, kOneLine), 1);
    EXPECT_TRUE(credit.partner.partner_address.isEmpty());
}

// Any one of the four values below 0 brings the warning; it refuses nothing.
TEST_F(SaleValidationTest, ANegativeValueIsWarnedOf) {
    const QString text =
        u"Стойността на сделката не може да бъде отрицателна.\r\n\r\nИздайте кредитно известие или "
        u"използвайте функцията за връщане на стоки."_s;
    // Each row sets all four figures. One figure below zero, even by 0.01, brings the warning; all
    // zeros pass.
    const struct Case {
        SaleValueFigures figures;
        bool warned;
    } cases[] = {
        {{10.0, 10.0, 2.0, 12.0}, false}, {{0.0, 0.0, 0.0, 0.0}, false}, {{-10.0, -10.0, -2.0, -12.0}, true},
        {{0.0, 0.0, 0.0, -0.01}, true},   {{-1.0, 0.0, 0.0, 0.0}, true}, {{0.0, -1.0, 0.0, 0.0}, true},
        {{0.0, 0.0, -1.0, 0.0}, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.figures.total);
        m_messages.clear();
        // Returns true only when it warned. The one message carries the information icon under
        // IconMask and a fixed caption.
        EXPECT_EQ(SaleValidation::WarnOfNegativeValue(test.figures), test.warned);
        ASSERT_EQ(m_messages.count(), test.warned ? 1 : 0);
        if (test.warned) {
            EXPECT_EQ(m_messages.last().text, text);
            EXPECT_EQ(m_messages.last().caption, u"Недопустима стойност"_s);
            EXPECT_EQ(m_messages.last().flags & mb::IconMask, unsigned(mb::IconInformation));
        }
    }
}

} // namespace
