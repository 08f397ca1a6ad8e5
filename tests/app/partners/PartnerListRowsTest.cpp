/*
 * Tests the partner list loader against a real database. SetUp stores three partners: a customer
 * with every shown field filled, a supplier with notes, and a partner of both kinds that is then
 * hidden. Each test builds a load block, runs LoadAll and reads cells from the rows it returns.
 * The Names helper reduces the rows to their name cells, so its result also checks the order the
 * loader returns them in.
 */
#include "app/partners/PartnerListRows.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_partner.h"
#include "tests/support/DatabaseFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Loader = PartnerListLoader;

class PartnerListRowsTest : public DatabaseFixture {
protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        st_partner customer;
        customer.partner_is_customer = 1;
        customer.partner_name = u"Бор ООД"_s;
        customer.partner_city = u"Варна"_s;
        customer.partner_vat_registered = 1;
        customer.partner_prefer_payment = 3;
        customer.default_price = 7;
        customer.responsible_person = u"Мария"_s;
        ASSERT_EQ(doc().AddPartner(&customer), 1);
        st_partner supplier;
        supplier.partner_is_supplier = 1;
        supplier.partner_name = u"Ася ЕТ"_s;
        supplier.partner_notes = u"доставки в понеделник"_s;
        ASSERT_EQ(doc().AddPartner(&supplier), 1);
        st_partner hidden;
        hidden.partner_is_customer = 1;
        hidden.partner_is_supplier = 1;
        hidden.partner_name = u"Вила АД"_s;
        ASSERT_EQ(doc().AddPartner(&hidden), 1);
        // AddPartner fills partner_id in the record it is given, so the hidden flag is set on the
        // row just stored.
        ASSERT_EQ(doc().SetPartnerHidden(hidden.partner_id, 1), 1);
    }

    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros return void and cannot be used
    // in a function that returns a list. A failed load therefore still reaches the name
    // comparison, which then sees an empty list.
    QStringList Names(int kind, int showHidden, const QString& search) {
        st_partner_list_load block;
        block.databasePath = databasePath();
        block.kind = kind;
        block.showHidden = showHidden;
        block.searchText = search;
        std::vector<ListRow> rows;
        EXPECT_EQ(Loader::LoadAll(block, &rows), 0);
        QStringList names;
        for (const ListRow& row : rows)
            names << row.Cell(Loader::Name).toString();
        return names;
    }
};

TEST_F(PartnerListRowsTest, KindHiddenAndSearchChooseTheRowsInNameOrder) {
    struct Case {
        int kind;
        int showHidden;
        QString search;
        QStringList names;
    };
    // Kind 0 lists all, 1 customers and 2 suppliers. Showing hidden partners brings in Вила АД
    // under kind 2 too, because it is both kinds. The search ignores letter case, so "варна" finds
    // the city Варна. The last case joins the name's end to the city and matches nothing, so each
    // field is searched on its own.
    const Case cases[] = {
        {0, 0, {}, {u"Ася ЕТ"_s, u"Бор ООД"_s}},
        {1, 0, {}, {u"Бор ООД"_s}},
        {2, 0, {}, {u"Ася ЕТ"_s}},
        {0, 1, {}, {u"Ася ЕТ"_s, u"Бор ООД"_s, u"Вила АД"_s}},
        {2, 1, {}, {u"Ася ЕТ"_s, u"Вила АД"_s}},
        {0, 0, u"варна"_s, {u"Бор ООД"_s}},
        {0, 0, u"мария"_s, {u"Бор ООД"_s}},     // the contact person, not a column
        {0, 0, u"понеделник"_s, {u"Ася ЕТ"_s}}, // the notes
        {0, 0, u"оодварна"_s, {}},              // never across two fields
    };
    // The streamed values name the failing case in the message, because all cases share one
    // assertion line.
    for (const Case& c : cases)
        EXPECT_EQ(Names(c.kind, c.showHidden, c.search), c.names)
            << c.kind << c.showHidden << c.search.toStdString();
}

// Kind 1 leaves only the customer from SetUp, and it was stored first, so its id cell is "1". Its
// flags show as a tick or an empty string. Its stored payment code 3 and price code 7 reach the
// row as display text, not numbers.
TEST_F(PartnerListRowsTest, RowHoldsTheShownCellsAndTheId) {
    st_partner_list_load block;
    block.databasePath = databasePath();
    block.kind = 1;
    std::vector<ListRow> rows;
    ASSERT_EQ(Loader::LoadAll(block, &rows), 0);
    ASSERT_EQ(rows.size(), 1u);
    const ListRow& row = rows[0];
    ASSERT_EQ(row.CellCount(), int(Loader::CellCount));
    EXPECT_EQ(row.Cell(Loader::Customer).toString(), u"✔"_s);
    EXPECT_EQ(row.Cell(Loader::Supplier).toString(), QString());
    EXPECT_EQ(row.Cell(Loader::City).toString(), u"Варна"_s);
    EXPECT_EQ(row.Cell(Loader::VatRegistered).toString(), u"✔"_s);
    EXPECT_EQ(row.Cell(Loader::Payment).toString(), u"с карта"_s);
    EXPECT_EQ(row.Cell(Loader::PriceLevel).toString(), u"посл. прод. | ПЦ #1"_s);
    EXPECT_EQ(row.Cell(Loader::PartnerId).toString(), u"1"_s);
}

} // namespace
