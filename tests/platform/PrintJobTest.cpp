/*
 * Drives PrintJob through ScriptedView, a PrintableView whose pagination callbacks are lambdas
 * that each test sets and whose calls are recorded as event strings. Jobs print to PDF files in a
 * per-test temporary folder, and PdfText reads the page text back. Dialogs go through
 * PrintJob::SetDialogHook, installed with ScopedHook, so a lambda receives each dialog, can show,
 * inspect or press keys in it, and returns its result. The tests cover the page loop driven by
 * SetMaxPage and continuePrinting, the font reset at each page, the drawing area, a job that
 * cannot start, preview placement, zoom and keyboard use, and print dialog options.
 */
#include "platform/PrintJob.h"

#include "platform/PrintableView.h"
#include "tests/support/PdfText.h"
#include "tests/support/PreviewDriving.h"
#include "tests/support/ScopedHook.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Waiting.h"

#include <QAction>
#include <QApplication>
#include <QGraphicsView>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// A view whose pagination is given by the test; it writes "Страница N" on each page and
// records every callback.
class ScriptedView : public PrintableView {
public:
    // Each callback defaults to doing nothing, so a test sets only the ones it needs.
    std::function<void(PrintInfo&)> begin = [](PrintInfo&) {};
    std::function<void(PrintInfo&)> prepare = [](PrintInfo&) {};
    std::function<void(PrintInfo&)> print = [](PrintInfo&) {};

    // Recorded in call order, for example "begin", "prepare 1", "print 1", …, "end", and compared
    // with PagesPrinted.
    QStringList events;
    // The line height at the start of each page, which shows whether the font selected in OnPrint
    // carried over.
    QList<int> pageStartLineHeights;
    QRect drawRect;

    void OnBeginPrinting(PrintDC&, PrintInfo& info) override {
        events << u"begin"_s;
        drawRect = info.drawRect;
        begin(info);
    }
    void OnPrepareDC(PrintDC& dc, PrintInfo& info) override {
        events << u"prepare %1"_s.arg(info.curPage);
        pageStartLineHeights << dc.GetLineHeight();
        prepare(info);
    }
    void OnPrint(PrintDC& dc, PrintInfo& info) override {
        events << u"print %1"_s.arg(info.curPage);
        // A bold 90-tenth font differs from the 12 pt default, so
        // EveryPageStartsWithTheDefaultFont can tell whether it was reset.
        dc.SelectFont(PrintDC::MakeFont(90, 700)); // must not carry over to the next page
        dc.TextOut(200, -200, u"Страница %1"_s.arg(info.curPage));
        print(info);
    }
    void OnEndPrinting(PrintDC&, PrintInfo&) override { events << u"end"_s; }
};

// Notes what the printer tells about its sheet.
class DeviceCapsView : public ScriptedView {
public:
    // Left at -1 unless OnPrint has run.
    int offsetX = -1;
    int physicalWidth = -1;

    void OnPrint(PrintDC& dc, PrintInfo& info) override {
        offsetX = dc.GetDeviceCaps(PrintDC::Cap::PhysicalOffsetX);
        physicalWidth = dc.GetDeviceCaps(PrintDC::Cap::PhysicalWidth);
        ScriptedView::OnPrint(dc, info);
    }
};

// The events of a job of `pages` pages that ended normally.
QStringList PagesPrinted(int pages) {
    // "end" is left to the caller because some jobs record an extra "prepare" before it.
    QStringList events{u"begin"_s};
    for (int page = 1; page <= pages; ++page)
        events << u"prepare %1"_s.arg(page) << u"print %1"_s.arg(page);
    return events;
}

class PrintJobTest : public TestEnvironment {
protected:
    // Each test writes into its own QTemporaryDir, which is deleted with the fixture.
    QString pdf(const QString& name = u"job.pdf"_s) const { return m_folder.filePath(name); }

private:
    QTemporaryDir m_folder;
};

