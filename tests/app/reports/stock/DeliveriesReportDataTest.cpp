/*
 * Checks the deliveries report from conditions to shown rows. Each test turns a Case into
 * DeliveriesConditions and lets DeliveriesReportStatements::Build write the SQL. A load job then
 * runs that SQL through a DeliveriesRowMaker, and LoadedReport returns the rows and totals.
 * Results are compared with rows read straight from the tables (ExpectedLines), with the fixture's
 * hand-counted cells, and with sums of the texts the rows show. The detailed and summary lists use
 * the Det and Sum column indexes; the totals follow the maker's order.
 */
#include "tests/app/reports/stock/DeliveriesReportData.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/reports/stock/DeliveriesConditions.h"
#include "app/reports/stock/DeliveriesReportStatements.h"
#include "app/reports/stock/DeliveriesRowMaker.h"
#include "app/reports/stock/st_delivery_report_row.h"
#include "app/reports/stock/st_delivery_summary_row.h"
#include "helperfunc/Numbers.h"
#include "tests/app/reports/stock/LoadedReport.h"

#include <QMap>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Maker = DeliveriesRowMaker;
using Det = st_delivery_report_row;
using Sum = st_delivery_summary_row;

// The six totals' columns in each list, in the maker's order of totals.
constexpr int DetailedTotalColumns[] = {Det::Value, Det::Discount, Det::Taxable,
                                        Det::Vat,   Det::Total,    Det::Transport};
// Kept in the same order as DetailedTotalColumns, so ColumnSums' index total lines up with the
// maker's total of the same index in either list.
constexpr int SummaryTotalColumns[] = {Sum::Value, Sum::Discount, Sum::Taxable,
                                       Sum::Vat,   Sum::Total,    Sum::Transport};

class DeliveriesReportDataTest : public DeliveriesReportFixture {
protected:
    // The delivery documents are written before every test, so each test reads the same tables.
    DeliveriesReportDataTest() { AddDeliveryDocuments(); }

    // Store -1 and empty id lists are passed on unchanged; ExpectedLines reads them as no
    // restriction. The period is always the fixture's From to To.
    static DeliveriesConditions Conditions(const Case& c, bool summary = false, bool byCode = false) {
        DeliveriesConditions conditions;
        conditions.from = From();
        conditions.to = To();
        conditions.summary = summary;
        conditions.storeId = c.store;
        conditions.supplierIds = c.suppliers;
        conditions.groupIds = c.groups;
        conditions.orderByCode = byCode;
        return conditions;
    }

    // Fails the test on an empty statement or a load that does not end Done. It also checks that
    // every row has the column count of its list, so the later indexing by Det or Sum column stays
    // in range.
    static LoadedReport Load(const DeliveriesConditions& conditions, bool maySee = true,
                             const QString& search = {}) {
        st_report_load_job job;
        job.statement = DeliveriesReportStatements::Build(conditions);
        EXPECT_FALSE(job.statement.isEmpty());
        job.databasePath = CBrinvastelDoc::GetDBFilePath();
        job.summary = conditions.summary ? 1 : 0;
        job.maySeeAmounts = maySee ? 1 : 0;
        job.searchText = search;
        LoadedReport loaded = LoadedReport::Of(job, std::make_shared<Maker>(job));
        EXPECT_EQ(loaded.result, ReportLoadWorker::Done);
        for (const QStringList& row : loaded.rows)
            EXPECT_EQ(row.size(), conditions.summary ? int(Sum::ColumnCount) : int(Det::ColumnCount));
        return loaded;
    }

