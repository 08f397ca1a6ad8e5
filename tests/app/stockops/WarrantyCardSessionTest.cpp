/*
 * Tests WarrantyCardSession, which holds one card while it is edited. A session is started empty,
 * started from a base document or loaded, then changed through setters and line operations, and
 * finally saved; IsNew and IsModified follow each of these steps. SetUp stores invoice 2000000005
 * with lines A (3 pieces) and B (1.5 m), and a card 6 in gk_main, so the next card number is 7.
 * Line builds a free line with the card's term, and codes turns the lines into "code=quantity"
 * strings for comparison.
 */
#include "app/stockops/WarrantyCardSession.h"
#include "app/data/records/st_partner.h"
#include "helperfunc/TextConversion.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/TestRecords.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class WarrantyCardSessionTest : public DatabaseFixture {
protected:
    void SetUp() override {
        exec(ToAnsi(u"INSERT INTO invoices_items (doc_id, doc_dt, seq_id, item_code, item_name, item_units, "
                    u"quantity) VALUES (2000000005, '2026-02-20', 1, 'A', 'Лаптоп', 'бр.', 3);"
                    u"INSERT INTO invoices_items (doc_id, doc_dt, seq_id, item_code, item_name, item_units, "
                    u"quantity) VALUES (2000000005, '2026-02-20', 2, 'B', 'Кабел', 'м', 1.5);"_s));
        // Card 6 already exists, so a new session proposes number 7, the largest stored number
        // plus one.
        exec("INSERT INTO gk_main (doc_id, doc_dt, customer_id, customer_name, received_by) VALUES (6, "
             "'2026-01-01', 1, 'X', 'Y');");
    }
    // Serial and notes are left empty and the term is the card's own, so only code and quantity
    // vary between lines.
    static WarrantyCardLine Line(const QString& code, double quantity) {
        return {code, u"Име "_s + code, u"бр."_s, quantity, QString(), WarrantyTerm::CardTerm, QString()};
    }
    QStringList codes(const WarrantyCardSession& session) {
        QStringList out;
        for (const WarrantyCardLine& line : session.Card().lines)
            out.append(line.code + u'=' + QString::number(line.quantity));
        return out;
    }
};

TEST_F(WarrantyCardSessionTest, ACardFromAnInvoiceIsNewModifiedAndSavedThenReloadedUnmodified) {
    WarrantyCardSession session;
    // The default term is set before the start, and the card started from the invoice takes it: 24
    // months.
    session.SetDefaultTerm(24);
    ASSERT_TRUE(session.StartFromBase(doc(), WarrantyBase::Invoice, 2000000005,
                                      QDateTime(QDate(2026, 2, 20), QTime(15, 4))));
    EXPECT_TRUE(session.IsNew());
    // A card started from a base counts as modified at once, because its lines came from the
    // invoice. A card from StartNew does not count as modified until a line is added.
    EXPECT_TRUE(session.IsModified());
    EXPECT_EQ(session.Card().number, 7);
    EXPECT_EQ(session.Card().date.date(), QDate(2026, 2, 20));
    EXPECT_EQ(session.Card().termMonths, 24);
    EXPECT_EQ(codes(session), (QStringList{u"A=3"_s, u"B=1.5"_s}));
    // A quantity of 3 splits into three lines; after Split(0), A=3 becomes three A=1 lines, which
    // the reload below shows.
    ASSERT_EQ(session.SplitCount(0), 3);
    session.Split(0);
    session.SetReceivedBy(u"Петър"_s);
    ASSERT_TRUE(session.Save(doc()));
    // Save clears both flags, and a fresh Load of number 7 starts with both flags cleared too.
    EXPECT_FALSE(session.IsNew());
    EXPECT_FALSE(session.IsModified());

    WarrantyCardSession reloaded;
    ASSERT_TRUE(reloaded.Load(doc(), 7));
    EXPECT_FALSE(reloaded.IsNew());
    EXPECT_FALSE(reloaded.IsModified());
    EXPECT_EQ(codes(reloaded), (QStringList{u"A=1"_s, u"A=1"_s, u"A=1"_s, u"B=1.5"_s}));
    EXPECT_EQ(reloaded.Card().baseKind, WarrantyBase::Invoice);
    EXPECT_EQ(reloaded.Card().baseNumber, 2000000005);
    EXPECT_EQ(reloaded.Card().receivedBy, u"Петър"_s);
    EXPECT_EQ(reloaded.Card().termMonths, 24);
}

