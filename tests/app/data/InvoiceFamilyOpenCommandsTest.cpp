// Every command that opens a document from a row of a list, a report or a cash operation opens the
// row's own document, by its kind and number: an invoice, its debit note and its credit note under
// one number each show themselves (title, client, lines), and so does each under a number of its
// own.
#include "app/browser/BrowserModule.h"
#include "app/browser/CDocPreviewDlg.h"
#include "app/browser/CSelectOldDocumentDlg.h"
#include "app/cash/CNewCaseOpDlg.h"
#include "app/data/records/CDBCaseRecordEntry.h"
#include "app/data/records/st_cash_operation.h"
#include "app/reports/sales/CReportSellsByPartnerDlg.h"
#include "app/reports/sales/SalesRowMaker.h"
#include "app/reports/stock/CFilterSellReportDlg.h"
#include "app/shell/DocumentBrowserHook.h"
#include "app/shell/DocumentPreviewHook.h"
#include "app/shell/ShellModules.h"
#include "tests/app/cash/CashViewFixture.h"
#include "tests/app/reports/stock/TestReportView.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestRecords.h"

#include <QApplication>
#include <QTimer>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// One document of the invoice family with the stock note made with it and the cash operation on
// that note.
struct Case {
    int kind;    // 0 invoice, 1 debit note, 2 credit note
    bool shared; // under the number the three kinds share, else under a number of its own
    qint64 number;
    qint64 note;
    int operation;
    QString code; // its line's item code; the note's line is "N" and the code
    QString day;

    QString Name() const {
        static const char* const kinds[] = {"invoice", "debit note", "credit note"};
        return QString::fromLatin1(kinds[kind]) +
               (shared ? u" sharing its number"_s : u" of its own number"_s);
    }
    // What its quick preview shows: the title, the client and the item codes.
    QString Shown() const {
        static const char16_t* const clients[] = {u"Клиент Север ЕООД", u"Клиент Изток ЕООД",
                                                  u"Клиент Юг ЕООД"};
        return u"ФАКТУРА № %1 / %2|клиент: %3|%4"_s.arg(
            GetDocIDAsString(number, 0), QDate::fromString(day, Qt::ISODate).toString(u"dd.MM.yyyy"_s),
            QString::fromUtf16(clients[kind]), code);
    }
};

class InvoiceFamilyOpenCommandsTest : public CashViewFixture {
protected:
    void SetUp() override {
        UseStore(1);
        AddPartner(1, u"Клиент Север ЕООД"_s);
        AddPartner(2, u"Клиент Изток ЕООД"_s);
        AddPartner(3, u"Клиент Юг ЕООД"_s);
        for (const bool shared : {true, false})
            for (int kind = 0; kind < 3; ++kind) {
                const int index = int(m_cases.size());
                Case c{kind,
                       shared,
                       shared ? 10 : 20 + kind,
                       100 + index,
                       50 + index,
                       (shared ? u"S%1"_s : u"O%1"_s).arg(kind),
                       u"2024-03-%1"_s.arg(15 + kind)};
                Add(c);
                m_cases.append(c);
            }
        for (const char* copies :
             {"invoices_partners", "invoices_firmdata", "stokovi_partners", "stokovi_firmdata"})
            exec(SqlGateway::Format("UPDATE %s SET doc_dt = '2024-03-15';", copies));
        // The real quick preview, as the browser module installs it.
        AddBrowserModule(m_modules);
    }
    void TearDown() override {
        DocumentPreviewHook::Install({});
        DocumentBrowserHook::Install({});
    }

    // The case's document, or its stock note, with one line of the code: dated, of the kind, to the
    // kind's client, in store 1.
    static TestDocument Stored(TestDocument document, const Case& c, const TestDocumentLine& line) {
        document.Date(c.day)
            .Type(c.kind)
            .Store(1)
            .PartnerId(c.kind + 1)
            .PartnerName(u"Копие"_s)
            .FirmVat(0, 20)
            .Discount(0)
            .Line(line);
        return document;
    }
    static TestDocumentLine Line(const QString& code, double sign) {
        return TestDocumentLine(code)
            .Name(u"Стока"_s)
            .Quantity(sign)
            .Price(5)
            .EndPrice(sign * 5)
            .Store(1)
            .Set("sel_price", 1)
            .Set("seq_id", 1);
    }

