// The sale view's print commands by keys and the button "ПЕЧАТ": the original and its copies as
// separate direct jobs, the preview, the print choice, the item-codes question, and a print that
// leaves the stored document as it was.
#include "app/data/CBrinvastelDoc.h"
#include "app/sales/SaleDocKinds.h"
#include "app/shell/ProgramPrinter.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"
#include "platform/PrintJob.h"
#include "platform/Profile.h"
#include "tests/app/sales/SaleLineTestRows.h"
#include "tests/app/sales/SaleViewFixture.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/PdfText.h"
#include "tests/support/PreviewDriving.h"
#include "tests/support/ScopedHook.h"
#include "tests/support/TestRecords.h"

#include <QDialog>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

constexpr int Store = 1;
const QString CodesQuestion =
    u"Желаете ли да забраните отпечатването на номенклатурните кодове на артикулите в този тип документи ?"_s;

class SaleViewPrintTest : public SaleViewFixture {
protected:
    void SetUp() override {
        SaleViewFixture::SetUp();
        // Texts are stored in code page 1251, as the program stores them.
        exec(ToAnsi(
            u"DELETE FROM firmdata; INSERT INTO firmdata (firm_name, firm_name_lat, city, address, tax_id, "
            u"bulstat, vat_registered, vat_value) VALUES ('Фирма', '', 'Варна', 'ул. 1', '', '123456789', 1, "
            u"20);"_s));
        TestItem(u"KOD-77"_s)
            .Name(u"Болт"_s)
            .Group(1)
            .Units(u"бр."_s)
            .Quantity(10)
            .CostPrice(4)
            .InStore(Store, 10)
            .Insert(doc());
        TestPartner(7, u"Клиент ООД"_s)
            .City(u"Варна"_s)
            .Address(u"ул. Морска 1"_s)
            .TaxId(u"123"_s)
            .Insert(doc());
        UseStore();
        SetDefaultSellOp(0);
        Open();
    }

    // A saved document of the kind: 2 of the item at 10.00, stored by F9.
    void saveDocument(int kind) {
        if (kind == SaleKind::StockNote)
            m_view->OnNewStockNoteSale();
        else if (kind == SaleKind::Proforma)
            m_view->OnNewProforma();
        else
            m_view->OnNewInvoiceSale();
        ASSERT_EQ(doc().LoadPartner(7, &m_view->m_partner), 1);
        m_view->m_compiledBy = u"Иван Петров"_s;
        m_view->m_receivedBy = u"Петър Иванов"_s;
        m_view->UpdateData(false);
        SaleLineTestRows::Fill(m_view->m_lines, {{u"KOD-77"_s, 2.0, 10.0}}, doc());
        m_view->LineList()->SetItemCount(m_view->m_lines.LineCount());
        m_view->UpdateControlStates(1, 0);
        recorder.pushAnswer(mb::IdCancel); // the next step after the save
        QTest::keyClick(m_view->LineList(), Qt::Key_F9);
        ASSERT_EQ(m_view->m_isNew, 0);
        recorder.clear();
    }

    // Direct print jobs go to PDF files: each job's title and first page's text.
    struct Job {
        QString title;
        QString page;
    };
    ScopedHook collectJobs() {
        return ScopedHook(ProgramPrinter::SetPrintHook, [this](PrintableView& view, const QString& title) {
            const QStringList pages =
                PdfText::PrintAndRead(view, tempPath() + u"/job%1.pdf"_s.arg(m_jobs.size() + 1));
            m_jobs.append({title, pages.value(0)});
            return !pages.isEmpty();
        });
    }

    static QString Squeezed(QString text) { return text.replace(QRegularExpression(u"\\s+"_s), u" "_s); }

    MessageRecorder recorder;
    QList<Job> m_jobs;
};

