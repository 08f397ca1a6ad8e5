/*
 * Tests how purchase requests are totalled, turned into list cells and back, numbered, saved into
 * requests_main and requests_items, and read back, all against the fixture's database. SetUp adds
 * store 3, partner 7 and every item code the lines use. request() builds a completed request for
 * partner 7 whose total comes from RequestTotals::Compute at 20% VAT, so a stored total can be
 * checked against the same figure. Saved rows are read back as '|'-joined text and compared whole.
 * Failing saves are checked by the messages they record and by stored rows staying unchanged.
 */
#include "app/data/CBrinvastelDoc.h"
#include "app/purchasing/RequestLineCells.h"
#include "app/purchasing/RequestNumbering.h"
#include "app/purchasing/RequestReader.h"
#include "app/purchasing/RequestSave.h"
#include "app/purchasing/RequestTotals.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TestRecords.h"
#include "tests/support/UnstorableValues.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The store id passed to every save here; each test that checks store_id expects it in both
// tables.
constexpr int Store = 3;

// The name is built from the code, so expected stored names follow the code, and the units match
// the ones SetUp gives every item.
st_request_line Line(int seq, const QString& code, double quantity, double price, const QString& note = {},
                     const QString& supplierCode = {}) {
    st_request_line line;
    line.seqId = seq;
    line.code = code;
    line.name = u"Артикул "_s + code;
    line.units = u"бр."_s;
    line.quantity = quantity;
    line.price = price;
    line.note = note;
    line.supplierCode = supplierCode;
    return line;
}

class RequestStorageTest : public DatabaseFixture {
protected:
    void SetUp() override {
        TestStore(Store, u"Склад"_s).Insert(doc());
        TestPartner(7, u"Доставчик ООД"_s).City(u"Русе"_s).Set("partner_vat_registered", 1).Insert(doc());
        // The items the lines name, in the unit the lines show.
        for (const QString& code : {u"A"_s, u"B"_s, u"B'x"_s, u"BAD"_s})
            TestItem(code).Units(u"бр."_s).Insert(doc());
    }

    // The apostrophe in the carrier, like the one in item code B'x, checks that quoted text is
    // stored and read back exactly as typed.
    RequestDocument request(qint64 number, bool withPrices, const QList<st_request_line>& lines) {
        RequestDocument r;
        r.number = number;
        r.date = QDateTime(QDate(2026, 3, 14), QTime(10, 0));
        r.supplier.partner_id = 7;
        r.supplier.partner_name = u"Доставчик ООД"_s;
        r.supplier.partner_vat_registered = 1;
        r.preparedBy = u"Петров"_s;
        r.carrier = u"О'Нийл"_s;
        r.notes = u"спешно"_s;
        r.completed = 1;
        r.hasPrices = withPrices ? 1 : 0;
        r.lines = lines;
        // Compute returns a zero total for a request without prices, so such a request starts with
        // total 0 unless a test overrides it.
        r.total = RequestTotals::Compute(lines, withPrices, true, 20.0).total;
        return r;
    }
};

TEST(RequestTotalsTest, NetIsTheSumOfAmountsAndVatFollowsTheSuppliersRegistration) {
    const QList<st_request_line> lines = {Line(1, u"A"_s, 3, 2.345), Line(2, u"B"_s, 0.333335, 10)};
    // 3 x 2.35 = 7.05; 0.33334 x 10 = 3.33
    const RequestTotals registered = RequestTotals::Compute(lines, true, true, 20.0);
    EXPECT_DOUBLE_EQ(registered.net, 10.38);
    // VAT is taken from the rounded net: 10.38 × 0.20 = 2.076, kept as 2.08, and the total adds
    // the two rounded figures to give 12.46.
    EXPECT_DOUBLE_EQ(registered.vat, 2.08);
    EXPECT_DOUBLE_EQ(registered.total, 12.46);
    const RequestTotals unregistered = RequestTotals::Compute(lines, true, false, 20.0);
    EXPECT_DOUBLE_EQ(unregistered.vat, 0.0);
    EXPECT_DOUBLE_EQ(unregistered.total, 10.38);
    EXPECT_DOUBLE_EQ(RequestTotals::Compute(lines, false, true, 20.0).total, 0.0);
}

