/*
 * Checks that OK on each settings page stores exactly the option tied to the one control changed,
 * and that a failed write leaves both the profile and the sheet as they were. Each parameter case
 * first stores the page as shown and takes a snapshot of the stored options. It then presses one
 * key on one control, confirms, and compares the changed options with the case's list. The disk
 * test swaps in a write hook that reports ENOSPC, so the first OK fails and the sheet has to be
 * cancelled. Once the hook is restored, a second OK must succeed and rewrite the profile file.
 */
#include "app/settings/CSettingsDlg.h"
#include "platform/WholeFile.h"
#include "tests/app/settings/SettingsSheetFixture.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScopedHook.h"

#include <QFileInfo>
#include <cerrno>

using namespace Qt::StringLiterals;

namespace {

// One control the operator changes, by a key, and the options OK stores for it.
struct PageCase {
    // Page id from CSettingsDlg, passed both to storeAsShown and to runSheet.
    int page;
    // Numeric id of the control that press sends the key to.
    int control;
    // Space toggles a box or radio button; Down moves a combo box one item further.
    Qt::Key key;
    // The exact list changedOptions must return, written as "Section/Key=value" or "key|value".
    QStringList stored;
};

// Gives gtest a readable page and control pair for each case in its output, instead of a dump of
// the struct's bytes.
void PrintTo(const PageCase& change, std::ostream* out) {
    *out << "page " << change.page << " control " << change.control;
}

class PagesStoreTest : public SettingsSheetFixture, public ::testing::WithParamInterface<PageCase> {};

// After the page's values are stored as shown, a change of one control and OK store that option
// and leave every other one as it is.
TEST_P(PagesStoreTest, OkStoresTheChangedOptionAndNothingElse) {
    const PageCase& change = GetParam();
    // Stores the page's shown values first, so that any value the sheet would correct on its first
    // OK is already stored and cannot appear in the diff.
    storeAsShown(change.page);
    const QStringList before = storedOptions();
    // runSheet hands back the dialog's result, so a change that failed to store and left the sheet
    // open would not give Accepted.
    EXPECT_EQ(runSheet(change.page,
                       [&change](CSettingsDlg& sheet) {
                           press(sheet, change.control, change.key);
                           confirm(sheet);
                       }),
              QDialog::Accepted);
    // The whole list is compared, so any extra option written as a side effect of the change fails
    // the case.
    EXPECT_EQ(changedOptions(before, storedOptions()), change.stored);
    // Any message the sheet showed while storing fails the case, and its texts are printed with
    // the failure.
    EXPECT_TRUE(recorder().texts().isEmpty()) << recorder().texts().join(u'\n').toStdString();
}

// Short aliases keep each case on one line; they are plain ints, which matches PageCase::page.
constexpr int AutoFill = CSettingsDlg::AutoFillPage;
constexpr int Sales = CSettingsDlg::SalesPage;
constexpr int Print = CSettingsDlg::PrintPage;

// Control 1654 stores two database values at once: the numbering switched on, with no length yet.
INSTANTIATE_TEST_SUITE_P(
    AutoFillPage, PagesStoreTest,
    ::testing::Values(
        PageCase{AutoFill, 1436, Qt::Key_Space, {u"Settings/AutoCompleteNameMode=0"_s}},
        PageCase{AutoFill, 1454, Qt::Key_Space, {u"Settings/WarnOnMissingSupplyName=1"_s}},
        PageCase{AutoFill, 1455, Qt::Key_Space, {u"Settings/WarnOnMissingSellName=0"_s}},
        PageCase{AutoFill, 1440, Qt::Key_Space, {u"Settings/AutoCompleteCompNameMode=0"_s}},
        PageCase{AutoFill, 1444, Qt::Key_Space, {u"Settings/AutoCompletePlaceMode=0"_s}},
        PageCase{AutoFill, 1447, Qt::Key_Space, {u"Settings/AutoCompleteStoreNameMode=0"_s}},
        PageCase{AutoFill, 1451, Qt::Key_Space, {u"Settings/AutoCompleteOsnovanieMode=1"_s}},
        // The new database's firm is VAT-registered: the box starts clear.
        PageCase{AutoFill, 1648, Qt::Key_Space, {u"Settings/AutoSetLastVATReason=1"_s}},
        PageCase{AutoFill, 1650, Qt::Key_Space, {u"Settings/UsePartnerCodes=1"_s}},
        PageCase{AutoFill, 1654, Qt::Key_Space, {u"itemcodes_auto|1"_s, u"itemcodes_length|0"_s}},
        PageCase{AutoFill, 1656, Qt::Key_Space, {u"Settings/SkipQttyForMultiItemSelection=1"_s}},
        PageCase{AutoFill, 1657, Qt::Key_Space, {u"Settings/SkipPriceForMultiItemSelection=1"_s}}));

// The two Down presses move a combo box one item: print mode becomes 2 and the title mode becomes
// 1.
INSTANTIATE_TEST_SUITE_P(
    SalesPage, PagesStoreTest,
    ::testing::Values(PageCase{Sales, 1437, Qt::Key_Space, {u"Settings/DefaultSellOp=1"_s}},
                      PageCase{Sales, 1614, Qt::Key_Space, {u"Settings/AllowInvoicesWithoutCodes=1"_s}},
                      PageCase{Sales, 1620, Qt::Key_Space, {u"Settings/PrintPaymentDate=1"_s}},
                      PageCase{Sales, 1626, Qt::Key_Space, {u"Settings/AllowPrintingOfStockNoteNumber=1"_s}},
                      PageCase{Sales, 1468, Qt::Key_Down, {u"SessionData/SellsPrintMode=2"_s}},
                      PageCase{Sales, 1615, Qt::Key_Space, {u"Settings/AllowStockNotesWithoutCodes=1"_s}},
                      PageCase{Sales, 1617, Qt::Key_Space, {u"Settings/NoStockNotePrices=1"_s}},
                      PageCase{Sales, 1618, Qt::Key_Space, {u"Settings/PrintPartnerFullData=0"_s}},
                      PageCase{Sales, 1655, Qt::Key_Down, {u"sale_doc_title_mode|1"_s}},
                      PageCase{Sales, 1622, Qt::Key_Space, {u"SessionData/DirectPrint=1"_s}},
                      PageCase{Sales, 1624, Qt::Key_Space, {u"SessionData/CondensedPrint=1"_s}},
                      PageCase{Sales, 1457, Qt::Key_Space, {u"Settings/AutoSelectLastCustomer=1"_s}},
                      PageCase{Sales, 1458, Qt::Key_Space, {u"Settings/AutoJoinEqualItems=0"_s}},
                      PageCase{Sales, 1465, Qt::Key_Space, {u"Settings/RememberLastSellItemType=1"_s}},
                      PageCase{Sales, 1461, Qt::Key_Space, {u"Settings/AutoCoverCustomerDebts=1"_s}}));

// Controls 1671 to 1673 each store one separator, and the tab is stored as the literal text
// "{tab}".
INSTANTIATE_TEST_SUITE_P(
    PrintPage, PagesStoreTest,
    ::testing::Values(PageCase{Print, 1654, Qt::Key_Space, {u"Settings/PrintLogo0=1"_s}},
                      PageCase{Print, 1655, Qt::Key_Space, {u"Settings/PrintLogo1=1"_s}},
                      PageCase{Print, 1456, Qt::Key_Space, {u"Settings/PrintLogo2=1"_s}},
                      PageCase{Print, 1457, Qt::Key_Space, {u"Settings/PrintLogo3=1"_s}},
                      PageCase{Print, 1458, Qt::Key_Space, {u"Settings/PrintLogo4=1"_s}},
                      PageCase{Print, 1658, Qt::Key_Space, {u"Settings/AutoSetPrintOrientation=0"_s}},
                      PageCase{Print, 1659, Qt::Key_Space, {u"Settings/EconomicPrintMode=1"_s}},
                      PageCase{Print, 1660, Qt::Key_Space, {u"Settings/LeftMarginEnabled=0"_s}},
                      PageCase{Print, 1661, Qt::Key_Space, {u"Settings/ItemsFontSize=0"_s}},
                      PageCase{Print, 1665, Qt::Key_Space, {u"Settings/PrintReportDbPath=1"_s}},
                      PageCase{Print, 1675, Qt::Key_Space, {u"Settings/AutoDPI=0"_s}},
                      // The fixture switches the update check off.
                      PageCase{Print, 1666, Qt::Key_Space, {u"Settings/AutoUpdateCheck=1"_s}},
                      PageCase{Print, 1668, Qt::Key_Space, {u"Settings/AllowOffersWithoutCodes=0"_s}},
                      PageCase{Print, 1677, Qt::Key_Space, {u"Settings/AllowPricelistsWithoutCodes=1"_s}},
                      PageCase{Print, 1670, Qt::Key_Space, {u"Settings/CashRegisterAutoSaldo=0"_s}},
                      PageCase{Print, 1671, Qt::Key_Space, {u"Settings/CsvSep=,"_s}},
                      PageCase{Print, 1672, Qt::Key_Space, {u"Settings/CsvSep=;"_s}},
                      PageCase{Print, 1673, Qt::Key_Space, {u"Settings/CsvSep={tab}"_s}},
                      PageCase{Print, 1674, Qt::Key_Space, {u"Settings/CsvExportCompatibilityMode=1"_s}},
                      PageCase{Print, 1784, Qt::Key_Down, {u"Settings/DefaultCsvEncodingForImport=1"_s}},
                      PageCase{Print, 1785, Qt::Key_Down, {u"Settings/DefaultCsvEncodingForExport=1"_s}}));

} // namespace

