/*
 * Prints the cash list to PDF and previews it through F9, checking the page text against the month
 * the fixture seeds. Tests pin the default column layout text and the applied period in the
 * heading. They check that the payments tab prints under the same layout and that the largest
 * amounts fit their cells. They also check that a stored layout unlike the default is replaced on
 * Open, that F9 needs its right, and that the font commands write the profile.
 */
#include "app/cash/CashListPrintLayout.h"
#include "app/data/records/st_user.h"
#include "app/shell/PrintOrientation.h"
#include "platform/PrintJob.h"
#include "platform/Profile.h"
#include "tests/app/cash/CashMonthData.h"
#include "tests/support/PdfText.h"
#include "tests/support/ScopedHook.h"
#include "tests/support/WholeOnPaper.h"

#include <QDialog>
#include <QPrintPreviewWidget>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class CashPrintTest : public CashMonthFixture {
protected:
    // Prints the current view in landscape to a PDF in the temp folder and returns each page's
    // text.
    QStringList printPages() {
        return PdfText::PrintAndRead(view(), tempPath() + u"/cash.pdf"_s, QPageLayout::Landscape);
    }
    // Presses F9 as the operator does; answers how many previews opened (each closed at once).
    int pressF9() {
        int previews = 0;
        // Every print dialog is counted and rejected at once, so no preview stays open; a dialog
        // holding a preview widget must show it in landscape.
        ScopedHook dialogs(PrintJob::SetDialogHook, [&](QDialog& dialog) {
            ++previews;
            if (auto* preview = dialog.findChild<QPrintPreviewWidget*>(); preview != nullptr) {
                preview->updatePreview();
                EXPECT_EQ(preview->orientation(), QPageLayout::Landscape);
            }
            return int(QDialog::Rejected);
        });
        QTest::keyClick(view().List(), Qt::Key_F9);
        // Zero when F9 opened no dialog.
        return previews;
    }
};

TEST_F(CashPrintTest, TheOperationsListPrintsInTheDefaultColumnsWithItsPeriod) {
    AddMonth();
    Open();
    // The default layout text is compared exactly, so any change to the default columns fails
    // here.
    EXPECT_EQ(
        CashListPrintLayout::DefaultColumnsText(),
        u"99=0x3;00=1x100;01=1x180;02=1x170;03=0x180;04=1x180;12=1x150;11=1x400;05=1x0;06=1x450;07=1x180;"
        u"08=1x180;09=1x180;10=1x180;"_s);
    // The heading must name the applied period.
    ApplyPeriod(QDate(2026, 11, 1), QDate(2026, 11, 30));
    const QStringList pages = printPages();
    ASSERT_EQ(pages.size(), 1);
    const QString& page = pages[0];
    for (const QString& text :
         {u"ПРИХОДИ И РАЗХОДИ"_s, u"Операции за периода 01.11.2026 - 30.11.2026"_s, u"оп. №"_s,
          u"плащане до"_s, u"контрагент"_s, u"остатък"_s, u"Продажба"_s, u"Алфа ООД"_s, u"250.00"_s,
          u"Фактура 7"_s, u"по сметка"_s, u"80.50"_s, u"50.50"_s})
        EXPECT_TRUE(page.contains(text)) << text.toStdString();
    // The invoice number is not printed by default.
    EXPECT_FALSE(page.contains(u"фактура №"_s));
    EXPECT_FALSE(page.contains(u"0000000007"_s));
    // The operations in the list's order.
    EXPECT_LT(page.indexOf(u"Продажба"_s), page.indexOf(u"Доставка"_s));
}

TEST_F(CashPrintTest, AmountsAtTheirLargestPrintWholeInTheirCells) {
    // The largest amount an operation holds, in and out, at the large print font.
    Profile::WriteInt(Profile::Settings, CashListPrintLayout::FontSizeKey, 2);
    AddMonth();
    // Both the income and the expense carry 99999999999.98, whose text is 14 characters long; the
    // size check below counts these.
    AddOperation({.recId = 8, .type = 0, .date = "2026-11-21", .amount = 99999999999.98, .partnerId = 1});
    AddOperation({.recId = 9, .type = 1, .date = "2026-11-22", .amount = 99999999999.98, .partnerId = 2});
    Open();
    ApplyPeriod(QDate(2026, 11, 1), QDate(2026, 11, 30));
    const QString pdf = tempPath() + u"/largest.pdf"_s;
    ASSERT_EQ(PdfText::PrintAndRead(view(), pdf, QPageLayout::Landscape).size(), 1);
    // Reads page 1 of the PDF to locate each figure on the paper.
    const WholeOnPaper paper(pdf, 1);
    // Every amount of the income, expense, paid and remaining columns as the list shows it.
    int largest = 0;
    for (int row = 0; row < view().List()->GetItemCount(); ++row)
        for (const int column : {7, 8, 9, 10}) {
            const QString figure = view().List()->GetItemText(row, column);
            if (figure.isEmpty())
                continue;
            // At least two widest figures are needed, so the test fails if the big amounts were
            // not listed at all.
            largest += figure.size() >= 14 ? 1 : 0;
            // An empty answer is expected for each figure; any other answer fails with the figure
            // named.
            EXPECT_EQ(paper.Figure(figure), "") << figure.toStdString();
        }
    EXPECT_GE(largest, 2);
}