TEST_F(PrintJobTest, PagesFollowWhileTheViewOpensTheRangeAgain) {
    struct Case {
        const char* name;
        std::function<void(ScriptedView&)> script;
        int pages;
        QStringList tail; // events after the printed pages
    };
    const Case cases[] = {
        {"range reopened until page 3",
         [](ScriptedView& view) {
             // 65534 keeps the range open; prepare closes it at the current page, and print
             // reopens it while curPage is below 3, so after page 3 the job ends with no further
             // prepare.
             view.begin = [](PrintInfo& info) { info.SetMaxPage(65534); };
             view.prepare = [](PrintInfo& info) { info.SetMaxPage(info.curPage); };
             view.print = [](PrintInfo& info) {
                 if (info.curPage < 3)
                     info.SetMaxPage(65534);
             };
         },
         3,
         {u"end"_s}},
        {"a known length",
         [](ScriptedView& view) { view.begin = [](PrintInfo& info) { info.SetMaxPage(2); }; },
         2,
         {u"end"_s}},
        {"a length nobody set ends after page 1", [](ScriptedView&) {}, 1, {u"prepare 2"_s, u"end"_s}},
        {"the view ends the job before page 3",
         [](ScriptedView& view) {
             view.begin = [](PrintInfo& info) { info.SetMaxPage(65534); };
             // Setting continuePrinting to false in prepare 3 stops before print 3, although
             // "prepare 3" is already recorded.
             view.prepare = [](PrintInfo& info) { info.continuePrinting = info.curPage < 3; };
         },
         2,
         {u"prepare 3"_s, u"end"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedView view;
        c.script(view);
        // PrintAndRead prints the view to the file and returns one string per page.
        const QStringList pages = PdfText::PrintAndRead(view, pdf());
        ASSERT_EQ(pages.size(), c.pages);
        for (int page = 1; page <= c.pages; ++page)
            EXPECT_EQ(pages[page - 1].trimmed(), u"Страница %1"_s.arg(page));
        EXPECT_EQ(view.events, PagesPrinted(c.pages) + c.tail);
    }
}

TEST_F(PrintJobTest, EveryPageStartsWithTheDefaultFont) {
    ScriptedView view;
    view.begin = [](PrintInfo& info) { info.SetMaxPage(3); };
    ASSERT_TRUE(PrintJob(view).PrintToPdf(pdf()));
    ASSERT_EQ(view.pageStartLineHeights.size(), 3);
    // A 12 pt cell is about 42 tenths, so the first page's line height lies between 40 and 60, and
    // later pages must match it despite OnPrint's font.
    EXPECT_GT(view.pageStartLineHeights[0], 40); // 12 pt
    EXPECT_LT(view.pageStartLineHeights[0], 60);
    EXPECT_EQ(view.pageStartLineHeights[1], view.pageStartLineHeights[0]);
    EXPECT_EQ(view.pageStartLineHeights[2], view.pageStartLineHeights[0]);
}

TEST_F(PrintJobTest, TheDrawingAreaIsThePrintableAreaInTenthsOfAMillimetre) {
    struct Case {
        QPageLayout::Orientation orientation;
        QMarginsF margins;
        QRect drawRect;
    };
    // A4 is 210 x 297 mm, or 2100 x 2970 tenths; margins of 10 and 20 mm leave 1900 x 2570, and
    // the drawing area always starts at (0, 0).
    const Case cases[] = {
        {QPageLayout::Portrait, {}, PrintDC::Edges(0, 0, 2100, -2970)},
        {QPageLayout::Landscape, {}, PrintDC::Edges(0, 0, 2970, -2100)},
        {QPageLayout::Portrait, {10, 20, 10, 20}, PrintDC::Edges(0, 0, 1900, -2570)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.drawRect.right() << " x " << c.drawRect.bottom());
        DeviceCapsView view;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf());
        printer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), c.orientation, c.margins, QPageLayout::Millimeter));
        ASSERT_TRUE(PrintJob(view).Print(printer));
        EXPECT_EQ(view.drawRect, c.drawRect);
        const int dpi = printer.resolution();
        // Margins are kept in whole points.
        EXPECT_NEAR(view.offsetX, c.margins.left() / 25.4 * dpi, dpi / 72.0);
        // A4 is 595 x 842 points: a tenth of a millimetre less than 210 x 297 mm.
        EXPECT_NEAR(view.physicalWidth, (c.orientation == QPageLayout::Portrait ? 595 : 842) / 72.0 * dpi, 1);
    }
}

