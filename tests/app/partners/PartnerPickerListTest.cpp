/*
 * Checks that the partner list a picker loads keeps the caller's current partner even when the
 * kind filter or the hidden flag would drop it, while the search text still applies to it. SetUp
 * stores four partners through the document with their customer and supplier flags and hides the
 * fourth. The names helper runs the loader in the calling thread against the fixture's database
 * and returns the name column in row order. A second test reads the SQL text the loader builds.
 */
#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_partner.h"
#include "app/partners/PartnerListRows.h"
#include "tests/support/DatabaseFixture.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A picker's list keeps the caller's current partner whatever the kind and hidden filters say.
class PartnerPickerListTest : public DatabaseFixture {
protected:
    void SetUp() override {
        DatabaseFixture::SetUp();
        // The trailing numbers are the ids a fresh table gives in insertion order, and the cases
        // refer to partners by them: 2 is Бета, a supplier only, and 4 is Делта, a customer that
        // is hidden.
        add(u"Алфа ООД"_s, 1, 0, 0);  // 1
        add(u"Бета ЕТ"_s, 0, 1, 0);   // 2
        add(u"Гама АД"_s, 1, 1, 0);   // 3
        add(u"Делта ООД"_s, 1, 0, 1); // 4, hidden
    }

    void add(const QString& name, int customer, int supplier, int hidden) {
        st_partner partner;
        partner.partner_name = name;
        partner.partner_is_customer = customer;
        partner.partner_is_supplier = supplier;
        // AddPartner returns 1 on success and fills partner.partner_id, which the hidden step
        // needs; a failed ASSERT here leaves only add, not SetUp.
        ASSERT_EQ(doc().AddPartner(&partner), 1);
        if (hidden == 1) {
            ASSERT_EQ(doc().SetPartnerHidden(partner.partner_id, 1), 1);
        }
    }

    QStringList names(int current, int kind, const QString& search) {
        st_partner_list_load block;
        block.databasePath = databasePath();
        block.currentPartnerId = current;
        block.kind = kind;
        block.searchText = search;
        std::vector<ListRow> rows;
        // The rows come back in the statement's order, by name ascending, so expected lists are
        // alphabetical.
        EXPECT_EQ(PartnerListLoader::LoadAll(block, &rows), BackgroundWorkerCore::Done);
        QStringList out;
        for (const ListRow& row : rows)
            out << row.Cell(PartnerListLoader::Name).toString();
        return out;
    }
};

struct CurrentCase {
    int current;
    int kind;
    QString search;
    QStringList expected;
};

TEST_F(PartnerPickerListTest, CurrentPartnerStaysListedThroughKindAndHiddenFilters) {
    // Kind 1 lists customers, 2 suppliers and 0 all: with no current partner, kind 1 leaves out
    // hidden Делта; current 2 with kind 1 adds the supplier Бета; current 4 brings hidden Делта
    // back under kinds 2 and 0.
    const CurrentCase cases[] = {
        {0, 1, {}, {u"Алфа ООД"_s, u"Гама АД"_s}},
        {2, 1, {}, {u"Алфа ООД"_s, u"Бета ЕТ"_s, u"Гама АД"_s}},
        {4, 2, {}, {u"Бета ЕТ"_s, u"Гама АД"_s, u"Делта ООД"_s}},
        {4, 0, {}, {u"Алфа ООД"_s, u"Бета ЕТ"_s, u"Гама АД"_s, u"Делта ООД"_s}},
        // The search text still filters the current partner out.
        {2, 1, u"ГАМА"_s, {u"Гама АД"_s}},
    };
    for (const CurrentCase& c : cases)
        EXPECT_EQ(names(c.current, c.kind, c.search), c.expected) << c.current << " " << c.kind;
}

// partner_id equal to the current id is ORed into both the kind and the hidden condition, so
// neither condition alone can drop that partner.
TEST_F(PartnerPickerListTest, StatementKeepsTheCurrentPartnerInEachCondition) {
    st_partner_list_load block;
    block.currentPartnerId = 7;
    block.kind = 2;
    const QByteArray sql = PartnerListLoader::Statement(block);
    // Only the tail is compared, so the selected column list may change without breaking this
    // test.
    EXPECT_TRUE(sql.endsWith(" FROM partners WHERE (partner_is_supplier = '1' OR partner_id = '7') AND "
                             "(is_hidden = '0' OR partner_id = '7') ORDER BY partner_name ASC;"))
        << sql.constData();
}

} // namespace
