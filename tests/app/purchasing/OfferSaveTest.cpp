/*
 * Exercises OfferSave::Store and OfferReader::Read against a test database. Each test builds a
 * header with header() and lines with Line(), stores them through store(), then checks the offers
 * and offers_cmp rows with SQL or reads the offer back with read(). SetUp inserts the customer and
 * every item the lines name, and every line gets its Value cell from UpdateValue at Precision, the
 * same precision that store() and read() pass on. The failure tests check that a refused save
 * returns false, records its message and leaves both tables as they were. A separate plain test
 * checks UpdateValue's rounding on its own.
 */
#include "app/purchasing/OfferSave.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/DocumentNumbering.h"
#include "app/data/OptionKeys.h"
#include "app/purchasing/OfferReader.h"
#include "platform/Profile.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TestRecords.h"
#include "tests/support/UnstorableValues.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Two decimals for every value: UpdateValue, Store and Read all get this one number, so the stored
// and recomputed values agree; for example, 3 × 0.125 = 0.375 becomes 0.38.
constexpr int Precision = 2;

// Builds a line as the view holds it: each cell as text, the unit fixed to бр., and the Value cell
// computed from quantity, price and discount; for example, 1.5 × 2.40 with discount 0 gives 3.60.
st_offer_line Line(const QString& code, const QString& name, const QString& quantity, const QString& price,
                   const QString& discount = u"0"_s, const QString& description = {}) {
    st_offer_line line;
    line[st_offer_line::Code] = code;
    line[st_offer_line::Name] = name;
    line[st_offer_line::Unit] = u"бр."_s;
    line[st_offer_line::Quantity] = quantity;
    line[st_offer_line::Price] = price;
    line[st_offer_line::Discount] = discount;
    line[st_offer_line::Description] = description;
    line.UpdateValue(Precision);
    return line;
}

// Holds no state beyond the database; its helpers wrap Store and Read with the shared precision
// and count rows for one offer number.
class OfferSaveTest : public DatabaseFixture {
protected:
    void SetUp() override {
        TestPartner(4, u"Клиент ООД"_s).Insert(doc()); // the offers' customer
        // The items the lines name, in the unit the lines show.
        for (const QString& code : {u"1"_s, u"5"_s, u"9"_s, u"17"_s, u"1001"_s})
            TestItem(code).Units(u"бр."_s).Insert(doc());
    }
    // The header is dated 2024-05-01 09:30 with every text filled, a 10 % discount, VAT used and
    // customer 4 from SetUp; validity is not set here, so the tests that need a term set it
    // themselves.
    st_offer_header header(qint64 number) {
        st_offer_header h;
        h.number = number;
        h.date = QDateTime(QDate(2024, 5, 1), QTime(9, 30));
        h.toPerson = u"г-н Петров"_s;
        // The single quotes check that a text containing ' is stored as given, as the column test
        // expects it back verbatim.
        h.subtitle = u"Предлагаме Ви 'най-доброто'"_s;
        h.note = u"Цените са без ДДС"_s;
        h.signedBy = u"Иванова"_s;
        h.vatUsed = 1;
        h.discount = 10.0;
        h.customerId = 4;
        h.customerName = u"Клиент ООД"_s;
        return h;
    }
    // One line with a description, one free line with no code and one whole-number quantity; the
    // tests compare rows against this order.
    QList<st_offer_line> lines() {
        return {Line(u"1001"_s, u"Болт М8"_s, u"1.5"_s, u"2.40"_s, u"0"_s, u"поцинкован"_s),
                Line({}, u"Монтаж"_s, u"1"_s, u"30.00"_s), Line(u"17"_s, u"Гайка"_s, u"100"_s, u"0.15"_s)};
    }
    // Returns Store's result; for a new offer Store may rewrite h->number in place, which is why
    // the header is passed by pointer.
    bool store(st_offer_header* h, const QList<st_offer_line>& l, bool isNew) {
        return OfferSave::Store(doc(), h, l, isNew, Precision);
    }
    // expectOk states whether Read must succeed; the StoredOffer is returned either way, so a
    // failing read yields an empty one.
    StoredOffer read(qint64 number, bool expectOk = true) {
        StoredOffer stored;
        EXPECT_EQ(OfferReader::Read(doc(), number, QDateTime(QDate(2024, 5, 1), QTime(0, 0, 1)), Precision,
                                    &stored),
                  expectOk);
        return stored;
    }
    int offers(qint64 number) {
        return intValue("SELECT COUNT(*) FROM offers WHERE doc_id = " + QByteArray::number(number) + ";");
    }
    int offerLines(qint64 number) {
        return intValue("SELECT COUNT(*) FROM offers_cmp WHERE doc_id = " + QByteArray::number(number) + ";");
    }
};

