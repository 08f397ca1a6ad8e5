// The invoice-list export: which documents of a period are written with which columns, the CSV
// file byte by byte, the HTML page well formed with its cells escaped, and the dialog driven as
// the operator drives it.
#include "app/browser/InvoiceListExport.h"
#include "app/browser/BrowserModule.h"
#include "app/browser/CReportExportInvoicesList.h"
#include "app/data/BackgroundWorker.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "app/shell/DocumentPreviewHook.h"
#include "app/shell/ShellModules.h"
#include "app/shell/widgets/CWaitBoxDlg.h"
#include "helperfunc/CsvField.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "tests/app/browser/InvoiceExportDriving.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/FileBytes.h"
#include "tests/support/JobMeanwhile.h"
#include "tests/support/ScopedLocale.h"
#include "tests/support/SpreadsheetCsvReader.h"
#include "tests/support/TestRecords.h"
#include "tests/support/WaitInput.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDeadlineTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <optional>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// The store every test invoice is given; SetUp inserts it under the name Център, the text the
// обект column is expected to carry, while store 99 is left out of the database on purpose.
constexpr int Store = 1;

// The export writes amounts with the desktop's own decimal separator: these tests mean a desktop
// whose locale writes a point, whatever the machine's own.
class InvoiceListExportTest : public DatabaseFixture {
protected:
    // Runs before each test: the CSV separator is set to ";" in the settings, so every expected
    // CSV line below uses semicolons unless a test writes another separator.
    void SetUp() override {
        Profile::WriteString(u"Settings"_s, u"CsvSep"_s, u";"_s);
        TestStore(Store, u"Център"_s).Insert(db());
    }

    // Held for the fixture's whole life, so the C locale is in force before SetUp runs and through
    // every test; a test that wants another desktop nests its own ScopedDefaultLocale inside this
    // one.
    const ScopedDefaultLocale m_locale{QLocale::c()};

    // An invoice-family document of the period with its partner copy.
    static TestDocument Invoice(qint64 number, const QString& date, double total) {
        // The taxable base is total / 1.2 and the VAT is the rest. For a total of 120 that gives
        // 100.00 and 20.00; for -12 it gives -10.00 and -2.00. With pay_by 0 the expected rows
        // show "в брой" in the payment column.
        return TestDocument::Invoice(number)
            .Date(date)
            .Store(Store)
            .Set("oblagaema_sum", total / 1.2)
            .VatSum(total - total / 1.2)
            .Set("total_sum", total)
            .Set("pay_by", 0)
            .Set("osnovanie", u"договор"_s)
            .PartnerName(u"Алфа ООД"_s);
    }

    // The whole of November 2026, from the 1st to the 30th inclusive; every other option keeps its
    // default, as the first test's three-row result shows.
    static InvoiceExportOptions November() {
        InvoiceExportOptions options;
        options.from = QDate(2026, 11, 1);
        options.to = QDate(2026, 11, 30);
        return options;
    }

    // Joins each exported row's fields with '|' so that whole rows compare as single strings. A
    // failed load is recorded by EXPECT_TRUE, and the rows collected up to that point are still
    // returned.
    QStringList Rows(const InvoiceExportOptions& options) {
        QList<QStringList> rows;
        EXPECT_TRUE(InvoiceListExport::LoadRows(doc(), options, &rows));
        QStringList joined;
        for (const QStringList& row : rows)
            joined.append(row.join(u'|'));
        return joined;
    }
};

// Six documents go in and three come out. Number 12 falls after the period, number 13 names store
// 99, which does not exist, and number 14 has no partner copy. The credit note shares number 10
// with the invoice and still gets its own row.
TEST_F(InvoiceListExportTest, WritesEachDocumentOfThePeriodOnceWithTheDefaultColumns) {
    Invoice(10, u"2026-11-03"_s, 120).Insert(db());
    // A credit note of the same number, with its own partner copy.
    Invoice(10, u"2026-11-04"_s, -12).Type(2).Set("pay_by", 7).Insert(db());
    // A cancelled document stays in the list by default, but all three of its amounts are written
    // as 0.00 instead of its stored 50/10/60.
    Invoice(11, u"2026-11-30"_s, 60).Set("canceled", 1).Insert(db());
    Invoice(12, u"2026-12-01"_s, 60).Insert(db());                             // after the period
    Invoice(13, u"2026-11-05"_s, 60).Store(99).Insert(db());                   // no such store
    TestDocument::Invoice(14).Date(u"2026-11-05"_s).Store(Store).Insert(db()); // no partner copy

    EXPECT_EQ(Rows(November()), (QStringList{
                                    u"0000000010|03.11.2026|Алфа ООД|||100.00|20.00|120.00|в брой"_s,
                                    u"0000000010|04.11.2026|Алфа ООД|||-10.00|-2.00|-12.00|неуточнено"_s,
                                    u"0000000011|30.11.2026|Алфа ООД|||0.00|0.00|0.00|в брой"_s,
                                }));
    // With showCanceled off, only invoice 10 and its credit note remain, so the count drops from 3
    // to 2.
    InvoiceExportOptions withoutCanceled = November();
    withoutCanceled.showCanceled = false;
    EXPECT_EQ(Rows(withoutCanceled).size(), 2);
}

