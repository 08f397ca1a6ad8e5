/*
 * Checks the sale-document kind table and the rules built on it: per-kind facts, headings and
 * number captions, the rights each kind needs to be saved or started, and the values a new
 * document starts with. Kind facts and titles are pure lookups. Rights and new-document tests run
 * on a database fixture and log in a user, built by LoginWithoutRights, with chosen rights
 * switched off. Every refusal or question shows up in a MessageRecorder, so each case checks both
 * the answer and the exact message text and flags shown.
 */
#include "app/sales/SaleDocKinds.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_store.h"
#include "app/sales/SaleDocNote.h"
#include "app/sales/SaleDocRights.h"
#include "app/sales/SaleNewDocument.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "tests/app/sales/SaleKindsTestSupport.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/MessageRecorder.h"

#include <gtest/gtest.h>
#include <initializer_list>

using namespace Qt::StringLiterals;

namespace {

// Each row is the full expected description of one kind code, so a change to any kind shows up as
// a named field mismatch under SCOPED_TRACE.
TEST(SaleDocKindsTest, EveryKindSaysWhereItLivesWhatItMovesAndHowItIsNumbered) {
    using F = SaleKindFamily;
    using Q = SaleNumberSequence;
    using S = SaleStockEffect;
    // docType and stockNoteDocType are the type stored with the main document and with its stock
    // note; for the debit (10) and credit (11) notes they are 1 and 2, and credit amounts are
    // stored negative.
    const struct Row {
        int code;
        const char* menuText;
        F family;
        const char* mainTable;
        int docType;
        bool withStockNote;
        int stockNoteDocType;
        S stock;
        bool negative;
        Q sequence;
        int printClass;
        int stockNoteKind;
        const char* tablePrefix;
    } rows[] = {
        {1, "Продажба със стокова разписка", F::StockNote, "stokovi_main", 0, false, 0, S::Leaves, false,
         Q::StockNotes, 0, 1, "stokovi"},
        {2, "Продажба с фактура и стокова разписка", F::Invoice, "invoices_main", 0, true, 0, S::Leaves,
         false, Q::Invoices, 1, 0, "invoices"},
        {5, "Проформа фактура", F::Proforma, "proforms_main", 0, false, 0, S::None, false, Q::Proformas, 2, 0,
         "proforms"},
        {7, "Фактура към издадена стокова разписка...", F::Invoice, "invoices_main", 0, false, 0, S::None,
         false, Q::Invoices, 1, 0, "invoices"},
        {8, "Фактура и стокова разписка за издадена проформа...", F::Invoice, "invoices_main", 0, true, 0,
         S::Leaves, false, Q::Invoices, 1, 0, "invoices"},
        {10, "Дебитно известие...", F::Invoice, "invoices_main", 1, true, 1, S::Leaves, false, Q::Invoices, 1,
         0, "invoices"},
        {11, "Кредитно известие...", F::Invoice, "invoices_main", 2, true, 2, S::Returns, true, Q::Invoices,
         1, 0, "invoices"},
        {18, nullptr, F::StockNote, "stokovi_main", 2, false, 0, S::Returns, true, Q::StockNotes, 0, 1,
         "stokovi"},
        {14, nullptr, F::None, nullptr, 0, false, 0, S::None, false, Q::StockNotes, 0, 0, "invoices"},
        {16, nullptr, F::None, nullptr, 0, false, 0, S::None, false, Q::None, 2, 0, "invoices"},
        {4, nullptr, F::None, nullptr, 0, false, 0, S::None, false, Q::None, 0, 0, "invoices"},
    };
    // Kinds 14, 16 and 4 have no menu text, family or table, yet still report "invoices" as their
    // table prefix, and kind 14 still numbers from the stock-note sequence.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        const SaleKindInfo& info = SaleKindOf(row.code);
        EXPECT_EQ(QString::fromUtf8(info.menuText), QString::fromUtf8(row.menuText));
        EXPECT_EQ(info.family, row.family);
        EXPECT_EQ(QString::fromUtf8(info.mainTable), QString::fromUtf8(row.mainTable));
        EXPECT_EQ(info.mainDocType, row.docType);
        EXPECT_EQ(info.withStockNote, row.withStockNote);
        EXPECT_EQ(info.stockNoteDocType, row.stockNoteDocType);
        EXPECT_EQ(info.stock, row.stock);
        EXPECT_EQ(info.storedNegative, row.negative);
        EXPECT_EQ(info.sequence, row.sequence);
        EXPECT_EQ(static_cast<int>(info.printClass), row.printClass);
        EXPECT_EQ(IsStockNoteKind(row.code), row.stockNoteKind);
        EXPECT_STREQ(SaleKindTablePrefix(row.code), row.tablePrefix);
    }
    // Codes 3, 9, 12 and 13 are not in the table but still count as invoice-family kinds, while
    // out-of-range codes such as -1 and 19 do not.
    for (int code : {2, 3, 7, 8, 9, 10, 11, 12, 13})
        EXPECT_TRUE(IsInvoiceFamilyKind(code)) << code;
    for (int code : {-1, 0, 1, 4, 5, 6, 14, 15, 16, 17, 18, 19})
        EXPECT_FALSE(IsInvoiceFamilyKind(code)) << code;
}