// A line copied from a line of an item keeps that item, a line copied from a free-text line names
// none: the save refuses the card once the item is gone, whatever the free-text line's code, and the
// card loaded back tells its lines apart the same way.
TEST_F(WarrantyCardSessionTest, ALineOfAnItemNeedsTheItemAFreeTextLineNone) {
    // Only item A exists in stocks; the invoice's B line has no matching item.
    TestItem(u"A"_s).Name(u"Лаптоп"_s).Insert(doc());
    WarrantyCardSession session;
    ASSERT_TRUE(session.StartFromBase(doc(), WarrantyBase::Invoice, 2000000005,
                                      QDateTime(QDate(2026, 2, 20), QTime(15, 4))));
    const auto ofItem = [](const WarrantyCardSession& s) {
        QList<bool> marks;
        for (const WarrantyCardLine& line : s.Card().lines)
            marks.append(line.ofItem);
        return marks;
    };
    EXPECT_EQ(ofItem(session), (QList<bool>{true, false}));

    // Deleting item A after the lines were taken makes the next save refuse the card with one
    // message.
    exec("DELETE FROM stocks WHERE code = 'A';");
    recorder().clear();
    EXPECT_FALSE(session.Save(doc()));
    EXPECT_EQ(
        recorder().texts(),
        QStringList{u"Артикулът с код \"A\" вече не съществува в базата данни (изтрит е междувременно).\n\n"
                    u"Операцията не е извършена."_s});
    // The UNION ALL checks both tables at once; an empty result means neither card 7's header nor
    // any line was written.
    EXPECT_EQ(rows("SELECT doc_id FROM gk_main WHERE doc_id = 7 UNION ALL SELECT doc_id FROM gk_items;"),
              QStringList());

    // Once item A is back, the same session saves, and the reloaded card still marks only its
    // first line as an item's.
    TestItem(u"A"_s).Name(u"Лаптоп"_s).Insert(doc());
    ASSERT_TRUE(session.Save(doc()));
    WarrantyCardSession reloaded;
    ASSERT_TRUE(reloaded.Load(doc(), 7));
    EXPECT_EQ(ofItem(reloaded), (QList<bool>{true, false}));
}

// Each change is applied to its own fresh load of the stored card, so every change is shown to set
// IsModified on its own.
TEST_F(WarrantyCardSessionTest, EveryOperatorChangeMarksALoadedCardModified) {
    WarrantyCardSession stored;
    ASSERT_TRUE(stored.StartNew(doc(), QDateTime(QDate(2026, 3, 1), QTime(9, 0))));
    stored.AddLine(Line(u"A"_s, 1));
    stored.AddLine(Line(u"A"_s, 2));
    stored.AddLine(Line(u"C"_s, 2));
    ASSERT_TRUE(stored.Save(doc()));
    const qint64 number = stored.Card().number;
    const std::function<void(WarrantyCardSession&)> changes[] = {
        [](WarrantyCardSession& s) { s.SetDate(QDateTime(QDate(2026, 3, 2), QTime(0, 0))); },
        [](WarrantyCardSession& s) { s.SetCustomer(3, u"Клиент"_s); },
        [](WarrantyCardSession& s) { s.SetReceivedBy(u"а"_s); },
        [](WarrantyCardSession& s) { s.SetCompiledBy(u"б"_s); },
        [](WarrantyCardSession& s) { s.SetDefaultTerm(6); },
        [](WarrantyCardSession& s) {
            s.SetConditions({1, u"в"_s});
        },
        [](WarrantyCardSession& s) { s.AddLine(Line(u"D"_s, 1)); },
        [](WarrantyCardSession& s) { s.ReplaceLine(0, Line(u"A"_s, 5)); },
        [](WarrantyCardSession& s) {
            // Index 2 is listed twice; the removal still counts as a change.
            s.RemoveLines({2, 2});
        },
        [](WarrantyCardSession& s) { s.Split(1); },
        [](WarrantyCardSession& s) { s.Merge(0, 1); },
    };
    for (const auto& change : changes) {
        WarrantyCardSession session;
        ASSERT_TRUE(session.Load(doc(), number));
        change(session);
        EXPECT_TRUE(session.IsModified());
    }
}

// After the save, each operation below finds nothing to do. A=1 cannot be split. B=2.5 is left as
// one line. A and B have different codes, so Merge(0, 1) does nothing. Index 5 and index 9 are
// past the two lines.
TEST_F(WarrantyCardSessionTest, OperationsThatDoNothingLeaveTheCardUnmodified) {
    WarrantyCardSession session;
    ASSERT_TRUE(session.StartNew(doc(), QDateTime(QDate(2026, 3, 1), QTime(9, 0))));
    EXPECT_EQ(session.Card().number, 7);
    EXPECT_FALSE(session.IsModified());
    session.AddLine(Line(u"A"_s, 1));
    session.AddLine(Line(u"B"_s, 2.5));
    ASSERT_TRUE(session.Save(doc()));
    session.Split(0);
    session.Split(1);
    session.Merge(0, 1);
    session.RemoveLines({5});
    session.ReplaceLine(9, Line(u"X"_s, 1));
    EXPECT_FALSE(session.IsModified());
    EXPECT_EQ(codes(session), (QStringList{u"A=1"_s, u"B=2.5"_s}));
}