    void Add(const Case& c) {
        const double sign = c.kind == 2 ? -1 : 1;
        Stored(TestDocument::Invoice(c.number), c, Line(c.code, sign))
            .Set("canceled", 0)
            .Set("all_sum", sign * 5)
            .Set("oblagaema_sum", sign * 5)
            .Set("total_sum", sign * 5)
            .Insert(db());
        Stored(TestDocument::StockNote(c.note), c,
               Line(u"N"_s + c.code, sign).Set("invoiced", 1).Set("invoice_id", c.number))
            .Set("invoiced", 1)
            .Set("invoice_id", c.number)
            .Insert(db());
        AddOperation({.recId = c.operation,
                      .type = 0,
                      .date = "2024-03-20",
                      .amount = sign * 5,
                      .partnerId = c.kind + 1,
                      .basedOn = c.note,
                      .invoice = c.number});
    }

    // Runs the command and answers what each quick preview it opened showed, in order.
    static QStringList Previewed(const std::function<void()>& command) {
        QStringList shown;
        QTimer catcher;
        catcher.setInterval(10);
        QObject::connect(&catcher, &QTimer::timeout, [&shown] {
            auto* preview = qobject_cast<CDocPreviewDlg*>(QApplication::activeModalWidget());
            if (preview == nullptr || !preview->isVisible())
                return;
            CSortedListCtrl* list = preview->List();
            QStringList codes;
            for (int row = 0; row < list->GetItemCount(); ++row) {
                const QString code = list->GetItemText(row, 0);
                if (!code.isEmpty() && code != u"код"_s && !code.startsWith(u'-'))
                    codes.append(code);
            }
            shown.append(list->GetItemText(0, 1) + u'|' + list->GetItemText(1, 1) + u'|' + codes.join(u','));
            preview->reject();
        });
        catcher.start();
        command();
        return shown;
    }

    // The sales report, detailed, over March, from the invoices or from the stock notes.
    std::unique_ptr<CReportSellsByPartnerDlg> OpenSalesReport(bool invoices) {
        auto view = std::make_unique<CReportSellsByPartnerDlg>(doc(), m_reportHost);
        view->resize(1200, 700);
        view->OnInitialUpdate();
        view->show();
        EXPECT_TRUE(WaitForExposed(view.get()));
        EXPECT_TRUE(WaitUntil([&] { return view->Panel() != nullptr; }));
        CFilterSellReportDlg* panel = view->Panel();
        const auto click = [panel](int id) {
            auto* button = panel->findChild<QAbstractButton*>(QString::number(id));
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
        };
        panel->findChild<QDateEdit*>(QString::number(CReportFilterPanel::IdcFrom))
            ->setDate(QDate(2024, 3, 1));
        panel->findChild<QDateEdit*>(QString::number(CReportFilterPanel::IdcTo))->setDate(QDate(2024, 3, 31));
        click(CReportFilterPanel::IdcDetailed);
        click(invoices ? CFilterSellReportDlg::IdcInvoices : CFilterSellReportDlg::IdcStockNotes);
        m_reportHost.panes[5].clear();
        QTest::mouseClick(panel->findChild<QPushButton*>(QString::number(CReportFilterPanel::IdcApply)),
                          Qt::LeftButton);
        EXPECT_TRUE(WaitUntil([&] { return m_reportHost.panes[5].endsWith(u"сек."_s); }));
        return view;
    }
    // A double click on the cell of the report's row whose item code is `code`.
    static void DoubleClickRow(CReportSellsByPartnerDlg& view, const QString& code, int column) {
        CSortedListCtrl* list = view.List();
        int row = 0;
        while (row < list->GetItemCount() && list->GetItemText(row, SalesRowMaker::DetCode) != code)
            ++row;
        ASSERT_LT(row, list->GetItemCount()) << code.toStdString();
        const QRect cell = list->visualRect(list->model()->index(row, column));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    }