// GetMaxNumber on the empty table gives 0 with ok set, so the next number is 0 + 1 = 1; once offer
// 1 is stored, 1 is the maximum.
TEST_F(OfferSaveTest, AnEmptyTableGivesTheFirstOfferNumberOne) {
    bool ok = false;
    EXPECT_EQ(DocumentNumbering::GetMaxNumber(doc(), OfferSave::Table, &ok) + 1, 1);
    EXPECT_TRUE(ok);
    st_offer_header h = header(1);
    ASSERT_TRUE(store(&h, lines(), true));
    EXPECT_EQ(h.number, 1);
    EXPECT_EQ(DocumentNumbering::GetMaxNumber(doc(), OfferSave::Table), 1);
}

TEST_F(OfferSaveTest, StoresTheHeaderAndTheLinesAsTheColumnsSay) {
    st_offer_header h = header(7);
    // UntilDate makes the validity column hold validUntil's date, 2024-05-31 in the expected row.
    h.validity = st_offer_header::UntilDate;
    h.validUntil = QDateTime(QDate(2024, 5, 31), QTime(0, 0, 1));
    ASSERT_TRUE(store(&h, lines(), true));
    // Columns come back joined with |; doc_dt holds the date only, and the discount is rounded in
    // SQL so that 10.0 reads as 10.
    EXPECT_EQ(rows("SELECT doc_id, doc_dt, to_person, subtitle, note, validity, signed_by, vat_used, "
                   "ROUND(discount, 2), customer_id, customer_name FROM offers;"),
              QStringList{u"7|2024-05-01|г-н Петров|Предлагаме Ви 'най-доброто'|Цените са без ДДС|2024-05-31|"
                          u"Иванова|1|10|4|Клиент ООД"_s});
    // Each line carries the header's doc_id and date, and numbers are stored in numeric form, so
    // 2.40 reads as 2.4 and 30.00 as 30; rec_id order is list order.
    EXPECT_EQ(
        rows("SELECT doc_id, doc_dt, item_code, item_name, item_units, quantity, price, discount, "
             "item_description FROM offers_cmp ORDER BY rec_id;"),
        (QStringList{u"7|2024-05-01|1001|Болт М8|бр.|1.5|2.4|0|поцинкован"_s,
                     u"7|2024-05-01||Монтаж|бр.|1|30|0|"_s, u"7|2024-05-01|17|Гайка|бр.|100|0.15|0|"_s}));
}

TEST_F(OfferSaveTest, ARoundTripGivesBackTheHeaderAndTheLinesInTheirOrder) {
    st_offer_header h = header(3);
    QList<st_offer_line> saved = lines();
    saved[2][st_offer_line::Discount] = u"5"_s;
    saved[2].UpdateValue(Precision);
    std::swap(saved[0], saved[2]); // a line moved to the top before the save
    ASSERT_TRUE(store(&h, saved, true));

    const StoredOffer stored = read(3);
    EXPECT_EQ(stored.header.number, 3);
    EXPECT_EQ(stored.header.toPerson, h.toPerson);
    EXPECT_EQ(stored.header.subtitle, h.subtitle);
    EXPECT_EQ(stored.header.note, h.note);
    EXPECT_EQ(stored.header.signedBy, h.signedBy);
    EXPECT_EQ(stored.header.vatUsed, 1);
    EXPECT_DOUBLE_EQ(stored.header.discount, 10.0);
    EXPECT_EQ(stored.header.customerId, 4);
    EXPECT_EQ(stored.header.customerName, h.customerName);
    ASSERT_EQ(stored.lines.size(), 3);
    // Each loaded line is shown as its key followed by every cell; the keys come back as 1, 2 and
    // 3 in stored order, so the moved line is key 1, and prices read back at two decimals (30
    // becomes 30.00).
    QStringList shown;
    for (const st_offer_line& line : stored.lines)
        shown.append(QString::number(line.key) + u'|' +
                     QStringList(line.cells.begin(), line.cells.end()).join(u'|'));
    EXPECT_EQ(shown, (QStringList{u"1|17|Гайка|бр.|100|0.15|5|14.25|"_s, u"2||Монтаж|бр.|1|30.00|0|30.00|"_s,
                                  u"3|1001|Болт М8|бр.|1.5|2.40|0|3.60|поцинкован"_s}));
}

