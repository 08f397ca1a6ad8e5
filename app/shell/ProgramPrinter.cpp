#include "app/shell/ProgramPrinter.h"

#include "app/shell/PrintOrientation.h"
#include "platform/PrintJob.h"

#include <QPrinter>

namespace {

// Chosen on the user-interface thread only (start-up and print set-up).
QString& ChosenName() {
    static QString name;
    return name;
}

} // namespace

QString ProgramPrinter::Name() {
    return ChosenName();
}

void ProgramPrinter::Select(const QString& name) {
    ChosenName() = name;
}

void ProgramPrinter::Apply(QPrinter& printer) {
    if (!ChosenName().isEmpty())
        printer.setPrinterName(ChosenName());
}

int ProgramPrinter::Preview(PrintableView& view, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    Apply(printer);
    ApplyDefaultPrintOrientation(printer);
    return PrintJob(view).Preview(printer, parent);
}
