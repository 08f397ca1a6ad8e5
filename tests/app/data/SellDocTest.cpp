/*
 * Tests how a sale line rounds its total and carries its fields, and how a sell document takes
 * lines. AddLine stores a copy of the caller's line and gives it the document's precision. While
 * CBrinvastelDoc's AutoJoinEqualItems setting is on, AddLine adds a line into an earlier equal
 * line instead of appending it. The join tests expect the setting to be on when they start, and
 * one test turns it off. The last two tests check what a document holds when built without a
 * header and with one.
 */
#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/CDBStockSellEntry.h"
#include "app/data/records/CGenericSellDoc.h"
#include "app/data/records/st_sell_doc_header.h"
#include "tests/support/TestEnvironment.h"

#include <QDate>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

using SellDocTest = TestEnvironment;

// Builds a line through SetData so that two joined lines show doubled sums: discount_sum 0.25 +
// 0.25 = 0.5, vat_sum 1 + 1 = 2 and transport_costs 0.5 + 0.5 = 1. The secondary-unit fields keep
// their record defaults, which print as an empty unit with 0 quantity and 0 factor.
CDBStockSellEntry MakeLine(const QString& code, double quantity, double price) {
    st_stock_sell_data data;
    data.item_code = code;
    data.item_name = u"Захар "_s + code;
    data.item_units = u"кг"_s;
    data.quantity = quantity;
    data.price = price;
    data.sel_price = 1;
    data.discount = 5.0;
    data.discount_sum = 0.25;
    data.vat_sum = 1.0;
    data.transport_costs = 0.5;
    CDBStockSellEntry line;
    line.SetData(data);
    return line;
}

} // namespace

// The expected totals come from rounding the price, the quantity-times-price amount and the
// discount sum, each at the line's precision. 3 x 1.333333 becomes 3 x 1.33 = 3.99, less 0.5 gives
// 3.49. 1.333333 x 3 keeps the quantity, so 3.999999 rounds to 4.00 and less 0.5 gives 3.5. 2 x
// 1.25 = 2.5, less 0.333 rounded to 0.33, gives 2.17. At precision 3, 1.2341 becomes 1.234, and
// twice that is 2.468.
TEST_F(SellDocTest, LineTotalRoundsEachPartAtItsPrecision) {
    struct Case {
        double quantity, price, discountSum;
        int precision;
        double total;
    };
    // 1.005 is stored a little below itself, so it rounds down to 1.00.
    for (const Case& c :
         {Case{3, 1.005, 0.004, 2, 3.0}, Case{3, 1.333333, 0.5, 2, 3.49}, Case{1.333333, 3, 0.5, 2, 3.5},
          Case{2, 1.25, 0.333, 2, 2.17}, Case{2, 1.2341, 0, 3, 2.468}}) {
        CDBStockSellEntry line;
        line.quantity = c.quantity;
        line.price = c.price;
        line.discount_sum = c.discountSum;
        line.precision = c.precision;
        EXPECT_DOUBLE_EQ(line.GetLineTotal(), c.total) << c.quantity << " x " << c.price;
    }
    // The amount before discount is the plain product and is not rounded like the line total, so
    // 1.005 keeps its stored value here.
    CDBStockSellEntry line;
    line.quantity = 3;
    line.price = 1.005;
    EXPECT_DOUBLE_EQ(line.GetAmountBeforeDiscount(), 3 * 1.005);
}