TEST_F(SaleViewPrintTest, CtrlShiftF9PrintsTheOriginalAndThenEachCopyAsItsOwnJob) {
    for (const auto& [copies, jobs] : {std::pair{2, 3}, std::pair{0, 2}, std::pair{1, 2}}) {
        SCOPED_TRACE(copies);
        saveDocument(SaleKind::Invoice);
        Profile::WriteInt(Profile::SessionData, u"SellsPrintMode"_s, copies);
        m_jobs.clear();
        {
            ScopedHook printer = collectJobs();
            QTest::keyClick(m_view->LineList(), Qt::Key_F9, Qt::ControlModifier | Qt::ShiftModifier);
        }
        const QString number = GetDocIDAsString(m_view->m_docId, 0);
        ASSERT_EQ(m_jobs.size(), jobs);
        EXPECT_EQ(m_jobs[0].title, u"INVOICE %1 ORIGINAL"_s.arg(number));
        EXPECT_TRUE(m_jobs[0].page.contains(u"ФАКТУРА - ОРИГИНАЛ"_s)) << m_jobs[0].page.toStdString();
        for (int job = 1; job < jobs; ++job) {
            EXPECT_EQ(m_jobs[job].title, u"INVOICE %1"_s.arg(number));
            EXPECT_TRUE(m_jobs[job].page.contains(u"ФАКТУРА"_s));
            EXPECT_FALSE(m_jobs[job].page.contains(u"ОРИГИНАЛ"_s));
        }
        for (const Job& job : m_jobs) {
            for (const QString& text : {u"Име: Фирма"_s, u"Име: Клиент ООД"_s, u"Артикул KOD-77"_s,
                                        u"СУМА ЗА ПЛАЩАНЕ 24.00"_s, u"Съставил: Иван Петров"_s})
                EXPECT_TRUE(Squeezed(job.page).contains(text)) << job.page.toStdString();
        }
        EXPECT_EQ(m_view->m_printCopiesLeft, 0);
    }
}

// The codes question comes once for invoices, before the first print; the answer is kept.
TEST_F(SaleViewPrintTest, TheCodesQuestionIsAskedOnceAndItsAnswerDecidesTheCodeColumn) {
    saveDocument(SaleKind::Invoice);
    Profile::WriteInt(Profile::SessionData, u"DirectPrint"_s, 1);
    ScopedHook printer = collectJobs();
    recorder.pushAnswer(mb::IdYes);
    QTest::keyClick(m_view->LineList(), Qt::Key_F9, Qt::AltModifier);
    ASSERT_EQ(recorder.count(), 1);
    EXPECT_EQ(recorder.last().text, CodesQuestion);
    EXPECT_EQ(recorder.last().caption, u"Печат на кодовете"_s);
    EXPECT_EQ(Profile::GetInt(Profile::Settings, u"AllowInvoicesWithoutCodes"_s, -1), 1);
    ASSERT_EQ(m_jobs.size(), 1);
    // The line's name "Артикул KOD-77" holds the code once; the code column would show it again.
    EXPECT_EQ(m_jobs[0].page.count(u"KOD-77"_s), 1);
    EXPECT_FALSE(m_jobs[0].page.contains(u"код"_s));

    // Shift+F9: a copy, no question now.
    QTest::keyClick(m_view->LineList(), Qt::Key_F9, Qt::ShiftModifier);
    EXPECT_EQ(recorder.count(), 1);
    ASSERT_EQ(m_jobs.size(), 2);
    EXPECT_FALSE(m_jobs[1].page.contains(u"ОРИГИНАЛ"_s));

    // A stock note asks its own question; No keeps the codes.
    saveDocument(SaleKind::StockNote);
    recorder.pushAnswer(mb::IdNo);
    QTest::keyClick(m_view->LineList(), Qt::Key_F9, Qt::AltModifier);
    ASSERT_EQ(recorder.count(), 1);
    EXPECT_EQ(recorder.last().text, CodesQuestion);
    EXPECT_EQ(Profile::GetInt(Profile::Settings, u"AllowStockNotesWithoutCodes"_s, -1), 0);
    ASSERT_EQ(m_jobs.size(), 3);
    EXPECT_EQ(m_jobs[2].title, u"Untitled"_s);
    EXPECT_EQ(m_jobs[2].page.count(u"KOD-77"_s), 2);
    EXPECT_TRUE(m_jobs[2].page.contains(u"СТОКОВА РАЗПИСКА"_s));
}

// Without "DirectPrint" the original opens in the preview; printing from it ends the original,
// so the next print is a copy unless asked for again.
TEST_F(SaleViewPrintTest, AltF9OpensThePreviewOfTheOriginal) {
    saveDocument(SaleKind::Invoice);
    CBrinvastelDoc::SetAllowInvoicesWithoutCodes(0);
    int previews = 0;
    ScopedHook dialogs(PrintJob::SetDialogHook, [&](QDialog& dialog) {
        EXPECT_TRUE(qobject_cast<QPrintPreviewDialog*>(&dialog));
        EXPECT_EQ(m_view->m_printMode, 1);
        ++previews;
        return int(QDialog::Rejected);
    });
    ScopedHook printer = collectJobs();
    QTest::keyClick(m_view->LineList(), Qt::Key_F9, Qt::AltModifier);
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(m_jobs.isEmpty());
    EXPECT_TRUE(recorder.messages().isEmpty());
}