namespace {

// Uses the shared sheet fixture unchanged; it has its own name only so that its failures are
// reported apart from the page cases.
class SheetOnAFullDiskTest : public SettingsSheetFixture {};

// Options that do not reach the disk are told, the profile stays as it was, and the sheet stays
// open; once there is room, OK stores them.
TEST_F(SheetOnAFullDiskTest, OkThatCannotStoreTellsItAndKeepsTheSheetAndTheEarlierProfile) {
    // The page is stored as shown first, so the later press of 1659 is a real change and the
    // profile file must differ once it is written.
    storeAsShown(CSettingsDlg::PrintPage);
    // A byte snapshot, so that a partly written file is caught as well as a changed one.
    const QByteArray earlier = ReadAll(Profile::FilePath());
    // Every write through WholeFile reports ENOSPC whatever offset and size it gets, until the
    // hook is restored.
    ScopedHook full(WholeFile::SetWriteFault, [](qint64, qint64) { return ENOSPC; });
    bool stayedOpen = false;
    EXPECT_EQ(runSheet(CSettingsDlg::PrintPage,
                       [&](CSettingsDlg& sheet) {
                           press(sheet, 1659);
                           confirm(sheet);
                           // Read before cancelling: a failed OK must not close the sheet.
                           stayedOpen = sheet.isVisible();
                           // Cancelling is the only way out while writes still fail, which is why
                           // runSheet returns Rejected.
                           cancel(sheet);
                       }),
              QDialog::Rejected);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(ReadAll(Profile::FilePath()), earlier);
    // The message names the folder that holds the profile file, not the file itself.
    const QString folder = QFileInfo(Profile::FilePath()).absolutePath();
    ASSERT_EQ(recorder().count(), 1);
    // Only the start is compared, so text after these two sentences is allowed.
    EXPECT_TRUE(recorder().last().text.startsWith(
        u"Настройките не можаха да бъдат записани.\n\nНа диска с папката %1 няма достатъчно свободно място."_s
            .arg(folder)))
        << recorder().last().text.toStdString();
    // Only the icon bits of the flags are compared, so the buttons the box carries do not matter.
    EXPECT_EQ(recorder().last().flags & mb::IconMask, mb::IconError);

    // The hook is restored and the recorder cleared, so the first failure's message cannot satisfy
    // the check that follows.
    full.restore();
    recorder().clear();
    EXPECT_EQ(runSheet(CSettingsDlg::PrintPage,
                       [](CSettingsDlg& sheet) {
                           // The failed OK left EconomicPrintMode at its earlier value, so this
                           // press makes the same change again, from 0 to 1.
                           press(sheet, 1659);
                           confirm(sheet);
                       }),
              QDialog::Accepted);
    EXPECT_TRUE(recorder().texts().isEmpty());
    // The file now differs from the snapshot, so the write did happen this time.
    EXPECT_NE(ReadAll(Profile::FilePath()), earlier);
}

} // namespace