    QList<Case> m_cases;
    ShellModules m_modules;
    RecordingViewHost m_reportHost;
};

TEST_F(InvoiceFamilyOpenCommandsTest, EveryCommandOpensTheRowsOwnDocument) {
    CBrinvastelDoc::SetDocListShowMode(0); // the browser lists every document
    const struct {
        const char* command;
        int previews; // how many previews of the row the command opens
        // Opens the case's document as the command does.
        std::function<void(const Case&)> open;
    } commands[] = {
        {"sales report over invoices: double click on the document", 1,
         [this](const Case& c) {
             auto view = OpenSalesReport(true);
             DoubleClickRow(*view, c.code, SalesRowMaker::DetDocument);
         }},
        {"sales report over stock notes: double click on the invoice", 1,
         [this](const Case& c) {
             auto view = OpenSalesReport(false);
             DoubleClickRow(*view, u"N"_s + c.code, SalesRowMaker::DetInvoice);
         }},
        {"cash register: \"Преглед на фактурата...\"", 1,
         [this](const Case& c) {
             Open();
             ApplyPeriod(QDate(2024, 3, 1), QDate(2024, 3, 31));
             select({int(column(0).indexOf(QString::number(c.operation)))});
             view().HandleCommand(CCaseDlg::IdPreviewInvoice);
             m_view.reset();
         }},
        {"cash operation dialog: the invoice's preview button", 1,
         [this](const Case& c) {
             st_cash_operation operation;
             QList<CDBCaseRecordEntry> payments;
             ASSERT_EQ(doc().LoadCashOperation(&operation, c.operation, &payments), 1);
             CNewCaseOpDlg dialog(&doc());
             dialog.SetOperation(operation, payments, QString());
             OnNextModal([&dialog](QWidget*) {
                 EXPECT_TRUE(WaitForActive(&dialog));
                 QTest::mouseClick(dialog.Control(CNewCaseOpDlg::IdPreviewInvoice), Qt::LeftButton);
                 dialog.reject();
             });
             dialog.DoModal();
         }},
        {"document browser: the preview of the row", 2,
         [this](const Case& c) {
             // The invoices' list, and the kind's own list of debit or credit notes.
             for (const int mode : {3, c.kind == 1 ? 12 : c.kind == 2 ? 13 : 15}) {
                 CSelectOldDocumentDlg browser(&doc(), mode, 0, 0, QString());
                 browser.show();
                 ASSERT_TRUE(WaitForActive(&browser));
                 ASSERT_TRUE(WaitUntil([&] { return browser.IsIdle(); }));
                 int row = 0;
                 while (row < browser.Rows().RowCount() &&
                        (browser.CellText(row, 0) != GetDocIDAsString(c.number, 0) ||
                         DocumentPreviewHook::DocTypeOfRowTag(browser.Rows().Tag(row)) != c.kind))
                     ++row;
                 ASSERT_LT(row, browser.Rows().RowCount()) << mode;
                 browser.List()->SelectItem(row);
                 QTest::mouseClick(browser.findChild<QPushButton*>(u"1678"_s), Qt::LeftButton);
                 browser.OnCancel();
             }
         }},
    };
    for (const auto& command : commands)
        for (const Case& c : m_cases) {
            SCOPED_TRACE(std::string(command.command) + ": " + c.Name().toStdString());
            EXPECT_EQ(Previewed([&] { command.open(c); }).join(u" + "_s).toStdString(),
                      QStringList(command.previews, c.Shown()).join(u" + "_s).toStdString());
        }
    EXPECT_EQ(recorder().count(), 0);
}

} // namespace
