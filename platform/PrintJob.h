#pragma once

#include "platform/PlatformExport.h"

#include <QPageLayout>
#include <QString>
#include <functional>

class PrintableView;
class QDialog;
class QPagedPaintDevice;
class QPrinter;
class QWidget;

// Runs a view's page callbacks on a printer, a PDF file or the print preview. The page loop
// goes on while the current page does not pass the highest page, which the view may raise
// again page by page as long as rows remain.
class BVPLATFORM_EXPORT PrintJob {
public:
    // Stands in for a dialog's exec() in tests: gets the dialog, answers its result.
    using DialogHook = std::function<int(QDialog& dialog)>;

    // The document name is the job's title in the printer queue (none: the printer's own); the
    // file title names the PDF file proposed for the printout (none: the document name).
    explicit PrintJob(PrintableView& view, const QString& documentName = {}, const QString& fileTitle = {});

    // Prints every page on the printer as it is set up. False when the printer is none or the job
    // could not start or a page could not be begun; the operator is then told (the PDF file that
    // could not be written, or the printer). A PDF file is written whole under its name or not at
    // all: a file already there stays as it was until the new one is complete.
    bool Print(QPrinter& printer);
    // Prints without a dialog on the printer as it is set up; a printer that is none (no printer
    // installed, or the chosen one gone) asks the operator for a PDF file to write instead. False
    // when the operator cancelled that or the job failed (and was reported).
    bool PrintDirect(QPrinter& printer);
    // Lets the operator choose the printer or a PDF file (no page range or selection), then
    // prints. False when the operator cancelled or the job failed (and was reported).
    bool PrintWithDialog(QPrinter& printer, QWidget* parent);
    // Prints to a PDF file on A4 paper without margins. False when the file could not be written
    // (which the operator was told).
    bool PrintToPdf(const QString& path, QPageLayout::Orientation orientation = QPageLayout::Portrait);
    // Shows the pages in the print preview, whose print button (Ctrl+P) prints them on the
    // printer through the print dialog and closes the preview; a failed print leaves the preview
    // open. The preview takes the main window's place (maximized as that is, or when there is
    // none), with the page fitted to its width; Tab reaches every tool of its tool bar, then the
    // page. Answers the dialog's result.
    int Preview(QPrinter& printer, QWidget* parent);

    // The print dialog on the printer (no page range or selection), through the dialog hook: the
    // operator chooses a printer, or a PDF file (proposed in the documents folder, named
    // `fileTitle`, none: after the printer's document) without printing. Answers the dialog's
    // result.
    static int RunPrintDialog(QPrinter& printer, QWidget* parent, const QString& fileTitle = {});

    // Dialogs of print jobs go to the hook instead of being shown (none: shown). Returns the
    // previous hook.
    static DialogHook SetDialogHook(DialogHook hook);

private:
    // Runs the page callbacks on the printer; false when the job could not start or a page
    // could not be begun. Tells nobody.
    bool RunPages(QPagedPaintDevice& printer);
    // Writes the printout to the PDF file at `path` set up as the printer is; false when it could
    // not be written whole, which the operator was told.
    bool PrintToFile(const QPrinter& printer, const QString& path);

    PrintableView& m_view;
    QString m_documentName;
    QString m_fileTitle;
};