TEST_F(PrintJobTest, AJobThatCannotStartCallsNothing) {
    ScriptedView view;
    // The folder does not exist, so the output cannot open and no callback may run.
    EXPECT_FALSE(PrintJob(view).PrintToPdf(pdf(u"missing-folder/job.pdf"_s)));
    EXPECT_TRUE(view.events.isEmpty());
}

TEST_F(PrintJobTest, ThePreviewRunsTheWholeJobForItsPages) {
    ScriptedView view;
    // Pages keep reopening while curPage is below 4, so the job has four pages.
    view.begin = [](PrintInfo& info) { info.SetMaxPage(65534); };
    view.prepare = [](PrintInfo& info) { info.SetMaxPage(info.curPage); };
    view.print = [](PrintInfo& info) {
        if (info.curPage < 4)
            info.SetMaxPage(65534);
    };
    int previewPages = -1;
    // The hook must receive the preview dialog; it makes the preview render and reads its page
    // count without showing it, and accepting is passed through as Preview's result.
    ScopedHook dialogs(PrintJob::SetDialogHook, [&](QDialog& dialog) {
        EXPECT_TRUE(qobject_cast<QPrintPreviewDialog*>(&dialog));
        auto* preview = dialog.findChild<QPrintPreviewWidget*>();
        if (!preview)
            return int(QDialog::Rejected);
        preview->updatePreview();
        previewPages = preview->pageCount();
        return int(QDialog::Accepted);
    });
    QPrinter printer(QPrinter::HighResolution);
    EXPECT_EQ(PrintJob(view, u"ОФЕРТА"_s).Preview(printer, nullptr), QDialog::Accepted);
    dialogs.restore();
    EXPECT_EQ(previewPages, 4);
    // However often the preview asks, each time is one whole job from its beginning.
    ASSERT_GE(view.events.size(), PagesPrinted(4).size() + 1);
    // One whole job is begin, four prepare/print pairs and end: 1 + 8 + 1 = 10 events, and they
    // must be the last ten.
    EXPECT_EQ(view.events.mid(view.events.size() - 10), PagesPrinted(4) + QStringList{u"end"_s});
}

