// Printouts reach a PDF file the operator names, through the print dialog and the preview's
// Ctrl+P, on a desk with or without a printer; a print that fails is told to the operator and
// never answers success.
#include "platform/PrintJob.h"

#include "platform/PrintableView.h"
#include "tests/support/PdfText.h"
#include "tests/support/PreviewDriving.h"
#include "tests/support/ScopedHook.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Two pages, each with its own line of text.
class TwoPageView : public PrintableView {
public:
    void OnBeginPrinting(PrintDC&, PrintInfo& info) override { info.SetMaxPage(2); }
    void OnPrint(PrintDC& dc, PrintInfo& info) override {
        dc.TextOut(200, -200, u"Складова разписка, страница %1"_s.arg(info.curPage));
    }
};

const QString PrinterFailure =
    u"Документът не можа да бъде отпечатан. Проверете принтера и опитайте отново."_s;

QString FileFailure(const QString& path) {
    return u"Документът не можа да бъде записан във файла\n%1\n\nПроверете дали папката съществува и дали "
           u"имате права за запис в нея, и опитайте отново."_s.arg(path);
}

class PrintOutputTest : public TestEnvironment {
protected:
    // The text of each page of the PDF file, as the two-page view printed it.
    static void ExpectThePrintout(const QString& pdf) {
        const QStringList pages = PdfText::Pages(pdf);
        ASSERT_EQ(pages.size(), 2) << pdf.toStdString();
        EXPECT_EQ(pages[0].trimmed(), u"Складова разписка, страница 1"_s);
        EXPECT_EQ(pages[1].trimmed(), u"Складова разписка, страница 2"_s);
    }
};