TEST_F(OfferSaveTest, TheValidityTextLoadsAsTheChoiceItStandsFor) {
    // validity and other are what the header is given, stored is the expected validity column
    // text, and loaded, until and loadedOther are what Read must return.
    struct Case {
        int validity;
        QString other;
        QString stored;
        int loaded;
        QDate until;
        QString loadedOther;
    };
    // NoTerm stores an empty text and OtherTerm stores its free text; both load with validUntil at
    // the offer's date, while UntilDate stores and loads its own date.
    const QList<Case> cases{
        {st_offer_header::NoTerm, {}, {}, st_offer_header::NoTerm, QDate(2024, 5, 1), {}},
        {st_offer_header::UntilDate, {}, u"2024-05-31"_s, st_offer_header::UntilDate, QDate(2024, 5, 31), {}},
        {st_offer_header::OtherTerm, u"тридесет дни от датата"_s, u"тридесет дни от датата"_s,
         st_offer_header::OtherTerm, QDate(2024, 5, 1), u"тридесет дни от датата"_s},
    };
    // Numbers 11, 12 and 13 give each case its own offer.
    qint64 number = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        st_offer_header h = header(++number);
        h.validity = c.validity;
        // validUntil is set in every case, so a NoTerm or OtherTerm load showing 2024-05-01 proves
        // that the given date was not stored.
        h.validUntil = QDateTime(QDate(2024, 5, 31), QTime(0, 0, 1));
        h.otherValidity = c.other;
        ASSERT_TRUE(store(&h, lines(), true));
        EXPECT_EQ(value("SELECT validity FROM offers WHERE doc_id = " + QByteArray::number(number) + ";"),
                  c.stored);
        const StoredOffer stored = read(number);
        EXPECT_EQ(stored.header.validity, c.loaded);
        EXPECT_EQ(stored.header.validUntil.date(), c.until);
        EXPECT_EQ(stored.header.otherValidity, c.loadedOther);
    }
}

// With 5 and 40 stored, a new save asking for 5 takes 40 + 1 = 41 with no message, and offer 5
// keeps its three lines.
TEST_F(OfferSaveTest, ANewOfferWhoseNumberIsTakenSilentlyTakesTheLargestPlusOne) {
    st_offer_header first = header(5);
    ASSERT_TRUE(store(&first, lines(), true));
    st_offer_header other = header(40);
    ASSERT_TRUE(store(&other, lines(), true));
    MessageRecorder messages;
    st_offer_header again = header(5);
    ASSERT_TRUE(store(&again, {Line(u"9"_s, u"Друго"_s, u"2"_s, u"1.00"_s)}, true));
    EXPECT_EQ(again.number, 41);
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(offerLines(5), 3);
    EXPECT_EQ(offerLines(41), 1);
}

