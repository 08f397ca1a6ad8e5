// A direct print (no dialog) on a desk without the printer it needs: the operator names a PDF file
// through the program's file dialog, and a file that cannot be written is told.
#include "app/shell/ProgramPrinter.h"

#include "platform/MessageBox.h"
#include "platform/PrintableView.h"
#include "tests/support/PdfText.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <QPrinterInfo>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class ReceiptView : public PrintableView {
public:
    void OnPrint(PrintDC& dc, PrintInfo&) override { dc.TextOut(200, -200, u"СКЛАДОВА РАЗПИСКА № 7"_s); }
};

class ProgramPrinterTest : public TestEnvironment {
protected:
    ~ProgramPrinterTest() override { ProgramPrinter::Select(QString()); }
};

struct NoPrinter {
    const char* name;
    QString chosen;          // the printer the program remembers (empty: the system's default)
    bool needsNoneInstalled; // only a desk without any printer has this case
};

const NoPrinter NoPrinterCases[] = {
    {"the chosen printer is gone", u"Принтер, който вече го няма"_s, false},
    {"no printer installed", QString(), true},
};

TEST_F(ProgramPrinterTest, ADirectPrintWithoutAPrinterWritesThePdfFileTheOperatorNames) {
    for (const NoPrinter& c : NoPrinterCases) {
        SCOPED_TRACE(c.name);
        if (c.needsNoneInstalled && !QPrinterInfo::availablePrinterNames().isEmpty())
            continue;
        ProgramPrinter::Select(c.chosen);
        const QString pdf = tempPath() + u"/разписка-%1.pdf"_s.arg(c.chosen.isEmpty());
        fileDialogs().push(pdf);
        const qsizetype asked = fileDialogs().requests().size();
        ReceiptView view;
        EXPECT_TRUE(ProgramPrinter::Print(view, u"Складова разписка"_s));
        ASSERT_EQ(fileDialogs().requests().size(), asked + 1);
        const FileDialogAnswer::Request request = fileDialogs().requests().last();
        EXPECT_EQ(request.title, u"Няма принтер: запис на документа във файл PDF"_s);
        EXPECT_EQ(request.defaultPath, documentsFolder() + u"Складова разписка.pdf"_s);
        EXPECT_EQ(request.filter, u"PDF файлове (*.pdf)|*.pdf||"_s);
        const QStringList pages = PdfText::Pages(pdf);
        ASSERT_EQ(pages.size(), 1);
        EXPECT_EQ(pages[0].trimmed(), u"СКЛАДОВА РАЗПИСКА № 7"_s);
        EXPECT_EQ(recorder().count(), 0);
    }
}

// Cancelling the file prints nothing and answers failure without a word; a file that cannot be
// written is told.
TEST_F(ProgramPrinterTest, ADirectPrintWithoutAPrinterIsCancelledOrTold) {
    ProgramPrinter::Select(u"Принтер, който вече го няма"_s);
    const QString unwritable = tempPath() + u"/няма папка/разписка.pdf"_s;
    const struct Case {
        const char* name;
        QString answer; // empty: cancel
        QStringList messages;
    } cases[] = {
        {"cancelled", QString(), {}},
        {"a file that cannot be written",
         unwritable,
         {u"Документът не можа да бъде записан във файла\n%1\n\nПроверете дали папката съществува и дали "
          u"имате права за запис в нея, и опитайте отново."_s.arg(unwritable)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder().clear();
        fileDialogs().push(c.answer);
        ReceiptView view;
        EXPECT_FALSE(ProgramPrinter::Print(view, u"Складова разписка"_s));
        EXPECT_EQ(recorder().texts(), c.messages);
        if (!c.messages.isEmpty()) {
            EXPECT_EQ(recorder().last().flags & mb::IconMask, mb::IconError);
        }
        EXPECT_FALSE(QFile::exists(unwritable));
    }
}

} // namespace
