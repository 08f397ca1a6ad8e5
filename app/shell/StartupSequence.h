#pragma once

#include "app/shell/ShellModules.h"

class CBrinvastelDoc;
class QWidget;

// What the home view does once per session when it is first shown: the remembered printer, the
// update check, and the database file (an older one upgraded, a missing one created and followed
// by the startup wizard); later the one-time backup offer.
class StartupSequence {
public:
    enum class Outcome {
        Completed,          // the program goes on; the start-up part is done
        WizardNotCompleted, // the program goes on; the start-up part runs again next time
        ProgramEnds         // the program has been told to end (upgrade refused, new database declined)
    };

    StartupSequence(CBrinvastelDoc& doc, const ShellModules& modules, QWidget* parent);

    // Stores the screen's DPI factors (pixels per inch / 96) and writes "MonitorDpiScale": the
    // horizontal factor with two decimals when "AutoDPI" is 1, else "1.0".
    static void StoreDpiFactors(double horizontal, double vertical);
    // Selects the printer remembered as "PrintToPrinter"; a printer that is gone empties the option.
    static void SelectRememberedPrinter();

    // The start-up part: printer, update check ("AutoUpdateCheck" not 0), database file.
    Outcome Run();
    // The database file: an older version upgraded (refused: the program ends with 1), a missing
    // file created after the operator's consent and followed by the startup wizard.
    Outcome PrepareDatabase();
    // The backup offer: a backup with progress in the status bar when the operator wants one.
    void OfferBackup();

private:
    Outcome CreateDatabase();
    Outcome RunStartupWizard();

    CBrinvastelDoc& m_doc;
    const ShellModules& m_modules;
    QWidget* m_parent;
};
