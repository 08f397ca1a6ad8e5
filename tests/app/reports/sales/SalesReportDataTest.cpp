/*
 * Checks the sales report against the fixture's documents. Each test sets SalesReportConditions
 * for the period, lets SalesReportStatements turn them into a statement, and runs it through
 * ReportLoadWorker with a SalesRowMaker, which yields the listed rows and the totals. Load wraps
 * that path and turns every cell into text, so tests compare values the way the list shows them.
 * Expected amounts come from the fixture's own arithmetic over the same lines, filtered by each
 * case's rule. Two tests add several documents of one number and one day to check that their lines
 * are neither mixed nor repeated.
 */
#include "tests/app/reports/sales/SalesReportData.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/InvoiceFamilyLines.h"
#include "app/reports/sales/SalesReportConditions.h"
#include "app/reports/sales/SalesReportStatements.h"
#include "app/reports/sales/SalesRowMaker.h"
#include "app/reports/stock/ReportLoadWorker.h"
#include "tests/support/TestRecords.h"

#include <QMap>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Maker = SalesRowMaker;
using Rules = SellReportPanelRules::DataSource;

// Rows keep their cells as text in the maker's column order, and totals are indexed by the maker's
// total positions.
struct Loaded {
    QList<QStringList> rows;
    std::vector<double> totals;
};

class SalesReportDataTest : public SalesReportFixture {
protected:
    // Every test starts with the fixture's documents already stored.
    SalesReportDataTest() { AddSales(); }

    // Only the period is set; the tests rely on the remaining defaults, which select stock notes
    // and choose every price and payment kind.
    static SalesReportConditions Conditions() {
        SalesReportConditions conditions;
        conditions.from = From();
        conditions.to = To();
        return conditions;
    }

    Loaded Load(const SalesReportConditions& conditions, bool maySee = true, bool withoutInvoice = false,
                const QString& search = {}) {
        // Reset runs before the fields are filled, so any job field not set here starts from its
        // reset value.
        st_sell_report_job job;
        job.Reset();
        // The statement and its preparation are built from the same conditions; the maker receives
        // the whole job together with the ordering choice.
        job.statement = SalesReportStatements::Build(conditions);
        job.prepare = SalesReportStatements::Preparation(conditions);
        job.databasePath = databasePath();
        job.summary = conditions.summary ? 1 : 0;
        job.dataSource = conditions.dataSource;
        job.notesWithoutInvoice = withoutInvoice ? 1 : 0;
        job.pricePrecision = conditions.salePrecision;
        job.costPrecision = conditions.costPrecision;
        job.maySeeAmounts = maySee ? 1 : 0;
        job.searchText = search;
        std::vector<ListRow> rows;
        ReportLoadFound found;
        // A load that does not end with Done records a failure but still returns the rows and
        // totals it gathered.
        EXPECT_EQ(ReportLoadWorker::LoadAll(job, std::make_shared<Maker>(job, conditions.orderByCode), &rows,
                                            &found),
                  ReportLoadWorker::Done);
        Loaded loaded;
        for (const ListRow& row : rows) {
            QStringList cells;
            for (int cell = 0; cell < row.CellCount(); ++cell)
                cells.append(row.Cell(cell).toString());
            // Each row must have exactly the column count of its tab, summary or detailed.
            EXPECT_EQ(cells.size(),
                      conditions.summary ? int(Maker::SummaryColumnCount) : int(Maker::DetailedColumnCount));
            loaded.rows.append(cells);
        }
        loaded.totals = found.totals;
        return loaded;
    }

    // Mirrors From and To as day offsets, with both ends included.
    static bool InPeriod(const Document& d) { return d.day >= -60 && d.day <= -20; }

    // The detailed row of a document's line of an item.
    static QStringList RowOf(const Loaded& loaded, int docId, const QString& code) {
        // Matches the document number in the form the report prints it, together with the item
        // code; the first matching row wins, so a document with two lines of one code would give
        // only its first.
        for (const QStringList& row : loaded.rows)
            if (row[Maker::DetDocument] == GetDocIDAsString(docId, 0) && row[Maker::DetCode] == code)
                return row;
        // On a miss the test fails but receives an empty row of full width, so later indexing by
        // column stays in range.
        ADD_FAILURE() << "no row of document " << docId << " item " << code.toStdString();
        return QStringList(Maker::DetailedColumnCount);
    }
};

