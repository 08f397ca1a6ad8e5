#include "app/shell/ProgramPrinter.h"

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