// The invoice number (25) and date passed to SaleKindTitleOf appear only in the debit and credit
// note headings, padded to ten digits with the date as dd.MM.yyyy; a stock note shows its own
// linked invoice id, for example 37 becomes "0000000037".
TEST(SaleDocKindsTest, HeadingAndNumberCaptionFollowTheKind) {
    const QDateTime march3(QDate(2024, 3, 3), QTime(10, 0));
    const QColor black(0, 0, 0), red(255, 0, 0), blue(0, 128, 255);
    const struct Case {
        int kind;
        qint64 stockNoteInvoiceId;
        QString heading;
        QString caption;
        QColor colour;
    } cases[] = {
        {1, 0, u"СТОКОВА РАЗПИСКА"_s, u" СТОКОВА РАЗПИСКА:"_s, black},
        {1, 37, u"СТОКОВА РАЗПИСКА КЪМ ФАКТУРА № 0000000037"_s, u" СТОКОВА РАЗПИСКА:"_s, black},
        {18, 0, u"СТОКОВА РАЗПИСКА ЗА ВЪРНАТА СТОКА"_s, u" СТОКОВА РАЗПИСКА:"_s, black},
        {2, 0, u"ФАКТУРА"_s, u" ФАКТУРА:"_s, red},
        {7, 0, u"ФАКТУРА"_s, u" ФАКТУРА:"_s, red},
        {5, 0, u"ПРОФОРМА ФАКТУРА"_s, u" ПРОФОРМА ФАКТУРА:"_s, blue},
        {10, 0, u"ДЕБИТНО ИЗВЕСТИЕ КЪМ Ф-РА № 0000000025 / 03.03.2024"_s, u" ДЕБИТНО ИЗВЕСТИЕ:"_s, red},
        {11, 0, u"КРЕДИТНО ИЗВЕСТИЕ КЪМ Ф-РА № 0000000025 / 03.03.2024"_s, u" КРЕДИТНО ИЗВЕСТИЕ:"_s, red},
    };
    for (const Case& c : cases) {
        const SaleKindTitle title = SaleKindTitleOf(c.kind, c.stockNoteInvoiceId, 25, march3);
        EXPECT_TRUE(title.changes) << c.kind;
        EXPECT_EQ(title.heading, c.heading) << c.kind;
        EXPECT_EQ(title.numberCaption, c.caption) << c.kind;
        EXPECT_EQ(title.numberColour, c.colour) << c.kind;
    }
    // Kinds outside the titled set report changes == false, so callers keep the current heading.
    for (int kind : {3, 4, 6, 20})
        EXPECT_FALSE(SaleKindTitleOf(kind, 0, 0, march3).changes) << kind;
}

// Supplies the active store that MayStartNewSaleDocument insists on before it checks any rights.
class SaleDocRightsTest : public DatabaseFixture {
protected:
    void withActiveStore() {
        st_store store;
        store.id = 0;
        doc().SetActiveStore(store);
    }
};

