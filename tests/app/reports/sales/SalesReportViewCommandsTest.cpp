/*
 * Drives the sales report view's commands with simulated mouse and keyboard input and checks what
 * reaches the document preview hook and the message recorder. The fixture installs a preview hook
 * that records each request it receives as "kind number" and removes the hook again on
 * destruction. Each test opens the view and applies a period through the panel. It then double
 * clicks a cell, presses Enter, fills in the sort options dialog through OnNextModal, runs the
 * printed columns command, or prints to PDF and reads the text back. Expected values come from the
 * shared test lines, narrowed to the period's stock notes.
 */
#include "app/reports/sales/SalesRowMaker.h"
#include "app/shell/DocumentPreviewHook.h"
#include "app/shell/widgets/SortOptionsDlg.h"
#include "tests/app/reports/sales/SalesReportViewFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/PdfText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QTabBar>
#include <algorithm>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

using Maker = SalesRowMaker;

// The list's commands beyond loading: the document preview and the sums of a double click, the
// sort options and the summary's printout.
class SalesReportCommandsTest : public SalesReportViewTest {
protected:
    SalesReportCommandsTest() {
        // A request that reaches the hook keeps only its kind and number, so each test can compare
        // previews against a plain string list such as "0 3".
        DocumentPreviewHook::Install([this](CBrinvastelDoc&, int kind, qint64 number, int, bool, QWidget*) {
            previews.append(u"%1 %2"_s.arg(kind).arg(number));
        });
    }
    // The installed lambda captures this, so it is removed before the fixture dies and a later
    // test cannot call into a destroyed object.
    ~SalesReportCommandsTest() override { DocumentPreviewHook::Install(nullptr); }

