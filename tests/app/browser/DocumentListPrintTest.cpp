// The browser's printed document list: its columns by mode and page width, its titles, the pages
// it prints (every row once, in order, the total row at the end) and the print command's rights.
#include "app/browser/DocumentListPrintLayout.h"
#include "app/browser/DocumentListPrinter.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_user.h"
#include "app/shell/widgets/CPagePrintInfoList.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"
#include "platform/PrintDC.h"
#include "platform/PrintJob.h"
#include "platform/Profile.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/PagePixels.h"
#include "tests/support/PdfText.h"
#include "tests/support/ScopedHook.h"
#include "tests/support/WholeOnPaper.h"

#include <QDialog>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Layout = DocumentListPrintLayout;

constexpr int A4Width = 2100;

QStringList Captions(const QList<Layout::Column>& columns) {
    QStringList captions;
    for (const Layout::Column& column : columns)
        captions.append(column.caption);
    return captions;
}

DocumentListPrintData DataOf(int mode, int rows = 0) {
    DocumentListPrintData data;
    data.mode = mode;
    data.rowCount = rows;
    return data;
}

// The columns each kind prints, and the list column each one takes its text from.
TEST(DocumentListPrintLayoutTest, ColumnsByMode) {
    struct Case {
        int mode;
        QStringList captions;
        QList<int> listColumns;
    };
    const QStringList lead{u"#"_s, u"документ №"_s, u"от дата"_s};
    const QList<Case> cases{
        {0,
         lead + QStringList{u"контрагент"_s, u"сума"_s, u"по фактура №"_s, u"обект"_s},
         {-1, 0, 1, 2, 3, 4, 5}},
        {1,
         lead + QStringList{u"контрагент"_s, u"сума"_s, u"по фактура №"_s, u"обект"_s},
         {-1, 0, 1, 2, 3, 4, 5}},
        {2, lead + QStringList{u"контрагент"_s, u"сума"_s, u"обект"_s}, {-1, 0, 1, 2, 3, 4}},
        {3, lead + QStringList{u"контрагент"_s, u"сума"_s, u"анулир."_s, u"обект"_s}, {-1, 0, 1, 2, 3, 4, 5}},
        {4, lead + QStringList{u"контрагент"_s, u"сума"_s}, {-1, 0, 1, 2, 3}},
        {5, lead + QStringList{u"контрагент"_s}, {-1, 0, 1, 2}},
        {6, lead + QStringList{u"описание на операцията"_s, u"обект"_s}, {-1, 0, 1, 2, 3}},
        {7, lead + QStringList{u"произведено от"_s, u"количество"_s, u"обект"_s}, {-1, 0, 1, 2, 3, 4}},
        {8, lead + QStringList{u"контрагент"_s, u"изпълн."_s}, {-1, 0, 1, 2, 3}},
        {11, lead + QStringList{u"контрагент"_s}, {-1, 0, 1, 2}},
        {12,
         lead + QStringList{u"контрагент"_s, u"сума"_s, u"анулир."_s, u"по фактура №"_s, u"обект"_s},
         {-1, 0, 1, 2, 3, 4, 5, 6}},
        {15,
         lead + QStringList{u"контрагент"_s, u"сума"_s, u"анулир."_s, u"обект"_s},
         {-1, 0, 1, 2, 3, 4, 5}},
        {16, lead + QStringList{u"контрагент"_s, u"сума"_s}, {-1, 0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const QList<Layout::Column> columns = Layout(DataOf(c.mode)).Columns(A4Width);
        EXPECT_EQ(Captions(columns), c.captions);
        QList<int> listColumns;
        for (const Layout::Column& column : columns)
            listColumns.append(column.listColumn);
        EXPECT_EQ(listColumns, c.listColumns);
        // The columns stand side by side from 100 to 50 short of the right edge.
        int left = 100;
        for (const Layout::Column& column : columns) {
            EXPECT_EQ(column.left, left) << column.caption.toStdString();
            left += column.width;
        }
        EXPECT_EQ(left, A4Width - 50);
    }
}

// The party column takes what the others leave; a page too narrow for it prints none, and the
// amount column then follows the date.
TEST(DocumentListPrintLayoutTest, PartyColumnTakesTheRestOrIsLeftOut) {
    const QList<Layout::Column> wide = Layout(DataOf(13)).Columns(A4Width);
    EXPECT_EQ(wide[3].width, A4Width - 610 - (200 + 150 + 190 + 350));
    const int narrow = 610 + 200 + 150 + 190 + 350;
    for (int width : {narrow, narrow - 40}) {
        const QList<Layout::Column> columns = Layout(DataOf(13)).Columns(width);
        EXPECT_EQ(Captions(columns).indexOf(u"контрагент"_s), -1);
        EXPECT_EQ(columns[3].caption, u"сума"_s);
        EXPECT_EQ(columns[3].left, 560);
    }
    EXPECT_EQ(Layout(DataOf(13)).Columns(narrow + 1)[3].width, 1);
}

TEST(DocumentListPrintLayoutTest, TitlesNameTheKindAndThePeriod) {
    const QDate from(2026, 3, 1);
    const QDate to(2026, 3, 31);
    EXPECT_EQ(Layout::Title(3, true, from, to), u"ИЗДАДЕНИ ФАКТУРИ ЗА ПЕРИОДА ОТ 01.03.2026 ДО 31.03.2026"_s);
    EXPECT_EQ(Layout::Title(15, false, from, to), u"ИЗДАДЕНИ ФАКТУРИ"_s);
    EXPECT_EQ(Layout::Title(13, false, from, to), u"КРЕДИТНИ ИЗВЕСТИЯ"_s);
    EXPECT_EQ(Layout::Title(6, true, from, to),
              u"СПИСЪК НА ИЗВЪРШЕНИТЕ ИНВЕНТАРИЗАЦИИ ЗА ПЕРИОДА ОТ 01.03.2026 ДО 31.03.2026"_s);
    for (int mode : {16, 17, 18})
        EXPECT_EQ(Layout::Title(mode, true, from, to), QString());
    EXPECT_EQ(Layout::PageLine(2), u"- СТРАНИЦА 2 -"_s);
}

// The grey pixels of page 1 of an invoice list drawn on an A4 image at 100 dpi, text without
// smoothing so that the only grey is the fill of the title, headings and total row.
int GreyPixelsOfFirstPage(bool economic) {
    QImage image = PagePixels::BlankPage(827, 1169, 100);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    PrintDC dc(&painter);
    DocumentListPrintData data = DataOf(3, 2);
    data.cell = [](int, int) { return u"x"_s; };
    data.economic = economic;
    EXPECT_EQ(Layout(data).PrintPage(dc, 1, 0), 1);
    painter.end();
    return PagePixels::Count(image, PagePixels::ShadeGrey);
}

// In economic print mode the title, headings and total row are framed but not filled.
TEST(DocumentListPrintLayoutTest, EconomicModeLeavesTheFillsOut) {
    const int filled = GreyPixelsOfFirstPage(false);
    EXPECT_GT(filled, 10000);
    // Only the odd pixel of a smoothed frame line may come out in the fill's grey.
    EXPECT_LT(GreyPixelsOfFirstPage(true) * 100, filled);
}

// A test printout of invoices: numbers, dates and partners made from the row's position.
class DocumentListPrintPdfTest : public TestEnvironment {
protected:
    static QString Cell(int row, int column) {
        switch (column) {
        case 0:
            return QString::number(row + 1).rightJustified(10, u'0');
        case 1:
            return u"05.03.2026"_s;
        case 2:
            return u"Клиент-%1"_s.arg(row + 1);
        case 3:
            return u"%1.50"_s.arg(row + 1);
        case 4:
            return u"-"_s;
        default:
            return u"Склад"_s;
        }
    }

    QStringList print(int mode, int rows, double total = 0.0) {
        DocumentListPrintData data = DataOf(mode, rows);
        data.cell = &Cell;
        data.total = total;
        data.periodOn = true;
        data.from = QDate(2026, 3, 1);
        data.to = QDate(2026, 3, 31);
        DocumentListPrinter view(data, m_pages);
        return PdfText::PrintAndRead(view, tempPath() + u"/list.pdf"_s);
    }

    // The numbers of the partners printed on the page, in their order.
    static QList<int> PartnersOn(const QString& page) {
        QList<int> numbers;
        static const QRegularExpression partner(u"Клиент-(\\d+)"_s);
        for (auto match = partner.globalMatch(page); match.hasNext();)
            numbers.append(match.next().captured(1).toInt());
        return numbers;
    }

    CPagePrintInfoList m_pages;
};

// Every row is printed once and in the list's order however many pages it takes; the title is on
// the first page only, each page has its number and headings, and the total closes the last page.
TEST_F(DocumentListPrintPdfTest, RowsRunOverPagesWithoutLossAndTheTotalEndsTheList) {
    const QStringList pages = print(3, 250, 11325.0);
    ASSERT_GE(pages.size(), 3);
    QList<int> printed;
    for (int page = 0; page < pages.size(); ++page) {
        SCOPED_TRACE(page + 1);
        const QString& text = pages[page];
        EXPECT_TRUE(text.contains(u"- СТРАНИЦА %1 -"_s.arg(page + 1)));
        EXPECT_EQ(text.contains(u"ИЗДАДЕНИ ФАКТУРИ ЗА ПЕРИОДА ОТ 01.03.2026 ДО 31.03.2026"_s), page == 0);
        EXPECT_TRUE(text.contains(u"документ №"_s));
        EXPECT_TRUE(text.contains(u"анулир."_s));
        EXPECT_EQ(text.contains(u"ТОТАЛ:"_s), page == pages.size() - 1);
        const QList<int> onPage = PartnersOn(text);
        EXPECT_FALSE(onPage.isEmpty());
        printed += onPage;
    }
    QList<int> expected;
    for (int row = 1; row <= 250; ++row)
        expected.append(row);
    EXPECT_EQ(printed, expected);
    EXPECT_TRUE(pages.last().contains(u"11325.00"_s));
    EXPECT_TRUE(pages.first().contains(u"0000000001"_s));
    EXPECT_TRUE(pages.last().contains(u"250.50"_s));
}

// As many rows as fill the first page end the job on it, the total row drawn below them.
TEST_F(DocumentListPrintPdfTest, RowsThatFillAPageEndTheJobThere) {
    const QStringList full = print(1, 150);
    ASSERT_GE(full.size(), 2);
    const int perPage = PartnersOn(full.first()).size();
    ASSERT_GT(perPage, 10);
    const QStringList pages = print(1, perPage, 42.125);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(PartnersOn(pages.first()).size(), perPage);
    EXPECT_TRUE(pages.first().contains(u"ТОТАЛ:"_s));
    EXPECT_TRUE(pages.first().contains(u"42.125"_s));
}

// An empty list prints one page: title, page number, headings and, where amounts are listed, the
// total row; the transfers print without a title and without a total.
TEST_F(DocumentListPrintPdfTest, AnEmptyListPrintsOnePageAndTransfersNoTotal) {
    QStringList pages = print(2, 0);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages.first().contains(u"НЕФАКТУРИРАНИ СТОКОВИ РАЗПИСКИ"_s));
    EXPECT_TRUE(pages.first().contains(u"- СТРАНИЦА 1 -"_s));
    EXPECT_TRUE(pages.first().contains(u"от дата"_s));
    EXPECT_TRUE(pages.first().contains(u"ТОТАЛ:"_s));
    EXPECT_TRUE(pages.first().contains(u"0.00"_s));

    pages = print(17, 3);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_FALSE(pages.first().contains(u"ТОТАЛ:"_s));
    EXPECT_FALSE(pages.first().contains(u"ЗА ПЕРИОДА"_s));
    EXPECT_EQ(PartnersOn(pages.first()), (QList<int>{1, 2, 3}));

    pages = print(6, 2);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages.first().contains(u"описание на операцията"_s));
    EXPECT_FALSE(pages.first().contains(u"ТОТАЛ:"_s));
}

