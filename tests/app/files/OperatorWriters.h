#pragma once

// Every writer of a file the operator names, as the operator starts it, on a fixture with enough
// invoices for lists of tens of kilobytes; shared by the tests of the writers' disks and names.
#include "app/items/ItemsRegisterExport.h"
#include "app/stockops/CGKDetailsDlg.h"
#include "platform/MessageBox.h"
#include "platform/PrintJob.h"
#include "platform/PrintableView.h"
#include "platform/Profile.h"
#include "tests/app/browser/InvoiceExportDriving.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/ScopedLocale.h"
#include "tests/support/TestRecords.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

// Pages of text for the printout.
class PagesView : public PrintableView {
public:
    void OnBeginPrinting(PrintDC&, PrintInfo& info) override { info.SetMaxPage(12); }
    void OnPrint(PrintDC& dc, PrintInfo& info) override {
        for (int line = 0; line < 40; ++line)
            dc.TextOut(200, -200 - 60 * line,
                       QStringLiteral("Фактура 0000000057, страница %1, ред %2").arg(info.curPage).arg(line));
    }
};

// One writer of the program, as the operator starts it: writes `path` (or the file the operator
// names in the file dialog) and tells the operator what became of it.
struct Writer {
    const char* name;
    QString fileName;
    // The message that opens a failure's words; empty where the writer tells its own.
    QString lead;
    // The writer asks the operator for the file (the test answers with the path).
    bool asks;
    std::function<void(const QString& path)> write;
    // The ending the program gives a name the operator typed without it; empty: none.
    QString ending = {};

    bool IsPrintout() const { return lead.startsWith(QStringLiteral("Документът")); }
    // What the operator is told when the file cannot be written for `reason`.
    QString Words(const QString& path, const QString& reason) const {
        if (IsPrintout())
            return lead + u'\n' + path + QStringLiteral("\n\n") + reason;
        return (lead.isEmpty() ? QStringLiteral("Файлът „%1“ не може да бъде записан.").arg(path) : lead) +
               QStringLiteral("\n\n") + reason;
    }
};

inline const QByteArray Earlier = "the earlier file, 28 bytes.\n";

// Whether the operator was shown an error.
inline bool ToldAnError(const MessageRecorder& recorder) {
    for (const UserMessage& message : recorder.messages()) {
        if ((message.flags & mb::IconError) == mb::IconError)
            return true;
    }
    return false;
}

class OperatorWritersFixture : public DatabaseFixture {
protected:
    static constexpr int Store = 1;

    void SetUp() override {
        Profile::WriteString(QStringLiteral("Settings"), QStringLiteral("CsvSep"), QStringLiteral(";"));
        TestStore(Store, QStringLiteral("Център")).Insert(db());
        for (int number = 1; number <= 150; ++number)
            TestDocument::Invoice(number)
                .Date(QStringLiteral("2026-11-15"))
                .Store(Store)
                .Set("oblagaema_sum", 100.0)
                .VatSum(20.0)
                .Set("total_sum", 120.0)
                .Set("pay_by", 0)
                .Set("osnovanie", QStringLiteral("договор за доставка на стоки и услуги"))
                .PartnerName(QStringLiteral("Алфа ООД, търговия на едро и дребно"))
                .Insert(db());
    }

    const ScopedDefaultLocale m_locale{QLocale::c()};

    void ExportInvoices(bool html) { RunInvoiceExport(doc(), html); }

    void ExportWarrantyConditions(const QString& text) {
        st_gk_conditions card{0, text};
        CGKDetailsDlg dialog(&doc(), &card);
        qobject_cast<QPlainTextEdit*>(dialog.Control(CGKDetailsDlg::IdText))->setPlainText(text);
        static_cast<QPushButton*>(dialog.Control(CGKDetailsDlg::IdExport))->click();
    }

    // The items register's five exports, the invoice list as CSV and as HTML, the warranty
    // conditions and a printout to PDF. A question after a written page (open it?) is answered No.
    QList<Writer> Writers() {
        QString conditions;
        for (int line = 0; line < 400; ++line)
            conditions += QStringLiteral("Гаранцията важи при правилна употреба, ред %1.\n").arg(line);
        QList<Writer> writers;
        static const char* const registerNames[] = {
            "the items register's listed columns", "the items register's listed columns as text",
            "the items register's prices", "the items register's barcodes",
            "the items register's quantities"};
        for (const int kind :
             {ItemsRegisterExport::ListedCsv, ItemsRegisterExport::ListedText, ItemsRegisterExport::Prices,
              ItemsRegisterExport::Barcodes, ItemsRegisterExport::Quantities}) {
            QByteArray content;
            for (int line = 0; line < 600; ++line)
                content += QStringLiteral("A%1;\"Болт М8, поцинкован\";бр.;0.50;%2\r\n")
                               .arg(line)
                               .arg(kind)
                               .toUtf8();
            writers.append({registerNames[kind],
                            ItemsRegisterExport::DefaultFileName(kind),
                            {},
                            false,
                            [content](const QString& path) {
                                QString error;
                                if (!ItemsRegisterExport::WriteFile(path, content, &error))
                                    ShowMessageBox(error, mb::Ok | mb::IconError);
                            }});
        }
        writers.append({"the invoice list as CSV", QStringLiteral("фактури.csv"),
                        QStringLiteral("Възникна грешка"), true,
                        [this](const QString&) { ExportInvoices(false); }, QStringLiteral(".csv")});
        writers.append({"the invoice list as HTML",
                        QStringLiteral("фактури.html"),
                        {},
                        true,
                        [this](const QString&) {
                            recorder().pushAnswer(mb::IdNo);
                            ExportInvoices(true);
                        },
                        QStringLiteral(".html")});
        writers.append({"the warranty conditions",
                        QStringLiteral("условия.txt"),
                        {},
                        true,
                        [conditions, this](const QString&) { ExportWarrantyConditions(conditions); },
                        QStringLiteral(".txt")});
        writers.append({"a printout to PDF", QStringLiteral("Фактура 0000000057.pdf"),
                        QStringLiteral("Документът не можа да бъде записан във файла"), false,
                        [](const QString& path) {
                            PagesView view;
                            PrintJob(view).PrintToPdf(path);
                        }});
        return writers;
    }
};
