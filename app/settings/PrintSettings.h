#pragma once

#include <QString>
#include <array>

class CBrinvastelDoc;

// The options of the settings sheet's print and other page, as its controls show them.
struct PrintSettings {
    // The CSV separator choices in page order: the locale's, ",", ";" and a tab.
    enum CsvSeparator { LocaleSeparator = 0, Comma = 1, Semicolon = 2, Tab = 3 };

    // The documents the logo is printed on, by CBrinvastelDoc::LogoDocument.
    std::array<int, 5> printLogo{};
    // Shown only: the program does not keep the logo's source.
    int logoFromDbFolder = 0;
    // "логото е отпечатано върху готова бланка" and the logo's height in millimetres.
    int logoOnForm = 0;
    int logoHeight = 0;
    QString logoFilePath;
    int autoSetPrintOrientation = 1;
    int economicPrintMode = 0;
    int leftMarginEnabled = 1;
    // The system's default printer, or the printer of the name.
    int defaultPrinter = 1;
    QString printerName;
    // The printed invoices' code column in millimetres: 0 automatic, else 10 to 50.
    int codeColumnWidth = 0;
    int itemsFontSize = 1;
    int printReportDbPath = 0;
    int autoDpi = 1;
    int autoUpdateCheck = 1;
    int codesOnOffers = 0;
    int codesOnPricelists = 1;
    // Shown only: the program does not keep it.
    int noSupplyNotePrices = 0;
    int cashRegisterAutoSaldo = 1;
    int csvSeparator = LocaleSeparator;
    int csvExportCompatibilityMode = 0;
    int csvEncodingForImport = 0;
    int csvEncodingForExport = 0;

    bool operator==(const PrintSettings&) const = default;
};

PrintSettings LoadPrintSettings();
// Stores, in the page's order, every option as `now` has it; the printer only when its choice
// differs from `loaded`. A printer that cannot be chosen and a code column width out of range are
// told to the operator; the printer then stays as it was and the width becomes automatic.
void StorePrintSettings(const PrintSettings& loaded, const PrintSettings& now);
// True for a code column width the printouts take: 0 (automatic) or 10 to 50 millimetres.
bool IsValidCodeColumnWidth(int millimetres);