// The largest amount an invoice holds in every row, and their total, print whole in their cells.
TEST_F(DocumentListPrintPdfTest, TheLargestAmountsAndTheirTotalPrintWhole) {
    DocumentListPrintData data = DataOf(3, 3);
    data.cell = [](int row, int column) { return column == 3 ? u"99999999999.98"_s : Cell(row, column); };
    data.total = 299999999999.94;
    DocumentListPrinter view(data, m_pages);
    const QString pdf = tempPath() + u"/largest.pdf"_s;
    ASSERT_EQ(PdfText::PrintAndRead(view, pdf).size(), 1);
    const WholeOnPaper paper(pdf, 1);
    for (const QString& figure : {u"99999999999.98"_s, u"299999999999.94"_s})
        EXPECT_EQ(paper.Figure(figure), "") << figure.toStdString();
}

// The print command on a real database: the right it asks for in each mode, the quick reports
// refused in any case, and the print dialog whose Cancel prints nothing.
class DocumentListPrintCommandTest : public DatabaseFixture {
protected:
    // A user without the right at `position` (0: every right) becomes the session user.
    void loginWithout(int position) {
        QString rights(st_user::kRightsPositions, u'1');
        if (position > 0)
            rights[position - 1] = u'0';
        exec(ToAnsi(u"DELETE FROM users WHERE username = 'limited';"_s));
        exec(ToAnsi(
            u"INSERT INTO users (username, password, is_admin, permissions) VALUES ('limited', '', 0, '%1');"_s
                .arg(rights)));
        doc().SetCurrentUser(u"limited"_s);
    }