// Cost value for invoice 20: 2 × 10.125 + 1 × 5 = 25.25. Invoice 21 is cancelled, so its cost is
// written as 0.00 like its amounts, although its line holds 1 × 3.
TEST_F(InvoiceListExportTest, OptionalColumnsAndTheCostValue) {
    Invoice(20, u"2026-11-10"_s, 120)
        .Set("canceled", 0)
        .Line(TestDocumentLine(u"A1"_s).Quantity(2).CostPrice(10.125))
        .Line(TestDocumentLine(u"B1"_s).Quantity(1).CostPrice(5))
        .Insert(db());
    // The identification number (ЕИК) goes under "булстат", the VAT number under "ИН по ЗДДС".
    exec("UPDATE invoices_partners SET partner_city = 'Sofia', partner_address = 'Vitosha 1', "
         "partner_tax_id = '123456786', partner_bulstat = 'BG123456786' WHERE doc_id = '20';");
    Invoice(21, u"2026-11-11"_s, 60)
        .Set("canceled", 1)
        .Line(TestDocumentLine(u"A1"_s).Quantity(1).CostPrice(3))
        .Insert(db());
    // With showCost on, Rows(all) lists only documents 20 and 21. Without it, the same three
    // documents give three rows.
    Invoice(22, u"2026-11-12"_s, 60).Insert(db()); // no lines: no cost value to join

    // Turns on every optional column the test checks. showPayment and showCanceled already default
    // to on, so the caption list runs to thirteen columns.
    InvoiceExportOptions all = November();
    all.showCost = all.showStore = all.showBasis = all.showAddress = true;
    QStringList captions;
    // The caption order is the order of the columns in each row. Address, cost, store and basis
    // appear only because their options are set here.
    for (const InvoiceExportColumn& column : InvoiceListExport::Columns(all))
        captions.append(column.csvCaption);
    EXPECT_EQ(captions.join(u'|'),
              u"фактура №|дата|наименование на клиент|булстат|ИН по ЗДДС|адрес|данъчна "
              u"основа|ДДС|обща стойност|отчетна стойност|обект|начин на плащане|основание"_s);
    // The address column joins the city and the street with ", ". Invoice 21 has no partner data
    // updated, so its булстат, ИН по ЗДДС and address fields are empty.
    EXPECT_EQ(Rows(all), (QStringList{
                             u"0000000020|10.11.2026|Алфа ООД|123456786|BG123456786|Sofia, Vitosha "
                             u"1|100.00|20.00|120.00|25.25|"
                             u"Център|в брой|договор"_s,
                             u"0000000021|11.11.2026|Алфа ООД||||0.00|0.00|0.00|0.00|Център|в брой|"
                             u"договор"_s,
                         }));
    InvoiceExportOptions withoutCost = November();
    EXPECT_EQ(Rows(withoutCost).size(), 3);
}

// The nested locale overrides the fixture's C locale for this test only. A total of 100.8 gives a
// base of 84 and VAT of 16.80, and both are written with the Bulgarian decimal comma.
TEST_F(InvoiceListExportTest, OnABulgarianDesktopAmountsAreWrittenWithItsDecimalComma) {
    const ScopedDefaultLocale bulgarian(QLocale(QLocale::Bulgarian, QLocale::Bulgaria));
    Invoice(31, u"2026-11-16"_s, 100.8).Insert(db());
    InvoiceExportOptions options = November();
    // Payment is turned off, so the data line ends at the total column: 8 fields.
    options.showPayment = false;
    QList<QStringList> rows;
    ASSERT_TRUE(InvoiceListExport::LoadRows(doc(), options, &rows));

    // CsvLines returns the header line first, so two lines means exactly one data line for invoice
    // 31.
    const QStringList lines =
        InvoiceListExport::CsvLines(InvoiceListExport::Columns(options), rows, CsvFieldOptions::Read());
    ASSERT_EQ(lines.size(), 2);
    // The document number and the amounts are written unquoted and every text field is quoted,
    // even an empty one. The separator is still the ";" from SetUp, whatever the locale.
    EXPECT_EQ(lines[1], u"0000000031;\"16.11.2026\";\"Алфа ООД\";\"\";\"\";84,00;16,80;100,80\r\n"_s);
}

TEST_F(InvoiceListExportTest, CsvLinesEndWithTheirLastFieldAndCrLf) {
    // The partner name starts with "=" and contains quotes. The expected line shows a "'" put
    // before the "=" and each inner quote doubled inside the quoted field.
    Invoice(30, u"2026-11-15"_s, 12).PartnerName(u"=Бета \"Б\""_s).Insert(db());
    InvoiceExportOptions options = November();
    options.showPayment = false;
    options.showStore = true;
    QList<QStringList> rows;
    ASSERT_TRUE(InvoiceListExport::LoadRows(doc(), options, &rows));

    // The header line quotes every caption. With showStore on and payment off, обект is the last
    // column, and each line, header included, ends in CR LF right after its last field.
    EXPECT_EQ(
        InvoiceListExport::CsvLines(InvoiceListExport::Columns(options), rows, CsvFieldOptions::Read()),
        (QStringList{
            u"\"фактура №\";\"дата\";\"наименование на клиент\";\"булстат\";\"ИН по ЗДДС\";"
            u"\"данъчна основа\";\"ДДС\";\"обща стойност\";\"обект\"\r\n"_s,
            u"0000000030;\"15.11.2026\";\"'=Бета \"\"Б\"\"\";\"\";\"\";10.00;2.00;12.00;\"Център\"\r\n"_s}));
    // The default name writes both period dates as ddMMyyyy between "invoices-" and the dash, and
    // ends in .csv or .html by the flag.
    EXPECT_EQ(InvoiceListExport::DefaultFileName(options, false), u"invoices-01112026-30112026.csv"_s);
    EXPECT_EQ(InvoiceListExport::DefaultFileName(options, true), u"invoices-01112026-30112026.html"_s);
}

// True while the reading's wait box is shown, its Cancel offered.
bool ReadingBoxShown() {
    // Looks through every top-level window for a visible wait box that has a Cancel button. A box
    // without Cancel does not count.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<CWaitBoxDlg*>(window);
        if (box != nullptr && box->isVisible() && box->CancelButton() != nullptr)
            return true;
    }
    return false;
}

// The tags of an HTML page nest properly (void and declaration tags aside).
bool TagsBalance(const QString& page, QString* fault) {
    // Group 1 is the closing slash, if any, and group 2 is the tag name. Attributes are skipped by
    // [^>]*, so a ">" inside an attribute value would end the match early.
    static const QRegularExpression tag(u"<(/?)([A-Za-z0-9!]+)[^>]*>"_s);
    const QStringList voidTags = {u"!doctype"_s, u"meta"_s, u"br"_s};
    QStringList open;
    // The open tags are kept as a stack. For "<p><b></p>", the stack holds p and b, then </p>
    // takes b, the names differ, and the fault reads "unexpected </p>".
    for (auto match = tag.globalMatch(page); match.hasNext();) {
        const auto m = match.next();
        const QString name = m.captured(2).toLower();
        if (voidTags.contains(name))
            continue;
        // No slash means an opening tag. A closing tag with an empty stack or a different name on
        // top fails at once.
        if (m.captured(1).isEmpty()) {
            open.append(name);
        } else if (open.isEmpty() || open.takeLast() != name) {
            *fault = u"unexpected </%1>"_s.arg(name);
            return false;
        }
    }
    *fault = open.join(u',');
    // After the last tag, fault lists the tags still open, separated by commas. It is empty
    // exactly when the page balances.
    return open.isEmpty();
}