// The print dialog offers the PDF file, proposed in the documents folder under the document's
// name; the operator may name another. Either way the file holds the document's pages.
TEST_F(PrintOutputTest, ThePrintDialogWritesThePdfFileTheOperatorNames) {
    const struct Case {
        const char* name;
        QString typed; // empty: the proposed file is kept
        QString written;
    } cases[] = {
        {"the proposed file", {}, documentsFolder() + u"Доставка 12.pdf"_s},
        {"a file the operator names", tempPath() + u"/избрана.pdf"_s, tempPath() + u"/избрана.pdf"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString proposed;
        int dialogs = 0;
        ScopedHook hook(PrintJob::SetDialogHook, [&](QDialog& dialog) {
            ++dialogs;
            EXPECT_TRUE(qobject_cast<QPrintDialog*>(&dialog));
            return ChoosePdfFileInPrintDialog(dialog, c.typed, &proposed);
        });
        TwoPageView view;
        QPrinter printer(QPrinter::HighResolution);
        EXPECT_TRUE(PrintJob(view, u"Доставка 12"_s).PrintWithDialog(printer, nullptr));
        hook.restore();
        EXPECT_EQ(dialogs, 1);
        EXPECT_EQ(proposed, documentsFolder() + u"Доставка 12.pdf"_s);
        ExpectThePrintout(c.written);
        EXPECT_EQ(recorder().count(), 0);
        QFile::remove(c.written);
    }
}

// The print dialog proposes a new file named after the document: never one that is there
// already, nor a name no file may have.
TEST_F(PrintOutputTest, TheProposedFileIsNewAndNamedAfterTheDocument) {
    QFile taken(documentsFolder() + u"Оферта.pdf"_s);
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();
    const struct Case {
        QString document;
        QString proposed;
    } cases[] = {
        {u"Оферта"_s, u"Оферта (2).pdf"_s},
        {u"Фактура 1/2"_s, u"Фактура 1_2.pdf"_s},
        {QString(), u"Документ.pdf"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document.toStdString());
        QString proposed;
        ScopedHook hook(PrintJob::SetDialogHook, [&](QDialog& dialog) {
            if (auto* fileName = dialog.findChild<QLineEdit*>(u"filename"_s))
                proposed = fileName->text();
            return int(QDialog::Rejected);
        });
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(c.document);
        EXPECT_EQ(PrintJob::RunPrintDialog(printer, nullptr), QDialog::Rejected);
        EXPECT_EQ(proposed, documentsFolder() + c.proposed);
    }
}

// Ctrl+P in the preview opens the print dialog; choosing the PDF file there and pressing Enter
// writes the file and closes the preview.
TEST_F(PrintOutputTest, CtrlPInThePreviewThenTheFileAndEnterWriteThePdf) {
    int printDialogs = 0;
    QString proposed;
    ScopedHook hook(PrintJob::SetDialogHook, [&](QDialog& dialog) {
        if (qobject_cast<QPrintDialog*>(&dialog) != nullptr) {
            ++printDialogs;
            return ChoosePdfFileInPrintDialog(dialog, {}, &proposed);
        }
        return PressCtrlPInPreview(dialog);
    });
    TwoPageView view;
    QPrinter printer(QPrinter::HighResolution);
    EXPECT_EQ(PrintJob(view, u"Складова разписка"_s).Preview(printer, nullptr), QDialog::Accepted);
    hook.restore();
    EXPECT_EQ(printDialogs, 1);
    EXPECT_EQ(proposed, documentsFolder() + u"Складова разписка.pdf"_s);
    ExpectThePrintout(documentsFolder() + u"Складова разписка.pdf"_s);
    EXPECT_EQ(recorder().count(), 0);
}

// A print that fails is told in the operator's words, answers failure, and leaves the preview
// open for another try.
TEST_F(PrintOutputTest, AFailedPrintIsToldAndNotTakenForSuccess) {
    const QString unwritable = tempPath() + u"/няма такава папка/разписка.pdf"_s;
    const struct Case {
        const char* name;
        std::function<bool(PrintableView&)> print;
        QString message;
    } cases[] = {
        {"through the dialog to a file that cannot be written",
         [&](PrintableView& view) {
             ScopedHook hook(PrintJob::SetDialogHook, [&](QDialog& dialog) {
                 auto* printDialog = qobject_cast<QPrintDialog*>(&dialog);
                 EXPECT_TRUE(printDialog);
                 if (printDialog != nullptr) {
                     printDialog->printer()->setOutputFormat(QPrinter::PdfFormat);
                     printDialog->printer()->setOutputFileName(unwritable);
                 }
                 return int(QDialog::Accepted);
             });
             QPrinter printer(QPrinter::HighResolution);
             return PrintJob(view).PrintWithDialog(printer, nullptr);
         },
         FileFailure(unwritable)},
        {"a PDF file that cannot be written",
         [&](PrintableView& view) { return PrintJob(view).PrintToPdf(unwritable); }, FileFailure(unwritable)},
        {"on a printer that is none",
         [](PrintableView& view) {
             QPrinter printer(QPrinter::HighResolution);
             printer.setOutputFormat(QPrinter::PdfFormat);
             return PrintJob(view).Print(printer);
         },
         PrinterFailure},
        {"from the preview to a file that cannot be written",
         [&](PrintableView& view) {
             bool stayedOpen = false;
             ScopedHook hook(PrintJob::SetDialogHook, [&](QDialog& dialog) {
                 if (auto* printDialog = qobject_cast<QPrintDialog*>(&dialog)) {
                     printDialog->printer()->setOutputFormat(QPrinter::PdfFormat);
                     printDialog->printer()->setOutputFileName(unwritable);
                     return int(QDialog::Accepted);
                 }
                 return PressCtrlPInPreview(dialog, &stayedOpen);
             });
             QPrinter printer(QPrinter::HighResolution);
             const int result = PrintJob(view).Preview(printer, nullptr);
             EXPECT_TRUE(stayedOpen);
             return result == QDialog::Accepted;
         },
         FileFailure(unwritable)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder().clear();
        TwoPageView view;
        EXPECT_FALSE(c.print(view));
        ASSERT_EQ(recorder().count(), 1);
        EXPECT_EQ(recorder().last().text, c.message);
        EXPECT_EQ(recorder().last().flags & mb::IconMask, mb::IconError);
        EXPECT_FALSE(QFile::exists(unwritable));
    }
}

// A job whose title in the printer queue is fixed otherwise ("Untitled") proposes its PDF file
// under the printout's own name, whichever way it is printed, and keeps its title.
TEST_F(PrintOutputTest, TheFileIsProposedUnderThePrintoutsNameWhileTheJobKeepsItsTitle) {
    const QString jobTitle = u"Untitled"_s;
    const QString fileTitle = u"Стокова разписка 0000000012"_s;
    const QString expected = documentsFolder() + fileTitle + u".pdf"_s;
    const struct Case {
        const char* name;
        std::function<bool(PrintJob& job, QPrinter& printer, QString* proposed)> print;
    } cases[] = {
        {"printed directly on a desk without a printer",
         [&](PrintJob& job, QPrinter& printer, QString* proposed) {
             printer.setOutputFormat(QPrinter::PdfFormat);
             fileDialogs().push(expected);
             const bool printed = job.PrintDirect(printer);
             *proposed = fileDialogs().requests().last().defaultPath;
             return printed;
         }},
        {"through the print dialog",
         [](PrintJob& job, QPrinter& printer, QString* proposed) {
             ScopedHook hook(PrintJob::SetDialogHook, [&](QDialog& dialog) {
                 return ChoosePdfFileInPrintDialog(dialog, {}, proposed);
             });
             return job.PrintWithDialog(printer, nullptr);
         }},
        {"from the preview",
         [](PrintJob& job, QPrinter& printer, QString* proposed) {
             ScopedHook hook(PrintJob::SetDialogHook, [&](QDialog& dialog) {
                 if (qobject_cast<QPrintDialog*>(&dialog) != nullptr)
                     return ChoosePdfFileInPrintDialog(dialog, {}, proposed);
                 return PressCtrlPInPreview(dialog);
             });
             return job.Preview(printer, nullptr) == QDialog::Accepted;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(expected);
        TwoPageView view;
        PrintJob job(view, jobTitle, fileTitle);
        QPrinter printer(QPrinter::HighResolution);
        QString proposed;
        const bool printed = c.print(job, printer, &proposed);
        EXPECT_EQ(proposed, expected);
        EXPECT_EQ(printer.docName(), jobTitle);
        EXPECT_TRUE(printed);
        ExpectThePrintout(expected);
    }
    EXPECT_EQ(recorder().count(), 0);
}

} // namespace