// missing lists right positions switched off for the case. For new documents, kinds 1, 2, 8 and 11
// refuse without 51, invoice kinds without 52, kind 7 needs only 52, 5 needs 54 and 18 needs 78.
// For saved ones, 55 and 56 matter instead, with 58 for kind 5. Kind 4 is always allowed.
TEST_F(SaleDocRightsTest, SavingRefusesAtTheFirstMissingRight) {
    const struct Case {
        int kind;
        int isNew;
        std::initializer_list<int> missing;
        int allowed;
    } cases[] = {
        {1, 1, {51}, 0},     {1, 1, {52, 55}, 1}, {2, 1, {51}, 0},
        {2, 1, {52}, 0},     {2, 1, {51, 52}, 0}, // one refusal for both
        {8, 1, {51}, 0},     {10, 1, {52}, 0},    {11, 1, {51}, 0},
        {7, 1, {51}, 1},     {7, 1, {52}, 0},     {5, 1, {54}, 0},
        {5, 1, {51, 52}, 1}, {18, 1, {78}, 0},    {18, 1, {51}, 1},
        {1, 0, {55}, 0},     {18, 0, {55}, 0},    {18, 0, {56, 78}, 1},
        {11, 0, {55}, 0},    {11, 0, {56}, 0},    {10, 0, {55, 56}, 0},
        {2, 0, {51, 52}, 1}, {7, 0, {55}, 1},     {7, 0, {56}, 0},
        {5, 0, {58}, 0},     {5, 0, {55, 56}, 1}, {4, 1, {51, 52, 54, 78}, 1},
    };
    for (const Case& c : cases) {
        // Re-login per case replaces the user row, so rights removed in one case never carry into
        // the next.
        LoginWithoutRights(doc(), c.missing);
        MessageRecorder recorder;
        EXPECT_EQ(CheckSaleDocumentPermission(doc(), c.kind, c.isNew), c.allowed)
            << c.kind << " new " << c.isNew;
        // HasSaleDocumentRights must give the same verdict as CheckSaleDocumentPermission, which
        // returns 1 or 0.
        EXPECT_EQ(HasSaleDocumentRights(doc(), c.kind, c.isNew), c.allowed == 1);
        if (c.allowed) {
            EXPECT_EQ(recorder.count(), 0) << c.kind;
        } else {
            // Exactly one message even when several rights are missing, for example {2, 1, {51,
            // 52}}, shows the check stops at the first missing right.
            ASSERT_EQ(recorder.count(), 1) << c.kind;
            EXPECT_EQ(recorder.last().text, kSaleRefusal);
            EXPECT_EQ(recorder.last().flags, unsigned(mb::Ok | mb::IconError));
        }
    }
}

// Before any store is active the command is refused with an information box, not the rights error.
TEST_F(SaleDocRightsTest, NewDocumentCommandsNeedAStoreTheirRightsAndLeaveToLoseLines) {
    MessageRecorder recorder;
    EXPECT_FALSE(MayStartNewSaleDocument(doc(), NewSaleCommand::StockNote, false));
    ASSERT_EQ(recorder.count(), 1);
    EXPECT_EQ(recorder.last().text, kSaleNeedsStore);
    EXPECT_EQ(recorder.last().flags, unsigned(mb::Ok | mb::IconInformation));

    withActiveStore();
    const struct Case {
        NewSaleCommand command;
        std::initializer_list<int> missing;
        bool allowed;
    } cases[] = {
        {NewSaleCommand::StockNote, {51}, false},   {NewSaleCommand::StockNote, {52, 54}, true},
        {NewSaleCommand::Invoice, {51}, false},     {NewSaleCommand::Invoice, {52}, false},
        {NewSaleCommand::Invoice, {54, 55}, true},  {NewSaleCommand::Proforma, {54}, false},
        {NewSaleCommand::Proforma, {51, 52}, true},
    };
    for (const Case& c : cases) {
        LoginWithoutRights(doc(), c.missing);
        recorder.clear();
        EXPECT_EQ(MayStartNewSaleDocument(doc(), c.command, false), c.allowed)
            << NewSaleCommandKind(c.command);
        EXPECT_EQ(recorder.texts(), c.allowed ? QStringList() : QStringList{kSaleRefusal});
    }

    // With every right held and unsaved lines present, the answer pushed to the recorder decides:
    // No refuses the new invoice, Yes allows it, and both ask the same Yes/No warning.
    LoginWithoutRights(doc(), {});
    for (int answer : {mb::IdNo, mb::IdYes}) {
        recorder.clear();
        recorder.pushAnswer(answer);
        EXPECT_EQ(MayStartNewSaleDocument(doc(), NewSaleCommand::Invoice, true), answer == mb::IdYes);
        ASSERT_EQ(recorder.count(), 1);
        EXPECT_EQ(recorder.last().text, kSaleUnsavedData);
        EXPECT_EQ(recorder.last().flags, unsigned(mb::YesNo | mb::IconWarning));
    }
}

