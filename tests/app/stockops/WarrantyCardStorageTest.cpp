/*
 * Tests WarrantyCardStorage. Store writes a card to gk_main and its lines to gk_items, and Load
 * reads them back. NextNumber proposes the largest stored number plus one. A new card whose number
 * is taken or zero is stored under the next free number. A resave is given the card as stored and
 * its StoredRow, read beforehand. A failed store leaves the tables and the card's number as they
 * were. SetUp stores partner 7, the customer of every card built by card.
 */
#include "app/stockops/WarrantyCardStorage.h"
#include "app/data/CBrinvastelDoc.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/TestRecords.h"
#include "tests/support/UnstorableValues.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class WarrantyCardStorageTest : public DatabaseFixture {
protected:
    void SetUp() override { TestPartner(7, u"Клиент ООД"_s).Insert(doc()); } // the cards' customer
    static WarrantyCard card(qint64 number) {
        WarrantyCard c;
        c.number = number;
        c.date = QDateTime(QDate(2026, 3, 10), QTime(9, 30));
        c.customerId = 7;
        // The apostrophe in the name is stored and read back unchanged, as the row check below
        // shows.
        c.customerName = u"Клиент's ООД"_s;
        c.receivedBy = u"Иван Петров"_s;
        c.compiledBy = u"Мария"_s;
        c.baseKind = WarrantyBase::Invoice;
        c.baseNumber = 2000000123;
        c.termMonths = 24;
        c.conditions.placement = 1;
        c.conditions.text = u"Гаранцията не покрива\nмеханични повреди."_s;
        // The three lines cover each kind of term: the card's own term, no months, and an explicit
        // 6 months. The middle line also has a five-decimal quantity and an empty serial.
        c.lines = {{u"A1"_s, u"Лаптоп"_s, u"бр."_s, 1, u"SN-1"_s, WarrantyTerm::CardTerm, u"бележка"_s},
                   {u"B2"_s, u"Кабел"_s, u"м"_s, 2.12345, QString(), WarrantyTerm::NoMonths, QString()},
                   {u"C3"_s, u"Мишка"_s, u"бр."_s, 3, u"SN-3"_s, 6, QString()}};
        return c;
    }
    // Only the date part of the date is compared; the time on the card is not part of what is
    // checked.
    static void expectSame(const WarrantyCard& a, const WarrantyCard& b) {
        EXPECT_EQ(a.number, b.number);
        EXPECT_EQ(a.date.date(), b.date.date());
        EXPECT_EQ(a.customerId, b.customerId);
        EXPECT_EQ(a.customerName, b.customerName);
        EXPECT_EQ(a.receivedBy, b.receivedBy);
        EXPECT_EQ(a.compiledBy, b.compiledBy);
        EXPECT_EQ(a.baseKind, b.baseKind);
        EXPECT_EQ(a.baseNumber, b.baseNumber);
        EXPECT_EQ(a.termMonths, b.termMonths);
        EXPECT_EQ(a.conditions.placement, b.conditions.placement);
        EXPECT_EQ(a.conditions.text, b.conditions.text);
        ASSERT_EQ(a.lines.size(), b.lines.size());
        for (int i = 0; i < a.lines.size(); ++i) {
            EXPECT_EQ(a.lines[i].code, b.lines[i].code);
            EXPECT_EQ(a.lines[i].name, b.lines[i].name);
            EXPECT_EQ(a.lines[i].units, b.lines[i].units);
            EXPECT_DOUBLE_EQ(a.lines[i].quantity, b.lines[i].quantity);
            EXPECT_EQ(a.lines[i].serial, b.lines[i].serial);
            EXPECT_EQ(a.lines[i].validFor, b.lines[i].validFor);
            EXPECT_EQ(a.lines[i].notes, b.lines[i].notes);
        }
    }
};

TEST_F(WarrantyCardStorageTest, ANewCardIsStoredWithItsLinesAndLoadsBackTheSame) {
    WarrantyCard saved = card(5);
    ASSERT_TRUE(WarrantyCardStorage::Store(doc(), &saved, true));
    EXPECT_EQ(saved.number, 5);
    // An invoice base is stored as to_doc_mode 2. The conditions placement is stored in
    // cond_placement and compiledBy in created_by.
    EXPECT_EQ(rows("SELECT doc_id, doc_dt, customer_id, customer_name, received_by, to_doc_mode, to_doc_id, "
                   "gk_term, cond_placement, created_by FROM gk_main;"),
              QStringList{u"5|2026-03-10|7|Клиент's ООД|Иван Петров|2|2000000123|24|1|Мария"_s});
    // seq_id counts lines from 0 in card order. CardTerm is stored as 0, NoMonths as -1 and
    // explicit months as they are. An empty serial or note is stored as empty text.
    EXPECT_EQ(rows("SELECT doc_id, doc_dt, customer_id, seq_id, item_code, item_name, item_units, item_qtty, "
                   "item_serial, valid_for, item_notes FROM gk_items ORDER BY seq_id;"),
              (QStringList{u"5|2026-03-10|7|0|A1|Лаптоп|бр.|1|SN-1|0|бележка"_s,
                           u"5|2026-03-10|7|1|B2|Кабел|м|2.12345||-1|"_s,
                           u"5|2026-03-10|7|2|C3|Мишка|бр.|3|SN-3|6|"_s}));
    WarrantyCard loaded;
    ASSERT_TRUE(WarrantyCardStorage::Load(doc(), 5, &loaded));
    expectSame(loaded, saved);
}