    // Runs the print command; answers whether the print dialog was offered (and cancelled).
    bool run(int mode) {
        bool offered = false;
        ScopedHook dialogs(PrintJob::SetDialogHook, [&](QDialog& dialog) {
            offered = qobject_cast<QPrintDialog*>(&dialog) != nullptr;
            return int(QDialog::Rejected);
        });
        EXPECT_FALSE(DocumentListPrinter::Run(doc(), DataOf(mode, 1), m_pages, nullptr));
        return offered;
    }

    CPagePrintInfoList m_pages;
};

TEST_F(DocumentListPrintCommandTest, EachModeAsksItsRight) {
    const QString refusal =
        u"Вашият администратор не Ви е разрешил достъп до тази функция или до тази част на програмата."_s;
    const QList<std::pair<int, int>> rightOfMode{{0, 35},  {1, 73}, {2, 73}, {3, 74},   {4, 76},  {5, 85},
                                                 {6, 115}, {7, 45}, {8, 96}, {11, 125}, {12, 74}, {13, 74},
                                                 {15, 0},  {16, 0}, {17, 0}, {18, 0}};
    for (const auto& [mode, position] : rightOfMode) {
        SCOPED_TRACE(mode);
        recorder().clear();
        loginWithout(0);
        EXPECT_TRUE(run(mode));
        EXPECT_EQ(recorder().count(), 0);
        if (position == 0) {
            // Printed by everyone: a user missing any one of the list rights still gets the dialog.
            for (int other : {35, 73, 74, 76, 85, 115, 45, 96, 125}) {
                loginWithout(other);
                EXPECT_TRUE(run(mode)) << other;
            }
            EXPECT_EQ(recorder().count(), 0);
            continue;
        }
        loginWithout(position);
        EXPECT_FALSE(run(mode));
        ASSERT_EQ(recorder().count(), 1);
        EXPECT_EQ(recorder().last().text, refusal);
        EXPECT_EQ(recorder().last().flags & mb::IconMask, mb::IconError);
    }
}

