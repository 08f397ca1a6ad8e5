#pragma once

#include "platform/PlatformExport.h"

#include <QString>

class QPrinter;

// Where a printout goes when it does not go to a printer: a PDF file that the operator names.
// And how a job that failed is told to the operator.
class BVPLATFORM_EXPORT PrintOutput {
public:
    // A PDF file in the documents folder named after the document ("Документ" without a name),
    // with " (2)", " (3)" ... added while the name is taken.
    static QString ProposedPdfPath(const QString& documentName);
    // True when the printer reaches no device: no printer is installed, or the chosen one is
    // gone. Qt then gives a PDF output without a file, or an invalid printer.
    static bool HasNoDevice(const QPrinter& printer);
    // Asks the operator (the program's file dialog) for the PDF file to write the printout to,
    // proposing one named `fileTitle` (none: after the printer's document), and points the
    // printer at it. False when the operator cancelled.
    static bool AskForPdfFile(QPrinter& printer, const QString& fileTitle = {});
    // The PDF file the printer writes; empty when it prints on a printer.
    static QString PdfFileOf(const QPrinter& printer);
    // Tells the operator that the job failed: the PDF file that could not be written, with the
    // reason where it is known, or the printer that did not print it (`pdfPath` empty).
    static void ReportFailure(const QString& pdfPath = {}, const QString& reason = {});
    // Tells the operator that the PDF file did not fit on its disk: the room the whole file needs
    // (0 or less: not known) and the room free there.
    static void ReportFullDisk(const QString& pdfPath, qint64 neededBytes);
};