TEST_F(CashPrintTest, APeriodTypedButNotAppliedIsNotPrinted) {
    AddMonth();
    Open();
    ApplyPeriod(QDate(2026, 11, 1), QDate(2026, 11, 30));
    // The From date is changed in the filter panel but not applied.
    panelControl<QDateEdit>(CCaseFilterDlg::IdcFrom)->setDate(QDate(2020, 1, 1));
    // value(0) gives an empty page when nothing printed, so the checks below fail instead of
    // crashing.
    const QString page = printPages().value(0);
    EXPECT_TRUE(page.contains(u"Операции за периода 01.11.2026 - 30.11.2026"_s)) << page.toStdString();
    EXPECT_FALSE(page.contains(u"01.01.2020"_s));
}

TEST_F(CashPrintTest, ThePaymentsListPrintsUnderTheSameLayout) {
    AddMonth();
    Open();
    ApplyPeriod(QDate(2026, 11, 1), QDate(2026, 11, 30));
    // Tab 1 lists payments; its print uses the same layout with payment columns.
    view().Tabs()->setCurrentIndex(1);
    WaitForLoad();
    const QString page = printPages().value(0);
    for (const QString& text : {u"Плащания за периода 01.11.2026 - 30.11.2026"_s, u"платено на"_s,
                                u"05.11.2026"_s, u"12.11.2026"_s, u"20.11.2026"_s, u"150.00"_s, u"30.00"_s})
        EXPECT_TRUE(page.contains(text)) << text.toStdString();
    // The due date and remainder columns belong only to the operations list.
    EXPECT_FALSE(page.contains(u"плащане до"_s));
    EXPECT_FALSE(page.contains(u"остатък"_s));
}

TEST_F(CashPrintTest, AStoredLayoutOfAnotherVersionIsReplacedByTheDefault) {
    // A stored layout under the same key that differs from the default.
    Profile::WriteString(Profile::Settings, u"RepCaseCols-v2"_s, u"99=0x2;00=1x100;"_s);
    Open();
    EXPECT_EQ(Profile::GetString(Profile::Settings, u"RepCaseCols-v2"_s),
              CashListPrintLayout::DefaultColumnsText());
}

TEST_F(CashPrintTest, F9PreviewsTheListOnlyWithTheRight) {
    AddMonth();
    Open();
    // Portrait is made the default, so the landscape check in the hook proves the cash list sets
    // its own orientation.
    SetDefaultPrintOrientation(QPageLayout::Portrait);
    // An empty list is previewed as well.
    EXPECT_EQ(pressF9(), 1);
    EXPECT_EQ(recorder().count(), 0);

    // Every rights position is granted, then position 104 (index 103) alone is withdrawn.
    QString rights(st_user::kRightsPositions, u'1');
    rights[104 - 1] = u'0';
    exec(ToAnsi(
        u"INSERT INTO users (username, password, is_admin, permissions) VALUES ('limited', '', 0, '%1');"_s
            .arg(rights)));
    // For this user F9 opens no dialog and shows the refusal box instead.
    doc().SetCurrentUser(u"limited"_s);
    EXPECT_EQ(pressF9(), 0);
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(
        recorder().last().text,
        u"Вашият администратор не Ви е разрешил достъп до тази функция или до тази част на програмата."_s);
}

TEST_F(CashPrintTest, TheSettingsMenuStoresThePrintFontSize) {
    Open();
    // Each font command stores its size: large 2, small 0, normal 1. Reading back with a default
    // of -1 makes a missing key fail.
    for (const auto& [command, size] :
         {std::pair{CCaseDlg::IdFontLarge, 2}, std::pair{CCaseDlg::IdFontSmall, 0},
          std::pair{CCaseDlg::IdFontNormal, 1}}) {
        view().HandleCommand(command);
        EXPECT_EQ(Profile::GetInt(Profile::Settings, u"RepCaseFontSize"_s, -1), size);
    }
}

} // namespace