// The note is always stored, but GetLastSellNote and a new document's notes return it only while
// the RememberLastSellNote setting is 1; with 0 both give an empty string.
TEST_F(SaleDocRightsTest, NewDocumentStartsWithTheRememberedNoteOnlyWhenAskedFor) {
    SetLastSellNote(u"Доставка до обекта"_s);
    SetLastSellNote(QString()); // an empty note keeps the remembered one
    const QDateTime now(QDate(2026, 12, 14), QTime(9, 30));
    for (int remember : {0, 1}) {
        Profile::WriteInt(Profile::Settings, u"RememberLastSellNote"_s, remember);
        EXPECT_EQ(IsRememberLastSellNote(), remember);
        EXPECT_EQ(GetLastSellNote(), remember ? u"Доставка до обекта"_s : QString());
        EXPECT_EQ(NewSaleDocumentValues(doc(), NewSaleCommand::StockNote, now).notes,
                  remember ? u"Доставка до обекта"_s : QString());
    }
    // A fresh fixture starts with printing of notes off.
    EXPECT_EQ(GetPrintSellNotes(), 0);
    SetPrintSellNotes(1);
    EXPECT_EQ(GetPrintSellNotes(), 1);
}

// Place and given-by come from the SellCity and SellsLastAutoCompleteName session values. Only the
// proforma keeps the linked invoice id, and only the stock note resets the bank account. Every
// other field starts the same for all three commands, both dates set to now.
TEST_F(SaleDocRightsTest, NewDocumentValuesDifferByCommandOnlyWhereTheCommandsDiffer) {
    Profile::WriteString(Profile::SessionData, u"SellCity"_s, u"Варна"_s);
    Profile::WriteString(Profile::SessionData, u"SellsLastAutoCompleteName"_s, u"Петров"_s);
    const QDateTime now(QDate(2026, 12, 14), QTime(9, 30));
    const struct Case {
        NewSaleCommand command;
        bool keepsToInvoice;
        bool resetsBank;
    } cases[] = {{NewSaleCommand::StockNote, false, true},
                 {NewSaleCommand::Invoice, false, false},
                 {NewSaleCommand::Proforma, true, false}};
    for (const Case& c : cases) {
        const SaleNewDocumentValues values = NewSaleDocumentValues(doc(), c.command, now);
        EXPECT_EQ(values.keepsToInvoiceId, c.keepsToInvoice);
        EXPECT_EQ(values.resetsBankAccount, c.resetsBank);
        EXPECT_EQ(values.isPaid, 0);
        EXPECT_EQ(values.place, u"Варна"_s);
        EXPECT_EQ(values.givenBy, u"Петров"_s);
        EXPECT_EQ(values.partner.partner_id, 0);
        EXPECT_EQ(values.firm.vat_value, 20.0);
        EXPECT_EQ(values.docDate, now);
        EXPECT_EQ(values.taxEventDate, now);
        EXPECT_EQ(values.noteInfo.doc_id, 0);
        EXPECT_EQ(values.noteInfo.single_note, 1);
        EXPECT_EQ(values.payBy, 0);
        EXPECT_TRUE(values.receivedBy.isEmpty());
    }
}

} // namespace
