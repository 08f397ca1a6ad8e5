#pragma once

#include <QString>
#include <functional>

class PrintableView;
class QPrinter;
class QWidget;

// The printer the program's printouts go to: the printer remembered as "PrintToPrinter"
// (section "SessionData") once the start-up has found it, else the system's default printer.
class ProgramPrinter {
public:
    // The chosen printer's name; empty for the system's default printer.
    static QString Name();
    // Chooses the printer by name (empty: the system's default).
    static void Select(const QString& name);
    // Points the printer at the chosen printer; nothing for the system's default.
    static void Apply(QPrinter& printer);
    // Each printout goes by its document name: the job's title in the printer queue and the name
    // of the PDF file proposed for it. A file title, where given, names the file instead (a job
    // whose title is fixed otherwise).

    // Shows the view's printout in the print preview on the chosen printer, in the program's
    // default orientation (which the view may have asked for with SetPrintOrientation); the
    // operator prints from there. Answers the preview's result.
    static int Preview(PrintableView& view, QWidget* parent, const QString& documentName,
                       const QString& fileTitle = {});
    // Prints the view's printout straight to the chosen printer, in the program's default
    // orientation, under the job title `documentName`; returns when the job is done. Without a
    // printer (none installed, or the chosen one gone) the operator names a PDF file to write it
    // to. False when the job could not be printed, which the operator was told, or the operator
    // cancelled the file.
    static bool Print(PrintableView& view, const QString& documentName, const QString& fileTitle = {});
    // Lets the operator choose the printer or a PDF file in the print dialog (no page range or
    // selection), starting from the chosen printer in the program's default orientation, then
    // prints the view's printout under the job title `documentName`. False when the operator
    // cancelled or the job could not be printed (which the operator was told).
    static bool PrintWithDialog(PrintableView& view, QWidget* parent, const QString& documentName,
                                const QString& fileTitle = {});

    // Tests take the direct prints here instead of a printer: the hook gets the view and the job
    // title and answers whether the printer took the job; a job it refused is reported as a
    // failed print is. Returns the previous hook.
    using PrintHook = std::function<bool(PrintableView& view, const QString& documentName)>;
    static PrintHook SetPrintHook(PrintHook hook);
};