    // The detailed rows in ExpectedLines' form.
    static QStringList ReportLines(const LoadedReport& loaded) {
        QStringList lines;
        for (const QStringList& row : loaded.rows)
            lines.append(QStringList{QString::number(row[Det::Document].toLongLong()), row[Det::Code],
                                     QString::number(row[Det::Quantity].toDouble(), 'f', 3), row[Det::Store]}
                             .join(u'|'));
        // The report comes in date order while ExpectedLines is sorted, so both are sorted before
        // comparing.
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    // The sums of the texts of the columns over the rows.
    static std::vector<double> ColumnSums(const LoadedReport& loaded, std::span<const int> columns) {
        std::vector<double> sums(columns.size(), 0.0);
        for (const QStringList& row : loaded.rows)
            for (size_t total = 0; total < columns.size(); ++total)
                sums[total] += row[columns[total]].toDouble();
        return sums;
    }

    // Returns the first matching row or null. The pointer points into loaded.rows and is valid
    // only while loaded lives.
    static const QStringList* RowOf(const LoadedReport& loaded, int document, const char* code) {
        for (const QStringList& row : loaded.rows)
            if (row[Det::Document].toInt() == document && row[Det::Code] == QLatin1StringView(code))
                return &row;
        return nullptr;
    }
};

TEST_F(DeliveriesReportDataTest, DetailedRowsAreTheDeliveredLinesOfEachConditionInDateOrder) {
    const Case cases[] = {
        {"every store and supplier"},
        {"store 0", 0},
        {"store 1: also the line of the store-0 document delivered into it", 1},
        {"the supplier without VAT", -1, {PlainSupplier}},
        {"both suppliers in store 1", 1, {VatSupplier, PlainSupplier}},
        {"group 502", -1, {}, {502}},
        {"groups 501 and 502 of the VAT supplier", -1, {VatSupplier}, {501, 502}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadedReport loaded = Load(Conditions(c));
        const QStringList expected = ExpectedLines(c);
        // Every case must have lines in the tables, so an empty report cannot pass by matching an
        // empty expectation.
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(ReportLines(loaded).join(u'\n').toStdString(), expected.join(u'\n').toStdString());
        for (qsizetype row = 1; row < loaded.rows.size(); ++row) {
            const QDate before = QDate::fromString(loaded.rows[row - 1][Det::Date], u"dd.MM.yyyy"_s);
            const QDate day = QDate::fromString(loaded.rows[row][Det::Date], u"dd.MM.yyyy"_s);
            ASSERT_TRUE(day.isValid());
            // Documents of the same day are compared as text, which orders them correctly only
            // because each is padded to ten characters, as checked below.
            EXPECT_TRUE(before < day || (before == day && loaded.rows[row - 1][Det::Document] <=
                                                              loaded.rows[row][Det::Document]));
        }
        for (const QStringList& row : loaded.rows)
            EXPECT_EQ(row[Det::Document].size(), 10);
        // The totals are the sums of the amounts the rows show.
        ASSERT_EQ(loaded.totals.size(), size_t(Maker::TotalCount));
        const std::vector<double> sums = ColumnSums(loaded, DetailedTotalColumns);
        for (int total = 0; total < Maker::TotalCount; ++total)
            EXPECT_NEAR(loaded.totals[size_t(total)], sums[size_t(total)], 1e-6) << total;
    }
}

// A discounted line adds its gross quantity times price, not its net amount. For example, document
// 953 adds 3 x 5.00 = 15.00, not 13.50.
TEST_F(DeliveriesReportDataTest, TheValueTotalIsTheLinesGrossOrNetAmountCountedFromTheTables) {
    const double expected =
        value(("SELECT SUM(CASE WHEN si.discount <> 0 THEN ROUND(si.quantity * si.price, 2) "
               "ELSE ROUND(si.end_price, 2) END) FROM supplies_items "
               "AS si WHERE si.doc_dt >= '" +
               Sql(From()) + "' AND si.doc_dt <= '" + Sql(To()) +
               "' AND si.item_group IN (SELECT id FROM groups);"))
            .toDouble();
    const LoadedReport loaded = Load(Conditions({"all"}));
    EXPECT_NEAR(loaded.totals[Maker::ValueTotal], expected, 1e-6);
}

// Each hand-counted line must appear with its eight cells, date, padded document, group, units,
// invoice, store name and supplier name.
TEST_F(DeliveriesReportDataTest, HandCountedLinesShowTheirAmountsSupplierInvoiceAndStore) {
    const LoadedReport loaded = Load(Conditions({"all"}));
    for (const HandLine& line : HandCounted()) {
        SCOPED_TRACE(
            (QByteArray::number(line.document) + " " + line.code + " " + QByteArray::number(line.quantity))
                .toStdString());
        const QStringList* row = nullptr;
        // Quantity is part of the match because document 951 holds two lines of code 7001, with 3
        // and -3.
        for (const QStringList& candidate : loaded.rows)
            if (candidate[Det::Document].toInt() == line.document &&
                candidate[Det::Code] == QLatin1StringView(line.code) &&
                candidate[Det::Quantity].toDouble() == line.quantity)
                row = &candidate;
        ASSERT_NE(row, nullptr);
        QStringList expected;
        for (const char16_t* cell : line.cells)
            expected.append(QString::fromUtf16(cell));
        EXPECT_EQ(row->mid(Det::Quantity, 8).join(u' ').toStdString(), expected.join(u' ').toStdString());
        EXPECT_EQ((*row)[Det::Date], HandDay().toString(u"dd.MM.yyyy"_s));
        EXPECT_EQ((*row)[Det::Document], u"%1"_s.arg(line.document, 10, 10, QChar(u'0')));
        EXPECT_EQ((*row)[Det::Group], u"G501"_s);
        EXPECT_EQ((*row)[Det::Units], u"бр"_s);
        EXPECT_EQ((*row)[Det::InvoiceNumber], u"Ф-%1"_s.arg(line.document));
        EXPECT_EQ((*row)[Det::Store], line.store == 0 ? u"Магазин А"_s : u"Склад Б"_s);
        // Documents 951 and 955 belong to PlainSupplier and the rest to VatSupplier. Suppliers 11
        // and 14 share one name, so the name alone cannot tell them apart.
        const bool vatSupplier = line.document != ZeroQuantityDocument && line.document != 955;
        EXPECT_EQ((*row)[Det::Supplier], vatSupplier ? u"Доставчик Едно"_s : u"Доставчик О'Нийл"_s);
    }
}

// Document 950 is headed in store 0 but delivers code 1002 into store 1. The store filter must
// therefore follow each line's store.
TEST_F(DeliveriesReportDataTest, AStoreListsTheLinesDeliveredIntoItWhateverTheDocumentsStore) {
    const LoadedReport store1 = Load(Conditions({"store 1", 1}));
    EXPECT_NE(RowOf(store1, TwoStoresDocument, "1002"), nullptr);
    EXPECT_EQ(RowOf(store1, TwoStoresDocument, "1001"), nullptr);
    const LoadedReport store0 = Load(Conditions({"store 0", 0}));
    EXPECT_NE(RowOf(store0, TwoStoresDocument, "1001"), nullptr);
    EXPECT_EQ(RowOf(store0, TwoStoresDocument, "1002"), nullptr);
    for (const QStringList& row : store1.rows)
        EXPECT_EQ(row[Det::Store], u"Склад Б"_s);
}

// Rows are held to 1e-9 because their texts carry two decimals and must agree exactly; the totals,
// summed over many lines, get 1e-6.
TEST_F(DeliveriesReportDataTest, OnEveryRowAndTotalValueLessDiscountIsTaxableAndTaxablePlusVatIsTotal) {
    const struct {
        bool summary;
        int value, discount, taxable, vat, total;
    } lists[] = {
        {false, Det::Value, Det::Discount, Det::Taxable, Det::Vat, Det::Total},
        {true, Sum::Value, Sum::Discount, Sum::Taxable, Sum::Vat, Sum::Total},
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.summary ? "summary" : "detailed");
        const LoadedReport loaded = Load(Conditions({"all"}, list.summary));
        ASSERT_FALSE(loaded.rows.isEmpty());
        for (const QStringList& row : loaded.rows) {
            SCOPED_TRACE(row.join(u' ').toStdString());
            EXPECT_NEAR(row[list.value].toDouble() - row[list.discount].toDouble(),
                        row[list.taxable].toDouble(), 1e-9);
            EXPECT_NEAR(row[list.taxable].toDouble() + row[list.vat].toDouble(), row[list.total].toDouble(),
                        1e-9);
        }
        const std::vector<double>& t = loaded.totals;
        EXPECT_NEAR(t[Maker::ValueTotal] - t[Maker::DiscountTotal], t[Maker::TaxableTotal], 1e-6);
        EXPECT_NEAR(t[Maker::TaxableTotal] + t[Maker::VatTotal], t[Maker::GrandTotal], 1e-6);
    }
    // The line of 10 x 10.00 with 10 % of its own on a document with 5 %, alone under its code.
    const LoadedReport summary = Load(Conditions({"all"}, true));
    const auto line = std::find_if(summary.rows.begin(), summary.rows.end(),
                                   [](const QStringList& row) { return row[Sum::Code] == u"8150"_s; });
    ASSERT_NE(line, summary.rows.end());
    // Code 8150 comes only from document 956, so its summary row must repeat that line's
    // hand-counted amounts.
    EXPECT_EQ(line->mid(Sum::Value, 5).join(u' ').toStdString(), "100.00 14.50 85.50 17.10 102.60");
}

// For either ordering, the summary must have one row per code, each carrying the sums of that
// code's detailed rows.
TEST_F(DeliveriesReportDataTest, TheSummaryHasOneRowPerCodeWithTheSumsOfItsLines) {
    for (const bool byCode : {false, true}) {
        SCOPED_TRACE(byCode ? "by code" : "by name");
        const LoadedReport detailed = Load(Conditions({"all"}, false, byCode));
        const LoadedReport summary = Load(Conditions({"all"}, true, byCode));
        // The detailed rows' amounts summed per code, as the summary must show them.
        struct Sums {
            double quantity = 0, value = 0, discount = 0, vat = 0, total = 0, transport = 0;
            QString name;
        };
        QMap<QString, Sums> perCode;
        QStringList firstLineOrder;
        for (const QStringList& row : detailed.rows) {
            Sums& sums = perCode[row[Det::Code]];
            sums.quantity += row[Det::Quantity].toDouble();
            sums.value += row[Det::Value].toDouble();
            sums.discount += row[Det::Discount].toDouble();
            sums.vat += row[Det::Vat].toDouble();
            sums.total += row[Det::Total].toDouble();
            sums.transport += row[Det::Transport].toDouble();
            // Every line of a code is expected to carry one name, so the last one read stands for
            // them all.
            sums.name = row[Det::Name];
        }
        // The map is keyed by code, so its size is the number of distinct codes the summary must
        // have.
        ASSERT_EQ(summary.rows.size(), perCode.size());
        for (const QStringList& row : summary.rows) {
            SCOPED_TRACE(row[Sum::Code].toStdString());
            ASSERT_TRUE(perCode.contains(row[Sum::Code]));
            const Sums& sums = perCode[row[Sum::Code]];
            EXPECT_EQ(row[Sum::Name], sums.name);
            EXPECT_NEAR(row[Sum::Quantity].toDouble(), sums.quantity, 1e-5);
            // A tolerance of 0.011 allows about a cent between summing the detailed rows' rounded
            // texts and the summary's own figure.
            EXPECT_NEAR(row[Sum::Value].toDouble(), sums.value, 0.011);
            EXPECT_NEAR(row[Sum::Discount].toDouble(), sums.discount, 0.011);
            EXPECT_NEAR(row[Sum::Vat].toDouble(), sums.vat, 0.011);
            EXPECT_NEAR(row[Sum::Total].toDouble(), sums.total, 0.011);
            EXPECT_NEAR(row[Sum::Transport].toDouble(), sums.transport, 0.011);
            EXPECT_NEAR(row[Sum::Taxable].toDouble(),
                        row[Sum::Value].toDouble() - row[Sum::Discount].toDouble(), 1e-9);
            // The unit price is value over quantity, and 0 when the quantities add up to zero. For
            // example, 8150 gives 100.00 / 10 = 10.00; the tolerance 0.006 covers two-decimal
            // rounding.
            const double unitPrice = sums.quantity != 0 ? sums.value / sums.quantity : 0;
            EXPECT_NEAR(row[Sum::UnitPrice].toDouble(), unitPrice, 0.006);
            firstLineOrder.append(row[Sum::Code]);
        }
        // Only the by-code order is checked as sorted; the by-name order is not checked here.
        if (byCode) {
            QStringList sorted = firstLineOrder;
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(firstLineOrder, sorted);
        }
        const std::vector<double> sums = ColumnSums(summary, SummaryTotalColumns);
        for (int total = 0; total < Maker::TotalCount; ++total)
            EXPECT_NEAR(summary.totals[size_t(total)], sums[size_t(total)], 1e-6) << total;
    }
}

TEST_F(DeliveriesReportDataTest, ACodeWhoseQuantitiesAddUpToNothingHasTheUnitPriceZero) {
    const LoadedReport summary = Load(Conditions({"all"}, true));
    const QStringList* zero = nullptr;
    for (const QStringList& row : summary.rows)
        if (row[Sum::Code] == QLatin1StringView(ZeroQuantityCode))
            zero = &row;
    ASSERT_NE(zero, nullptr);
    // Code 7001 has lines of 3 and -3 at 2.00, so its quantity is 0 and its value is 6.00 - 6.00 =
    // 0.00. Its unit price is 0 instead of a division by zero.
    EXPECT_EQ(zero->mid(Sum::Quantity, 3).join(u' ').toStdString(), "0 0.00 0.00");
    // The code has no stock row, so the fixture's COALESCE fallback name is the one shown.
    EXPECT_EQ((*zero)[Sum::Name], u"Временен артикул"_s);
}

// The search must filter single lines first: the detailed list keeps exactly the 1002 lines, and
// the summary merges them into one row carrying their summed quantity.
TEST_F(DeliveriesReportDataTest, ASearchKeepsTheMatchingLinesBeforeTheSummaryMerges) {
    const LoadedReport all = Load(Conditions({"all"}));
    double sugar = 0;
    int sugarLines = 0;
    for (const QStringList& row : all.rows)
        if (row[Det::Code] == u"1002"_s) {
            sugar += row[Det::Quantity].toDouble();
            ++sugarLines;
        }
    // More than one line is needed, or the summary would have nothing to merge.
    ASSERT_GT(sugarLines, 1);
    // A part of the name in other letter case; a part of the code.
    for (const QString& search : {u"ЗАХАР"_s, u"кристал"_s, u"002"_s}) {
        SCOPED_TRACE(search.toStdString());
        const LoadedReport detailed = Load(Conditions({"all"}), true, search);
        EXPECT_EQ(detailed.rows.size(), sugarLines);
        const LoadedReport summary = Load(Conditions({"all"}, true), true, search);
        ASSERT_EQ(summary.rows.size(), 1);
        EXPECT_EQ(summary.rows[0][Sum::Code], u"1002"_s);
        EXPECT_NEAR(summary.rows[0][Sum::Quantity].toDouble(), sugar, 1e-5);
    }
}

// Without the right, each amount column from FirstAmount to LastAmount shows the hidden text. The
// quantity stays visible, and every total is zero in both lists.
TEST_F(DeliveriesReportDataTest, WithoutTheRightToSeeAmountsTheyReadHiddenAndTotalNothing) {
    for (const bool summary : {false, true}) {
        const LoadedReport loaded = Load(Conditions({"all"}, summary), false);
        ASSERT_FALSE(loaded.rows.isEmpty());
        const int first = summary ? Sum::FirstAmount : Det::FirstAmount;
        const int last = summary ? Sum::LastAmount : Det::LastAmount;
        for (const QStringList& row : loaded.rows) {
            for (int column = first; column <= last; ++column)
                EXPECT_EQ(row[column], u"скрито"_s) << column;
            EXPECT_NE(row[summary ? int(Sum::Quantity) : int(Det::Quantity)], u"скрито"_s);
        }
        EXPECT_EQ(loaded.totals, std::vector<double>(Maker::TotalCount, 0.0));
    }
}

// The ids and the store must appear in the statement as plain numbers in the exact fragments
// below, and the order must be by date, then document, then item name.
TEST_F(DeliveriesReportDataTest, TheStatementWritesOnlyNumbersForItsIdsAndStore) {
    DeliveriesConditions conditions = Conditions({"ids", 1, {VatSupplier, PlainSupplier}, {501, 502}});
    const QByteArray statement = DeliveriesReportStatements::Build(conditions);
    EXPECT_TRUE(statement.contains(" AND si.item_group IN(501, 502) "));
    EXPECT_TRUE(statement.contains("AND sm.partner_id IN(11, 12) "));
    EXPECT_TRUE(statement.contains("AND +si.store_id = 1"));
    EXPECT_TRUE(statement.endsWith(" ORDER BY sm.doc_dt ASC, sm.doc_id ASC, si.item_name ASC;"));
    // A period without a valid start makes Build return an empty statement.
    conditions.from = QDate();
    EXPECT_TRUE(DeliveriesReportStatements::Build(conditions).isEmpty());
}

} // namespace
