/*
 * Remembers the chosen printer name and a print hook in function-local statics. Preview, Print and
 * PrintWithDialog each hold a LargeJob, build a high-resolution QPrinter, give it the chosen name
 * and then the default orientation, and pass it to a PrintJob. Only Print asks the hook.
 */
#include "app/shell/ProgramPrinter.h"

#include "app/data/LargeJob.h"
#include "app/shell/PrintOrientation.h"
#include "platform/PrintJob.h"
#include "platform/PrintOutput.h"

#include <QPrinter>
#include <utility>

namespace {

// Chosen on the user-interface thread only (start-up and print set-up).
QString& ChosenName() {
    static QString name;
    return name;
}

ProgramPrinter::PrintHook& DirectPrintHook() {
    static ProgramPrinter::PrintHook hook;
    return hook;
}

} // namespace

QString ProgramPrinter::Name() {
    return ChosenName();
}

void ProgramPrinter::Select(const QString& name) {
    ChosenName() = name;
}

// An empty name leaves the printer name QPrinter started with.
void ProgramPrinter::Apply(QPrinter& printer) {
    if (!ChosenName().isEmpty())
        printer.setPrinterName(ChosenName());
}

// The LargeJob lives until the function returns, after the PrintJob has finished with the printer.
int ProgramPrinter::Preview(PrintableView& view, QWidget* parent, const QString& documentName,
                            const QString& fileTitle) {
    // The pages (and a preview's pictures of them) are held until the job ends: a large job.
    const LargeJob job;
    QPrinter printer(QPrinter::HighResolution);
    Apply(printer);
    ApplyDefaultPrintOrientation(printer);
    return PrintJob(view, documentName, fileTitle).Preview(printer, parent);
}

bool ProgramPrinter::Print(PrintableView& view, const QString& documentName, const QString& fileTitle) {
    const LargeJob job;
    // With a hook installed no QPrinter is made; a refused job is reported the same way as a
    // failed print and answers false.
    if (DirectPrintHook()) {
        if (DirectPrintHook()(view, documentName))
            return true;
        PrintOutput::ReportFailure();
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    Apply(printer);
    ApplyDefaultPrintOrientation(printer);
    return PrintJob(view, documentName, fileTitle).PrintDirect(printer);
}

bool ProgramPrinter::PrintWithDialog(PrintableView& view, QWidget* parent, const QString& documentName,
                                     const QString& fileTitle) {
    const LargeJob job;
    QPrinter printer(QPrinter::HighResolution);
    Apply(printer);
    ApplyDefaultPrintOrientation(printer);
    return PrintJob(view, documentName, fileTitle).PrintWithDialog(printer, parent);
}

// std::exchange returns the old hook, so a test can put it back when it ends.
ProgramPrinter::PrintHook ProgramPrinter::SetPrintHook(PrintHook hook) {
    return std::exchange(DirectPrintHook(), std::move(hook));
}