// Drives the real dialog. RunExport queues the file name before the dialog opens so the export's
// save dialog gets it; an empty name stands for the operator cancelling that dialog, as the cancel
// test shows.
class ExportDialogTest : public InvoiceListExportTest {
protected:
    // Opens the dialog, sets the period and the format, clicks the export and leaves.
    void RunExport(bool html, const QString& path,
                   const std::function<void(CReportExportInvoicesList*)>& more = {}) {
        // Each queued path answers one save-dialog request, in order.
        fileDialogs().push(path);
        RunInvoiceExport(doc(), html, more);
    }
};

// A single invoice of 12, with default options. The file must hold the UTF-8 byte-order mark, the
// header, and one data line, each line ending in CR LF.
TEST_F(ExportDialogTest, CsvFileIsUtf8WithBomSemicolonsAndCrLf) {
    Invoice(40, u"2026-11-15"_s, 12).Insert(db());
    const QString path = tempPath() + u"/list.csv"_s;
    RunExport(false, path);

    // The save dialog is offered once and suggests the name DefaultFileName builds for the period.
    ASSERT_EQ(fileDialogs().requests().size(), 1);
    EXPECT_EQ(fileDialogs().requests()[0].defaultPath, u"invoices-01112026-30112026.csv"_s);
    // Compared as raw bytes, so a different encoding, a missing mark, or LF line ends would all
    // fail.
    EXPECT_EQ(
        ReadAll(path),
        QByteArray("\xEF\xBB\xBF") +
            u"\"фактура №\";\"дата\";\"наименование на клиент\";\"булстат\";\"ИН по ЗДДС\";\"данъчна "
            u"основа\";"
            u"\"ДДС\";\"обща стойност\";\"начин на плащане\"\r\n"
            u"0000000040;\"15.11.2026\";\"Алфа ООД\";\"\";\"\";10.00;2.00;12.00;\"в брой\"\r\n"_s.toUtf8());
    // The success message is the only message shown during the whole export.
    EXPECT_EQ(recorder().texts(), QStringList{u"Документите бяха експортирани успешно."_s});
}

// An invoice and a credit note stored under one number, on one day, to two partners: each row of
// the file carries its own document's partner copy and the cost of its own lines.
TEST_F(ExportDialogTest, AnInvoiceAndACreditNoteOfOneNumberEachWriteTheirOwnPartnerAndCost) {
    // The invoice's cost is 2 × 10 + 1 × 4 = 24. The credit note's single line is -1 × 10, giving
    // -10. Both have the same number and date, and only their type tells them apart.
    Invoice(50, u"2026-11-03"_s, 120)
        .Line(TestDocumentLine(u"A1"_s).Quantity(2).CostPrice(10))
        .Line(TestDocumentLine(u"B1"_s).Quantity(1).CostPrice(4))
        .Insert(db());
    Invoice(50, u"2026-11-03"_s, -12)
        .Type(2)
        .PartnerName(u"Бета ЕООД"_s)
        .Line(TestDocumentLine(u"A1"_s).Quantity(-1).CostPrice(10))
        .Insert(db());
    // Each partner copy is updated by its partner name, so each document gets different city,
    // address and tax numbers. The partner data must not be swapped or merged between the two
    // rows.
    exec(ToAnsi(
        u"UPDATE invoices_partners SET partner_city = 'София', partner_address = 'ул. Първа 1', "
        u"partner_tax_id = '111111111', partner_bulstat = 'BG111111111' WHERE partner_name = 'Алфа ООД'; "
        u"UPDATE invoices_partners SET partner_city = 'Варна', partner_address = 'ул. Втора 2', "
        u"partner_tax_id = '222222222', partner_bulstat = 'BG222222222' WHERE partner_name = 'Бета ЕООД';"_s));
    const QString path = tempPath() + u"/shared.csv"_s;
    // Clicking the two boxes turns cost and address on. Payment stays on by default and comes
    // after the first ten fields, which are the ones compared.
    RunExport(false, path, [](CReportExportInvoicesList* dialog) {
        for (const int option :
             {CReportExportInvoicesList::IdShowCost, CReportExportInvoicesList::IdShowAddress})
            QTest::mouseClick(dialog->Control(option), Qt::LeftButton);
    });

    // mid(3) drops the three-byte UTF-8 mark before parsing. records.mid(1) then drops the header,
    // and each record is cut to its first ten fields: number through cost.
    const QList<QStringList> records =
        SpreadsheetCsvReader::Records(QString::fromUtf8(ReadAll(path).mid(3)), u";"_s);
    QStringList rows;
    for (const QStringList& record : records.mid(1))
        rows.append(record.mid(0, 10).join(u'|'));
    EXPECT_EQ(rows,
              (QStringList{
                  u"0000000050|03.11.2026|Алфа ООД|111111111|BG111111111|София, ул. Първа 1|100.00|20.00|"
                  u"120.00|24.00"_s,
                  u"0000000050|03.11.2026|Бета ЕООД|222222222|BG222222222|Варна, ул. Втора 2|-10.00|-2.00|"
                  u"-12.00|-10.00"_s,
              }));
}