    // The period must be set before Apply, because Apply loads with whatever the panel holds; the
    // invoices box is clicked only when asked for.
    void OpenDetailed(bool invoices = false) {
        Open();
        SetPeriod();
        Click(CReportFilterPanel::IdcDetailed);
        if (invoices)
            Click(CFilterSellReportDlg::IdcInvoices);
        Apply();
    }
    void DoubleClick(int row, int column) {
        CSortedListCtrl* list = m_view->List();
        // Scrolling first puts the cell inside the viewport, so its visualRect centre is a point
        // the viewport can actually receive.
        list->scrollTo(list->model()->index(row, column));
        const QRect cell = list->visualRect(list->model()->index(row, column));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // indexOf gives -1 when no row shows the text, which is why callers ASSERT_GE the result
    // against 0.
    int RowWhere(int column, const QString& text) const { return int(Column(column).indexOf(text)); }
    // The stock notes' lines of the period, as the test data has them.
    static std::vector<Line> NoteLinesOfThePeriod() {
        // Non-invoice lines of days -60 to -20 inclusive; the view test uses the same window for
        // the detailed list's total.
        std::vector<Line> lines;
        for (const Line& l : Lines)
            if (!l.invoice && DocumentOf(l).day >= -60 && DocumentOf(l).day <= -20)
                lines.push_back(l);
        return lines;
    }

    QStringList previews;
};

TEST_F(SalesReportCommandsTest, ADoubleClickPreviewsTheDocumentOrShowsTheColumnsSum) {
    // A quantity of three decimals, which the quantity's sum keeps.
    exec(SqlGateway::Format(
        "INSERT INTO stokovi_items (doc_id, doc_dt, seq_id, sel_price, item_code, item_name, "
        "item_group, item_units, quantity, price, discount_sum, end_price, cost_price, "
        "store_id, item_description, invoiced, invoice_id) VALUES (2, '%s', 99, 1, '1001', "
        "'%q', 501, 'kg', 0.125, 2, 0, 0.25, 0.9, 0, '', 0, 0);",
        Sql(Day(-60)).constData(), A(u"Брашно").constData()));
    // The view opens after the insert, so the added line of 0.125 kg is part of the load.
    OpenDetailed();
    // The sums start from the inserted line (quantity 0.125, value 0.25) and add each note line of
    // the period, as the column sums should.
    double quantity = 0.125;
    double value = 0.25;
    for (const Line& l : NoteLinesOfThePeriod()) {
        quantity += l.quantity;
        value += Expected(l).value;
    }
    // Note 3 carries an invoice and note 2 does not; the "-" check confirms that note 2 shows no
    // invoice before its invoice cell is double clicked.
    const int invoicedNote = RowWhere(Maker::DetDocument, u"0000000003"_s);
    const int plainNote = RowWhere(Maker::DetDocument, u"0000000002"_s);
    ASSERT_GE(invoicedNote, 0);
    ASSERT_GE(plainNote, 0);
    ASSERT_EQ(m_view->List()->GetItemText(plainNote, Maker::DetInvoice), u"-"_s);
    const struct {
        int row, column;
        QString preview; // "kind number", empty: none
        QString sum;     // the message's text, empty: none
    } cases[] = {
        {invoicedNote, Maker::DetDocument, u"0 3"_s, {}},
        {invoicedNote, Maker::DetInvoice, u"1 5"_s, {}},
        {plainNote, Maker::DetInvoice, {}, {}},
        {plainNote, Maker::DetQuantity, {}, RoundNumberAsStr(quantity, 5, 0)},
        {plainNote, Maker::DetValue, {}, RoundNumberAsStr(value, 2, 2)},
        {plainNote, Maker::DetName, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        previews.clear();
        // Both logs are cleared so each case sees only what its own double click produced.
        recorder().clear();
        DoubleClick(c.row, c.column);
        EXPECT_EQ(previews, c.preview.isEmpty() ? QStringList() : QStringList{c.preview});
        if (c.sum.isEmpty()) {
            EXPECT_EQ(recorder().count(), 0);
        } else {
            ASSERT_EQ(recorder().count(), 1);
            EXPECT_EQ(recorder().last().caption, u"Сумиране на колона"_s);
            EXPECT_EQ(recorder().last().text, u"Сумата на артикулите в тази колона е: "_s + c.sum);
        }
    }
}

TEST_F(SalesReportCommandsTest, TheInvoicesDocumentColumnPreviewsTheInvoice) {
    // With invoices chosen, the document column holds invoice numbers, so the preview has kind 1.
    OpenDetailed(true);
    const int row = RowWhere(Maker::DetDocument, u"0000000007"_s);
    ASSERT_GE(row, 0);
    DoubleClick(row, Maker::DetDocument);
    EXPECT_EQ(previews, QStringList{u"1 7"_s});
}

// Enter on a detailed row previews the row's own document, as a double click on its number does,
// whichever cell the keyboard was on; the summary's rows name no document.
TEST_F(SalesReportCommandsTest, EnterOnADetailedRowPreviewsItsDocument) {
    const struct {
        bool invoices;
        const char16_t* number;
        const char16_t* preview;
    } cases[] = {
        {false, u"0000000003", u"0 3"}, {false, u"0000000002", u"0 2"}, {true, u"0000000007", u"1 7"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.number).toStdString());
        OpenDetailed(c.invoices);
        const int row = RowWhere(Maker::DetDocument, QString::fromUtf16(c.number));
        ASSERT_GE(row, 0);
        CSortedListCtrl* list = m_view->List();
        list->setFocus();
        // The current cell is the name column, not the number, to show that Enter ignores which
        // cell the keyboard is on.
        list->setCurrentIndex(list->model()->index(row, Maker::DetName));
        previews.clear();
        QTest::keyClick(list, Qt::Key_Return);
        // The list hands Enter on through a queued call, delivered with the posted events.
        QCoreApplication::processEvents();
        EXPECT_EQ(previews, QStringList{QString::fromUtf16(c.preview)});
        // Enter never produces a sum message, whichever cell is current.
        EXPECT_EQ(recorder().count(), 0);
    }
}

// "Подреди" by quantity, descending, then by code: equal quantities follow their codes, also
// descending.
TEST_F(SalesReportCommandsTest, TheSortOptionsSortByTheChosenColumnsAndDirection) {
    OpenDetailed();
    // The combo is moved with Home and then index presses of Down, so its own key handling makes
    // the choice. A failed ASSERT returns only from this lambda.
    const auto choose = [](QComboBox* box, const QString& caption) {
        const int index = box->findText(caption);
        ASSERT_GE(index, 0) << caption.toStdString();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(box, Qt::Key_Down);
    };
    OnNextModal([&](QWidget* dialog) {
        choose(dialog->findChild<QComboBox*>(QString::number(SortOptionsDlg::IDC_PRIMARY)), u"количество"_s);
        auto* ascending = dialog->findChild<QCheckBox*>(QString::number(SortOptionsDlg::IDC_ASCENDING));
        // Ascending is checked by default, so one Space makes the order descending.
        ASSERT_TRUE(ascending->isChecked());
        QTest::keyClick(ascending, Qt::Key_Space);
        choose(dialog->findChild<QComboBox*>(QString::number(SortOptionsDlg::IDC_SECONDARY)), u"код"_s);
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    // This click opens the modal dialog, which the callback above fills in and accepts with
    // Return.
    QTest::mouseClick(qobject_cast<QPushButton*>(m_view->Control(CReportSellsByPartnerDlg::IdSortOptions)),
                      Qt::LeftButton);
    std::vector<std::pair<double, QString>> expected;
    for (const Line& l : NoteLinesOfThePeriod())
        expected.emplace_back(l.quantity, QString::fromLatin1(l.code));
    // The pairs are compared by quantity, then by code as text, both descending. This matches the
    // dialog's choices: equal quantities fall back to their codes in the same direction.
    std::sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a > b; });
    QStringList wanted;
    for (const auto& [quantity, code] : expected)
        wanted << RoundNumberAsStr(quantity, 5, 0) + u' ' + code;
    QStringList shown;
    for (int row = 0; row < m_view->List()->GetItemCount(); ++row)
        shown << m_view->List()->GetItemText(row, Maker::DetQuantity) + u' ' +
                     m_view->List()->GetItemText(row, Maker::DetCode);
    EXPECT_EQ(shown, wanted);
}

TEST_F(SalesReportCommandsTest, TheSummaryPrintsNoDocumentColumns) {
    Open();
    SetPeriod();
    Click(CReportFilterPanel::IdcSummary);
    Apply();
    ASSERT_EQ(m_view->Tabs()->currentIndex(), int(CReportSellsByPartnerDlg::SummaryTab));
    const QStringList pages =
        PdfText::PrintAndRead(*m_view, tempPath() + u"/summary.pdf"_s, QPageLayout::Landscape);
    ASSERT_EQ(pages.size(), 1);
    // The first line containing "наименование" is taken as the header row; simplified() collapses
    // the PDF's runs of spaces into one.
    const QString header = pages[0].split(u'\n').filter(u"наименование"_s).value(0).simplified();
    EXPECT_EQ(header, u"# код наименование мярка к-во ед. цена сума ТО облагаема ДДС всичко"_s);
    // The item's name still prints, so the page holds rows and not only a header.
    EXPECT_TRUE(pages[0].contains(u"Брашно"_s));
}

// In the summary the chooser offers the summary's columns under the list's captions; its choice
// stays in the one layout of both tabs.
TEST_F(SalesReportCommandsTest, TheSummarysPrintedColumnsChooserOffersItsOwnColumns) {
    Open();
    SetPeriod();
    Click(CReportFilterPanel::IdcSummary);
    Apply();
    QStringList offered;
    OnNextModal([&](QWidget* dialog) {
        // The chooser's list and buttons are looked up by object names that are control ids as
        // strings.
        auto* list = dialog->findChild<QListWidget*>(u"1005"_s);
        ASSERT_NE(list, nullptr);
        for (int line = 0; line < list->count(); ++line)
            offered << list->item(line)->text();
        dialog->findChild<QPushButton*>(u"2"_s)->click();
    });
    // Running the command opens the chooser, and OnNextModal reads its captions before clicking
    // the button named "2".
    m_view->HandleCommand(CReportViewFrame::IdPrintedColumns);
    EXPECT_EQ(offered, (QStringList{u"№ по ред"_s, u"код"_s, u"наименование"_s, u"мярка"_s, u"количество"_s,
                                    u"ед. цена"_s, u"стойност"_s, u"Т.О."_s, u"облагаема"_s, u"ДДС"_s,
                                    u"тотал"_s, u"об. себест-ст"_s, u"печалба"_s}));
}

} // namespace
