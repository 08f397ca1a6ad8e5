// An older database keeps years of shared numbers (an invoice and its credit note under one
// number): a statement over a period reads the owners of the period's own shared lines only, so it
// costs no more however many numbers the other years share.
#include "app/browser/InvoiceListExport.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/InvoiceFamilyLines.h"
#include "app/data/SqlGateway.h"
#include "app/reports/sales/SalesReportConditions.h"
#include "app/reports/sales/SalesReportStatements.h"
#include "app/reports/sales/SalesRowMaker.h"
#include "app/reports/stock/ReportLoadWorker.h"
#include "app/shell/DocumentPreviewHook.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/TestRecords.h"

#include <QMap>

using namespace Qt::StringLiterals;

namespace {

constexpr int InvoiceLines = 8;
constexpr int CreditLines = 4;
constexpr int NumbersInMarch = 5;

class InvoiceFamilyPeriodTest : public DatabaseFixture {
protected:
    void SetUp() override {
        exec("INSERT OR REPLACE INTO stores (id, description, city, mol) VALUES (0, 'Склад', '', '');");
        exec("BEGIN;");
        for (int number = 1; number <= NumbersInMarch; ++number)
            AddSharedNumber(number, u"2024-03-%1"_s.arg(10 + number));
        exec("COMMIT;");
    }

    // An invoice of eight lines and its credit note of four under the number, saved one after the
    // other as saves store them (each document's lines numbered from 1).
    void AddSharedNumber(qint64 number, const QString& date) {
        AddDocument(number, date, 0, InvoiceLines);
        AddDocument(number, date, 2, CreditLines);
    }
    void AddDocument(qint64 number, const QString& date, int docType, int lines) {
        const double sign = docType == 2 ? -1 : 1;
        TestDocument document = TestDocument::Invoice(number);
        document.Date(date)
            .Type(docType)
            .Store(0)
            .Discount(0)
            .PartnerName(docType == 2 ? u"Кредит"_s : u"Фактура"_s)
            .FirmVat(0, 20)
            .Set("canceled", 0)
            .Set("all_sum", sign * lines * 2)
            .Set("oblagaema_sum", sign * lines * 2)
            .Set("total_sum", sign * lines * 2);
        for (int seq = 1; seq <= lines; ++seq)
            document.Line(TestDocumentLine(u"L%1"_s.arg(seq))
                              .Name(u"Ред"_s)
                              .Quantity(sign)
                              .Price(2)
                              .EndPrice(sign * 2)
                              .CostPrice(1)
                              .Store(0)
                              .Set("sel_price", 1)
                              .Set("seq_id", seq));
        document.Insert(db());
        for (const char* copies : {"invoices_partners", "invoices_firmdata"})
            exec(SqlGateway::Format("UPDATE %s SET doc_dt = '%s' WHERE doc_id = %lld;", copies,
                                    date.toLatin1().constData(), number));
    }

    static SalesReportConditions March() {
        SalesReportConditions conditions;
        conditions.from = QDate(2024, 3, 1);
        conditions.to = QDate(2024, 3, 31);
        conditions.dataSource = SellReportPanelRules::Invoices;
        return conditions;
    }
    static InvoiceExportOptions MarchExport() {
        InvoiceExportOptions options;
        options.from = QDate(2024, 3, 1);
        options.to = QDate(2024, 3, 31);
        options.showCost = true;
        options.showPayment = false;
        return options;
    }

    // What the period's statements cost: their texts and the owned stretches they look up.
    struct Cost {
        qsizetype reportText = 0;
        qsizetype exportText = 0;
        int owners = -1;
    };
    Cost Measure() {
        Cost cost;
        cost.reportText = SalesReportStatements::Build(March()).size();
        cost.exportText = InvoiceListExport::Statement(MarchExport()).size();
        if (InvoiceFamilyLines::PrepareLineOwners(doc().GetDB(), "2024-03-01", "2024-03-31"))
            cost.owners =
                value(QByteArray("SELECT COUNT(*) FROM ") + InvoiceFamilyLines::OwnersTable + ';').toInt();
        return cost;
    }

    // The March report's rows by the kind their row tells, and its lines' customers.
    QMap<int, int> ReportedKinds(QStringList* customers) {
        st_sell_report_job job;
        job.Reset();
        job.statement = SalesReportStatements::Build(March());
        job.prepare = SalesReportStatements::Preparation(March());
        job.databasePath = databasePath();
        job.dataSource = SellReportPanelRules::Invoices;
        job.maySeeAmounts = 1;
        std::vector<ListRow> rows;
        EXPECT_EQ(ReportLoadWorker::LoadAll(job, std::make_shared<SalesRowMaker>(job, false), &rows),
                  ReportLoadWorker::Done);
        QMap<int, int> kinds;
        for (const ListRow& row : rows) {
            const int kind = DocumentPreviewHook::DocTypeOfRowTag(row.tag);
            ++kinds[kind];
            customers->append(QString::number(kind) + u':' + row.Cell(SalesRowMaker::DetCustomer).toString());
        }
        customers->removeDuplicates();
        customers->sort();
        return kinds;
    }
};

TEST_F(InvoiceFamilyPeriodTest, APeriodsStatementsDoNotGrowWithTheNumbersOtherYearsShare) {
    const Cost march = Measure();
    // Each document of the period's shared numbers owns one stretch of its number's lines.
    EXPECT_EQ(march.owners, NumbersInMarch * 2);
    // Ten years before: many more shared numbers, none of them in March 2024.
    exec("BEGIN;");
    for (int number = 100; number < 160; ++number)
        AddSharedNumber(number, u"20%1-03-15"_s.arg(14 + number % 10));
    exec("COMMIT;");
    const Cost withOlderYears = Measure();
    EXPECT_EQ(withOlderYears.owners, march.owners);
    EXPECT_EQ(withOlderYears.reportText, march.reportText);
    EXPECT_EQ(withOlderYears.exportText, march.exportText);
    EXPECT_EQ(recorder().count(), 0);

    // Each line is still its own document's: the report's rows tell their kind and customer, and
    // the export's cost of each document is that of its own lines.
    QStringList customers;
    EXPECT_EQ(ReportedKinds(&customers),
              (QMap<int, int>{{0, NumbersInMarch * InvoiceLines}, {2, NumbersInMarch * CreditLines}}));
    EXPECT_EQ(customers, (QStringList{u"0:Фактура"_s, u"2:Кредит"_s}));
    QList<QStringList> exported;
    ASSERT_TRUE(InvoiceListExport::LoadRows(doc(), MarchExport(), &exported));
    QStringList costs;
    for (const QStringList& row : exported)
        costs.append(row.last());
    costs.removeDuplicates();
    EXPECT_EQ(costs, (QStringList{u"8.00"_s, u"-4.00"_s}));
}

} // namespace