TEST_F(DocumentListPrintCommandTest, QuickReportsAreNotPrinted) {
    for (int mode = 19; mode <= 23; ++mode) {
        SCOPED_TRACE(mode);
        recorder().clear();
        EXPECT_FALSE(run(mode));
        ASSERT_EQ(recorder().count(), 1);
        EXPECT_EQ(recorder().last().text, u"Програмата не поддържа печат в този режим на справка."_s);
        EXPECT_EQ(recorder().last().flags & mb::IconMask, mb::IconError);
    }
}

// A user who may not see cost values prints the deliveries' total hidden, as the list hides it.
TEST_F(DocumentListPrintCommandTest, DeliveriesTotalIsHiddenWithoutTheCostRight) {
    loginWithout(4);
    const QString pdf = tempPath() + u"/deliveries.pdf"_s;
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        ScopedHook dialogs(PrintJob::SetDialogHook, [&](QDialog& dialog) {
            auto* printDialog = qobject_cast<QPrintDialog*>(&dialog);
            if (printDialog == nullptr)
                return int(QDialog::Rejected);
            printDialog->printer()->setOutputFormat(QPrinter::PdfFormat);
            printDialog->printer()->setOutputFileName(pdf);
            return int(QDialog::Accepted);
        });
        DocumentListPrintData data = DataOf(mode, 1);
        data.cell = [](int, int column) { return column == 3 ? u"скрито"_s : u"x"_s; };
        data.total = 1234.5;
        ASSERT_TRUE(DocumentListPrinter::Run(doc(), data, m_pages, nullptr));
        const QStringList pages = PdfText::Pages(pdf);
        ASSERT_EQ(pages.size(), 1);
        EXPECT_EQ(pages.first().contains(u"скрита стойност"_s), mode == 0);
        EXPECT_EQ(pages.first().contains(u"1234.50"_s), mode == 1);
    }
}

} // namespace