// In the first call, false as the first flag gives N/A in every row. Empty totals with (true,
// false, false) still show 0.00, while (true, true, false) shows the hidden text. Only (true,
// true, true) shows figures: 100.00, 20.00 and 120.00 for one line of 1 × 100 at 20%. Each value
// text ends with a space.
TEST(RequestTotalsTest, ValueTextsFollowKindLinesAndRight) {
    const RequestTotals totals = RequestTotals::Compute({Line(1, u"A"_s, 1, 100)}, true, true, 20.0);
    using Texts = std::array<QString, RequestTotals::Rows>;
    EXPECT_EQ(totals.ValueTexts(false, true, true), (Texts{u"N/A"_s, u"N/A"_s, u"N/A"_s}));
    EXPECT_EQ(RequestTotals().ValueTexts(true, false, false), (Texts{u"0.00 "_s, u"0.00 "_s, u"0.00 "_s}));
    EXPECT_EQ(totals.ValueTexts(true, true, false), (Texts{u"скрито "_s, u"скрито "_s, u"скрито "_s}));
    EXPECT_EQ(totals.ValueTexts(true, true, true), (Texts{u"100.00 "_s, u"20.00 "_s, u"120.00 "_s}));
    EXPECT_EQ(RequestTotals::Captions(20.0, u"BGN"_s),
              (Texts{u"ДАНЪЧНА ОСНОВА:"_s, u"ДДС 20%:"_s, u"ВСИЧКО (BGN):"_s}));
}

TEST(RequestLineCellsTest, CellsShowRoundedFiguresAndReadBackAsTheSameLine) {
    using Cell = st_request_line_cells;
    const st_request_line line = Line(4, u"A"_s, 1.5, 2.5, u"бележка"_s, u"S-1"_s);
    const st_request_line_cells withPrices = RequestLineCells::Write(line, true, true);
    EXPECT_EQ(withPrices[Cell::SeqId], u"4"_s);
    // The quantity shows without trailing zeros, the price with two decimals, and the amount is
    // 1.5 × 2.5 = 3.75.
    EXPECT_EQ(withPrices[Cell::Quantity], u"1.5"_s);
    EXPECT_EQ(withPrices[Cell::Price], u"2.50"_s);
    EXPECT_EQ(withPrices[Cell::Amount], u"3.75"_s);
    EXPECT_EQ(withPrices[Cell::SupplierCode], u"S-1"_s);
    const st_request_line back = RequestLineCells::Read(withPrices);
    EXPECT_EQ(back.seqId, 4);
    EXPECT_DOUBLE_EQ(back.quantity, 1.5);
    EXPECT_DOUBLE_EQ(back.price, 2.5);
    EXPECT_EQ(back.note, u"бележка"_s);

    // Without prices both price cells are empty; with prices but false as the last flag they hold
    // the hidden text instead of figures.
    const st_request_line_cells withoutPrices = RequestLineCells::Write(line, false, true);
    EXPECT_TRUE(withoutPrices[Cell::Price].isEmpty());
    EXPECT_TRUE(withoutPrices[Cell::Amount].isEmpty());
    const st_request_line_cells hidden = RequestLineCells::Write(line, true, false);
    EXPECT_EQ(hidden[Cell::Price], u"скрито"_s);
    EXPECT_EQ(hidden[Cell::Amount], u"скрито"_s);
}