// The partner name holds HTML markup and an ampersand. The answer No is queued for the question
// the HTML export asks after writing, so nothing is opened.
TEST_F(ExportDialogTest, HtmlPageIsWellFormedWithEscapedCells) {
    Invoice(50, u"2026-11-15"_s, 12).PartnerName(u"<b>Фирма & син</b>"_s).Insert(db());
    const QString path = tempPath() + u"/list.html"_s;
    recorder().pushAnswer(mb::IdNo);
    RunExport(true, path, [](CReportExportInvoicesList* dialog) {
        QTest::mouseClick(dialog->Control(CReportExportInvoicesList::IdShowStore), Qt::LeftButton);
    });

    const QByteArray bytes = ReadAll(path);
    // The HTML file also starts with the UTF-8 byte-order mark, which is stripped before the page
    // is parsed.
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QString page = QString::fromUtf8(bytes.mid(3));
    QString fault;
    EXPECT_TRUE(TagsBalance(page, &fault)) << fault.toStdString();
    // The name must appear only in escaped form, as &lt;, &gt; and &amp;, inside its cell. No raw
    // <b> may be left anywhere on the page.
    EXPECT_TRUE(page.contains(u">&lt;b&gt;Фирма &amp; син&lt;/b&gt;</TD>"_s));
    EXPECT_FALSE(page.contains(u"<b>"_s));
    // The period heading, a centred store heading from the ticked box, and a right-aligned amount
    // cell are checked as literal markup.
    EXPECT_TRUE(page.contains(u"<H5>ЗА ПЕРИОДА ОТ 01.11.2026 ДО 30.11.2026</H5>"_s));
    EXPECT_TRUE(page.contains(u"<TH style=\"text-align: center;\">обект</TH>"_s));
    EXPECT_TRUE(page.contains(u"<TD style=\"text-align: right;\">12.00</TD>"_s));
    // The question after an HTML export is the only message shown.
    EXPECT_EQ(recorder().texts(), QStringList{u"Данните бяха експортирани успешно. Зареждане?"_s});
}

// The start date is one day after the end date. The export click must show the refusal and leave
// the dialog open, so the handler closes the dialog itself with reject().
TEST_F(ExportDialogTest, StartAfterEndIsRefusedAndNothingIsOffered) {
    WhenDialog<CReportExportInvoicesList>([](CReportExportInvoicesList* dialog) {
        static_cast<QDateTimeEdit*>(dialog->Control(CReportExportInvoicesList::IdFrom))
            ->setDate(QDate(2026, 11, 2));
        static_cast<QDateTimeEdit*>(dialog->Control(CReportExportInvoicesList::IdTo))
            ->setDate(QDate(2026, 11, 1));
        QTest::mouseClick(dialog->Control(CReportExportInvoicesList::IdExport), Qt::LeftButton);
        EXPECT_TRUE(dialog->isVisible());
        dialog->reject();
    });
    CReportExportInvoicesList dialog(&doc());
    dialog.DoModal();
    // Only the date message is shown and no save dialog is requested, so the check happens before
    // any reading or file choice.
    EXPECT_EQ(recorder().texts(), QStringList{u"Крайната дата е по-малка от началната."_s});
    EXPECT_TRUE(fileDialogs().requests().isEmpty());
}

// Opened without any setup: the period defaults to the first of the current month through today,
// and the boxes take the defaults listed below.
TEST_F(ExportDialogTest, OpensWithTheDefaults) {
    WhenDialog<CReportExportInvoicesList>([](CReportExportInvoicesList* dialog) {
        EXPECT_EQ(dialog->windowTitle(), u"Експорт"_s);
        const QDate today = QDate::currentDate();
        EXPECT_EQ(static_cast<QDateTimeEdit*>(dialog->Control(CReportExportInvoicesList::IdFrom))->date(),
                  QDate(today.year(), today.month(), 1));
        EXPECT_EQ(static_cast<QDateTimeEdit*>(dialog->Control(CReportExportInvoicesList::IdTo))->date(),
                  today);
        // Each control id with its expected checked state. Payment and cancelled documents start
        // on, CSV is the chosen format, and every other optional column starts off.
        const struct {
            int id;
            bool checked;
        } boxes[] = {{CReportExportInvoicesList::IdShowCost, false},
                     {CReportExportInvoicesList::IdShowStore, false},
                     {CReportExportInvoicesList::IdShowPayment, true},
                     {CReportExportInvoicesList::IdShowBasis, false},
                     {CReportExportInvoicesList::IdShowCanceled, true},
                     {CReportExportInvoicesList::IdShowAddress, false},
                     {CReportExportInvoicesList::IdCsv, true}};
        // The id is streamed into the failure message, so a failing box can be told from the
        // others.
        for (const auto& box : boxes)
            EXPECT_EQ(static_cast<QAbstractButton*>(dialog->Control(box.id))->isChecked(), box.checked)
                << box.id;
        dialog->reject();
    });
    CReportExportInvoicesList dialog(&doc());
    dialog.DoModal();
}

// The folder does not exist, so writing fails. The message gives the general error line, a blank
// line, and the cause naming the missing folder.
TEST_F(ExportDialogTest, UnwritableFileIsReportedAndAFailedQueryOffersNoFile) {
    Invoice(60, u"2026-11-15"_s, 12).Insert(db());
    RunExport(false, tempPath() + u"/no such folder/list.csv"_s);
    // The failure's own words follow, with its cause.
    EXPECT_EQ(recorder().texts(),
              QStringList{u"Възникна грешка\n\nПапката %1/no such folder не съществува."_s.arg(tempPath())});

    recorder().clear();
    // With the partner table dropped, the reading fails. The one request counted is still the
    // first run's, because the second run shows its one error message and never asks for a file.
    exec("DROP TABLE invoices_partners;");
    RunExport(false, tempPath() + u"/list.csv"_s);
    EXPECT_EQ(recorder().count(), 1);
    EXPECT_EQ(fileDialogs().requests().size(), 1);
    // The path queued for the second run is never used, so no file may appear there.
    EXPECT_FALSE(QFile::exists(tempPath() + u"/list.csv"_s));
}

