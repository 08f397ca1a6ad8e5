// The items register's CSV imports on a real database: new items, and the updates of prices,
// weights and file names, matched by code, in one transaction.
#include "app/items/ItemsCsvImport.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_stock_item.h"
#include "app/items/ItemExtendedParam.h"
#include "helperfunc/TextConversion.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/TestRecords.h"
#include "tests/support/UnstorableValues.h"

using namespace Qt::StringLiterals;

namespace {

using ItemsCsvImport::Kind;

class ItemsCsvImportTest : public DatabaseFixture {
protected:
    // The fields of the import, field i associated with file column columns[i] (-1 none).
    static QList<CCsvField> Associated(Kind kind, const QList<int>& columns) {
        QList<CCsvField> fields = ItemsCsvImport::Fields(kind);
        for (int at = 0; at < fields.size() && at < columns.size(); ++at)
            fields[at].column = columns[at];
        return fields;
    }
    // Lines numbered from 1 as the import dialog numbers them.
    static CsvChosenLines Numbered(const QList<QStringList>& values) {
        QList<QStringList> lines;
        for (int row = 0; row < values.size(); ++row)
            lines << (QStringList{QString::number(row + 1)} + values[row]);
        return CsvChosenLines(lines);
    }
    ItemsCsvImport::Outcome Run(Kind kind, const QList<int>& columns, const QList<QStringList>& values) {
        return ItemsCsvImport::Run(doc(), kind, Associated(kind, columns), Numbered(values));
    }
};

TEST_F(ItemsCsvImportTest, NewItemsJoinEveryStoreAndLeaveOutWhatCannotBeAnItem) {
    TestStore(1, u"Склад 2"_s).Insert(doc());
    TestItem(u"A1"_s).Name(u"Стара стока"_s).CostPrice(3).Insert(doc());
    // Fields in the dialog's order: code, name, unit, minimum, cost, price 1, price 2, price 1 with
    // VAT, price 2 with VAT, last price, barcode, location, description.
    const QList<int> columns{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    const auto outcome =
        Run(Kind::NewItems, columns,
            {{u" Б-1 "_s, u"Круши „Конференция“"_s, u"кг"_s, u"2,5"_s, u"1 234,567"_s, u"2.40"_s, u""_s,
              u"9"_s, u"3,60"_s, u"1,1"_s, u"3800123"_s, u"Рафт 2"_s, u"от CSV"_s},
             {u"Б-2"_s, u"Сливи"_s, u"бр."_s},
             {u""_s, u"Без код"_s, u"кг"_s},
             {u"Б-3"_s, u""_s, u"кг"_s},
             {u"A1"_s, u"Вече я има"_s, u"кг"_s},
             {u"Б-2"_s, u"Сливи отново"_s, u"бр."_s},
             {u"Б-4"_s, u"Лоша цена"_s, u"кг"_s, u""_s, u"12а"_s},
             {u"Б-5"_s, u"Отрицателна"_s, u"кг"_s, u"-1"_s}});
    ASSERT_TRUE(outcome.stored);
    EXPECT_EQ(outcome.written, 2);
    EXPECT_EQ(outcome.incomplete, 2);
    EXPECT_EQ(outcome.existing, 2);
    EXPECT_EQ(outcome.invalid, 2);
    EXPECT_EQ(
        rows("SELECT code, stock_name, stock_group, units, quantity, min_quantity, cost_price, price_1, "
             "price_2, work_costs, last_price, is_material, is_recipe, is_service, is_hidden, is_dirty, "
             "location, barcode, use_secondary_unit, secondary_unit, unit_conv_coef, price1_vat, price2_vat, "
             "description FROM stocks WHERE code != 'A1' ORDER BY code;")
            .join(u'\n')
            .toStdString(),
        (QStringList{
             u"Б-1|Круши „Конференция“|0|кг|0|2.5|1234.57|2.4|3.6|0|1.1|0|0|0|0|0|Рафт 2|3800123|0||1|0|1|"
             u"от CSV"_s,
             u"Б-2|Сливи|0|бр.|0|0|0|0|0|0|0|0|0|0|0|0|||0||1|0|0|"_s})
            .join(u'\n')
            .toStdString());
    EXPECT_EQ(
        rows("SELECT store_id, code, quantity FROM stores_qtty WHERE code != 'A1' ORDER BY code, store_id;"),
        (QStringList{u"0|Б-1|0"_s, u"1|Б-1|0"_s, u"0|Б-2|0"_s, u"1|Б-2|0"_s}));
    EXPECT_EQ(rows(ToAnsi(u"SELECT unit FROM units WHERE unit IN ('кг', 'бр.') ORDER BY unit;"_s)),
              (QStringList{u"бр."_s, u"кг"_s}));
    EXPECT_EQ(value("SELECT stock_name FROM stocks WHERE code = 'A1';"), u"Стара стока"_s);
}

// An item stored by the card and deleted as the last one leaves its row to no one: the items a
// file brings, and the next one the card stores, take rows above it, and each joins every store.
TEST_F(ItemsCsvImportTest, NewItemsTakeRowsNeverGivenBefore) {
    TestStore(1, u"Склад 2"_s).Insert(doc());
    st_stock_item item;
    item.code = u"X1"_s;
    item.stock_name = u"Изтрита"_s;
    item.units = u"бр."_s;
    item.stock_group = 61;
    exec("INSERT INTO groups (id, name, parent_id) VALUES (61, 'G', 0);");
    ASSERT_EQ(doc().AddItem(item), 1);
    const qint64 deleted = value("SELECT rowid FROM stocks WHERE code = 'X1';").toLongLong();
    exec("DELETE FROM stocks WHERE code = 'X1'; DELETE FROM stores_qtty WHERE code = 'X1';");

    const auto outcome =
        Run(Kind::NewItems, {1, 2, 3}, {{u"Б-1"_s, u"Круши"_s, u"кг"_s}, {u"Б-2"_s, u"Сливи"_s, u"кг"_s}});
    ASSERT_TRUE(outcome.stored);
    EXPECT_EQ(outcome.written, 2);
    EXPECT_EQ(rows("SELECT rowid - " + QByteArray::number(deleted) + ", code FROM stocks ORDER BY rowid;"),
              (QStringList{u"1|Б-1"_s, u"2|Б-2"_s}));
    EXPECT_EQ(rows("SELECT store_id, code FROM stores_qtty ORDER BY code, store_id;"),
              (QStringList{u"0|Б-1"_s, u"1|Б-1"_s, u"0|Б-2"_s, u"1|Б-2"_s}));
    // The file's items deleted in turn: the card's next item takes the row after them.
    exec("DELETE FROM stocks; DELETE FROM stores_qtty;");
    ASSERT_EQ(doc().AddItem(item), 1);
    EXPECT_EQ(value("SELECT rowid FROM stocks WHERE code = 'X1';").toLongLong(), deleted + 3);
}

TEST_F(ItemsCsvImportTest, PriceUpdatesChangeOnlyTheGivenPricesAndMarkTheRecipesOfANewCost) {
    TestItem(u"M1"_s).Name(u"Брашно"_s).CostPrice(1).Price1(2).Price2(3).Dirty(0).Insert(doc());
    TestItem(u"M2"_s).Name(u"Захар"_s).CostPrice(1).Price1(2).Price2(3).Dirty(0).Insert(doc());
    TestItem(u"R1"_s).Name(u"Кекс"_s).Recipe().Dirty(0).Component(u"M1"_s, 1).Insert(doc());
    TestItem(u"R2"_s).Name(u"Бисквити"_s).Recipe().Dirty(0).Component(u"M2"_s, 1).Insert(doc());
    // Fields: code, price 1, price 1 with VAT, price 2, price 2 with VAT, cost.
    const auto outcome = Run(Kind::Prices, {1, 2, 3, -1, 4, 5},
                             {{u"M1"_s, u""_s, u"2,40"_s, u"3,60"_s, u"1,25"_s},
                              {u"M2"_s, u"2,2"_s, u"9"_s, u""_s, u"1"_s},
                              {u"M9"_s, u"1"_s},
                              {u"R1"_s, u""_s, u""_s, u""_s, u""_s},
                              {u"R2"_s, u"x"_s}});
    ASSERT_TRUE(outcome.stored);
    EXPECT_EQ(outcome.written, 2);
    EXPECT_EQ(outcome.notFound, 1);
    EXPECT_EQ(outcome.incomplete, 1);
    EXPECT_EQ(outcome.invalid, 1);
    EXPECT_EQ(
        rows("SELECT code, price_1, price1_vat, price_2, price2_vat, cost_price, is_dirty FROM stocks ORDER "
             "BY code;"),
        (QStringList{u"M1|2.4|1|3.6|1|1.25|0"_s, u"M2|2.2|0|3|0|1|0"_s, u"R1|0|0|0|0|0|1"_s,
                     u"R2|0|0|0|0|0|0"_s}));
}

// A number whose grouping mark stands between other than groups of three digits is no number: the
// line is counted invalid and changes nothing, in every import that reads numbers.
TEST_F(ItemsCsvImportTest, MisgroupedNumbersAreInvalidLinesInEveryImport) {
    TestItem(u"A1"_s).Name(u"Болт"_s).CostPrice(1).Price1(2).Insert(doc());
    const QString misgrouped[] = {u"1.5,25"_s, u"12,5.3"_s, u"12.34,5"_s, u"1,2,3.5"_s, u"12,5,3"_s};
    for (const QString& number : misgrouped) {
        SCOPED_TRACE(number.toStdString());
        const auto prices = Run(Kind::Prices, {1, 2, -1, -1, -1, 3}, {{u"A1"_s, number, u"1,5"_s}});
        EXPECT_EQ(prices.written, 0);
        EXPECT_EQ(prices.invalid, 1);
        const auto weights = Run(Kind::Weights, {1, 2}, {{u"A1"_s, number}});
        EXPECT_EQ(weights.written, 0);
        EXPECT_EQ(weights.invalid, 1);
        const auto newItems = Run(Kind::NewItems, {1, 2, 3, 4}, {{u"Н1"_s, u"Нова"_s, u"бр."_s, number}});
        EXPECT_EQ(newItems.written, 0);
        EXPECT_EQ(newItems.invalid, 1);
    }
    EXPECT_EQ(rows("SELECT code, cost_price, price_1 FROM stocks ORDER BY code;"), QStringList{u"A1|1|2"_s});
    EXPECT_EQ(value("SELECT COUNT(*) FROM stocks_extended;"), u"0"_s);
    // Written in groups of three, the same numbers are read.
    const auto grouped = Run(Kind::Prices, {1, 2, -1, -1, -1, 3}, {{u"A1"_s, u"1.234,5"_s, u"1 234,25"_s}});
    EXPECT_EQ(grouped.written, 1);
    EXPECT_EQ(rows("SELECT code, cost_price, price_1 FROM stocks ORDER BY code;"),
              QStringList{u"A1|1234.25|1234.5"_s});
}

TEST_F(ItemsCsvImportTest, WeightsAndFileNamesAreKeptPerItemAndConfinedToTheFilesFolder) {
    TestItem(u"A1"_s).Name(u"Болт"_s).Insert(doc());
    TestItem(u"A2"_s).Name(u"Гайка"_s).Insert(doc());
    ASSERT_TRUE(Run(Kind::Weights, {1, 2}, {{u"A1"_s, u"0,25"_s}, {u"A2"_s, u"1 200"_s}}).stored);
    // A second file replaces the first one's weight.
    const auto weights =
        Run(Kind::Weights, {1, 2}, {{u"A1"_s, u"0,5"_s}, {u"A2"_s, u"тежко"_s}, {u"A2"_s, u""_s}});
    EXPECT_EQ(weights.written, 1);
    EXPECT_EQ(weights.invalid, 1);
    EXPECT_EQ(weights.incomplete, 1);

    const auto pictures =
        Run(Kind::ImageNames, {2, 1},
            {{u"../../etc/passwd"_s, u"A1"_s}, {u"C:\\Снимки\\гайка.jpg"_s, u"A2"_s}, {u".."_s, u"A2"_s}});
    EXPECT_EQ(pictures.written, 2);
    EXPECT_EQ(pictures.invalid, 1);
    ASSERT_TRUE(Run(Kind::DataFileNames, {1, 2}, {{u"A1"_s, u"болт.pdf"_s}}).stored);
    EXPECT_EQ(rows("SELECT item_code, param_type, param_value_t, param_value_n FROM stocks_extended ORDER BY "
                   "item_code, param_type;"),
              (QStringList{u"A1|1||0.5"_s, u"A1|2|болт.pdf|"_s, u"A1|3|passwd|"_s, u"A2|1||1200"_s,
                           u"A2|3|гайка.jpg|"_s}));
    EXPECT_EQ(int(ItemExtendedParam::ImageFileName), 3);
}

// A line the database refuses undoes the whole import, the lines before it included.
TEST_F(ItemsCsvImportTest, AFailedLineUndoesTheWholeImport) {
    exec(ToAnsi(u"CREATE TRIGGER refuse_item BEFORE INSERT ON stocks WHEN NEW.code = 'X2' "
                u"BEGIN SELECT RAISE(ABORT, 'refused'); END;"_s));
    const int storesRows = intValue("SELECT COUNT(*) FROM stores_qtty;");
    const auto outcome =
        Run(Kind::NewItems, {1, 2, 3}, {{u"X1"_s, u"Първа"_s, u"бр."_s}, {u"X2"_s, u"Втора"_s, u"бр."_s}});
    EXPECT_FALSE(outcome.stored);
    EXPECT_EQ(outcome.written, 0);
    EXPECT_EQ(value("SELECT COUNT(*) FROM stocks WHERE code LIKE 'X%';"), u"0"_s);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM stores_qtty;"), storesRows);
    // The database layer has reported the failure.
    EXPECT_FALSE(recorder().texts().isEmpty());
}

// Prices and amounts are stored in NUMERIC(13, 2) columns, costs in NUMERIC(13, 5), minimum
// quantities in NUMERIC(13, 3): a number its column cannot hold refuses the import with the shared
// message, nothing stored; the largest numbers the columns hold are stored.
TEST_F(ItemsCsvImportTest, NumbersTooLargeForTheirColumnsRefuseTheImport) {
    TestItem(u"A1"_s).Name(u"Стара стока"_s).CostPrice(3).Price1(4).Insert(doc());
    // New items: code, name, unit, minimum, cost, price 1, price 2; prices: code, price 1, price 1
    // with VAT, price 2, price 2 with VAT, cost.
    const QList<int> newItem{1, 2, 3, 4, 5, 6, 7};
    const QList<int> prices{1, 2, 3, 4, 5, 6};
    const struct {
        Kind kind;
        QList<int> columns;
        QStringList values;
        QString shown; // the refused number as the message writes it
        int wholeDigits;
    } cases[] = {
        {Kind::NewItems,
         newItem,
         {u"Н1"_s, u"Голяма цена"_s, u"бр."_s, u""_s, u""_s, u"100000000000000000000"_s},
         u"100000000000000000000"_s,
         11},
        {Kind::NewItems,
         newItem,
         {u"Н1"_s, u"Голяма себестойност"_s, u"бр."_s, u""_s, u"123456789012345"_s},
         u"123456789012345"_s,
         8},
        {Kind::NewItems,
         newItem,
         {u"Н1"_s, u"Цена 2"_s, u"бр."_s, u""_s, u""_s, u""_s, u"99999999999,995"_s},
         u"100000000000"_s,
         11},
        {Kind::NewItems, newItem, {u"Н1"_s, u"Минимум"_s, u"бр."_s, u"10000000000"_s}, u"10000000000"_s, 10},
        {Kind::Prices, prices, {u"A1"_s, u"100000000000000000000"_s}, u"100000000000000000000"_s, 11},
        {Kind::Prices,
         prices,
         {u"A1"_s, u""_s, u""_s, u""_s, u""_s, u"123456789012345"_s},
         u"123456789012345"_s,
         8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.values.join(u';').toStdString());
        recorder().clear();
        const auto outcome = Run(c.kind, c.columns, {c.values});
        EXPECT_FALSE(outcome.stored);
        EXPECT_EQ(recorder().texts(), QStringList{TooLargeNumberMessage(c.shown, c.wholeDigits)});
        EXPECT_EQ(rows("SELECT code, cost_price, price_1, price_2 FROM stocks ORDER BY code;"),
                  QStringList{u"A1|3|4|0"_s});
    }
    // The largest numbers the columns hold.
    recorder().clear();
    ASSERT_TRUE(Run(Kind::NewItems, newItem,
                    {{u"Н2"_s, u"Най-голяма"_s, u"бр."_s, u"9999999999,999"_s, u"99999999,99"_s,
                      u"99999999999,99"_s, u"99999999999,994"_s}})
                    .stored);
    ASSERT_TRUE(
        Run(Kind::Prices, prices, {{u"A1"_s, u"99999999999,99"_s, u""_s, u""_s, u""_s, u"99999999,99"_s}})
            .stored);
    EXPECT_TRUE(recorder().texts().isEmpty());
    EXPECT_EQ(rows("SELECT code, min_quantity, cost_price, price_1, price_2 FROM stocks ORDER BY code;"),
              (QStringList{u"A1|0|99999999.99|99999999999.99|0"_s,
                           u"Н2|9999999999.999|99999999.99|99999999999.99|99999999999.99"_s}));
}

TEST_F(ItemsCsvImportTest, ReadsNumbersAsFilesWriteThem) {
    const std::pair<QString, std::optional<double>> cases[] = {
        {u"12"_s, 12},
        {u"12,5"_s, 12.5},
        {u"12.5"_s, 12.5},
        {u" 1 234,50 "_s, 1234.5},
        {u"1.234,5"_s, 1234.5},
        {u"1,234.5"_s, 1234.5},
        {u"-3"_s, -3},
        {u"1\u00A0000"_s, 1000},
        {u"1234,5"_s, 1234.5},
        {u"1234.5"_s, 1234.5},
        {u"1 234,5"_s, 1234.5},
        {u"1 234.5"_s, 1234.5},
        {u"1 234 567"_s, 1234567},
        {u"1.234.567,25"_s, 1234567.25},
        {u"1,234,567.25"_s, 1234567.25},
        {u"1.234.567"_s, 1234567},
        {u"12 345,5"_s, 12345.5},
        {u"-1.234,5"_s, -1234.5},
        {u"+7,5"_s, 7.5},
        {u",5"_s, 0.5},
        // A lone mark is the decimal one, as a decimal-comma desktop writes it.
        {u"1,234"_s, 1.234},
        {u"1.234"_s, 1.234},
        {u""_s, {}},
        {u"1,2,3"_s, {}},
        {u"1.2.3"_s, {}},
        // A grouping mark stands only between groups of three digits.
        {u"1.5,25"_s, {}},
        {u"12,5.3"_s, {}},
        {u"12.34,5"_s, {}},
        {u"1,2,3.5"_s, {}},
        {u"12,5,3"_s, {}},
        {u"1.2.3,4"_s, {}},
        {u"1234.567,5"_s, {}},
        {u"1.2345,5"_s, {}},
        {u"12 5,3"_s, {}},
        {u"1  234"_s, {}},
        {u"1 234.567,5"_s, {}},
        {u"1.234,5,6"_s, {}},
        {u"1,234 5"_s, {}},
        {u".1.234"_s, {}},
        {u"5-"_s, {}},
        {u"--5"_s, {}},
        {u"-"_s, {}},
        {u"12 лв."_s, {}},
        {u"1e3"_s, {}},
        {u"inf"_s, {}},
        {u"nan"_s, {}},
        {u","_s, {}},
    };
    for (const auto& [text, expected] : cases) {
        double value = -99;
        EXPECT_EQ(ItemsCsvImport::ParseNumber(text, &value), expected.has_value()) << text.toStdString();
        if (expected) {
            EXPECT_DOUBLE_EQ(value, *expected) << text.toStdString();
        }
    }
}

} // namespace
