/*
 * Moves the print page's options between the stored settings and a PrintSettings value.
 * LoadPrintSettings reads each option from the document's static getters or the profile, and
 * StorePrintSettings writes them back, mapping values where the page shows them differently. The
 * CSV separator passes between stored text and a page choice through SeparatorText. The code
 * column width passes between millimetres on the page and tenths in storage. The printer name is
 * checked against the installed printers before it is selected, and a failed store is shown
 * without stopping the remaining options from being written.
 */
#include "app/settings/PrintSettings.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/OptionKeys.h"
#include "app/settings/StoreChanged.h"
#include "app/shell/ProgramPrinter.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"

#include <QPrinterInfo>

using namespace Qt::StringLiterals;
using namespace OptionKeys;

namespace {

constexpr int TenthsPerMillimetre = 10;
constexpr int LogoHeights[] = {20, 40, 60, 80, 100};

// Maps a page choice to the stored separator text; the locale choice and any index outside 0 to
// Tab give the empty text.
const QString& SeparatorText(int choice) {
    static const QString texts[] = {QString(), u","_s, u";"_s, u"{tab}"_s};
    return texts[choice >= 0 && choice <= PrintSettings::Tab ? choice : 0];
}

// The locale choice wins when the system's separator is in use. Otherwise the stored text is
// matched against the comma, semicolon and tab texts, and text matching none of them also reads as
// the locale choice.
int SeparatorChoice() {
    if (CBrinvastelDoc::IsCsvSeparatorFromWindows() == 1)
        return PrintSettings::LocaleSeparator;
    QString stored;
    CBrinvastelDoc::GetCsvSeparator(&stored, 0);
    for (int choice = PrintSettings::Comma; choice <= PrintSettings::Tab; ++choice)
        if (stored == SeparatorText(choice))
            return choice;
    return PrintSettings::LocaleSeparator;
}

void StorePrinter(const PrintSettings& now) {
    // The default-printer choice stores an empty name, which also skips the check below.
    const QString name = now.defaultPrinter != 0 ? QString() : now.printerName;
    // A named printer that Qt does not list is reported, and nothing is selected or stored.
    if (!name.isEmpty() && QPrinterInfo::printerInfo(name).isNull()) {
        ShowMessageBox(
            u"Програмата не успя да избере този принтер като печатащо устройство по подразбиране."_s,
            mb::Ok | mb::IconError);
        return;
    }
    ProgramPrinter::Select(name);
    Profile::WriteString(Profile::SessionData, kPrintToPrinter, name);
}

// Stored in tenths of a millimetre, so 25 mm becomes 250; an invalid width such as 60 is reported
// and stored as 0, the automatic width.
void StoreCodeColumnWidth(int millimetres) {
    if (!IsValidCodeColumnWidth(millimetres)) {
        ShowMessageBox(
            u"Въведената стойност за максимална широчина на колоната за номенклатурен код е невалидна. "
            u"Програмата ще приложи стандартния размер."_s,
            mb::Ok | mb::IconError, u"Невалидна стойност"_s);
        millimetres = 0;
    }
    CBrinvastelDoc::SetManualInvCodeColWidth(millimetres * TenthsPerMillimetre);
}

} // namespace

bool IsValidCodeColumnWidth(int millimetres) {
    return millimetres == 0 || (millimetres >= 10 && millimetres <= 50);
}