// The documents are read on a worker, as the other long jobs: while the database keeps the reading
// waiting, the window shows the wait box with its Cancel, and a cancelled reading offers no file.
TEST_F(ExportDialogTest, TheReadingRunsOnAWorkerWhoseWaitBoxCancelsIt) {
    // The exclusive transaction keeps the worker's reading waiting for the database lock until
    // ROLLBACK. Until then the wait box stays up and can be found by the timer.
    Invoice(80, u"2026-11-15"_s, 12).Insert(db());
    const QString path = tempPath() + u"/waited.csv"_s;
    exec("BEGIN EXCLUSIVE;"); // the reading waits for the database
    QString shown;
    QTimer watch;
    // Every 10 ms the timer looks for the wait box with Cancel. The first time it finds one, it
    // records the label text and clicks Cancel; the !shown.isEmpty() check keeps later ticks from
    // clicking again.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<CWaitBoxDlg*>(window);
            if (box == nullptr || !box->isVisible() || box->CancelButton() == nullptr || !shown.isEmpty())
                continue;
            shown = box->findChild<QLabel*>()->text();
            QTest::mouseClick(box->CancelButton(), Qt::LeftButton);
        }
    });
    watch.start(10);
    // Returns when the dialog closes. The timer keeps firing during the modal loop, because that
    // loop runs the window thread's events.
    RunExport(false, path);
    watch.stop();
    // Releases the lock so the second run can read.
    exec("ROLLBACK;");
    // The cancelled run must show the dialog's wait text, request no save dialog, show no message,
    // and write no file.
    EXPECT_EQ(shown, CReportExportInvoicesList::WaitText);
    EXPECT_TRUE(fileDialogs().requests().isEmpty());
    EXPECT_TRUE(recorder().texts().isEmpty());
    EXPECT_FALSE(QFile::exists(path));

    // After the lock is gone, the same export runs to the end and writes document 80. This shows
    // the cancel did not leave the dialog class unable to export.
    RunExport(false, path);
    EXPECT_TRUE(ReadAll(path).contains("0000000080"));
    EXPECT_EQ(recorder().texts(), QStringList{u"Документите бяха експортирани успешно."_s});
}

// An empty queued path cancels the save dialog. For both formats the file is requested, nothing is
// written, and no message appears.
TEST_F(ExportDialogTest, CancelledFileDialogWritesAndReportsNothing) {
    Invoice(70, u"2026-11-15"_s, 12).Insert(db());
    for (const bool html : {false, true})
        RunExport(html, QString());
    EXPECT_EQ(fileDialogs().requests().size(), 2);
    EXPECT_TRUE(recorder().texts().isEmpty());
}

// The browser module fills the frame's invoiceExport entry. Calling it opens the export dialog,
// and closing with Изход makes it return Rejected.
TEST_F(ExportDialogTest, TheFrameCommandOpensTheExportOfTheBrowserModule) {
    ShellModules modules;
    AddBrowserModule(modules);
    ASSERT_TRUE(modules.invoiceExport);
    QString title;
    WhenDialog<CReportExportInvoicesList>([&title](CReportExportInvoicesList* dialog) {
        title = dialog->windowTitle();
        QTest::mouseClick(dialog->Control(CReportExportInvoicesList::IdClose), Qt::LeftButton);
    });
    EXPECT_EQ(modules.invoiceExport(doc(), nullptr), int(QDialog::Rejected));
    EXPECT_EQ(title, u"Експорт"_s);
    // Puts an empty preview hook back after the module was added, as the removal test does with
    // its browser hook in its destructor.
    DocumentPreviewHook::Install({});
}

// A long export keeps the window answering while its file is made and written: an event posted
// while the job runs is handled before the job ends (the file not yet in place), the busy cursor
// shows, and the file is whole. How long the window's thread works between two turns is the
// benchmark's figure.
TEST_F(ExportDialogTest, TheWindowAnswersWhileALongListIsExported) {
    // Builds 2000 numbered invoices of 120 with a recursive CTE, plus one partner copy each named
    // after its number. The file should then hold 2001 lines or 2001 <TR> rows, counting the
    // header.
    constexpr int Documents = 2000;
    exec(SqlGateway::Format(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %d) "
        "INSERT INTO invoices_main (doc_id, doc_dt, doc_type, store_id, oblagaema_sum, vat_sum, total_sum, "
        "canceled, pay_by, osnovanie) SELECT i, '2026-11-15', 0, %d, 100, 20, 120, 0, 0, 'basis' FROM n; "
        "INSERT INTO invoices_partners (doc_id, doc_dt, partner_name) SELECT doc_id, doc_dt, 'Partner ' || "
        "doc_id FROM invoices_main;",
        Documents, Store));
    for (const bool html : {false, true}) {
        SCOPED_TRACE(html ? "HTML" : "CSV");
        const QString path = tempPath() + (html ? u"/long.html"_s : u"/long.csv"_s);
        if (html)
            recorder().pushAnswer(mb::IdNo);
        bool fileThere = true;
        bool busyCursor = false;
        // The check runs on the window's thread while an export job is still running. It records
        // whether the file already exists and whether the wait cursor is overriding the normal one
        // at that moment.
        const JobMeanwhile meanwhile([&] {
            fileThere = QFile::exists(path);
            busyCursor = QApplication::overrideCursor() != nullptr &&
                         QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            return true;
        });
        // The basis column is ticked so that each row carries text as well as numbers.
        RunExport(html, path, [](CReportExportInvoicesList* dialog) {
            QTest::mouseClick(dialog->Control(CReportExportInvoicesList::IdShowBasis), Qt::LeftButton);
        });
        // Done() confirms the check actually ran during the job. Then the file must not yet have
        // existed at that moment, the wait cursor must have been shown, and the cursor override
        // must be gone afterwards.
        EXPECT_TRUE(meanwhile.Done());
        EXPECT_FALSE(fileThere);
        EXPECT_TRUE(busyCursor);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // The header plus one line or <TR> per document, so a file cut short or written twice
        // would miss 2001.
        EXPECT_EQ(ReadAll(path).count(html ? "<TR>" : "\r\n"), Documents + 1);
    }
}

