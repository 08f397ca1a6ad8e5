#pragma once

#include <QString>

class QPrinter;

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
};