TEST_F(WarrantyCardSessionTest, RemovingSeveralSelectedLinesRemovesEachOnce) {
    WarrantyCardSession session;
    ASSERT_TRUE(session.StartNew(doc(), QDateTime(QDate(2026, 3, 1), QTime(9, 0))));
    for (const QString& code : {u"A"_s, u"B"_s, u"C"_s, u"D"_s})
        session.AddLine(Line(code, 1));
    // Indices name lines as they stood before the removal, and duplicates count once. {0, 2, 0}
    // removes A and C, leaving B and D. Removing one index at a time would have removed D instead
    // of C.
    session.RemoveLines({0, 2, 0});
    EXPECT_EQ(codes(session), (QStringList{u"B=1"_s, u"D=1"_s}));
}

// The partner's responsible person becomes the receiver. When that is empty, the partner's mol is
// used instead.
TEST_F(WarrantyCardSessionTest, TheCustomersResponsiblePersonOrElseItsMolReceivesTheGoods) {
    WarrantyCardSession session;
    st_partner partner;
    partner.partner_id = 4;
    partner.partner_name = u"Фирма ЕООД"_s;
    partner.partner_mol = u"Управител"_s;
    partner.responsible_person = u"Приемащ"_s;
    session.SetCustomerFromPartner(partner);
    EXPECT_EQ(session.Card().customerId, 4);
    EXPECT_EQ(session.Card().customerName, u"Фирма ЕООД"_s);
    EXPECT_EQ(session.Card().receivedBy, u"Приемащ"_s);
    partner.responsible_person.clear();
    session.SetCustomerFromPartner(partner);
    EXPECT_EQ(session.Card().receivedBy, u"Управител"_s);
}

// Dropping stokovi_items makes reading a stock note fail. One message is shown, and the card keeps
// its line and its empty base.
TEST_F(WarrantyCardSessionTest, AFailedBaseReadKeepsTheCardAsItWas) {
    WarrantyCardSession session;
    ASSERT_TRUE(session.StartNew(doc(), QDateTime(QDate(2026, 3, 1), QTime(9, 0))));
    session.AddLine(Line(u"A"_s, 1));
    exec("DROP TABLE stokovi_items;");
    EXPECT_FALSE(
        session.StartFromBase(doc(), WarrantyBase::StockNote, 4, QDateTime(QDate(2026, 1, 1), QTime())));
    EXPECT_EQ(recorder().count(), 1);
    EXPECT_EQ(codes(session), QStringList{u"A=1"_s});
    EXPECT_EQ(session.Card().baseKind, WarrantyBase::None);
}

// The cases run one after another on the same session, each starting from the previous result. An
// order lists old indices in their new places: {2, 0, 1} turns A, B, C into C, A, B. A duplicate
// index, a short order or an out-of-range index changes nothing. {1, 2, 0} then restores A, B, C.
TEST_F(WarrantyCardSessionTest, LinesAreReorderedOnlyByAnOrderNamingEachLineOnce) {
    WarrantyCardSession session;
    for (const QString& code : {u"A"_s, u"B"_s, u"C"_s})
        session.AddLine(Line(code, 1));
    ASSERT_TRUE(session.Save(doc()));
    const struct {
        std::vector<int> order;
        QStringList codes;
    } cases[] = {
        {{2, 0, 1}, {u"C=1"_s, u"A=1"_s, u"B=1"_s}}, {{0, 0, 1}, {u"C=1"_s, u"A=1"_s, u"B=1"_s}},
        {{0, 1}, {u"C=1"_s, u"A=1"_s, u"B=1"_s}},    {{0, 1, 3}, {u"C=1"_s, u"A=1"_s, u"B=1"_s}},
        {{1, 2, 0}, {u"A=1"_s, u"B=1"_s, u"C=1"_s}},
    };
    for (const auto& c : cases) {
        session.ReorderLines(c.order);
        EXPECT_EQ(codes(session), c.codes);
    }
    // The last order brings back the stored order, so the card ends unmodified.
    EXPECT_FALSE(session.IsModified());
}

} // namespace