// What the operator does to the dialog while its jobs run (the reading, the CSV file's writing,
// the HTML page's making and its writing): the dialog stays until the job has ended. A close from
// outside (its close box, Alt+F4) is done once the export's handler has returned, after the job's
// message, and asks for no file after the reading or the page's making; Esc and "Изход" are dropped,
// and a key queued in the job's last moment acts on nothing after it.
TEST_F(ExportDialogTest, TheDialogStaysUntilItsJobEndsAndNothingDoneMeanwhileActsAfterIt) {
    using WaitInput::Act;
    // One invoice, so each finished file must contain its number exactly once.
    Invoice(40, u"2026-11-15"_s, 12).Insert(db());
    enum class Job { Reading, CsvWrite, HtmlPage, HtmlWrite };
    const struct {
        Job job;
        const char* name;
    } jobs[] = {{Job::Reading, "the reading"},
                {Job::CsvWrite, "the CSV file's writing"},
                {Job::HtmlPage, "the HTML page's making"},
                {Job::HtmlWrite, "the HTML page's writing"}};
    // Each job is tried with four outside acts, plus one extra run per job where Изход is clicked
    // during Escape's turn. That makes five runs per job and twenty in all.
    const Act acts[] = {Act::CloseBox, Act::AltF4, Act::Escape, Act::KeyQueuedAtTheEnd};
    for (const auto& j : jobs) {
        for (const Act act : acts) {
            for (const bool closeButton : {false, true}) {
                // "Изход" pressed meanwhile is tried once per job.
                if (closeButton && act != Act::Escape)
                    continue;
                SCOPED_TRACE(std::string(j.name) + ", " + (closeButton ? "\"Изход\"" : WaitInput::Name(act)));
                const bool html = j.job == Job::HtmlPage || j.job == Job::HtmlWrite;
                // Only the close box and Alt+F4 ask the dialog to close. Escape, the queued key
                // and Изход must leave it open.
                const bool closes = WaitInput::AsksClose(act) && !closeButton;
                // After the reading no other job waits: a key left queued would reach the dialog.
                const QString path = j.job == Job::Reading
                                         ? QString()
                                         : tempPath() + (html ? u"/waited.html"_s : u"/waited.csv"_s);
                // Clears any file left by an earlier run before this run, so the existence checks
                // at the end apply to this run only.
                QFile::remove(path);
                // A close during the reading or the page's making asks for no file; otherwise the
                // export goes on as the operator started it.
                const bool noFileAsked = closes && (j.job == Job::Reading || j.job == Job::HtmlPage);
                // Answer No is queued only when an HTML page will actually be written, because
                // only then is the load question asked.
                recorder().clear();
                if (html && !noFileAsked)
                    recorder().pushAnswer(mb::IdNo);
                // Requests are counted against this baseline because the save-dialog log keeps
                // growing across all the runs.
                const qsizetype asked = fileDialogs().requests().size();
                if (!noFileAsked)
                    fileDialogs().push(path);

                QPointer<CReportExportInvoicesList> shown;
                bool done = false;
                bool stayed = false;
                // Does the act on the dialog and records whether the dialog was still visible
                // right after it. done marks that the act happened.
                const auto doAct = [&] {
                    if (closeButton)
                        QTest::mouseClick(shown->Control(CReportExportInvoicesList::IdClose), Qt::LeftButton);
                    else
                        WaitInput::Do(act, shown);
                    stayed = shown->isVisible();
                    done = true;
                };
                // A job on its own thread: the act while it runs, or once its end was seen.
                const auto doActDuringTheJob = [&] {
                    if (!WaitInput::AtTheEnd(act) || closeButton)
                        return doAct();
                    stayed = shown->isVisible();
                };
                const auto doActAtTheEnd = [&] {
                    if (WaitInput::AtTheEnd(act) && !closeButton)
                        doAct();
                };
                // The reading waits for the database while the test holds it, its wait box shown; the
                // window's thread then waits for the reading's end without a turn, so that the key
                // queued last is still queued when the reading's wait ends.
                QTimer watch;
                std::optional<JobMeanwhile> meanwhile;
                // The reading runs under the test's exclusive lock. Every 5 ms the timer waits for
                // the wait box, does the act once, releases the lock, and then blocks until the
                // worker's thread has finished.
                if (j.job == Job::Reading) {
                    exec("BEGIN EXCLUSIVE;");
                    QObject::connect(&watch, &QTimer::timeout, [&] {
                        if (done || shown.isNull() || !ReadingBoxShown())
                            return;
                        doAct();
                        exec("ROLLBACK;");
                        QDeadlineTimer guard(Waiting::HangGuardMs);
                        while (BackgroundWorkerCore::RunningThreads() > 0 && !guard.hasExpired())
                            std::this_thread::yield();
                    });
                    watch.start(5);
                } else {
                    // The act is tied to the export's job on its own thread, and the final
                    // callback runs at the job's end. The index argument is 1 only for the HTML
                    // page's writing, which follows the page's making.
                    meanwhile.emplace(
                        [&] {
                            doActDuringTheJob();
                            return true;
                        },
                        j.job == Job::HtmlWrite ? 1 : 0, doActAtTheEnd);
                }
                int result = -1;
                WhenDialog<CReportExportInvoicesList>([&](CReportExportInvoicesList* dialog) {
                    shown = dialog;
                    static_cast<QDateTimeEdit*>(dialog->Control(CReportExportInvoicesList::IdFrom))
                        ->setDate(QDate(2026, 11, 1));
                    static_cast<QDateTimeEdit*>(dialog->Control(CReportExportInvoicesList::IdTo))
                        ->setDate(QDate(2026, 11, 30));
                    QTest::mouseClick(dialog->Control(html ? CReportExportInvoicesList::IdHtml
                                                           : CReportExportInvoicesList::IdCsv),
                                      Qt::LeftButton);
                    // The click returns only after the export handler finishes, so everything
                    // below sees the dialog as it is after the whole export.
                    QTest::mouseClick(dialog->Control(CReportExportInvoicesList::IdExport), Qt::LeftButton);
                    // The export's handler has returned: the dialog was there all along.
                    EXPECT_TRUE(done);
                    EXPECT_TRUE(stayed);
                    EXPECT_TRUE(dialog->isVisible());
                    // A close asked from outside must still take effect, shortly after the handler
                    // returns. Any other act must have been dropped, and delivering the queued
                    // events must not make it act later.
                    if (closes) {
                        EXPECT_TRUE(WaitUntil([&] { return !dialog->isVisible(); }));
                    } else {
                        WaitInput::DeliverQueued();
                        EXPECT_TRUE(dialog->isVisible());
                    }
                    // Closes a dialog that is still open with Изход, so DoModal returns.
                    if (dialog->isVisible())
                        QTest::mouseClick(dialog->Control(CReportExportInvoicesList::IdClose),
                                          Qt::LeftButton);
                });
                {
                    // The dialog lives in its own block, so it is destroyed before the timer stops
                    // and before the checks run.
                    CReportExportInvoicesList dialog(&doc());
                    result = dialog.DoModal();
                }
                watch.stop();
                // If the act never happened, the reading's lock was never released by the timer,
                // so it is released here to leave the database usable for the next run.
                if (j.job == Job::Reading && !done)
                    exec("ROLLBACK;");
                // Every path ends as Rejected: the close box, Alt+F4 and Изход all close without
                // accepting.
                EXPECT_EQ(result, int(QDialog::Rejected));

                EXPECT_EQ(fileDialogs().requests().size() - asked, noFileAsked ? 0 : 1);
                // Only a completed CSV write shows its success message. An HTML run that asked for
                // a file shows the load question, and the reading runs, whose file dialog is
                // cancelled, show nothing.
                QStringList messages;
                if (j.job == Job::CsvWrite)
                    messages = {u"Документите бяха експортирани успешно."_s};
                else if (html && !noFileAsked)
                    messages = {u"Данните бяха експортирани успешно. Зареждане?"_s};
                EXPECT_EQ(recorder().texts(), messages);
                // When a file was asked for, it must hold the document once. A close that skipped
                // the file request must leave no file at the path.
                if (!path.isEmpty() && !noFileAsked) {
                    EXPECT_EQ(ReadAll(path).count("0000000040"), 1);
                } else if (!path.isEmpty()) {
                    EXPECT_FALSE(QFile::exists(path));
                }
            }
        }
    }
}