// Printing from the preview offers the PDF file under the document's kind and number in words,
// while the job keeps its title in the printer queue.
TEST_F(SaleViewPrintTest, ThePreviewsPrintDialogProposesTheDocumentsOwnFile) {
    CBrinvastelDoc::SetAllowInvoicesWithoutCodes(0);
    CBrinvastelDoc::SetAllowStockNotesWithoutCodes(0);
    const struct Case {
        int kind;
        QString jobTitle; // %1: the number
        QString file;     // %1: the number
    } cases[] = {
        {SaleKind::StockNote, u"Untitled"_s, u"Стокова разписка %1.pdf"_s},
        {SaleKind::Invoice, u"INVOICE %1 ORIGINAL"_s, u"Фактура %1.pdf"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        saveDocument(c.kind);
        const QString number = GetDocIDAsString(m_view->m_docId, 0);
        QString jobTitle;
        QString proposed;
        ScopedHook dialogs(PrintJob::SetDialogHook, [&](QDialog& dialog) {
            if (auto* preview = qobject_cast<QPrintPreviewDialog*>(&dialog)) {
                jobTitle = preview->printer()->docName();
                return PressCtrlPInPreview(dialog);
            }
            if (auto* fileName = dialog.findChild<QLineEdit*>(u"filename"_s))
                proposed = fileName->text();
            return int(QDialog::Rejected);
        });
        QTest::keyClick(m_view->LineList(), Qt::Key_F9, Qt::AltModifier);
        EXPECT_EQ(jobTitle, c.jobTitle.arg(number));
        EXPECT_EQ(proposed, documentsFolder() + c.file.arg(number));
        EXPECT_TRUE(recorder.messages().isEmpty());
    }
}

TEST_F(SaleViewPrintTest, ThePrintButtonAsksTheInvoiceFamilyAndRefusesANewDocument) {
    m_view->OnNewInvoiceSale();
    ScopedHook printer = collectJobs();
    qobject_cast<QPushButton*>(m_view->Control(CSellDlg::IdPrint))->click();
    ASSERT_EQ(recorder.count(), 1);
    EXPECT_EQ(recorder.last().text, u"Необходимо е първо да запишете продажбата."_s);
    EXPECT_EQ(recorder.last().caption, u"Запишете операцията"_s);
    // Alt+F9 is not offered for a new document.
    QTest::keyClick(m_view->LineList(), Qt::Key_F9, Qt::AltModifier);
    EXPECT_EQ(recorder.count(), 1);
    EXPECT_TRUE(m_jobs.isEmpty());

    saveDocument(SaleKind::Invoice);
    CBrinvastelDoc::SetAllowInvoicesWithoutCodes(0);
    Profile::WriteInt(Profile::SessionData, u"DirectPrint"_s, 1);
    const QStringList stored = rows("SELECT * FROM invoices_main;") + rows("SELECT * FROM invoices_items;") +
                               rows("SELECT * FROM stokovi_main;") + rows("SELECT * FROM stocks;");
    recorder.pushAnswer(29); // "Отпечатай копие [ Shift+F9 ]"
    qobject_cast<QPushButton*>(m_view->Control(CSellDlg::IdPrint))->click();
    ASSERT_EQ(recorder.count(), 1);
    const UserMessage choice = recorder.last();
    EXPECT_EQ(choice.caption, u"Печат"_s);
    EXPECT_EQ(choice.instruction, u"Отпечатване на принтер?"_s);
    ASSERT_EQ(m_jobs.size(), 1);
    EXPECT_FALSE(m_jobs[0].page.contains(u"ОРИГИНАЛ"_s));
    // Printing changed nothing stored.
    EXPECT_EQ(rows("SELECT * FROM invoices_main;") + rows("SELECT * FROM invoices_items;") +
                  rows("SELECT * FROM stokovi_main;") + rows("SELECT * FROM stocks;"),
              stored);
}

// A proforma is printed at once as its original, without the mark and without a question.
TEST_F(SaleViewPrintTest, ThePrintButtonPrintsAProformaWithoutAChoice) {
    saveDocument(SaleKind::Proforma);
    Profile::WriteInt(Profile::SessionData, u"DirectPrint"_s, 1);
    ScopedHook printer = collectJobs();
    qobject_cast<QPushButton*>(m_view->Control(CSellDlg::IdPrint))->click();
    EXPECT_TRUE(recorder.messages().isEmpty());
    ASSERT_EQ(m_jobs.size(), 1);
    EXPECT_EQ(m_jobs[0].title, u"PROFORMA INVOICE %1"_s.arg(GetDocIDAsString(m_view->m_docId, 0)));
    EXPECT_TRUE(m_jobs[0].page.contains(u"ПРОФОРМА ФАКТУРА"_s));
    EXPECT_FALSE(m_jobs[0].page.contains(u"ОРИГИНАЛ"_s));
}

// A stored invoice opened again prints what was stored: its client copy, lines and totals.
TEST_F(SaleViewPrintTest, ALoadedInvoicePrintsAsItWasStored) {
    saveDocument(SaleKind::Invoice);
    const qint64 number = m_view->m_docId;
    m_view->OnNewStockNoteSale();
    m_view->m_docType = SaleKind::Invoice;
    ASSERT_TRUE(m_view->LoadDocument(number));
    CBrinvastelDoc::SetAllowInvoicesWithoutCodes(0);
    Profile::WriteInt(Profile::SessionData, u"DirectPrint"_s, 1);
    ScopedHook printer = collectJobs();
    QTest::keyClick(m_view->LineList(), Qt::Key_F9, Qt::AltModifier);
    EXPECT_TRUE(recorder.messages().isEmpty());
    ASSERT_EQ(m_jobs.size(), 1);
    const QString page = Squeezed(m_jobs[0].page);
    for (const QString& text : {u"ФАКТУРА - ОРИГИНАЛ"_s, u"№ %1"_s.arg(GetDocIDAsString(number, 0)),
                                u"Име: Клиент ООД"_s, u"KOD-77 Артикул KOD-77 бр. 2 10.00 20.00"_s,
                                u"ДАНЪЧНА ОСНОВА 20.00"_s, u"СУМА ЗА ПЛАЩАНЕ 24.00"_s})
        EXPECT_TRUE(page.contains(text)) << text.toStdString() << "\n" << page.toStdString();
}

// A print asks none of the save's questions and leaves the client's card and copy as they are.
TEST_F(SaleViewPrintTest, PrintingRunsNoneOfTheSaveChecks) {
    saveDocument(SaleKind::Invoice);
    CBrinvastelDoc::SetAllowInvoicesWithoutCodes(0);
    Profile::WriteInt(Profile::SessionData, u"DirectPrint"_s, 1);
    // VAT not charged without a ground: the save would ask whether to go on.
    m_view->m_firm.vat_registered = 0;
    m_view->m_vatReason.clear();
    const QStringList partners = rows("SELECT * FROM partners;");
    ScopedHook printer = collectJobs();
    QTest::keyClick(m_view->LineList(), Qt::Key_F9, Qt::AltModifier);
    EXPECT_TRUE(recorder.messages().isEmpty());
    EXPECT_EQ(m_jobs.size(), 1);
    EXPECT_EQ(rows("SELECT * FROM partners;"), partners);
    EXPECT_EQ(m_view->m_partner.partner_name, u"Клиент ООД"_s);
}

// A printer that refuses the original is reported, and no copy is tried after it.
TEST_F(SaleViewPrintTest, AFailedPrintIsReportedAndEndsTheCopies) {
    saveDocument(SaleKind::Invoice);
    CBrinvastelDoc::SetAllowInvoicesWithoutCodes(0);
    Profile::WriteInt(Profile::SessionData, u"SellsPrintMode"_s, 2);
    int jobs = 0;
    ScopedHook printer(ProgramPrinter::SetPrintHook, [&](PrintableView&, const QString&) {
        ++jobs;
        return false;
    });
    QTest::keyClick(m_view->LineList(), Qt::Key_F9, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(jobs, 1);
    ASSERT_EQ(recorder.count(), 1);
    EXPECT_EQ(recorder.last().text,
              u"Документът не можа да бъде отпечатан. Проверете принтера и опитайте отново."_s);
    EXPECT_EQ(m_view->m_printCopiesLeft, 0);
}

TEST_F(SaleViewPrintTest, WithoutAnActiveStoreNothingIsPrinted) {
    saveDocument(SaleKind::Invoice);
    st_store none;
    none.id = -1;
    doc().SetActiveStore(none);
    ScopedHook printer = collectJobs();
    QTest::keyClick(m_view->LineList(), Qt::Key_F9, Qt::AltModifier);
    ASSERT_EQ(recorder.count(), 1);
    EXPECT_EQ(recorder.last().text, u"Тази функция изисква да изберете активен складов обект."_s);
    EXPECT_TRUE(m_jobs.isEmpty());
}

} // namespace