TEST_F(WarrantyCardStorageTest, ANewCardIsProposedTheLargestStoredNumberPlusOne) {
    qint64 number = 0;
    // With no cards stored, the first proposed number is 1.
    ASSERT_TRUE(WarrantyCardStorage::NextNumber(doc(), &number));
    EXPECT_EQ(number, 1);
    WarrantyCard first = card(41);
    ASSERT_TRUE(WarrantyCardStorage::Store(doc(), &first, true));
    WarrantyCard second = card(3);
    ASSERT_TRUE(WarrantyCardStorage::Store(doc(), &second, true));
    ASSERT_TRUE(WarrantyCardStorage::NextNumber(doc(), &number));
    // 41 was stored before 3, yet 42 follows the largest number, not the latest one.
    EXPECT_EQ(number, 42);
}

// The second card asks for 8, which is taken, so it gets 9. A card with number 0 then gets 10.
// Card 8 keeps its original header and its three lines.
TEST_F(WarrantyCardStorageTest, ANewCardWhoseNumberIsTakenOrUnsetTakesTheLargestPlusOne) {
    WarrantyCard first = card(8);
    ASSERT_TRUE(WarrantyCardStorage::Store(doc(), &first, true));
    WarrantyCard taken = card(8);
    taken.customerName = u"Втори"_s;
    ASSERT_TRUE(WarrantyCardStorage::Store(doc(), &taken, true));
    EXPECT_EQ(taken.number, 9);
    WarrantyCard unset = card(0);
    ASSERT_TRUE(WarrantyCardStorage::Store(doc(), &unset, true));
    EXPECT_EQ(unset.number, 10);
    EXPECT_EQ(rows("SELECT doc_id, customer_name FROM gk_main ORDER BY doc_id;"),
              (QStringList{u"8|Клиент's ООД"_s, u"9|Втори"_s, u"10|Клиент's ООД"_s}));
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM gk_items WHERE doc_id = 8;"), 3);
}

TEST_F(WarrantyCardStorageTest, ANumberAnotherWorkstationStoresDuringTheSaveGivesTheNextAfterTheLargest) {
    // The other workstation's save holds the database while this one starts and then stores card
    // 1: this save, which found 1 free when it began, is stored under 2, with its lines.
    ASSERT_TRUE(storeMeanwhile("INSERT INTO gk_main (doc_id, doc_dt, customer_id, customer_name, "
                               "received_by) VALUES ('1', '2026-05-04', 3, 'other', '');"));
    WarrantyCard saved = card(1);
    ASSERT_TRUE(WarrantyCardStorage::Store(doc(), &saved, true))
        << recorder().texts().join(u" / ").toStdString();
    // storedMeanwhile confirms the other insert happened during the save. No message is recorded,
    // so the move to 2 is silent.
    EXPECT_TRUE(storedMeanwhile());
    EXPECT_EQ(recorder().count(), 0);
    EXPECT_EQ(saved.number, 2);
    EXPECT_EQ(rows("SELECT doc_id, customer_name FROM gk_main ORDER BY doc_id;"),
              (QStringList{u"1|other"_s, u"2|Клиент's ООД"_s}));
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM gk_items WHERE doc_id = 2;"), 3);
}

TEST_F(WarrantyCardStorageTest, ResavingALoadedCardReplacesItsRowsAndLeavesOtherCards) {
    WarrantyCard other = card(2);
    ASSERT_TRUE(WarrantyCardStorage::Store(doc(), &other, true));
    WarrantyCard edited = card(3);
    ASSERT_TRUE(WarrantyCardStorage::Store(doc(), &edited, true));
    const WarrantyCard asStored = edited;
    // The stored row is read before the edit and handed to the resave together with the card as it
    // was stored.
    LoadedRecord row = WarrantyCardStorage::StoredRow(3);
    ASSERT_TRUE(row.Read(db()));
    edited.receivedBy = u"Георги"_s;
    edited.lines.removeFirst();
    ASSERT_TRUE(WarrantyCardStorage::Store(doc(), &edited, false, asStored, row));
    EXPECT_EQ(edited.number, 3);
    WarrantyCard loaded;
    ASSERT_TRUE(WarrantyCardStorage::Load(doc(), 3, &loaded));
    expectSame(loaded, edited);
    // The resave replaced card 3's rows in place: there are still two cards, and card 2 keeps its
    // three lines.
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM gk_main;"), 2);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM gk_items WHERE doc_id = 2;"), 3);
}