// The CSV file of the same documents and options is the same, byte for byte, whoever makes it:
// the desktop's own separators (Bulgarian: ";" and the decimal comma; C: "," and the point), the
// compatibility quoting and code page 1251 each as they were written before.
TEST_F(ExportDialogTest, CsvFileBytesForEachDesktopAndOptionStayAsWritten) {
    // Its total of 1234567.89 gives a base of 1028806.58 and VAT of 205761.32. The cost is 3 ×
    // 12.345 = 37.035, written 37.03. The name, basis and address contain quotes, ";", a leading
    // "=" and a line break inside a field.
    Invoice(90, u"2026-11-02"_s, 1234567.89)
        .PartnerName(u"Кафе \"Арома\"; ООД"_s)
        .Set("osnovanie", u"=договор\r\nред 2"_s)
        .Line(TestDocumentLine(u"A1"_s).Quantity(3).CostPrice(12.345))
        .Insert(db());
    exec(ToAnsi(u"UPDATE invoices_partners SET partner_city = 'София', partner_address = 'ул. \"Първа\" 1', "
                u"partner_tax_id = '007', partner_bulstat = 'BG123456786' WHERE doc_id = '90';"_s));
    // The credit note's line is -1 × -4.5, a product of 4.5, yet its cost is written as -4.50,
    // with the credit note's sign. With pay_by 3 the row is expected to read "с карта".
    Invoice(91, u"2026-11-03"_s, -12)
        .Type(2)
        .Set("pay_by", 3)
        .Line(TestDocumentLine(u"B1"_s).Quantity(-1).CostPrice(-4.5))
        .Insert(db());
    // Cancelled, so its amounts and its cost of 1 × 2 are all written as 0.00.
    Invoice(92, u"2026-11-04"_s, 60)
        .Set("canceled", 1)
        .Line(TestDocumentLine(u"C1"_s).Quantity(1).CostPrice(2))
        .Insert(db());
    struct Case {
        QLocale::Language language;
        const char16_t* separator;
        int compatibility;
        int ansi;
        const char16_t* text; // the file's text, after the byte-order mark outside code page 1251
    };
    // An empty separator lets the desktop choose: ";" with the Bulgarian comma, "," with the C
    // point. Compatibility mode wraps text as ="…" and numbers in quotes, and quotes a field
    // starting with "=" as plain text. ansi 1 writes code page 1251 with no mark.
    const Case cases[] = {
        {QLocale::Bulgarian, u"", 0, 0,
         u"\"фактура №\";\"дата\";\"наименование на клиент\";\"булстат\";\"ИН по ЗДДС\";\"адрес\";\"данъчна "
         u"основа\";\"ДДС\";\"обща стойност\";\"отчетна стойност\";\"обект\";\"начин на "
         u"плащане\";\"основание\"\r\n"
         u"0000000090;\"02.11.2026\";\"Кафе \"\"Арома\"\"; ООД\";\"007\";\"BG123456786\";\"София, ул. "
         u"\"\"Първа\"\" 1\";1028806,58;205761,32;1234567,89;37,03;\"Център\";\"в брой\";\"'=договор\r\n"
         u"ред 2\"\r\n"
         u"0000000091;\"03.11.2026\";\"Алфа ООД\";\"\";\"\";\"\";-10,00;-2,00;-12,00;-4,50;\"Център\";\"с "
         u"карта\";\"договор\"\r\n"
         u"0000000092;\"04.11.2026\";\"Алфа ООД\";\"\";\"\";\"\";0,00;0,00;0,00;0,00;\"Център\";\"в "
         u"брой\";\"договор\"\r\n"},
        {QLocale::C, u"", 0, 0,
         u"\"фактура №\",\"дата\",\"наименование на клиент\",\"булстат\",\"ИН по ЗДДС\",\"адрес\",\"данъчна "
         u"основа\",\"ДДС\",\"обща стойност\",\"отчетна стойност\",\"обект\",\"начин на "
         u"плащане\",\"основание\"\r\n"
         u"0000000090,\"02.11.2026\",\"Кафе \"\"Арома\"\"; ООД\",\"007\",\"BG123456786\",\"София, ул. "
         u"\"\"Първа\"\" 1\",1028806.58,205761.32,1234567.89,37.03,\"Център\",\"в брой\",\"'=договор\r\n"
         u"ред 2\"\r\n"
         u"0000000091,\"03.11.2026\",\"Алфа ООД\",\"\",\"\",\"\",-10.00,-2.00,-12.00,-4.50,\"Център\",\"с "
         u"карта\",\"договор\"\r\n"
         u"0000000092,\"04.11.2026\",\"Алфа ООД\",\"\",\"\",\"\",0.00,0.00,0.00,0.00,\"Център\",\"в "
         u"брой\",\"договор\"\r\n"},
        {QLocale::Bulgarian, u";", 1, 0,
         u"=\"фактура №\";=\"дата\";=\"наименование на клиент\";=\"булстат\";=\"ИН по "
         u"ЗДДС\";=\"адрес\";=\"данъчна основа\";=\"ДДС\";=\"обща стойност\";=\"отчетна "
         u"стойност\";=\"обект\";=\"начин на плащане\";=\"основание\"\r\n"
         u"\"0000000090\";=\"02.11.2026\";\"=\"\"Кафе \"\"\"\"Арома\"\"\"\"; "
         u"ООД\"\"\";=\"007\";=\"BG123456786\";=\"София, ул. \"\"Първа\"\" "
         u"1\";\"1028806,58\";\"205761,32\";\"1234567,89\";\"37,03\";=\"Център\";=\"в "
         u"брой\";\"=\"\"=договор\r\n"
         u"ред 2\"\"\"\r\n"
         u"\"0000000091\";=\"03.11.2026\";=\"Алфа "
         u"ООД\";=\"\";=\"\";=\"\";\"-10,00\";\"-2,00\";\"-12,00\";\"-4,50\";=\"Център\";=\"с "
         u"карта\";=\"договор\"\r\n"
         u"\"0000000092\";=\"04.11.2026\";=\"Алфа "
         u"ООД\";=\"\";=\"\";=\"\";\"0,00\";\"0,00\";\"0,00\";\"0,00\";=\"Център\";=\"в "
         u"брой\";=\"договор\"\r\n"},
        {QLocale::C, u"{tab}", 1, 1,
         u"=\"фактура №\"\t=\"дата\"\t=\"наименование на клиент\"\t=\"булстат\"\t=\"ИН по "
         u"ЗДДС\"\t=\"адрес\"\t=\"данъчна основа\"\t=\"ДДС\"\t=\"обща стойност\"\t=\"отчетна "
         u"стойност\"\t=\"обект\"\t=\"начин на плащане\"\t=\"основание\"\r\n"
         u"\"0000000090\"\t=\"02.11.2026\"\t=\"Кафе \"\"Арома\"\"; "
         u"ООД\"\t=\"007\"\t=\"BG123456786\"\t=\"София, ул. \"\"Първа\"\" "
         u"1\"\t\"1028806.58\"\t\"205761.32\"\t\"1234567.89\"\t\"37.03\"\t=\"Център\"\t=\"в "
         u"брой\"\t\"=\"\"=договор\r\n"
         u"ред 2\"\"\"\r\n"
         u"\"0000000091\"\t=\"03.11.2026\"\t=\"Алфа "
         u"ООД\"\t=\"\"\t=\"\"\t=\"\"\t\"-10.00\"\t\"-2.00\"\t\"-12.00\"\t\"-4.50\"\t=\"Център\"\t=\"с "
         u"карта\"\t=\"договор\"\r\n"
         u"\"0000000092\"\t=\"04.11.2026\"\t=\"Алфа "
         u"ООД\"\t=\"\"\t=\"\"\t=\"\"\t\"0.00\"\t\"0.00\"\t\"0.00\"\t\"0.00\"\t=\"Център\"\t=\"в "
         u"брой\"\t=\"договор\"\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QLocale::languageToCode(c.language).toStdString() + " compatibility " +
                     std::to_string(c.compatibility));
        // The desktop locale is set for this case only. The three settings are written before the
        // dialog opens, so the export reads them when it runs.
        const ScopedDefaultLocale desktop{QLocale(c.language)};
        Profile::WriteString(u"Settings"_s, u"CsvSep"_s, QString::fromUtf16(c.separator));
        Profile::WriteInt(u"Settings"_s, u"CsvExportCompatibilityMode"_s, c.compatibility);
        Profile::WriteInt(u"Settings"_s, u"DefaultCsvEncodingForExport"_s, c.ansi);
        const QString path = tempPath() + u"/bytes.csv"_s;
        RunExport(false, path, [](CReportExportInvoicesList* dialog) {
            for (const int option :
                 {CReportExportInvoicesList::IdShowCost, CReportExportInvoicesList::IdShowStore,
                  CReportExportInvoicesList::IdShowBasis, CReportExportInvoicesList::IdShowAddress})
                QTest::mouseClick(dialog->Control(option), Qt::LeftButton);
        });
        const QString text = QString::fromUtf16(c.text);
        // In code page 1251 the expected text is converted with ToAnsi and has no mark. Otherwise
        // it is the UTF-8 mark followed by UTF-8 text.
        EXPECT_EQ(ReadAll(path), c.ansi ? ToAnsi(text) : QByteArray("\xEF\xBB\xBF") + text.toUtf8());
    }
}

} // namespace

