#include "platform/PrintJob.h"

#include "platform/PdfFileOutput.h"
#include "platform/PrintDC.h"
#include "platform/PrintOutput.h"
#include "platform/PrintableView.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <utility>

namespace {

PrintJob::DialogHook& Hook() {
    static PrintJob::DialogHook hook;
    return hook;
}

int RunDialog(QDialog& dialog) {
    return Hook() ? Hook()(dialog) : dialog.exec();
}

// A printer's device context starts every page afresh: this font (12 pt Arial), a black pen,
// a white brush, black text on an opaque background.
constexpr int DefaultFontTenthsOfPoint = 120;

void ResetForPage(PrintDC& dc) {
    dc.SelectFont(PrintDC::MakePointFont(DefaultFontTenthsOfPoint));
}

// The preview takes the main window's place: its size and position, maximized when the main
// window is (or when there is none to follow), so that the page is read without enlarging a
// small window first.
void PlaceOverMainWindow(QDialog& dialog, QWidget* parent) {
    QWidget* main = parent != nullptr ? parent->window() : nullptr;
    if (main == nullptr || !main->isVisible() || main->isMinimized() ||
        (main->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0) {
        dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
        return;
    }
    dialog.setGeometry(main->geometry());
}

// The page fills the preview's width. Through the preview's own "fit width" command where it has
// one, so that its tool bar shows the mode in force.
void FitPageToWidth(QPrintPreviewDialog& dialog) {
    if (auto* fitWidth = dialog.findChild<QAction*>(QStringLiteral("fitWidthAction"))) {
        if (!fitWidth->isChecked())
            fitWidth->trigger();
        return;
    }
    if (auto* preview = dialog.findChild<QPrintPreviewWidget*>())
        preview->fitToWidth();
}

// Keeps the top of the page in view: once the preview is shown, and again after each resize of
// a preview that showed the top. Fitted to the width, a page is taller than the window, and the
// preview would open (and refit after a resize) around the page's middle.
class PageTopKeeper : public QObject {
public:
    explicit PageTopKeeper(QGraphicsView& pages) : QObject(&pages), m_pages(pages) {
        pages.viewport()->installEventFilter(this);
        ShowTopLater();
    }

    bool eventFilter(QObject*, QEvent* event) override {
        // The refit follows the resize: the top is shown again once it is done.
        if (event->type() == QEvent::Resize && ShowsTop())
            ShowTopLater();
        return false;
    }

private:
    bool ShowsTop() const {
        const QScrollBar* bar = m_pages.verticalScrollBar();
        return bar->value() == bar->minimum();
    }
    void ShowTopLater() {
        QTimer::singleShot(0, this, [this] {
            QScrollBar* bar = m_pages.verticalScrollBar();
            bar->setValue(bar->minimum());
        });
    }

    QGraphicsView& m_pages;
};

void OpenAtPageTop(QPrintPreviewDialog& dialog) {
    if (auto* pages = dialog.findChild<QGraphicsView*>())
        new PageTopKeeper(*pages);
}

// The preview's own print command, known by the text Qt gives it (translated as Qt's texts are).
QAction* FindPrintAction(QPrintPreviewDialog& dialog) {
    const QString text = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction* action : dialog.findChildren<QAction*>())
        if (action->text() == text)
            return action;
    return nullptr;
}

// The preview is worked by keys too: every tool of its tool bar takes Tab, in the bar's order from
// left to right, and the page comes after them. Qt leaves its tool buttons out of the Tab chain.
void ChainToolsForTab(QPrintPreviewDialog& dialog) {
    QList<QWidget*> chain;
    for (QToolBar* bar : dialog.findChildren<QToolBar*>()) {
        for (QAction* action : bar->actions()) {
            QWidget* tool = bar->widgetForAction(action);
            if (tool == nullptr || action->isSeparator())
                continue;
            if (qobject_cast<QToolButton*>(tool) != nullptr)
                tool->setFocusPolicy(Qt::TabFocus);
            // A tool made of several widgets (the page number with its count) is reached at the
            // one that takes the keyboard.
            if (tool->focusPolicy() == Qt::NoFocus) {
                const QList<QWidget*> inner = tool->findChildren<QWidget*>();
                const auto takesKeys = std::find_if(inner.begin(), inner.end(), [](const QWidget* w) {
                    return (w->focusPolicy() & Qt::TabFocus) != 0;
                });
                tool = takesKeys != inner.end() ? *takesKeys : nullptr;
            }
            if (tool != nullptr)
                chain.append(tool);
        }
    }
    if (auto* pages = dialog.findChild<QGraphicsView*>())
        chain.append(pages);
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

// The job's title in the printer queue, and the name of the PDF file proposed for it.
void NameDocument(QPrinter& printer, const QString& documentName) {
    if (!documentName.isEmpty())
        printer.setDocName(documentName);
}

// The print dialog's PDF file: the one the printer writes already, else a new one in the documents
// folder named `fileTitle` (none: after the printer's document). Qt's own proposal is a folder
// (the home or the current one) without a file name.
void ProposePdfFile(QPrintDialog& dialog, const QPrinter& printer, const QString& fileTitle) {
    if (!PrintOutput::PdfFileOf(printer).isEmpty())
        return;
    if (auto* fileName = dialog.findChild<QLineEdit*>(QStringLiteral("filename")))
        fileName->setText(PrintOutput::ProposedPdfPath(fileTitle.isEmpty() ? printer.docName() : fileTitle));
}

// The PDF file is written as the printer would write it: its sheet, resolution and title.
void SetUpLikePrinter(QPdfWriter& writer, const QPrinter& printer) {
    writer.setResolution(printer.resolution());
    writer.setPageLayout(printer.pageLayout());
    writer.setPdfVersion(printer.pdfVersion());
    writer.setTitle(printer.docName());
    writer.setCreator(printer.creator());
}

} // namespace

PrintJob::PrintJob(PrintableView& view, const QString& documentName, const QString& fileTitle)
    : m_view(view), m_documentName(documentName),
      m_fileTitle(fileTitle.isEmpty() ? documentName : fileTitle) {}

PrintJob::DialogHook PrintJob::SetDialogHook(DialogHook hook) {
    return std::exchange(Hook(), std::move(hook));
}

bool PrintJob::Print(QPrinter& printer) {
    NameDocument(printer, m_documentName);
    const QString pdf = PrintOutput::PdfFileOf(printer);
    // A printer that is none would start a job that writes nowhere.
    if (PrintOutput::HasNoDevice(printer)) {
        PrintOutput::ReportFailure(pdf);
        return false;
    }
    if (!pdf.isEmpty())
        return PrintToFile(printer, pdf);
    if (RunPages(printer))
        return true;
    PrintOutput::ReportFailure();
    return false;
}

bool PrintJob::PrintToFile(const QPrinter& printer, const QString& path) {
    PdfFileOutput file(path);
    if (!file.Open()) {
        file.ReportFailure();
        return false;
    }
    bool written = false;
    {
        QPdfWriter writer(&file.Device());
        SetUpLikePrinter(writer, printer);
        written = RunPages(writer);
    }
    if (written && file.Commit())
        return true;
    if (!written)
        file.Discard();
    file.ReportFailure();
    return false;
}

bool PrintJob::PrintDirect(QPrinter& printer) {
    NameDocument(printer, m_documentName);
    if (PrintOutput::HasNoDevice(printer) && !PrintOutput::AskForPdfFile(printer, m_fileTitle))
        return false;
    return Print(printer);
}

bool PrintJob::RunPages(QPagedPaintDevice& printer) {
    QPainter painter;
    if (!painter.begin(&printer))
        return false;

    PrintInfo info;
    PrintDC jobDC(&painter);
    ResetForPage(jobDC);
    info.drawRect = PrintDC::Edges(0, 0, jobDC.GetDeviceCaps(PrintDC::Cap::HorzSize) * 10,
                                   -jobDC.GetDeviceCaps(PrintDC::Cap::VertSize) * 10);
    m_view.OnBeginPrinting(jobDC, info);

    bool ok = true;
    bool firstPage = true;
    for (info.curPage = info.minPage; info.curPage <= info.maxPage; ++info.curPage) {
        // A document whose length nobody set ends after its first page.
        info.continuePrinting = info.maxPage != PrintInfo::UnknownMaxPage || info.curPage == info.minPage;
        PrintDC pageDC(&painter);
        ResetForPage(pageDC);
        m_view.OnPrepareDC(pageDC, info);
        if (!info.continuePrinting)
            break;
        if (!firstPage && !printer.newPage()) {
            ok = false;
            break;
        }
        firstPage = false;
        painter.save();
        m_view.OnPrint(pageDC, info);
        painter.restore();
    }

    PrintDC endDC(&painter);
    ResetForPage(endDC);
    m_view.OnEndPrinting(endDC, info);
    return painter.end() && ok;
}

int PrintJob::RunPrintDialog(QPrinter& printer, QWidget* parent, const QString& fileTitle) {
    QPrintDialog dialog(&printer, parent);
    // The PDF file is always offered: a desk without a printer prints there.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    ProposePdfFile(dialog, printer, fileTitle);
    return RunDialog(dialog);
}

bool PrintJob::PrintWithDialog(QPrinter& printer, QWidget* parent) {
    NameDocument(printer, m_documentName);
    if (RunPrintDialog(printer, parent, m_fileTitle) != QDialog::Accepted)
        return false;
    return Print(printer);
}

bool PrintJob::PrintToPdf(const QString& path, QPageLayout::Orientation orientation) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(0, 0, 0, 0)));
    return Print(printer);
}

