// The program's figures on the screen of the program that runs this test: every module view's
// columns of figures show whole the figures they hold, an item's largest price and quantity among
// them, and the stock
// movement report's totals strip shows its nine totals whole and in view at the largest quantity an
// item holds.

#include "app/reports/stock/CReportStockMovementDlg.h"
#include "tests/app/shell/FigureColumns.h"
#include "tests/app/shell/ProgramWindowWalk.h"
#include "tests/support/ControlInView.h"
#include "tests/support/TestScreen.h"

#include <QDateEdit>
#include <QPushButton>
#include <set>

using namespace Qt::StringLiterals;

namespace {

class FiguresOnScreenTest : public ProgramWindowWalk {
protected:
    // Opens the view of the command's row; null when it opens none.
    CModuleView* OpenView(const ModuleCommand& row) {
        OpenFrame();
        if (!frame->HandleModuleCommand(row.commandId))
            return nullptr;
        QPointer<CModuleView> view = frame->ActiveView();
        WaitForRows(view, row.menuText);
        QCoreApplication::processEvents();
        return view;
    }
};

TEST_F(FiguresOnScreenTest, EveryViewsFigureColumnsHoldTheLargestFigure) {
    // An item at the largest price and quantity its columns hold, beside the walk's ordinary ones.
    TestItem(u"9002"_s)
        .Name(u"Най-скъп артикул"_s)
        .Group(1)
        .Units(u"бр."_s)
        .Price1(99999999999.99)
        .Quantity(9999999999.999)
        .InStore(0, 9999999999.999)
        .Insert(doc());
    // The windows see the declared screen at its scale.
    const QSize declared = TestScreen::Declared();
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(),
              QSize(qRound(declared.width() / TestScreen::DeclaredScale()),
                    qRound(declared.height() / TestScreen::DeclaredScale())));
    QStringList faults;
    std::set<int> views;
    for (const ModuleCommand& row : ModuleCommands()) {
        if (!views.insert(row.viewId).second)
            continue;
        if (CModuleView* view = OpenView(row))
            faults << FigureColumnFaults(view, row.menuText);
        CloseFrame();
    }
    EXPECT_EQ(faults.join(u'\n').toStdString(), "");
    EXPECT_GE(views.size(), 20u);
}

TEST_F(FiguresOnScreenTest, TheStockMovementTotalsShowTheirLargestFiguresWholeInView) {
    // An item delivered yesterday in the largest quantity a line holds: the deliveries and the
    // closing balance total it.
    const double largest = 9999999999.999;
    TestItem(u"9001"_s)
        .Name(u"Цимент"_s)
        .Group(1)
        .Units(u"кг"_s)
        .Quantity(largest)
        .InStore(0, largest)
        .Insert(doc());
    const QDate yesterday = QDate::currentDate().addDays(-1);
    TestDocument::Delivery(900)
        .Date(yesterday.toString(u"yyyy-MM-dd"_s))
        .Store(0)
        .Line(TestDocumentLine(u"9001"_s).Quantity(largest).Price(1).Store(0))
        .Insert(doc());

    const ModuleCommand* movement = nullptr;
    for (const ModuleCommand& row : ModuleCommands())
        if (row.viewId == CReportStockMovementDlg::ViewId)
            movement = &row;
    ASSERT_NE(movement, nullptr);
    auto* view = qobject_cast<CReportStockMovementDlg*>(OpenView(*movement));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(WaitUntil([view] { return view->Panel() != nullptr && view->Panel()->isVisible(); }));
    view->Panel()->findChild<QDateEdit*>(u"1283"_s)->setDate(yesterday.addDays(-7));
    view->Panel()->findChild<QDateEdit*>(u"1284"_s)->setDate(QDate::currentDate());
    QTest::mouseClick(view->Panel()->findChild<QPushButton*>(u"1721"_s), Qt::LeftButton);
    auto* strip = view->findChild<QAbstractItemView*>(u"1006"_s);
    ASSERT_NE(strip, nullptr);
    const auto text = [strip](int column) { return strip->model()->index(0, column).data().toString(); };
    ASSERT_TRUE(WaitUntil([view, &text] { return !view->IsBusy() && text(1) != u"-"; }));
    view->Panel()->hide();
    QCoreApplication::processEvents();

    EXPECT_EQ(text(1), u"9999999999.999"_s);
    EXPECT_EQ(text(8), u"9999999999.999"_s);
    EXPECT_TRUE(ControlInView(strip));
    // Each total whole in its cell, with the cell's margins of 3 pixels a side, and every cell in
    // the strip's view: none beyond its edge, none under its scroll bar.
    QStringList faults;
    const QRect room = strip->viewport()->rect();
    for (int column = 0; column < strip->model()->columnCount(); ++column) {
        const QString caption = strip->model()->headerData(column, Qt::Horizontal).toString();
        const QRect cell = strip->visualRect(strip->model()->index(0, column));
        if (!room.contains(cell))
            faults << u"\"%1\" lies out of view (%2 px from %3 of %4 x %5)"_s.arg(caption)
                          .arg(cell.width())
                          .arg(cell.left())
                          .arg(room.width())
                          .arg(room.height());
        const QFontMetrics metrics = strip->fontMetrics();
        const int needed = std::max(metrics.horizontalAdvance(text(column)),
                                    metrics.horizontalAdvance(WidestStoredFigure())) +
                           6;
        if (cell.width() < needed)
            faults << u"\"%1\" is %2 px, its figure needs %3"_s.arg(caption).arg(cell.width()).arg(needed);
    }
    EXPECT_EQ(faults.join(u'\n').toStdString(), "");
    CloseFrame();
}

} // namespace