// Each case changes only the price kinds, then checks the codes the statement filters by, in the
// panel's order, and checks that choosing no code leaves no statement to run.
TEST_F(SalesReportDataTest, PriceKindsGiveTheirCodesInThePanelsOrder) {
    struct KindCase {
        const char* name;
        std::function<void(SalesReportConditions::PriceKinds&)> choose;
        QList<int> codes;
    };
    // The returned setter clears all six kinds and then sets only the one named by the member
    // pointer.
    const auto only = [](bool SalesReportConditions::PriceKinds::*kind) {
        return [kind](SalesReportConditions::PriceKinds& kinds) {
            kinds = {false, false, false, false, false, false};
            kinds.*kind = true;
        };
    };
    // The default conditions choose every kind and give all nine codes; the manual kind alone
    // stands for codes 3, 7 and 8, and the special kind alone for 5 and 6.
    const KindCase cases[] = {
        {"cost price alone", only(&SalesReportConditions::PriceKinds::costPrice), {0}},
        {"manual price alone", only(&SalesReportConditions::PriceKinds::manualPrice), {3, 7, 8}},
        {"special price alone", only(&SalesReportConditions::PriceKinds::specialPrice), {5, 6}},
        {"every kind", [](SalesReportConditions::PriceKinds&) {}, {0, 1, 2, 3, 7, 8, 4, 5, 6}},
        {"no kind",
         [](SalesReportConditions::PriceKinds& kinds) { kinds = {false, false, false, false, false, false}; },
         {}},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        SalesReportConditions conditions = Conditions();
        c.choose(conditions.priceKinds);
        EXPECT_EQ(SalesReportStatements::PriceKindCodes(conditions), c.codes);
        // An empty code list must give an empty statement, and any non-empty list must give a
        // statement.
        EXPECT_EQ(SalesReportStatements::Build(conditions).isEmpty(), c.codes.isEmpty());
    }
}

// Without a data source, or with an invalid end date, Build gives no statement.
TEST_F(SalesReportDataTest, NothingIsReadWithoutASourceOrAPeriod) {
    SalesReportConditions conditions = Conditions();
    conditions.dataSource = SellReportPanelRules::NoDataSource;
    EXPECT_TRUE(SalesReportStatements::Build(conditions).isEmpty());
    conditions = Conditions();
    conditions.to = QDate();
    EXPECT_TRUE(SalesReportStatements::Build(conditions).isEmpty());
}

// Counts the columns of the first row each statement returns: stock note rows have all ColumnCount
// columns, while invoice rows stop at the Invoiced position because they lack the invoice columns.
TEST_F(SalesReportDataTest, StockNotesHaveTheInvoiceColumnsAndInvoicesNot) {
    SalesReportConditions conditions = Conditions();
    const QStringList notes = rows(SalesReportStatements::Build(conditions));
    ASSERT_FALSE(notes.isEmpty());
    EXPECT_EQ(notes.first().count(u'|') + 1, int(SalesReportStatements::ColumnCount));
    conditions.dataSource = SellReportPanelRules::Invoices;
    // Runs before the invoice statement is built; the assertion stops the test if this preparation
    // fails.
    ASSERT_TRUE(InvoiceFamilyLines::PrepareLineOwners(doc().GetDB(), "0000-01-01", "9999-12-31"));
    const QStringList invoices = rows(SalesReportStatements::Build(conditions));
    ASSERT_FALSE(invoices.isEmpty());
    EXPECT_EQ(invoices.first().count(u'|') + 1, int(SalesReportStatements::Invoiced));
}