PrintSettings LoadPrintSettings() {
    PrintSettings values;
    for (int kind = 0; kind < int(values.printLogo.size()); ++kind)
        values.printLogo[kind] = CBrinvastelDoc::GetPrintLogo(kind);
    values.logoHeight = CBrinvastelDoc::GetLogoHeight();
    // The on-form box follows from a stored height above 0. A height not among 20, 40, 60, 80 and
    // 100 then shows as 0, so a stored 50 reads as logoOnForm 1 with logoHeight 0.
    values.logoOnForm = values.logoHeight > 0 ? 1 : 0;
    if (std::find(std::begin(LogoHeights), std::end(LogoHeights), values.logoHeight) == std::end(LogoHeights))
        values.logoHeight = 0;
    values.logoFromDbFolder = CBrinvastelDoc::GetLogoFromDbFolder();
    values.logoFilePath = CBrinvastelDoc::GetLogoFilePath();
    values.autoSetPrintOrientation = CBrinvastelDoc::GetAutoSetPrintOrientation();
    values.economicPrintMode = CBrinvastelDoc::GetEconomicPrintMode();
    values.leftMarginEnabled = CBrinvastelDoc::GetLeftMarginEnabled();
    values.printerName = Profile::GetString(Profile::SessionData, kPrintToPrinter);
    // An empty stored printer name means the system default.
    values.defaultPrinter = values.printerName.isEmpty() ? 1 : 0;
    // Integer division back to millimetres: a stored 255 shows as 25.
    values.codeColumnWidth = CBrinvastelDoc::GetManualInvCodeColWidth() / TenthsPerMillimetre;
    values.itemsFontSize = CBrinvastelDoc::GetItemsFontSize();
    values.printReportDbPath = CBrinvastelDoc::GetPrintReportDbPath();
    values.autoDpi = Profile::GetInt(Profile::Settings, kAutoDPI.key, kAutoDPI.fallback);
    values.autoUpdateCheck = CBrinvastelDoc::GetAutoUpdateCheck();
    values.codesOnOffers = NegatedOption(CBrinvastelDoc::GetAllowOffersWithoutCodes());
    values.codesOnPricelists = NegatedOption(CBrinvastelDoc::GetAllowPricelistsWithoutCodes());
    values.noSupplyNotePrices = CBrinvastelDoc::GetNoSupplyNotePrices();
    values.cashRegisterAutoSaldo = CBrinvastelDoc::GetCashRegisterAutoSaldo();
    values.csvSeparator = SeparatorChoice();
    values.csvExportCompatibilityMode = CBrinvastelDoc::GetCsvExportCompatibilityMode();
    values.csvEncodingForImport = CBrinvastelDoc::GetDefaultCsvEncodingForImport();
    values.csvEncodingForExport = CBrinvastelDoc::GetDefaultCsvEncodingForExport();
    return values;
}

void StorePrintSettings(const PrintSettings& loaded, const PrintSettings& now) {
    for (int kind = 0; kind < int(now.printLogo.size()); ++kind)
        CBrinvastelDoc::SetPrintLogo(kind, now.printLogo[kind]);
    // The logo height becomes the top margin only while the on-form box is checked; otherwise the
    // margin is 0. logoFromDbFolder and noSupplyNotePrices are never written.
    CBrinvastelDoc::SetTopMargin(now.logoOnForm != 0 ? now.logoHeight : 0);
    CBrinvastelDoc::SetLogoFilePath(now.logoFilePath);
    CBrinvastelDoc::SetAutoSetPrintOrientation(now.autoSetPrintOrientation);
    CBrinvastelDoc::SetLeftMarginEnabled(now.leftMarginEnabled);
    CBrinvastelDoc::SetEconomicPrintMode(now.economicPrintMode);
    CBrinvastelDoc::SetItemsFontSize(now.itemsFontSize);
    CBrinvastelDoc::SetPrintReportDbPath(now.printReportDbPath);
    CBrinvastelDoc::SetAutoUpdateCheck(now.autoUpdateCheck);
    CBrinvastelDoc::SetAllowOffersWithoutCodes(NegatedOption(now.codesOnOffers));
    CBrinvastelDoc::SetAllowPricelistsWithoutCodes(NegatedOption(now.codesOnPricelists));
    CBrinvastelDoc::SetCashRegisterAutoSaldo(now.cashRegisterAutoSaldo);
    CBrinvastelDoc::SetCsvExportCompatibilityMode(now.csvExportCompatibilityMode);
    // A stored separator the page cannot show is shown, and stored, as the system's choice.
    CBrinvastelDoc::SetCsvSeparator(SeparatorText(now.csvSeparator));
    Profile::WriteInt(Profile::Settings, kAutoDPI.key, now.autoDpi);
    // The printer is chosen anew only when the choice changed: the stored name is the one shown.
    if (now.defaultPrinter != loaded.defaultPrinter || now.printerName != loaded.printerName)
        StorePrinter(now);
    CBrinvastelDoc::SetDefaultCsvEncodingForImport(now.csvEncodingForImport);
    CBrinvastelDoc::SetDefaultCsvEncodingForExport(now.csvEncodingForExport);
    // Called last, so a width message comes after every other option has been stored.
    StoreCodeColumnWidth(now.codeColumnWidth);
}