// With isNew false, Store replaces the stored offer: after one line is dropped and the offer is
// saved twice, one header and two lines remain under the same number.
TEST_F(OfferSaveTest, SavingALoadedOfferTwiceLeavesOneHeaderAndOneSetOfLines) {
    st_offer_header h = header(8);
    ASSERT_TRUE(store(&h, lines(), true));
    StoredOffer loaded = read(8);
    loaded.lines.removeLast();
    loaded.header.note = u"Нова забележка"_s;
    ASSERT_TRUE(store(&loaded.header, loaded.lines, false));
    ASSERT_TRUE(store(&loaded.header, loaded.lines, false));
    EXPECT_EQ(offers(8), 1);
    EXPECT_EQ(offerLines(8), 2);
    EXPECT_EQ(value("SELECT note FROM offers WHERE doc_id = 8;"), u"Нова забележка"_s);
    EXPECT_EQ(loaded.header.number, 8);
}

TEST_F(OfferSaveTest, AFailedStatementUndoesTheWholeSaveAndKeepsTheStoredOffer) {
    st_offer_header h = header(6);
    ASSERT_TRUE(store(&h, lines(), true));
    // The trigger makes the insert of a line named REFUSED abort, so the failure comes after the
    // stored lines were already replaced.
    exec("CREATE TRIGGER refuse_lines BEFORE INSERT ON offers_cmp WHEN NEW.item_name = 'REFUSED' BEGIN "
         "SELECT RAISE(ABORT, 'refused'); END;");
    MessageRecorder messages;
    StoredOffer loaded = read(6);
    loaded.lines.append(Line(u"5"_s, u"REFUSED"_s, u"1"_s, u"1.00"_s));
    EXPECT_FALSE(store(&loaded.header, loaded.lines, false));
    EXPECT_EQ(messages.count(), 1);
    // The replaced rows are back: the deletion was undone with the failed insert.
    EXPECT_EQ(offers(6), 1);
    EXPECT_EQ(offerLines(6), 3);

    // A new offer asking for the taken number 6 would be renumbered to 7; because the save fails,
    // the header keeps 6 and nothing is stored under 7.
    st_offer_header fresh = header(6);
    EXPECT_FALSE(store(&fresh, {Line(u"5"_s, u"REFUSED"_s, u"1"_s, u"1.00"_s)}, true));
    EXPECT_EQ(fresh.number, 6); // not moved to the number the failed save would have taken
    EXPECT_EQ(offers(7), 0);
}

// Read must return false for a number that was never stored.
TEST_F(OfferSaveTest, ReadingAnOfferThatIsNotStoredFails) {
    read(99, false);
}

TEST_F(OfferSaveTest, QuantitiesKeepFiveDecimalsAndShowWithoutTrailingZeros) {
    st_offer_header h = header(2);
    // The quantity 2.123456 keeps five decimals (2.12346), the price 1.006 keeps two (1.01), and
    // the discount 12.5 is stored as given; the read gives back the same texts.
    ASSERT_TRUE(store(&h, {Line(u"1"_s, u"Кабел"_s, u"2.123456"_s, u"1.006"_s, u"12.5"_s)}, true));
    EXPECT_EQ(value("SELECT quantity || '|' || price || '|' || discount FROM offers_cmp;"),
              u"2.12346|1.01|12.5"_s);
    const StoredOffer stored = read(2);
    ASSERT_EQ(stored.lines.size(), 1);
    EXPECT_EQ(stored.lines[0][st_offer_line::Quantity], u"2.12346"_s);
    EXPECT_EQ(stored.lines[0][st_offer_line::Price], u"1.01"_s);
    EXPECT_EQ(stored.lines[0][st_offer_line::Discount], u"12.5"_s);
}

TEST_F(OfferSaveTest, OnlyANamedCompilerIsRemembered) {
    OfferSave::RememberCompiledBy(u"Иванова"_s);
    // The empty name passed second does not replace the remembered one, so the lookup still
    // returns the last name given.
    OfferSave::RememberCompiledBy(QString());
    EXPECT_EQ(CBrinvastelDoc::GetLastAutoCompleteCompName(4), u"Иванова"_s);
}