// Every filter, in both tabs: the lines listed and the totals are those the documents hold.
TEST_F(SalesReportDataTest, TotalsMatchTheDocumentsForEveryFilter) {
    // The conditions and rights of a case, as the panel and the document would give them.
    struct Case {
        // choose edits the default conditions, includes repeats the same filter over the fixture's
        // tables, and withoutInvoice is passed to the job as a flag rather than through the
        // conditions.
        const char* name;
        std::function<void(SalesReportConditions&)> choose;
        // Whether a line of the documents belongs in the report.
        std::function<bool(const Document&, const Line&)> includes;
        bool withoutInvoice = false;
    };
    using D = Document;
    using L = Line;
    const auto none = [](SalesReportConditions&) {};
    // Deleted customer keeps note 4's lines even though partner 3 has no row; notes without
    // invoice drops note 3, which was invoiced as invoice 5.
    const Case cases[] = {
        {"stock notes", none, [](const D&, const L&) { return true; }},
        {"invoices", [](SalesReportConditions& c) { c.dataSource = SellReportPanelRules::Invoices; },
         [](const D&, const L&) { return true; }},
        {"store 1", [](SalesReportConditions& c) { c.storeId = 1; },
         [](const D& d, const L&) { return d.store == 1; }},
        {"customer 2", [](SalesReportConditions& c) { c.partnerIds = {2}; },
         [](const D& d, const L&) { return d.partnerId == 2; }},
        {"deleted customer", [](SalesReportConditions& c) { c.partnerIds = {DeletedPartner}; },
         [](const D& d, const L&) { return d.partnerId == DeletedPartner; }},
        {"group 502", [](SalesReportConditions& c) { c.groupIds = {502}; },
         [](const D&, const L& l) { return l.group == 502; }},
        {"cash and card",
         [](SalesReportConditions& c) {
             // Clearing bank transfer and cash on delivery leaves the documents paid by kinds 0
             // and 3, which among the period's stock notes are notes 2 and 3.
             c.paymentKinds.bankTransfer = c.paymentKinds.cashOnDelivery = false;
         },
         [](const D& d, const L&) { return d.payBy == 0 || d.payBy == 3; }},
        // All four payment kinds cleared is the same as all four set: no payment condition.
        {"no payment kind",
         [](SalesReportConditions& c) {
             c.paymentKinds = {false, false, false, false};
         },
         [](const D&, const L&) { return true; }},
        {"manual prices",
         [](SalesReportConditions& c) { c.priceKinds = {false, false, false, true, false, false}; },
         [](const D&, const L& l) { return l.selPrice == 3 || l.selPrice == 7 || l.selPrice == 8; }},
        {"cost and special prices",
         [](SalesReportConditions& c) { c.priceKinds = {true, false, false, false, false, true}; },
         [](const D&, const L& l) { return l.selPrice == 0 || l.selPrice == 5 || l.selPrice == 6; }},
        {"invoices of an author",
         [](SalesReportConditions& c) {
             // Among the counted invoices only invoice 5 is by Мария, so a single line is
             // expected.
             c.dataSource = SellReportPanelRules::Invoices;
             c.author = u"Мария"_s;
         },
         [](const D& d, const L&) { return QString::fromUtf16(d.author) == u"Мария"_s; }},
        {"notes without invoice", none, [](const D& d, const L&) { return d.invoiceId == 0; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SalesReportConditions conditions = Conditions();
        c.choose(conditions);
        const bool invoices = conditions.dataSource == SellReportPanelRules::Invoices;
        int lines = 0;
        std::vector<double> expected(Maker::TotalCount, 0.0);
        QMap<QString, double> quantityOf;
        for (const Line& l : Lines) {
            const Document& d = DocumentOf(l);
            // A line counts when it belongs to the chosen family, its document lies in the period
            // and is not cancelled, and the case includes it; for unfiltered stock notes that
            // gives 10 lines from notes 2 to 5.
            if (l.invoice != invoices || !InPeriod(d) || d.cancelled || !c.includes(d, l))
                continue;
            ++lines;
            const Amounts a = Expected(l);
            expected[Maker::CostTotal] += a.cost;
            expected[Maker::GrandTotal] += a.total;
            expected[Maker::VatTotal] += a.vat;
            expected[Maker::ValueTotal] += a.value;
            expected[Maker::DiscountTotal] += a.discount;
            // Profit is the taxable amount less cost, so both document and line discounts lower
            // it.
            expected[Maker::ProfitTotal] += a.taxable - a.cost;
            expected[Maker::QuantityTotal] += l.quantity;
            // Quantities are summed per code, so note 4's sale and return of 2002 add up to zero
            // yet still make a summary row.
            quantityOf[QString::fromLatin1(l.code)] += l.quantity;
        }
        const Loaded detailed = Load(conditions, true, c.withoutInvoice);
        EXPECT_EQ(detailed.rows.size(), lines);
        // The same conditions are loaded again as a summary, which must give one row per code
        // carrying that code's summed quantity.
        conditions.summary = true;
        const Loaded summary = Load(conditions, true, c.withoutInvoice);
        EXPECT_EQ(summary.rows.size(), quantityOf.size());
        for (const QStringList& row : summary.rows)
            EXPECT_NEAR(row[Maker::SumQuantity].toDouble(), quantityOf.value(row[Maker::SumCode]), 1e-9)
                << row[Maker::SumCode].toStdString();
        // Both tabs must give the same totals, within a tolerance wide enough for sums of doubles
        // added in a different order.
        for (const Loaded* loaded : {&detailed, &summary}) {
            ASSERT_EQ(loaded->totals.size(), size_t(Maker::TotalCount));
            for (int total = 0; total < Maker::TotalCount; ++total)
                EXPECT_NEAR(loaded->totals[size_t(total)], expected[size_t(total)], 1e-6)
                    << "total " << total;
        }
    }
}

TEST_F(SalesReportDataTest, DetailedRowsShowTheLinesAsTheDocumentsStoredThem) {
    const Loaded loaded = Load(Conditions());
    // The seven cells starting at quantity are quantity, unit price, value, discount, taxable, VAT
    // and total, exactly as Expected works them out for this line.
    const QStringList first = RowOf(loaded, 2, u"1001"_s);
    EXPECT_EQ(first[Maker::DetDate], Day(-60).toString(u"dd.MM.yyyy"));
    EXPECT_EQ(first[Maker::DetDocument], u"0000000002"_s);
    EXPECT_EQ(first.mid(Maker::DetQuantity, 7),
              QStringList({u"4"_s, u"1.36"_s, u"5.44"_s, u"0.68"_s, u"4.76"_s, u"0.95"_s, u"5.71"_s}));
    // Note 2 was never invoiced, so its invoice cell shows a dash.
    EXPECT_EQ(first[Maker::DetInvoice], u"-"_s);
    EXPECT_EQ(first[Maker::DetCost], u"3.60"_s);
    // Profit 1.16 is the taxable 4.76 less the cost 3.60.
    EXPECT_EQ(first[Maker::DetProfit], u"1.16"_s);
    EXPECT_EQ(first[Maker::DetStore], u"Магазин А"_s);
    // A line with a description shows it after the item name, joined by " | ".
    EXPECT_EQ(RowOf(loaded, 2, u"1002"_s)[Maker::DetName], u"захар | кафява"_s);
    const QStringList noQuantity = RowOf(loaded, 2, u"2001"_s);
    // The zero-quantity line shows a unit price of 0.00 even though its stored price is 3.1.
    EXPECT_EQ(noQuantity[Maker::DetQuantity], u"0"_s);
    EXPECT_EQ(noQuantity[Maker::DetUnitPrice], u"0.00"_s);
    // Group 999 has no row in groups, so the line shows the no-group text; its invoice cell shows
    // invoice 5, which was made from note 3.
    const QStringList service = RowOf(loaded, 3, u"3001"_s);
    EXPECT_EQ(service[Maker::DetGroup], u"без група"_s);
    EXPECT_EQ(service[Maker::DetInvoice], u"0000000005"_s);
    EXPECT_EQ(service[Maker::DetCustomer], u"Клиент Две"_s);
    // Partner 3 has no partners row, so the customer name comes from the note's stored copy.
    EXPECT_EQ(RowOf(loaded, 4, u"2001"_s)[Maker::DetCustomer], u"Изтрит Клиент"_s);

    // With amounts hidden and only notes without invoice chosen, cost and profit show the hidden
    // text and the invoice cell is empty instead of a dash.
    const Loaded hidden = Load(Conditions(), false, true);
    const QStringList plain = RowOf(hidden, 2, u"1001"_s);
    EXPECT_EQ(plain[Maker::DetCost], u"скрито"_s);
    EXPECT_EQ(plain[Maker::DetProfit], u"скрито"_s);
    EXPECT_EQ(plain[Maker::DetInvoice], u""_s);
}

// An invoice and a credit note stored under one number on one day, to two customers with two VAT
// rates in their firm copies: each document's line is listed once, with its own customer and VAT.
TEST_F(SalesReportDataTest, AnInvoiceAndACreditNoteOfOneNumberListEachTheirOwnLines) {
    const QString day = Day(-40).toString(u"yyyy-MM-dd"_s);
    // Each document gets one 1001 line at price 10, with an end price of 10 × quantity.
    const auto line = [](double quantity) {
        return TestDocumentLine(u"1001"_s)
            .Quantity(quantity)
            .Price(10)
            .EndPrice(10 * quantity)
            .Store(0)
            .Set("sel_price", 1);
    };
    TestDocument::Invoice(70)
        .Date(day)
        .Store(0)
        .Discount(0)
        .PartnerName(u"Първи"_s)
        .FirmVat(1, 20)
        .Line(line(2))
        .Insert(db());
    // Same number and day as the invoice, but type 2, another customer and a 9% VAT rate.
    TestDocument::Invoice(70)
        .Date(day)
        .Type(2)
        .Store(0)
        .Discount(0)
        .PartnerName(u"Втори"_s)
        .FirmVat(1, 9)
        .Line(line(-1))
        .Insert(db());
    // Gives the customer and firm copies of number 70 the documents' day, so the copies of both
    // documents share both number and date.
    for (const char* copies : {"invoices_partners", "invoices_firmdata"})
        exec(SqlGateway::Format("UPDATE %s SET doc_dt = '%s' WHERE doc_id = 70;", copies,
                                day.toLatin1().constData()));
    SalesReportConditions conditions = Conditions();
    conditions.dataSource = SellReportPanelRules::Invoices;
    QStringList rows;
    for (const QStringList& row : Load(conditions).rows)
        if (row[Maker::DetDocument] == u"0000000070"_s)
            rows.append(
                QStringList{row[Maker::DetQuantity], row[Maker::DetVat], row[Maker::DetCustomer]}.join(u'|'));
    rows.sort();
    // Each line carries its own document's rate, 20% of 20 = 4.00 and 9% of −10 = −0.90; sorting
    // makes the check independent of row order.
    EXPECT_EQ(rows, (QStringList{u"-1|-0.90|Втори"_s, u"2|4.00|Първи"_s}));
}

// An invoice, its debit note and its credit note stored under one number on one day, as saves store
// them (each document's lines numbered from 1, the debit note saved right after the invoice): each
// line is listed once, with its own document's customer, and its cost carries its document's sign.
TEST_F(SalesReportDataTest, AnInvoiceADebitNoteAndACreditNoteOfOneNumberListEachLineOnce) {
    const QString day = Day(-40).toString(u"yyyy-MM-dd"_s);
    // Inserts one document numbered 71 with the given type and customer, numbering its lines from
    // 1, so seq_id values repeat across the three documents.
    const auto document = [&](int docType, const QString& customer,
                              std::initializer_list<std::pair<double, double>> lines) {
        TestDocument header = TestDocument::Invoice(71);
        header.Date(day).Type(docType).Store(0).Discount(0).PartnerName(customer).FirmVat(1, 20);
        int seq = 0;
        for (const auto& [quantity, cost] : lines)
            header.Line(TestDocumentLine(u"1001"_s)
                            .Quantity(quantity)
                            .Price(10)
                            .EndPrice(10 * quantity)
                            .CostPrice(cost)
                            .Store(0)
                            .Set("sel_price", 1)
                            .Set("seq_id", ++seq));
        header.Insert(db());
    };
    // The invoice's two lines at cost price 4 give costs 8.00 and 4.00; the debit note gives 1.00
    // and the credit note's cost price of −4 gives −4.00.
    document(0, u"Първи"_s, {{2, 4}, {1, 4}});
    document(1, u"Втори"_s, {{1, 1}});
    document(2, u"Трети"_s, {{-1, -4}});
    for (const char* copies : {"invoices_partners", "invoices_firmdata"})
        exec(SqlGateway::Format("UPDATE %s SET doc_dt = '%s' WHERE doc_id = 71;", copies,
                                day.toLatin1().constData()));
    SalesReportConditions conditions = Conditions();
    conditions.dataSource = SellReportPanelRules::Invoices;
    QStringList rows;
    for (const QStringList& row : Load(conditions).rows)
        if (row[Maker::DetDocument] == u"0000000071"_s)
            rows.append(QStringList{row[Maker::DetQuantity], row[Maker::DetTaxable], row[Maker::DetCost],
                                    row[Maker::DetCustomer]}
                            .join(u'|'));
    rows.sort();
    // Four rows, one for each stored line; a repeated line, or a line shown with another
    // document's customer, would change this list.
    EXPECT_EQ(rows, (QStringList{u"-1|-10.00|-4.00|Трети"_s, u"1|10.00|1.00|Втори"_s, u"1|10.00|4.00|Първи"_s,
                                 u"2|20.00|8.00|Първи"_s}));
}

// A search finds its text in the code, the name or the description, whatever the case; the totals
// cover what it finds.
TEST_F(SalesReportDataTest, SearchLooksInCodeNameAndDescription) {
    // Upper-case КАФЯВ finds note 2's description кафява, захар finds both the захар and Захар
    // lines (notes 2 and 5), and 300 finds the code 3001.
    const struct {
        const char16_t* search;
        QStringList codes;
    } cases[] = {
        {u"КАФЯВ", {u"1002"_s}},
        {u"захар", {u"1002"_s, u"1002"_s}},
        {u"300", {u"3001"_s}},
    };
    for (const auto& c : cases) {
        const QString search = QString::fromUtf16(c.search);
        SCOPED_TRACE(search.toStdString());
        const Loaded loaded = Load(Conditions(), true, false, search);
        QStringList codes;
        double quantity = 0;
        for (const QStringList& row : loaded.rows) {
            codes.append(row[Maker::DetCode]);
            quantity += row[Maker::DetQuantity].toDouble();
        }
        EXPECT_EQ(codes, c.codes);
        ASSERT_EQ(loaded.totals.size(), size_t(Maker::TotalCount));
        // The quantity total must equal the quantities of the rows found, so the search narrows
        // the totals as well as the rows.
        EXPECT_NEAR(loaded.totals[Maker::QuantityTotal], quantity, 1e-9);
    }
}

TEST_F(SalesReportDataTest, SummaryMergesEachCodeAndOrdersByNameOrCode) {
    SalesReportConditions conditions = Conditions();
    conditions.summary = true;
    QStringList codes;
    const Loaded byName = Load(conditions);
    for (const QStringList& row : byName.rows)
        codes.append(row[Maker::SumCode]);
    // 3001 is listed under the free-text name checked below and comes first; the rest follow their
    // item names Брашно, Вода, Захар and Сок.
    EXPECT_EQ(codes, QStringList({u"3001"_s, u"1001"_s, u"2002"_s, u"1002"_s, u"2001"_s}));
    // Water's sale of 2 and return of 2 merge into a quantity of 0 and a value of 0.00.
    const QStringList water = byName.rows[2];
    EXPECT_EQ(water.mid(Maker::SumQuantity, 2), QStringList({u"0"_s, u"0.00"_s}));
    // The 3001 line shows the free-text name and the no-group text instead of its own name and
    // group.
    EXPECT_EQ(byName.rows[0].mid(Maker::SumName, 2),
              QStringList({u"артикули в свободен текст"_s, u"без група"_s}));
    EXPECT_EQ(byName.rows[3][Maker::SumName], u"Захар"_s); // the first line in the statement's order

    // With orderByCode set, the same five codes come in ascending order.
    conditions.orderByCode = true;
    codes.clear();
    for (const QStringList& row : Load(conditions).rows)
        codes.append(row[Maker::SumCode]);
    EXPECT_EQ(codes, QStringList({u"1001"_s, u"1002"_s, u"2001"_s, u"2002"_s, u"3001"_s}));
}

} // namespace
