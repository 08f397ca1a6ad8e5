// The warranty-card searches by serial number, invoice number and stock-note number on a real
// database, and the rule that enables the browser's controls.
#include "app/browser/WarrantyCardSearch.h"
#include "app/browser/BrowserControlRules.h"
#include "app/data/SqlTable.h"
#include "app/shell/widgets/ListRow.h"
#include "helperfunc/TextConversion.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/MessageRecorder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using By = WarrantyCardSearch::By;

class WarrantyCardSearchTest : public DatabaseFixture {
protected:
    // A card made from document `target` of kind `targetMode` (1 stock note, 2 invoice), with lines
    // of these serial numbers.
    void addCard(int number, const char* date, int targetMode, int target, const QStringList& serials) {
        exec(ToAnsi(
            u"INSERT INTO gk_main (doc_id, doc_dt, customer_id, customer_name, received_by, to_doc_mode, "
            u"to_doc_id) VALUES (%1, '%2', 1, 'Клиент %1', '', %3, %4);"_s.arg(number)
                .arg(QLatin1StringView(date))
                .arg(targetMode)
                .arg(target)));
        for (int line = 0; line < serials.size(); ++line)
            exec(ToAnsi(u"INSERT INTO gk_items (doc_id, doc_dt, customer_id, seq_id, item_code, item_name, "
                        u"item_units, item_serial) VALUES (%1, '%2', 1, %3, 'A', 'Артикул', 'бр.', '%4');"_s
                            .arg(number)
                            .arg(QLatin1StringView(date))
                            .arg(line)
                            .arg(serials[line])));
    }

    // The numbers of the cards found, in the order listed.
    QList<int> search(By by, const QString& text) {
        SqlTable table;
        EXPECT_TRUE(WarrantyCardSearch::Run(doc(), by, text, &table));
        QList<int> numbers;
        for (int row = 1; row <= table.rows(); ++row)
            numbers.append(table.toInt(row, 0));
        return numbers;
    }

    void SetUp() override {
        addCard(1, "2026-01-10", 1, 12, {u"SN-100"_s, u"SN-101"_s});
        addCard(2, "2026-01-05", 1, 112, {u"X''7"_s});
        addCard(3, "2026-02-01", 1, 120, {u"50%OFF"_s});
        addCard(4, "2026-02-02", 2, 12, {u"sn-200"_s});
        addCard(5, "2026-02-03", 1, 7, {});
    }
};

// The number searches find the text anywhere inside the stored number, only among the cards of
// their kind, whatever the period, oldest first.
TEST_F(WarrantyCardSearchTest, NumberSearchesMatchInsideTheNumberOfTheirKind) {
    EXPECT_EQ(search(By::StockNoteNumber, u"12"_s), (QList<int>{2, 1, 3}));
    EXPECT_EQ(search(By::InvoiceNumber, u"12"_s), (QList<int>{4}));
    EXPECT_EQ(search(By::InvoiceNumber, u"7"_s), QList<int>());
    EXPECT_EQ(search(By::StockNoteNumber, u""_s), (QList<int>{2, 1, 3, 5}));
}

// A card is listed once however many of its lines match; quotes, "%" and "_" are plain characters.
TEST_F(WarrantyCardSearchTest, SerialSearchListsEachCardOnceAndTakesTextLiterally) {
    EXPECT_EQ(search(By::SerialNumber, u"SN-"_s), (QList<int>{1, 4}));
    EXPECT_EQ(search(By::SerialNumber, u"X'7"_s), (QList<int>{2}));
    EXPECT_EQ(search(By::SerialNumber, u"0%"_s), (QList<int>{3}));
    EXPECT_EQ(search(By::SerialNumber, u"SN_1"_s), QList<int>());
    EXPECT_EQ(recorder().count(), 0);
}

// The cards found are listed as the warranty-card list shows them: the target number under
// "стокова р-ка" or "фактура" by the kind the card was made from.
TEST_F(WarrantyCardSearchTest, CardsFoundAreListedWithTheListsCells) {
    std::vector<ListRow> rows;
    ASSERT_TRUE(WarrantyCardSearch::ListCards(doc(), By::InvoiceNumber, u"12"_s, &rows));
    ASSERT_EQ(rows.size(), 1u);
    QStringList cells;
    for (int cell = 0; cell < rows[0].CellCount(); ++cell)
        cells.append(rows[0].Cell(cell).toString());
    EXPECT_EQ(cells,
              (QStringList{u"0000000004"_s, u"02.02.2026"_s, u"Клиент 4"_s, QString(), u"0000000012"_s}));

    ASSERT_TRUE(WarrantyCardSearch::ListCards(doc(), By::SerialNumber, u"SN-10"_s, &rows));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Cell(3).toString(), u"0000000012"_s);
    EXPECT_EQ(rows[0].Cell(4).toString(), QString());
}

TEST(BrowserControlRulesTest, EnableRule) {
    using Rules = BrowserControlRules;
    struct Case {
        Rules::State state;
        Rules::Controls expected;
    };
    // {mode, loading, periodOn, hasRows, hasSelection} ->
    // {period controls, preview shown, preview, clear search, print, choose}
    const QList<Case> cases{
        {{3, false, true, true, true}, {true, true, true, true, true, true}},
        {{3, true, true, true, true}, {false, true, false, false, false, false}},
        {{3, false, false, true, false}, {false, true, false, true, true, false}},
        {{5, false, true, false, false}, {true, false, false, true, false, false}},
        {{19, false, true, true, true}, {true, false, true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state.mode);
        const Rules::Controls controls = Rules::Apply(c.state);
        EXPECT_EQ(controls.periodControls, c.expected.periodControls);
        EXPECT_EQ(controls.previewShown, c.expected.previewShown);
        EXPECT_EQ(controls.preview, c.expected.preview);
        EXPECT_EQ(controls.clearSearch, c.expected.clearSearch);
        EXPECT_EQ(controls.print, c.expected.print);
        EXPECT_EQ(controls.choose, c.expected.choose);
    }
}

TEST(BrowserControlRulesTest, PreviewKindsAndChoiceByMode) {
    const QList<std::pair<int, int>> kinds{{0, 2},  {1, 0},   {2, 0},   {3, 1},   {4, 3},  {5, -1},
                                           {6, -1}, {7, -1},  {8, -1},  {11, -1}, {12, 1}, {13, 1},
                                           {15, 1}, {16, -1}, {19, -1}, {23, -1}};
    for (const auto& [mode, kind] : kinds)
        EXPECT_EQ(BrowserControlRules::PreviewKind(mode), kind) << mode;
    for (int mode : {0, 3, 11, 18})
        EXPECT_TRUE(BrowserControlRules::DoubleClickChooses(mode)) << mode;
    for (int mode = 19; mode <= 23; ++mode)
        EXPECT_FALSE(BrowserControlRules::DoubleClickChooses(mode)) << mode;
    EXPECT_TRUE(BrowserControlRules::StartsWithoutChoice(22));
    EXPECT_FALSE(BrowserControlRules::StartsWithoutChoice(23));
}

} // namespace