int PrintJob::Preview(QPrinter& printer, QWidget* parent) {
    QPrintPreviewDialog dialog(&printer, parent);
    // The preview asks for the whole document again whenever it changes (first showing,
    // orientation, page set-up) and again on its print button: each time one full job.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [this](QPrinter* target) { RunPages(*target); });
    // Its print command takes Ctrl+P and goes through the program's print dialog, as printing
    // without the preview does; the preview closes once the pages went to the printer, and stays
    // open after a failure, which the operator was told.
    NameDocument(printer, m_documentName);
    if (QAction* print = FindPrintAction(dialog)) {
        QObject::disconnect(print, &QAction::triggered, nullptr, nullptr);
        print->setShortcut(QKeySequence::Print);
        print->setToolTip(QStringLiteral("(%1) %2").arg(
            QKeySequence(QKeySequence::Print).toString(QKeySequence::NativeText), print->text()));
        QObject::connect(print, &QAction::triggered, &dialog, [this, &printer, &dialog] {
            if (RunPrintDialog(printer, &dialog, m_fileTitle) == QDialog::Accepted && Print(printer))
                dialog.accept();
        });
    }
    ChainToolsForTab(dialog);
    PlaceOverMainWindow(dialog, parent);
    FitPageToWidth(dialog);
    OpenAtPageTop(dialog);
    return RunDialog(dialog);
}