TEST_F(RequestStorageTest, NumberingTakesTheLargestPlusOneForATakenNumber) {
    bool ok = false;
    // An empty requests_main gives 0 and still sets ok to true, so 0 is a valid answer, not a
    // failure.
    EXPECT_EQ(RequestNumbering::GetMaxNumber(doc(), &ok), 0);
    EXPECT_TRUE(ok);
    exec("INSERT INTO requests_main (doc_id) VALUES (4); INSERT INTO requests_main (doc_id) VALUES (9);");
    EXPECT_EQ(RequestNumbering::GetMaxNumber(doc()), 9);
    qint64 number = 5;
    ASSERT_TRUE(RequestNumbering::ResolveNewNumber(doc(), &number));
    EXPECT_EQ(number, 5);
    number = 4;
    // Number 4 is taken, so it becomes the largest stored number plus one: 9 + 1 = 10. The free 5
    // above is kept, and neither case records a message.
    ASSERT_TRUE(RequestNumbering::ResolveNewNumber(doc(), &number));
    EXPECT_EQ(number, 10);
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(RequestStorageTest, NewRequestWithPricesIsStoredAsShown) {
    const RequestDocument r =
        request(12, true, {Line(1, u"A"_s, 3, 2.35, u"бел."_s, u"S-A"_s), Line(3, u"B'x"_s, 0.5, 10)});
    ASSERT_TRUE(RequestSave::Store(doc(), r, true, Store));
    // The stored total is the gross: 3 × 2.35 = 7.05 and 0.5 × 10 = 5 give a net of 12.05, plus
    // 20% VAT of 2.41 gives 14.46. An empty supplier code or note is stored as empty text.
    EXPECT_EQ(
        rows(
            "SELECT doc_id, doc_dt, partner_id, partner_name, prepared_by, transported_by, notes, completed, "
            "has_prices, total, curr, store_id FROM requests_main;"),
        QStringList{u"12|2026-03-14|7|Доставчик ООД|Петров|О'Нийл|спешно|1|1|14.46|BGN|3"_s});
    EXPECT_EQ(
        rows("SELECT doc_id, doc_dt, partner_id, seq_id, name, code, supplier_code, units, qtty, price, "
             "sumprice, notes, store_id FROM requests_items ORDER BY seq_id;"),
        (QStringList{u"12|2026-03-14|7|1|Артикул A|A|S-A|бр.|3|2.35|7.05|бел.|3"_s,
                     u"12|2026-03-14|7|3|Артикул B'x|B'x||бр.|0.5|10|5||3"_s}));
}

TEST_F(RequestStorageTest, ANumberAnotherWorkstationStoresDuringTheSaveGivesTheNextAfterTheLargest) {
    // The other workstation's save holds the database while this one starts and then stores request
    // 12: this save, which found 12 free when it began, is stored under 13, with its lines.
    ASSERT_TRUE(storeMeanwhile("INSERT INTO requests_main (doc_id, partner_name) VALUES (12, 'other');"));
    // Receives the number the save actually used, which differs from the request's number when
    // that one was taken meanwhile.
    qint64 stored = 0;
    ASSERT_TRUE(
        RequestSave::Store(doc(), request(12, true, {Line(1, u"A"_s, 3, 2.35)}), true, Store, &stored))
        << recorder().texts().join(u" / ").toStdString();
    EXPECT_TRUE(storedMeanwhile());
    EXPECT_EQ(recorder().count(), 0);
    EXPECT_EQ(stored, 13);
    EXPECT_EQ(rows("SELECT doc_id, partner_name FROM requests_main ORDER BY doc_id;"),
              (QStringList{u"12|other"_s, u"13|Доставчик ООД"_s}));
    // The lines move with the header to 13, so no item rows are left under the other workstation's
    // 12.
    EXPECT_EQ(rows("SELECT doc_id, code FROM requests_items;"), QStringList{u"13|A"_s});
}

TEST_F(RequestStorageTest, RequestWithoutPricesStoresZeroPricesAndTotal) {
    RequestDocument r = request(2, false, {Line(1, u"A"_s, 2, 0)});
    r.total = 55.0; // never stored without prices
    ASSERT_TRUE(RequestSave::Store(doc(), r, true, Store));
    EXPECT_EQ(value("SELECT total || '|' || has_prices FROM requests_main;"), u"0.0|0"_s);
    // Prices are stored as 0 even when a line carries one, and has_prices is 0.
    EXPECT_EQ(rows("SELECT price, sumprice FROM requests_items;"), QStringList{u"0|0"_s});
}

TEST_F(RequestStorageTest, StoredRequestRoundTripsThroughSaveAndLoad) {
    const RequestDocument r =
        request(5, true, {Line(2, u"A"_s, 1.25, 4.1, u"бел."_s, u"S-A"_s), Line(7, u"B"_s, 3, 1.999)});
    ASSERT_TRUE(RequestSave::Store(doc(), r, true, Store));
    // Renaming the partner after the save separates what the request stored from what is read from
    // the partners table.
    exec("UPDATE partners SET partner_name = 'Ново име' WHERE partner_id = 7;");
    RequestDocument loaded;
    ASSERT_TRUE(RequestReader::Read(doc(), 5, &loaded));
    EXPECT_EQ(loaded.number, 5);
    EXPECT_EQ(loaded.date.date(), QDate(2026, 3, 14));
    EXPECT_EQ(loaded.supplier.partner_id, 7);
    EXPECT_EQ(loaded.supplier.partner_name, u"Доставчик ООД"_s); // the name stored with the request
    // The city was never put in the request, so this expects it to come from partner 7's current
    // record.
    EXPECT_EQ(loaded.supplier.partner_city, u"Русе"_s);
    EXPECT_EQ(loaded.preparedBy, u"Петров"_s);
    EXPECT_EQ(loaded.carrier, u"О'Нийл"_s);
    EXPECT_EQ(loaded.notes, u"спешно"_s);
    EXPECT_EQ(loaded.completed, 1);
    EXPECT_EQ(loaded.hasPrices, 1);
    EXPECT_EQ(loaded.currency, u"BGN"_s);
    EXPECT_EQ(loaded.storeId, Store);
    ASSERT_EQ(loaded.lines.size(), 2);
    EXPECT_EQ(loaded.lines[0].seqId, 2);
    EXPECT_EQ(loaded.lines[0].supplierCode, u"S-A"_s);
    EXPECT_DOUBLE_EQ(loaded.lines[0].quantity, 1.25);
    // A price of 1.999 comes back rounded to 2.0, and the amount is then recomputed from the
    // rounded figures: 3 × 2.0 = 6.0.
    EXPECT_DOUBLE_EQ(loaded.lines[1].price, 2.0);
    EXPECT_EQ(loaded.lines[1].seqId, 7);
    EXPECT_DOUBLE_EQ(loaded.lines[1].Amount(), 6.0);
}

TEST_F(RequestStorageTest, LoadRecomputesAmountsAndIgnoresTheStoredOne) {
    // The rows are written directly as text, bypassing RequestSave, so the reader must convert and
    // round them itself.
    exec("INSERT INTO requests_main VALUES ('8', '2026-01-02', '7', 'X', '', '', '', '0', '1', '99', 'BGN', "
         "'1');"
         "INSERT INTO requests_items VALUES ('8', '2026-01-02', '7', '1', 'n', 'A', '', 'бр.', '2.123456', "
         "'1.006', '999', '', '1');");
    RequestDocument loaded;
    ASSERT_TRUE(RequestReader::Read(doc(), 8, &loaded));
    ASSERT_EQ(loaded.lines.size(), 1);
    // The quantity is rounded to five decimals and the price to two. The amount is then recomputed
    // as 2.12346 × 1.01 = 2.1446946 → 2.14, ignoring the stored 999.
    EXPECT_DOUBLE_EQ(loaded.lines[0].quantity, 2.12346);
    EXPECT_DOUBLE_EQ(loaded.lines[0].price, 1.01);
    EXPECT_DOUBLE_EQ(loaded.lines[0].Amount(), 2.14);
}

TEST_F(RequestStorageTest, ResaveReplacesHeaderAndLinesButKeepsKindAndFirstStore) {
    TestStore(9, u"Магазин"_s).Insert(doc()); // the store the request is saved again in
    ASSERT_TRUE(RequestSave::Store(doc(), request(5, true, {Line(1, u"A"_s, 1, 1), Line(2, u"B"_s, 2, 2)}),
                                   true, Store));
    RequestDocument changed = request(5, true, {Line(2, u"B"_s, 4, 2)});
    changed.notes = u"ново"_s;
    changed.completed = 0;
    ASSERT_TRUE(RequestSave::Store(doc(), changed, false, 9));
    // Notes and completed come from the resave, but store_id keeps the first save's 3. The total
    // is 4 × 2 = 8 plus 20% VAT = 9.6.
    EXPECT_EQ(
        value("SELECT notes || '|' || completed || '|' || store_id || '|' || total FROM requests_main;"),
        u"ново|0|3|9.6"_s);
    // The old lines are all replaced, and the new line carries the store of the resave, 9.
    EXPECT_EQ(rows("SELECT seq_id, code, qtty, store_id FROM requests_items;"), QStringList{u"2|B|4|9"_s});
}

TEST_F(RequestStorageTest, FailedLineInsertOfAResaveKeepsTheStoredRequestWhole) {
    ASSERT_TRUE(RequestSave::Store(doc(), request(5, false, {Line(1, u"A"_s, 1, 0), Line(2, u"B"_s, 2, 0)}),
                                   true, Store));
    // The trigger makes inserting the second new line fail after the first may already have gone
    // in.
    exec("CREATE TRIGGER refuse_bad BEFORE INSERT ON requests_items WHEN NEW.code = 'BAD' "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    RequestDocument changed = request(5, false, {Line(1, u"A"_s, 7, 0), Line(2, u"BAD"_s, 1, 0)});
    changed.notes = u"половин"_s;
    EXPECT_FALSE(RequestSave::Store(doc(), changed, false, Store));
    // Both the header and the old lines are unchanged, so the header update and line replacement
    // are undone together when any insert fails.
    EXPECT_EQ(value("SELECT notes FROM requests_main;"), u"спешно"_s);
    EXPECT_EQ(rows("SELECT code, qtty FROM requests_items ORDER BY seq_id;"),
              (QStringList{u"A|1"_s, u"B|2"_s}));
    EXPECT_GE(recorder().count(), 1);
}

TEST_F(RequestStorageTest, ReadingAMissingOrBrokenRequestFails) {
    RequestDocument loaded;
    // A number with no stored request fails without needing a message, unlike the broken table
    // below.
    EXPECT_FALSE(RequestReader::Read(doc(), 77, &loaded));
    ASSERT_TRUE(RequestSave::Store(doc(), request(5, false, {Line(1, u"A"_s, 1, 0)}), true, Store));
    exec("DROP TABLE requests_items;");
    EXPECT_FALSE(RequestReader::Read(doc(), 5, &loaded));
    EXPECT_GE(recorder().count(), 1);
}

} // namespace

namespace {

TEST_F(RequestStorageTest, ValuesTheDatabaseCannotHoldAreRefusedAndNothingIsStored) {
    using Field = std::function<void(RequestDocument&, const UnstorableValue&)>;
    const struct {
        const char* name;
        int decimals; // -1: a text
        Field set;
    } fields[] = {
        {"supplier", -1,
         [](RequestDocument& r, const UnstorableValue& v) { r.supplier.partner_name = v.text; }},
        {"prepared by", -1, [](RequestDocument& r, const UnstorableValue& v) { r.preparedBy = v.text; }},
        {"notes", -1, [](RequestDocument& r, const UnstorableValue& v) { r.notes = v.text; }},
        {"line's name", -1, [](RequestDocument& r, const UnstorableValue& v) { r.lines[1].name = v.text; }},
        {"supplier's code", -1,
         [](RequestDocument& r, const UnstorableValue& v) { r.lines[0].supplierCode = v.text; }},
        {"quantity", 2, [](RequestDocument& r, const UnstorableValue& v) { r.lines[0].quantity = v.number; }},
        {"price", 5, [](RequestDocument& r, const UnstorableValue& v) { r.lines[1].price = v.number; }},
        {"total", 5, [](RequestDocument& r, const UnstorableValue& v) { r.total = v.number; }},
    };
    // Both lines exist because the fields below change lines[0] or lines[1].
    const QList<st_request_line> lines = {Line(1, u"A"_s, 3, 2.5), Line(2, u"B"_s, 1, 10)};
    ASSERT_TRUE(RequestSave::Store(doc(), request(4, true, lines), true, Store));
    // A snapshot of both tables after the one good save, compared at the end to show no refused
    // save left a trace.
    const QStringList before = rows("SELECT * FROM requests_main;") + rows("SELECT * FROM requests_items;");
    for (const bool isNew : {true, false}) {
        for (const auto& field : fields) {
            for (const UnstorableValue& value :
                 field.decimals < 0 ? UnstorableTexts() : UnstorableNumbers(field.decimals)) {
                SCOPED_TRACE(std::string(isNew ? "new, " : "stored, ") + field.name + ", " + value.name);
                // A new save uses the free number 5, and a resave uses the stored 4, so both paths
                // are refused.
                RequestDocument r = request(isNew ? 5 : 4, true, lines);
                field.set(r, value);
                EXPECT_FALSE(RequestSave::Store(doc(), r, isNew, Store));
                ExpectRefusal(recorder(), value.message);
            }
        }
    }
    // Equal tables also show that no refused new save left a request 5 behind.
    EXPECT_EQ(rows("SELECT * FROM requests_main;") + rows("SELECT * FROM requests_items;"), before);
}

} // namespace