TEST_F(WarrantyCardStorageTest, AFailedLineStoresNothingAndLeavesTheCardAsItWas) {
    WarrantyCard first = card(1);
    // Card 1 is stored with only lines A1 and B2, so the trigger added below never fires for it.
    first.lines.removeLast();
    ASSERT_TRUE(WarrantyCardStorage::Store(doc(), &first, true));
    const WarrantyCard asStored = first;
    LoadedRecord row = WarrantyCardStorage::StoredRow(1);
    ASSERT_TRUE(row.Read(db()));
    exec("CREATE TRIGGER refuse_c BEFORE INSERT ON gk_items WHEN NEW.item_code = 'C3' BEGIN SELECT "
         "RAISE(ABORT, 'refused'); END;");
    WarrantyCard refused = card(1);
    // Number 1 is taken, so the new card would be renumbered, but the trigger refuses line C3 and
    // the whole store fails. The card keeps number 1, and only card 1 with its two lines remains.
    EXPECT_FALSE(WarrantyCardStorage::Store(doc(), &refused, true));
    EXPECT_EQ(recorder().count(), 1);
    EXPECT_EQ(refused.number, 1);
    EXPECT_EQ(rows("SELECT doc_id FROM gk_main;"), QStringList{u"1"_s});
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM gk_items;"), 2);
    // A resave of the stored card that fails keeps its stored rows.
    first.lines = card(1).lines;
    // The resave with all three lines fails on C3, and card 1 keeps its two stored lines instead
    // of losing them.
    EXPECT_FALSE(WarrantyCardStorage::Store(doc(), &first, false, asStored, row));
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM gk_items WHERE doc_id = 1;"), 2);
}

TEST_F(WarrantyCardStorageTest, ACardThatIsNotStoredLoadsNothing) {
    WarrantyCard kept = card(9);
    // A missing card returns false, reports nothing and leaves the target card as it was.
    EXPECT_FALSE(WarrantyCardStorage::Load(doc(), 77, &kept));
    EXPECT_EQ(kept.number, 9);
    EXPECT_EQ(recorder().count(), 0);
}

} // namespace

namespace {

// Every unstorable value of every field is tried on a new card 6 and on a resave of stored card 5.
// Each store must be refused with the value's own message, and both tables must end exactly as
// they were before the loop.
TEST_F(WarrantyCardStorageTest, ValuesTheDatabaseCannotHoldAreRefusedAndNothingIsStored) {
    using Field = std::function<void(WarrantyCard&, const UnstorableValue&)>;
    const struct {
        const char* name;
        int decimals; // -1: a text
        Field set;
    } fields[] = {
        {"customer", -1, [](WarrantyCard& c, const UnstorableValue& v) { c.customerName = v.text; }},
        {"received by", -1, [](WarrantyCard& c, const UnstorableValue& v) { c.receivedBy = v.text; }},
        {"conditions", -1, [](WarrantyCard& c, const UnstorableValue& v) { c.conditions.text = v.text; }},
        {"serial number", -1, [](WarrantyCard& c, const UnstorableValue& v) { c.lines[0].serial = v.text; }},
        {"line's note", -1, [](WarrantyCard& c, const UnstorableValue& v) { c.lines[2].notes = v.text; }},
        {"quantity", 2, [](WarrantyCard& c, const UnstorableValue& v) { c.lines[1].quantity = v.number; }},
    };
    WarrantyCard stored = card(5);
    ASSERT_TRUE(WarrantyCardStorage::Store(doc(), &stored, true));
    const QStringList before = rows("SELECT * FROM gk_main;") + rows("SELECT * FROM gk_items;");
    for (const bool isNew : {true, false}) {
        for (const auto& field : fields) {
            for (const UnstorableValue& value :
                 field.decimals < 0 ? UnstorableTexts() : UnstorableNumbers(field.decimals)) {
                SCOPED_TRACE(std::string(isNew ? "new, " : "stored, ") + field.name + ", " + value.name);
                WarrantyCard c = card(isNew ? 6 : 5);
                field.set(c, value);
                EXPECT_FALSE(WarrantyCardStorage::Store(doc(), &c, isNew));
                ExpectRefusal(recorder(), value.message);
            }
        }
    }
    EXPECT_EQ(rows("SELECT * FROM gk_main;") + rows("SELECT * FROM gk_items;"), before);
}

} // namespace