TEST_F(SellDocTest, SetDataTakesEveryFieldButThePrecision) {
    st_stock_sell_data data;
    data.seq_id = 4;
    data.item_code = u"A1"_s;
    data.item_name = u"Брашно"_s;
    data.item_description = u"тип 500"_s;
    data.item_group = 3;
    data.quantity = 2.5;
    data.item_units = u"кг"_s;
    data.sel_price = 2;
    data.price = 1.2;
    data.discount = 10;
    data.discount_sum = 0.3;
    data.vat_sum = 0.54;
    data.flag1 = 1;
    data.flag2 = 2;
    data.flag3 = 3;
    data.vis_code = u"V1"_s;
    data.invoiced = 1;
    // The invoice id lies past the 32-bit range, so the check fails if the value is narrowed on
    // the way in.
    data.invoice_id = 1234567890123LL;
    data.secondary_units = u"чувал"_s;
    data.secondary_units_qtty = 0.1;
    data.secondary_units_price = 30;
    data.secondary_units_conv_coef = 25;
    data.transport_costs = 0.7;
    data.cost_price = 0.9;
    CDBStockSellEntry line;
    // Precision is set before SetData and must still be 4 afterwards: SetData copies the record's
    // fields but leaves the line's precision alone.
    line.precision = 4;
    line.SetData(data);
    EXPECT_EQ(line.precision, 4);
    EXPECT_EQ(line.GetSeqID(), 4);
    EXPECT_EQ(line.GetItemCode(), u"A1"_s);
    EXPECT_EQ(line.GetItemName(), u"Брашно"_s);
    EXPECT_EQ(line.item_description, u"тип 500"_s);
    EXPECT_EQ(line.GetItemGroup(), 3);
    EXPECT_EQ(line.GetQuantity(), 2.5);
    EXPECT_EQ(line.GetItemUnits(), u"кг"_s);
    EXPECT_EQ(line.GetSelPrice(), 2);
    EXPECT_EQ(line.GetPrice(), 1.2);
    EXPECT_EQ(line.GetDiscount(), 10);
    EXPECT_EQ(line.GetDiscountSum(), 0.3);
    EXPECT_EQ(line.vat_sum, 0.54);
    // The three flags are folded into one number, 1 + 10 x 2 + 100 x 3 = 321, so a swap between
    // any two of them shows as a different value.
    EXPECT_EQ(line.flag1 + 10 * line.flag2 + 100 * line.flag3, 321);
    EXPECT_EQ(line.vis_code, u"V1"_s);
    EXPECT_EQ(line.invoiced, 1);
    EXPECT_EQ(line.invoice_id, 1234567890123LL);
    EXPECT_EQ(line.secondary_units, u"чувал"_s);
    EXPECT_EQ(line.GetSecondaryUnitsQtty(), 0.1);
    EXPECT_EQ(line.GetSecondaryUnitsPrice(), 30);
    EXPECT_EQ(line.GetSecondaryUnitsConvCoef(), 25);
    EXPECT_EQ(line.GetTransportCosts(), 0.7);
    EXPECT_EQ(line.cost_price, 0.9);

    // The copy constructor carries the precision as well, unlike SetData from a record.
    const CDBStockSellEntry copy(line);
    EXPECT_EQ(copy.precision, 4);
    EXPECT_EQ(copy.item_description, line.item_description);
}

// With "AutoJoinEqualItems" on, a line equal in code, name, price kind, price and discount percent
// is added into the stored one; units and description do not matter.
TEST_F(SellDocTest, EqualLinesJoinWhileTheOptionIsOn) {
    struct Case {
        const char* name;
        std::function<void(CDBStockSellEntry&)> change;
        int lines;
    };
    // Name comparison is case-sensitive, so the upper-cased name counts as another item, and so
    // does a price only 0.01 apart.
    const QList<Case> cases = {
        {"same", [](CDBStockSellEntry&) {}, 1},
        {"other units and description",
         [](CDBStockSellEntry& l) {
             l.item_units = u"бр."_s;
             l.item_description = u"x"_s;
             l.vis_code = u"y"_s;
         },
         1},
        {"other price", [](CDBStockSellEntry& l) { l.price += 0.01; }, 2},
        {"other price kind", [](CDBStockSellEntry& l) { l.sel_price = 2; }, 2},
        {"other discount", [](CDBStockSellEntry& l) { l.discount = 6; }, 2},
        {"other name case", [](CDBStockSellEntry& l) { l.item_name = l.item_name.toUpper(); }, 2},
        {"other code", [](CDBStockSellEntry& l) { l.item_code = u"B"_s; }, 2},
    };
    for (const Case& c : cases) {
        CGenericSellDoc document;
        const CDBStockSellEntry first = MakeLine(u"A"_s, 2, 1.5);
        CDBStockSellEntry second = MakeLine(u"A"_s, 3, 1.5);
        c.change(second);
        document.AddLine(&first);
        document.AddLine(&second);
        // ASSERT ends the whole test on a wrong count, so the checks below never read a first line
        // that is not there.
        ASSERT_EQ(document.GetLines().size(), c.lines) << c.name;
        if (c.lines == 1) {
            const CDBStockSellEntry& joined = document.GetLines().first();
            // The quantities 2 + 3 add to 5, and each per-line sum of MakeLine is doubled.
            EXPECT_EQ(joined.quantity, 5);
            EXPECT_EQ(joined.discount_sum, 0.5);
            EXPECT_EQ(joined.vat_sum, 2.0);
            EXPECT_EQ(joined.transport_costs, 1.0);
            // In the case with other units, the joined line keeps the first line's units, not the
            // second's.
            EXPECT_EQ(joined.item_units, u"кг"_s) << "the stored line keeps its own units";
        }
    }
}