// The preview takes the main window's place: the main window's rectangle when that is a normal
// window, maximized when the main window is maximized or there is none; the page fills its width.
TEST_F(PrintJobTest, ThePreviewTakesTheMainWindowsPlaceWithThePageFittedToTheWidth) {
    const QRect mainPlace(60, 40, 900, 640);
    const struct Case {
        const char* name;
        bool withMainWindow;
        bool mainMaximized;
    } cases[] = {
        {"normal main window", true, false},
        {"maximized main window", true, true},
        {"no main window", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget main;
        auto* viewWidget = new QWidget(&main); // the view asking, inside the main window
        if (c.withMainWindow) {
            main.setGeometry(mainPlace);
            if (c.mainMaximized)
                main.showMaximized();
            else
                main.show();
            // Geometry is read only after the window is shown, so it is the size the window system
            // gave it.
            ASSERT_TRUE(WaitForExposed(&main));
        }
        QRect shown;
        bool maximized = false;
        QPrintPreviewWidget::ZoomMode zoom = QPrintPreviewWidget::CustomZoom;
        bool fitWidthTicked = false;
        int scrolledFromTop = -1;
        ScopedHook dialogs(PrintJob::SetDialogHook, [&](QDialog& dialog) {
            dialog.show();
            EXPECT_TRUE(WaitForExposed(&dialog));
            EXPECT_TRUE(WaitForPreviewAtPageTop(dialog));
            shown = dialog.geometry();
            if (auto* pageView = dialog.findChild<QGraphicsView*>()) {
                const QScrollBar* bar = pageView->verticalScrollBar();
                // -2 marks a page that needs no scrolling, and -1 remains if no page view is
                // found; either fails the check for 0.
                scrolledFromTop = bar->maximum() > bar->minimum() ? bar->value() - bar->minimum() : -2;
            }
            maximized = dialog.isMaximized();
            if (auto* preview = dialog.findChild<QPrintPreviewWidget*>())
                zoom = preview->zoomMode();
            if (auto* fitWidth = dialog.findChild<QAction*>(u"fitWidthAction"_s))
                fitWidthTicked = fitWidth->isChecked();
            dialog.hide();
            // Rejecting prints nothing, and Preview must return the same result.
            return int(QDialog::Rejected);
        });
        ScriptedView view;
        QPrinter printer(QPrinter::HighResolution);
        EXPECT_EQ(PrintJob(view).Preview(printer, c.withMainWindow ? viewWidget : nullptr),
                  QDialog::Rejected);
        if (c.withMainWindow && !c.mainMaximized) {
            EXPECT_FALSE(maximized);
            EXPECT_EQ(shown, main.geometry());
        } else {
            EXPECT_TRUE(maximized);
            // A maximized main window must match the preview's geometry; with no main window, only
            // maximizing is checked.
            if (c.mainMaximized) {
                EXPECT_EQ(shown, main.geometry());
            }
        }
        EXPECT_EQ(zoom, QPrintPreviewWidget::FitToWidth);
        EXPECT_TRUE(fitWidthTicked);
        // The page is taller than the window and opens at its top, where the document begins.
        EXPECT_EQ(scrolledFromTop, 0);
    }
}

// The preview is worked by keys: Tab reaches every tool of its tool bar from left to right and
// then the page, Space uses the tool with the focus, and Ctrl+P prints through the program's print
// dialog, after which the preview closes.
TEST_F(PrintJobTest, ThePreviewIsWorkedByKeys) {
    ScriptedView view;
    view.begin = [](PrintInfo& info) { info.SetMaxPage(2); };
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf());
    printer.setPageOrientation(QPageLayout::Portrait);
    QList<QWidget*> tools;   // the tool bar's buttons in use (not first and previous page on page 1)
    QList<QWidget*> reached; // the focus after each Tab, once round
    bool pageReached = false;
    int printDialogs = 0;
    QPageLayout::Orientation afterSpace = QPageLayout::Portrait;
    ScopedHook dialogs(PrintJob::SetDialogHook, [&](QDialog& dialog) {
        // The print dialog opened by Ctrl+P is counted and accepted without being shown, so
        // printing goes ahead to the PDF.
        if (qobject_cast<QPrintDialog*>(&dialog) != nullptr) {
            ++printDialogs;
            return int(QDialog::Accepted);
        }
        dialog.show();
        if (!WaitForActive(&dialog)) {
            ADD_FAILURE() << "the preview did not become active";
            return int(QDialog::Rejected);
        }
        auto* bar = dialog.findChild<QToolBar*>();
        if (bar == nullptr) {
            ADD_FAILURE() << "no tool bar";
            return int(QDialog::Rejected);
        }
        for (QAction* action : bar->actions()) {
            // Only visible, enabled tool buttons count, sorted by x so the expected Tab order runs
            // left to right.
            if (auto* tool = qobject_cast<QToolButton*>(bar->widgetForAction(action));
                tool && tool->isVisible() && tool->isEnabled())
                tools.append(tool);
        }
        std::sort(tools.begin(), tools.end(),
                  [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
        auto* pages = dialog.findChild<QGraphicsView*>();
        // Tabbing starts from the page view and stops when focus returns to it; 60 presses bound
        // the loop if it never does.
        pages->setFocus();
        for (int press = 0; press < 60; ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focused = QApplication::focusWidget();
            if (focused == pages) {
                pageReached = true;
                break;
            }
            if (tools.contains(focused))
                reached.append(focused);
        }
        // Space on the landscape tool turns the page.
        const QString landscape = QCoreApplication::translate("QPrintPreviewDialog", "Landscape");
        for (QWidget* tool : tools) {
            if (static_cast<QToolButton*>(tool)->defaultAction()->text() == landscape) {
                tool->setFocus();
                QTest::keyClick(tool, Qt::Key_Space);
            }
        }
        // The orientation is read straight after Space, before Ctrl+P can print.
        afterSpace = printer.pageLayout().orientation();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
        // A dialog still visible after Ctrl+P did not close, which counts as Rejected; otherwise
        // its own result is returned.
        const int result = dialog.isVisible() ? int(QDialog::Rejected) : dialog.result();
        dialog.hide();
        return result;
    });
    EXPECT_EQ(PrintJob(view, u"ОФЕРТА"_s).Preview(printer, nullptr), QDialog::Accepted);
    dialogs.restore();

    EXPECT_GE(tools.size(), 10);
    EXPECT_EQ(reached, tools);
    EXPECT_TRUE(pageReached);
    EXPECT_EQ(afterSpace, QPageLayout::Landscape);
    EXPECT_EQ(printDialogs, 1);
    // The job printed through Ctrl+P has two pages, set by SetMaxPage(2).
    EXPECT_EQ(PdfText::Pages(pdf()).size(), 2);
}

TEST_F(PrintJobTest, ThePrintDialogOffersThePdfFileButNoPageRangeAndCancelPrintsNothing) {
    ScriptedView view;
    view.begin = [](PrintInfo& info) { info.SetMaxPage(2); };
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf());
    // Rejected runs first, then Accepted, with the same view and its events cleared each time.
    for (int answer : {int(QDialog::Rejected), int(QDialog::Accepted)}) {
        SCOPED_TRACE(answer);
        ScopedHook dialogs(PrintJob::SetDialogHook, [&](QDialog& dialog) {
            auto* printDialog = qobject_cast<QPrintDialog*>(&dialog);
            EXPECT_TRUE(printDialog);
            if (printDialog) {
                // Page ranges and printing a selection are turned off and printing to a file is
                // offered.
                EXPECT_FALSE(printDialog->testOption(QAbstractPrintDialog::PrintPageRange));
                EXPECT_TRUE(printDialog->testOption(QAbstractPrintDialog::PrintToFile));
                EXPECT_FALSE(printDialog->testOption(QAbstractPrintDialog::PrintSelection));
            }
            return answer;
        });
        view.events.clear();
        EXPECT_EQ(PrintJob(view, u"ФАКТУРА"_s).PrintWithDialog(printer, nullptr),
                  answer == QDialog::Accepted);
        dialogs.restore();
        if (answer == QDialog::Accepted) {
            EXPECT_EQ(view.events, PagesPrinted(2) + QStringList{u"end"_s});
            EXPECT_EQ(PdfText::Pages(pdf()).size(), 2);
            // The title passed to PrintJob becomes the printer's document name.
            EXPECT_EQ(printer.docName(), u"ФАКТУРА"_s);
        } else {
            EXPECT_TRUE(view.events.isEmpty());
        }
    }
}

TEST_F(PrintJobTest, PagesCanBeReadOneByOne) {
    ScriptedView view;
    view.begin = [](PrintInfo& info) { info.SetMaxPage(3); };
    ASSERT_TRUE(PrintJob(view).PrintToPdf(pdf()));
    // Page numbers for PdfText::Page start at 1.
    EXPECT_EQ(PdfText::Page(pdf(), 2).trimmed(), u"Страница 2"_s);
    EXPECT_EQ(PdfText::Pages(pdf()).size(), 3);
}

} // namespace