// An invoice, its debit note and its credit note stored under one number, as saves store them (each
// document's lines numbered from 1, the debit note saved right after the invoice, the credit note's
// quantities and costs negative): each row's cost is its own document's, with its document's sign.
TEST_F(ExportDialogTest, EachDocumentOfOneNumberWritesTheCostOfItsOwnLinesWithItsSign) {
    // Builds a line with an explicit seq_id, so each document's lines can start again from 1, as
    // the comment above the test describes.
    const auto line = [](const char16_t* code, double quantity, double cost, int seq) {
        return TestDocumentLine(QString::fromUtf16(code))
            .Quantity(quantity)
            .CostPrice(cost)
            .Set("seq_id", seq);
    };
    // Invoice cost: 2 × 10 + 1 × 4 = 24. Debit note: 1 × 1 = 1. Credit note: -1 × -10, a product
    // of 10, written as -10 with its document's sign.
    Invoice(60, u"2026-11-03"_s, 120).Line(line(u"A1", 2, 10, 1)).Line(line(u"B1", 1, 4, 2)).Insert(db());
    Invoice(60, u"2026-11-03"_s, 12).Type(1).Line(line(u"D1", 1, 1, 1)).Insert(db());
    Invoice(60, u"2026-11-03"_s, -12).Type(2).Line(line(u"A1", -1, -10, 1)).Insert(db());
    const QString path = tempPath() + u"/costs.csv"_s;
    RunExport(false, path, [](CReportExportInvoicesList* dialog) {
        QTest::mouseClick(dialog->Control(CReportExportInvoicesList::IdShowCost), Qt::LeftButton);
    });

    // The amounts as numbers, whatever decimal separator the locale writes.
    QStringList costs;
    // Column 8 is the cost: eight default columns come before it, and payment, still on by
    // default, follows it.
    for (const QStringList& record :
         SpreadsheetCsvReader::Records(QString::fromUtf8(ReadAll(path).mid(3)), u";"_s).mid(1))
        costs.append(QString::number(QString(record.value(8)).replace(u',', u'.').toDouble()));
    EXPECT_EQ(costs, (QStringList{u"24"_s, u"1"_s, u"-10"_s}));
}