// Every joined line still reads right in its secondary unit: its secondary quantity times its
// factor is its quantity. A line in the base unit never joins one in a secondary unit, and lines in
// the same secondary unit add their secondary quantities too.
TEST_F(SellDocTest, EqualLinesJoinOnlyInTheSameUnitAndKeepTheirSecondaryQuantityWhole) {
    // A line counted in stacks of 12. The base quantity is stacks x 12, and the stack price 18 is
    // 12 x 1.5, so base and secondary amounts agree.
    const auto inStacks = [](double stacks) {
        CDBStockSellEntry line = MakeLine(u"A"_s, stacks * 12, 1.5);
        line.secondary_units = u"стек"_s;
        line.secondary_units_qtty = stacks;
        line.secondary_units_price = 18.0;
        line.secondary_units_conv_coef = 12.0;
        return line;
    };
    const struct Case {
        const char* name;
        CDBStockSellEntry second;
        QStringList lines; // quantity | secondary unit | secondary quantity | factor
    } cases[] = {
        {"pieces after a stack", MakeLine(u"A"_s, 12, 1.5), {u"12|стек|1|12"_s, u"12||0|0"_s}},
        {"a second stack", inStacks(2), {u"36|стек|3|12"_s}},
        {"another factor",
         [&] {
             // The same stack unit with factor 10. Quantity 10 and price 15 = 10 x 1.5 keep the
             // line consistent, and the different factor alone keeps it apart from the first line.
             CDBStockSellEntry l = inStacks(1);
             l.secondary_units_conv_coef = 10.0;
             l.quantity = 10;
             l.secondary_units_price = 15.0;
             return l;
         }(),
         {u"12|стек|1|12"_s, u"10|стек|1|10"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGenericSellDoc document;
        // The first line is one stack. In the second-stack case, the join gives 1 + 2 = 3 stacks
        // and 12 + 24 = 36 in the base unit.
        const CDBStockSellEntry first = inStacks(1);
        document.AddLine(&first);
        document.AddLine(&c.second);
        QStringList lines;
        for (const CDBStockSellEntry& line : document.GetLines()) {
            lines << u"%1|%2|%3|%4"_s.arg(line.quantity)
                         .arg(line.secondary_units)
                         .arg(line.secondary_units_qtty)
                         .arg(line.secondary_units_conv_coef);
            if (!line.secondary_units.isEmpty()) {
                // Checks the invariant for every line with a secondary unit, for example 3 stacks
                // x 12 = 36. Lines in the base unit have factor 0 and are skipped.
                EXPECT_EQ(line.secondary_units_qtty * line.secondary_units_conv_coef, line.quantity);
            }
        }
        EXPECT_EQ(lines, c.lines);
    }
}

TEST_F(SellDocTest, EqualLinesStaySeparateWithTheOptionOff) {
    // The setting is static on CBrinvastelDoc, so it governs every CGenericSellDoc. At 0, even the
    // very same line added twice gives two lines.
    CBrinvastelDoc::SetAutoJoinEqualItems(0);
    CGenericSellDoc document;
    const CDBStockSellEntry line = MakeLine(u"A"_s, 2, 1.5);
    document.AddLine(&line);
    document.AddLine(&line);
    EXPECT_EQ(document.GetLines().size(), 2);
}

TEST_F(SellDocTest, LinesTakeTheDocumentsPrecisionAndStayTheCallers) {
    st_sell_doc_header header;
    header.precision = 2;
    // The document takes its precision from the header. AddLine overwrites the precision of its
    // own copy, 5 becoming 2, while the caller's line keeps 5.
    CGenericSellDoc document(header);
    CDBStockSellEntry line = MakeLine(u"A"_s, 3, 1.005);
    line.precision = 5;
    document.AddLine(&line);
    EXPECT_EQ(line.precision, 5) << "the caller's line is not touched";
    ASSERT_EQ(document.GetLines().size(), 1);
    EXPECT_EQ(document.GetLines().first().precision, 2);

    line.quantity = 100; // the document holds a copy
    EXPECT_EQ(document.GetLines().first().quantity, 3);

    // A precision changed after the first add applies when the line is added again: the 100-unit
    // line joins the stored 3 into 103, and the joined line gets precision 3.
    document.precision = 3;
    document.AddLine(&line);
    EXPECT_EQ(document.GetLines().size(), 1);
    EXPECT_EQ(document.GetLines().first().precision, 3) << "a joined line takes the document's precision";
    EXPECT_EQ(document.GetLines().first().quantity, 103);
}

TEST_F(SellDocTest, DefaultDocument) {
    const QDateTime before = QDateTime::currentDateTime();
    const CGenericSellDoc document;
    const QDateTime after = QDateTime::currentDateTime();
    // The three dates fall between two clock readings and equal each other, so all three hold one
    // current time taken at construction.
    for (const QDateTime& date : {document.doc_dt, document.recv_dt, document.pay_dt}) {
        EXPECT_GE(date, before);
        EXPECT_LE(date, after);
    }
    EXPECT_EQ(document.doc_dt, document.recv_dt);
    EXPECT_EQ(document.doc_dt, document.pay_dt);
    // The tax-event and spare dates start at a fixed QDateTime instead of the current time.
    EXPECT_EQ(document.tax_event_dt, QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    EXPECT_EQ(document.spare_dt, document.tax_event_dt);
    EXPECT_EQ(document.precision, 2);
    EXPECT_EQ(document.doc_id, 0);
    EXPECT_EQ(document.partner.default_price, 1);
    EXPECT_EQ(document.firm.vat_registered, 1);
    EXPECT_EQ(document.firm.vat_value, 20.0);
    EXPECT_EQ(document.GetDiscount(), 0.0);
    EXPECT_TRUE(document.GetGivenBy().isEmpty() && document.GetReceivedBy().isEmpty());
    EXPECT_TRUE(document.GetLines().isEmpty());
}

TEST_F(SellDocTest, HeaderConstructorTakesEveryHeaderValue) {
    st_sell_doc_header header;
    // The id is above the signed 32-bit range.
    header.doc_id = 4200000001LL;
    header.doc_dt = QDateTime(QDate(2024, 2, 1), QTime(0, 0, 1));
    header.partner.partner_id = 7;
    header.partner.partner_name = u"Клиент"_s;
    header.given_by = u"Иван"_s;
    header.received_by = u"Петър"_s;
    header.compiled_by = u"Мария"_s;
    header.transported_by = u"Транс"_s;
    header.discount = 3.5;
    header.recv_dt = QDateTime(QDate(2024, 2, 2), QTime(0, 0, 1));
    header.place = u"София"_s;
    header.object = u"Склад"_s;
    header.pay_by = 2;
    header.slovom = u"десет лв."_s;
    header.invoiced = 1;
    header.invoice_id = 77;
    header.pay_dt = QDateTime(QDate(2024, 2, 10), QTime(0, 0, 1));
    header.osnovanie = u"договор"_s;
    header.tax_event_dt = QDateTime(QDate(2024, 2, 3), QTime(0, 0, 1));
    header.osnovanie_vat = u"чл. 113"_s;
    header.new_vehicle = u"не"_s;
    header.doc_type = 2;
    header.spare_1 = 5;
    header.spare_2 = 6;
    header.spare_dt = QDateTime(QDate(2024, 2, 4), QTime(0, 0, 1));
    header.firm.firm_name = u"Фирма"_s;
    header.firm.vat_registered = 0;
    header.precision = 3;

    // Every header field set above must come through unchanged. firm.vat_value is never set on the
    // header and still reads 20.0.
    const CGenericSellDoc d(header);
    EXPECT_EQ(d.doc_id, 4200000001LL);
    EXPECT_EQ(d.doc_dt, header.doc_dt);
    EXPECT_EQ(d.partner.partner_id, 7);
    EXPECT_EQ(d.partner.partner_name, u"Клиент"_s);
    EXPECT_EQ(d.GetGivenBy(), u"Иван"_s);
    EXPECT_EQ(d.GetReceivedBy(), u"Петър"_s);
    EXPECT_EQ(d.compiled_by, u"Мария"_s);
    EXPECT_EQ(d.transported_by, u"Транс"_s);
    EXPECT_EQ(d.GetDiscount(), 3.5);
    EXPECT_EQ(d.recv_dt, header.recv_dt);
    EXPECT_EQ(d.place, u"София"_s);
    EXPECT_EQ(d.object, u"Склад"_s);
    EXPECT_EQ(d.pay_by, 2);
    EXPECT_EQ(d.slovom, u"десет лв."_s);
    EXPECT_EQ(d.invoiced, 1);
    EXPECT_EQ(d.invoice_id, 77);
    EXPECT_EQ(d.pay_dt, header.pay_dt);
    EXPECT_EQ(d.osnovanie, u"договор"_s);
    EXPECT_EQ(d.tax_event_dt, header.tax_event_dt);
    EXPECT_EQ(d.osnovanie_vat, u"чл. 113"_s);
    EXPECT_EQ(d.new_vehicle, u"не"_s);
    EXPECT_EQ(d.doc_type, 2);
    EXPECT_EQ(d.spare_1, 5);
    EXPECT_EQ(d.spare_2, 6);
    EXPECT_EQ(d.spare_dt, header.spare_dt);
    EXPECT_EQ(d.firm.firm_name, u"Фирма"_s);
    EXPECT_EQ(d.firm.vat_registered, 0);
    EXPECT_EQ(d.firm.vat_value, 20.0);
    EXPECT_EQ(d.precision, 3);
    EXPECT_TRUE(d.GetLines().isEmpty());
}