// Value is quantity × price less the line discount, rounded to Precision: 2 × 10.00 less 15 % is
// 17.00, and 7 × 1.13 = 7.91 less 3 % is 7.6727, which becomes 7.67.
TEST(OfferLineValueTest, TheValueFollowsTheLineDiscountAndThePrecision) {
    struct Case {
        const char* quantity;
        const char* price;
        const char* discount;
        const char* value;
    };
    for (const Case& c : {Case{"1", "150.00", "0", "150.00"}, Case{"3", "0.125", "0", "0.38"},
                          Case{"2", "10.00", "15", "17.00"}, Case{"1.5", "2.40", "0", "3.60"},
                          Case{"7", "1.13", "3", "7.67"}}) {
        st_offer_line line;
        line[st_offer_line::Quantity] = QString::fromLatin1(c.quantity);
        line[st_offer_line::Price] = QString::fromLatin1(c.price);
        line[st_offer_line::Discount] = QString::fromLatin1(c.discount);
        line.UpdateValue(Precision);
        EXPECT_EQ(line[st_offer_line::Value], QString::fromLatin1(c.value)) << c.quantity << " x " << c.price;
    }
}

} // namespace

namespace {

// Each field takes each value that UnstorableTexts or UnstorableNumbers supplies, for a new offer
// and for the stored offer 1, and every such save must fail with that value's message.
TEST_F(OfferSaveTest, ValuesTheDatabaseCannotHoldAreRefusedAndNothingIsStored) {
    using Field = std::function<void(st_offer_header&, QList<st_offer_line>&, const UnstorableValue&)>;
    // Line cells take numbers as text with 17 significant digits, so the value reaches Store
    // unrounded.
    const auto number = [](const UnstorableValue& v) { return QString::number(v.number, 'g', 17); };
    const struct {
        const char* name;
        int decimals; // -1: a text
        Field set;
    } fields[] = {
        {"to the attention of", -1,
         [](st_offer_header& h, QList<st_offer_line>&, const UnstorableValue& v) { h.toPerson = v.text; }},
        {"customer", -1,
         [](st_offer_header& h, QList<st_offer_line>&, const UnstorableValue& v) {
             h.customerName = v.text;
         }},
        {"line's name", -1,
         [](st_offer_header&, QList<st_offer_line>& l, const UnstorableValue& v) {
             l[1][st_offer_line::Name] = v.text;
         }},
        {"line's description", -1,
         [](st_offer_header&, QList<st_offer_line>& l, const UnstorableValue& v) {
             l[0][st_offer_line::Description] = v.text;
         }},
        {"discount", 2,
         [](st_offer_header& h, QList<st_offer_line>&, const UnstorableValue& v) { h.discount = v.number; }},
        {"price", 2,
         [number](st_offer_header&, QList<st_offer_line>& l, const UnstorableValue& v) {
             l[2][st_offer_line::Price] = number(v);
         }},
        {"quantity", 2,
         [number](st_offer_header&, QList<st_offer_line>& l, const UnstorableValue& v) {
             l[0][st_offer_line::Quantity] = number(v);
         }},
    };
    st_offer_header stored = header(1);
    ASSERT_TRUE(store(&stored, lines(), true));
    // A snapshot of both tables after the one good save; the final check compares against it, so a
    // refused save may neither add a row nor change one.
    const QStringList before = rows("SELECT * FROM offers;") + rows("SELECT * FROM offers_cmp;");
    for (const bool isNew : {true, false}) {
        for (const auto& field : fields) {
            for (const UnstorableValue& value :
                 field.decimals < 0 ? UnstorableTexts() : UnstorableNumbers(field.decimals)) {
                SCOPED_TRACE(std::string(isNew ? "new, " : "stored, ") + field.name + ", " + value.name);
                // A new offer uses number 2, so any partial insert would show up as an extra row;
                // a stored save targets offer 1 and would alter its rows.
                st_offer_header h = header(isNew ? 2 : 1);
                QList<st_offer_line> l = lines();
                field.set(h, l, value);
                EXPECT_FALSE(store(&h, l, isNew));
                // The refusal must carry the message that this value names.
                ExpectRefusal(recorder(), value.message);
            }
        }
    }
    EXPECT_EQ(rows("SELECT * FROM offers;") + rows("SELECT * FROM offers_cmp;"), before);
}

} // namespace
