#include "app/data/CBrinvastelDoc.h"
#include "app/reports/sales/CGraph.h"
#include "app/reports/sales/CIncomeExpencesDiagram.h"
#include "app/reports/sales/ChartArea.h"
#include "app/reports/sales/SalesReportsModule.h"
#include "app/shell/CommandIds.h"
#include "app/shell/ShellModules.h"
#include "app/shell/widgets/YearSpinBox.h"
#include "helperfunc/CNumericEdit.h"
#include "tests/app/reports/sales/ChartText.h"
#include "tests/app/reports/stock/TestReportView.h"
#include "tests/app/shell/FrameFixture.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/TestRecords.h"
#include "tests/support/Waiting.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const int ThisYear = QDate::currentDate().year();

// The documents of the tests, and the sums the diagram must show for them, added up here month by
// month from the documents themselves.
struct Sale {
    int year, month;
    double taxable;
};
struct Delivery {
    int year, month;
    double taxable, transport;
};
struct Production {
    int year, month;
    double quantity, costPrice;
};

const Sale Sales[] = {
    {ThisYear, 1, 1200.50},   {ThisYear, 1, 300.25},     {ThisYear, 3, 999.99},     {ThisYear, 7, 4500.0},
    {ThisYear, 12, 10.75},    {ThisYear - 1, 5, 777.7},  {ThisYear + 1, 1, 5000.0}, {ThisYear - 3, 4, 5.5},
    {ThisYear - 4, 2, 800.0}, {ThisYear - 4, 6, -250.0}, // a credit note larger than the month's sales
};
const Delivery Deliveries[] = {
    {ThisYear, 2, 12000.0, 345.67}, // the largest monthly sum: 12345.67
    {ThisYear, 7, 800.0, 0.0},
    {ThisYear, 7, 150.4, 9.5},
    {ThisYear - 1, 5, 300.0, 20.0},
};
const Production Productions[] = {
    {ThisYear, 3, 3.0, 1.3333}, // 3.9999, rounded to 4.00 by the statement
    {ThisYear, 7, 10.0, 25.5},
    {ThisYear - 1, 11, 2.0, 60.0},
};

// Sums of a year by month, as the diagram's three groups.
struct MonthSums {
    std::array<double, 13> sales{}, materials{}, deliveries{};
    double Largest() const {
        double largest = 0;
        for (int m = 1; m <= 12; ++m)
            largest = std::max({largest, sales[m], materials[m], deliveries[m]});
        return largest;
    }
};

MonthSums ExpectedSums(int year) {
    MonthSums sums;
    for (const Sale& s : Sales)
        if (s.year == year)
            sums.sales[s.month] += s.taxable;
    for (const Delivery& d : Deliveries)
        if (d.year == year)
            sums.deliveries[d.month] += d.taxable + d.transport;
    for (const Production& p : Productions)
        if (p.year == year)
            sums.materials[p.month] += std::round(p.quantity * p.costPrice * 100) / 100;
    return sums;
}

QString Day(int year, int month, int day) {
    return QDate(year, month, day).toString(u"yyyy-MM-dd"_s);
}

class IncomeExpensesDiagramTest : public DatabaseFixture {
protected:
    void AddDocuments() {
        qint64 id = 100;
        int day = 1;
        for (const Sale& s : Sales)
            TestDocument::StockNote(++id)
                .Date(Day(s.year, s.month, ++day))
                .Set("oblagaema_sum", s.taxable)
                .Store(1)
                .Insert(db());
        for (const Delivery& d : Deliveries)
            TestDocument::Delivery(++id)
                .Date(Day(d.year, d.month, ++day))
                .Set("oblagaema_sum", d.taxable)
                .Set("transport_costs", d.transport)
                .Store(1)
                .Insert(db());
        for (const Production& p : Productions)
            exec(QByteArray(
                     "INSERT INTO production_cmp (doc_id, doc_dt, code, quantity, cost_price, store_id) ") +
                 "VALUES (" + QByteArray::number(++id) + ", '" + Day(p.year, p.month, ++day).toLatin1() +
                 "', 'M', " + QByteArray::number(p.quantity) + ", " + QByteArray::number(p.costPrice) +
                 ", 1);");
    }

    // The view as the switcher makes it, shown and active, after its first timer tick has read the
    // current year.
    CIncomeExpencesDiagram& Open() {
        m_view = std::make_unique<CIncomeExpencesDiagram>(doc(), m_host);
        m_view->resize(1100, 700);
        m_view->OnInitialUpdate();
        m_view->show();
        m_view->activateWindow();
        EXPECT_TRUE(WaitForActive(m_view.get()));
        EXPECT_TRUE(
            WaitUntil([&] { return m_view->Graph() != nullptr && m_view->Graph()->Series().size() == 12; }));
        return *m_view;
    }
    YearSpinBox* Spinner() const {
        return m_view->findChild<YearSpinBox*>(QString::number(CIncomeExpencesDiagram::IdcYearSpin));
    }
    QString YearText() const { return Spinner()->Edit()->text(); }
    QCheckBox* Box3D() const {
        return m_view->findChild<QCheckBox*>(QString::number(CIncomeExpencesDiagram::Idc3D));
    }
    // The operator tabs from the year box to a button or the 3-D box and presses Space.
    void PressWithKeys(int id) {
        QWidget* target = m_view->Control(id);
        ASSERT_NE(target, nullptr);
        Spinner()->setFocus();
        for (int tabs = 0; tabs < 4 && QApplication::focusWidget() != target; ++tabs)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), target) << id;
        QTest::keyClick(target, Qt::Key_Space);
    }
    void Step(Qt::Key key) { QTest::keyClick(Spinner(), key); }

    // The chart against the documents' own sums of the year.
    void ExpectChartOf(int year) {
        const CGraph* graph = m_view->Graph();
        ASSERT_NE(graph, nullptr);
        EXPECT_EQ(graph->Title(), u"ДИАГРАМА НА НЕТНИТЕ ПРИХОДИ И РАЗХОДИ ПРЕЗ %1 ГОДИНА"_s.arg(year));
        const MonthSums sums = ExpectedSums(year);
        const QStringList months{u"Януари"_s,    u"Феврурари"_s, u"Март"_s,    u"Април"_s,
                                 u"Май"_s,       u"Юни"_s,       u"Юли"_s,     u"Август"_s,
                                 u"Септември"_s, u"Октомври"_s,  u"Ноември"_s, u"Декември"_s};
        ASSERT_EQ(graph->Series().size(), 12u);
        for (int m = 1; m <= 12; ++m) {
            const st_graph_series& series = graph->Series()[m - 1];
            EXPECT_EQ(series.GetLabel(), months[m - 1]);
            EXPECT_EQ(series.GetPointCount(), 3);
            EXPECT_EQ(series.GetData(0), int(sums.sales[m])) << year << "-" << m;
            EXPECT_EQ(series.GetData(1), int(sums.materials[m])) << year << "-" << m;
            EXPECT_EQ(series.GetData(2), int(sums.deliveries[m])) << year << "-" << m;
        }
        // Up to the largest sum in ticks of a ninth of it (at least 1); 0 to 100 without sums.
        const int largest = int(sums.Largest());
        EXPECT_EQ(graph->ValueMax(), largest > 0 ? largest : 100);
        EXPECT_EQ(graph->TickStep(), largest > 0 ? std::max(1, largest / 9) : 10);
        EXPECT_EQ(YearText(), QString::number(year));
        EXPECT_EQ(m_view->Year(), year);
    }

    RecordingViewHost m_host;
    std::unique_ptr<CIncomeExpencesDiagram> m_view;
};

TEST_F(IncomeExpensesDiagramTest, ShowsTheMonthlySumsOfTheDocumentsForTheSpinnersYear) {
    AddDocuments();
    Open();
    EXPECT_EQ(m_view->windowTitle(), u"Brinvastel - ДИАГРАМА НА НЕТНИТЕ ПРИХОДИ И РАЗХОДИ"_s);
    EXPECT_EQ(QApplication::focusWidget(), Spinner());
    ExpectChartOf(ThisYear);
    // The largest monthly sum 12345.67 (February's deliveries) makes the axis: up to 12345 in ten
    // ticks of 1371; 999.99 of March's sales is drawn as 999.
    EXPECT_EQ(m_view->Graph()->ValueMax(), 12345);
    EXPECT_EQ(m_view->Graph()->TickStep(), 1371);
    EXPECT_EQ(m_view->Graph()->TickCount(), 10);
    EXPECT_EQ(m_view->Graph()->Series()[2].GetData(0), 999);
    EXPECT_EQ(m_view->Graph()->GraphType(), int(CGraph::Bar));
    EXPECT_EQ(m_view->Graph()->Legend().entries.size(), 3);

    Step(Qt::Key_Down);
    ExpectChartOf(ThisYear - 1);
    Step(Qt::Key_Down);
    ExpectChartOf(ThisYear - 2); // no documents: no bars, the axis keeps 0 to 100
    EXPECT_EQ(m_view->Graph()->ValueMax(), 100);
    Step(Qt::Key_Down);
    ExpectChartOf(ThisYear - 3); // 5.50 at most: five ticks of 1
    EXPECT_EQ(m_view->Graph()->ValueMax(), 5);
    for (int step = 0; step < 4; ++step)
        Step(Qt::Key_Up);
    ExpectChartOf(ThisYear + 1);
    EXPECT_TRUE(recorder().texts().isEmpty()) << recorder().texts().join(u'\n').toStdString();
}

// Generate and the 3-D box read the documents again; Refresh draws the sums already read.
TEST_F(IncomeExpensesDiagramTest, GenerateAndThe3DBoxReadAgainRefreshRedraws) {
    Open();
    ASSERT_EQ(m_view->Graph()->Series()[6].GetData(0), 0);
    AddDocuments();

    PressWithKeys(CIncomeExpencesDiagram::IdcRefresh);
    EXPECT_EQ(m_view->Graph()->Series()[6].GetData(0), 0) << "a redraw reads nothing";

    PressWithKeys(CIncomeExpencesDiagram::IdcGenerate);
    ExpectChartOf(ThisYear);

    TestDocument::StockNote(900).Date(Day(ThisYear, 7, 20)).Set("oblagaema_sum", 100.0).Insert(db());
    PressWithKeys(CIncomeExpencesDiagram::Idc3D);
    EXPECT_TRUE(Box3D()->isChecked());
    EXPECT_TRUE(m_view->ThreeD());
    EXPECT_EQ(m_view->Graph()->GraphType(), int(CGraph::Bar3D));
    EXPECT_EQ(m_view->Graph()->Series()[6].GetData(0), 4600);

    exec("DELETE FROM stokovi_main WHERE doc_id = 900;");
    PressWithKeys(CIncomeExpencesDiagram::Idc3D);
    EXPECT_FALSE(Box3D()->isChecked());
    EXPECT_EQ(m_view->Graph()->GraphType(), int(CGraph::Bar));
    ExpectChartOf(ThisYear);

    PressWithKeys(CIncomeExpencesDiagram::IdcRefresh);
    EXPECT_EQ(m_view->Graph()->GraphType(), int(CGraph::Bar));
    ExpectChartOf(ThisYear);
}

// A year that cannot be read leaves the diagram shown, its year and its 3-D setting, and says
// so after the database error.
TEST_F(IncomeExpensesDiagramTest, AFailedReadKeepsTheDiagramShown) {
    AddDocuments();
    Open();
    ExpectChartOf(ThisYear);
    const CGraph* shown = m_view->Graph();
    const QImage before = m_view->Area()->grab().toImage();
    exec("DROP TABLE production_cmp;"); // the last of the three statements fails

    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"year down", [&] { Step(Qt::Key_Down); }},
        {"year up", [&] { Step(Qt::Key_Up); }},
        {"generate", [&] { PressWithKeys(CIncomeExpencesDiagram::IdcGenerate); }},
        {"3-D on", [&] { PressWithKeys(CIncomeExpencesDiagram::Idc3D); }},
    };
    for (const Case& c : cases) {
        recorder().clear();
        c.act();
        ASSERT_EQ(recorder().count(), 2) << c.what; // the database error, then the view's word
        EXPECT_EQ(recorder().last().text, u"Няма данни за указаната година."_s) << c.what;
        EXPECT_EQ(recorder().last().flags, unsigned(mb::Ok | mb::IconInformation)) << c.what;
        EXPECT_EQ(m_view->Graph(), shown) << c.what;
        EXPECT_FALSE(Box3D()->isChecked()) << c.what;
        ExpectChartOf(ThisYear);
        EXPECT_EQ(m_view->Area()->grab().toImage(), before) << c.what;
    }

    // A redraw still shows the year read last, not the one that failed.
    PressWithKeys(CIncomeExpencesDiagram::IdcRefresh);
    ExpectChartOf(ThisYear);
    EXPECT_EQ(m_view->Area()->grab().toImage(), before);
}

TEST_F(IncomeExpensesDiagramTest, AFailedFirstReadDrawsAnEmptyChart) {
    AddDocuments();
    exec("DROP TABLE supplies_main;");
    m_view = std::make_unique<CIncomeExpencesDiagram>(doc(), m_host);
    m_view->resize(900, 600);
    m_view->OnInitialUpdate();
    m_view->show();
    ASSERT_TRUE(WaitUntil([&] { return recorder().count() == 2; }));
    EXPECT_EQ(recorder().last().text, u"Няма данни за указаната година."_s);
    ASSERT_NE(m_view->Graph(), nullptr);
    EXPECT_TRUE(m_view->Graph()->Series().empty());
    EXPECT_TRUE(m_view->Graph()->Title().isEmpty());
    EXPECT_EQ(m_view->SumsYear(), 0);
    EXPECT_EQ(YearText(), QString::number(ThisYear));
}

// A month of negative net sales puts the month axis in the middle of the plot, with the bars below
// it drawn downward.
TEST_F(IncomeExpensesDiagramTest, NegativeSalesPutTheMonthAxisInTheMiddle) {
    AddDocuments();
    Open();
    for (int step = 0; step < 4; ++step)
        Step(Qt::Key_Down);
    ExpectChartOf(ThisYear - 4);
    EXPECT_EQ(m_view->Graph()->Series()[5].GetData(0), -250);
    const QImage picture = m_view->Area()->grab().toImage();
    if (const QString shots = qEnvironmentVariable("BV_SHOTS_DIR"); !shots.isEmpty())
        picture.save(QDir(shots).filePath(u"s40-diagram-negative-sales.png"_s));
    EXPECT_EQ(m_view->Graph()->Quadrant(), 3);
    // June's bar hangs below the month axis, February's stands above it.
    const int axis = m_view->Graph()->OriginY();
    const auto greenBetween = [&](int fromY, int toY) {
        int count = 0;
        for (int y = std::max(0, fromY); y < std::min(picture.height(), toY); ++y)
            for (int x = m_view->Graph()->OriginX();
                 x < m_view->Graph()->OriginX() + m_view->Graph()->PlotWidth(); ++x)
                count += (picture.pixel(x, y) | 0xff000000u) == QColor(0, 150, 0).rgb() ? 1 : 0;
        return count;
    };
    EXPECT_GT(greenBetween(axis + 2, picture.height()), 50);
    EXPECT_GT(greenBetween(0, axis - 1), 50);

    // The month axis reads 0, the ticks above it 88 .. 880 and below it -88 .. -880; February's
    // 800 reaches between the ticks of 792 and 880, June's -250 between those of -176 and -264,
    // and no bar runs out of the plot.
    const CGraph& graph = *m_view->Graph();
    ASSERT_EQ(graph.TickStep(), 88);
    ASSERT_EQ(graph.TickCount(), 10);
    const int spacing = (graph.PlotHeight() - 10) / 2 / 10;
    for (int k : {-10, -1, 0, 1, 10}) {
        const QString label = QString::number(88 * k);
        EXPECT_TRUE(ChartShowsText(picture, graph.OriginX() - int(label.size()) * 6 - 10,
                                   axis - k * spacing - 6, label))
            << label.toStdString();
    }
    const int plotTop = axis - graph.PlotHeight() / 2;
    const int plotBottom = axis + graph.PlotHeight() / 2;
    EXPECT_EQ(greenBetween(0, plotTop), 0);
    EXPECT_EQ(greenBetween(plotBottom, picture.height()), 0);
    const int slot = graph.PlotWidth() / 12;
    const auto greenRows = [&](int month) {
        int top = picture.height(), bottom = -1;
        const int centre = graph.OriginX() + month * slot - slot / 2;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = centre - slot / 2; x < centre + slot / 2; ++x)
                if ((picture.pixel(x, y) | 0xff000000u) == QColor(0, 150, 0).rgb()) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return std::pair{top, bottom};
    };
    const auto [februaryTop, februaryBottom] = greenRows(2);
    EXPECT_GT(februaryTop, axis - 10 * spacing);
    EXPECT_LE(februaryTop, axis - 9 * spacing);
    EXPECT_LT(februaryBottom, axis);
    const auto [juneTop, juneBottom] = greenRows(6);
    EXPECT_GT(juneTop, axis);
    EXPECT_GE(juneBottom, axis + 2 * spacing);
    EXPECT_LT(juneBottom, axis + 3 * spacing);
}

// Counts the pixels of exactly one colour.
int Pixels(const QImage& image, const QColor& colour) {
    const QRgb wanted = colour.rgb();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) | 0xff000000u) == wanted ? 1 : 0;
    return count;
}

// What the owner sees: bars in the groups' colours, the 3-D bars' darker side faces, and nothing
// but the legend's swatches in a year without documents; a tiny area draws without failing.
TEST_F(IncomeExpensesDiagramTest, DrawsTheBarsFlatAndIn3D) {
    AddDocuments();
    Open();
    const QString shots = qEnvironmentVariable("BV_SHOTS_DIR");
    const auto picture = [&](const char* name) {
        const QImage image = m_view->grab().toImage();
        if (!shots.isEmpty())
            image.save(QDir(shots).filePath(u"s40-diagram-%1.png"_s.arg(QLatin1String(name))));
        return m_view->Area()->grab().toImage();
    };
    const QColor green(0, 150, 0), blue(0, 0, 255), red(255, 0, 0), greenSide(0, 115, 0);

    const QImage flat = picture("bars");
    {
        // February's 12345.67 of deliveries, the tallest bar, reads on the axis between the ticks
        // of 12339 and 13710.
        const CGraph& graph = *m_view->Graph();
        const int spacing = (graph.PlotHeight() - 10) / graph.TickCount();
        int top = -1;
        for (int y = 0; y < flat.height() && top < 0; ++y)
            for (int x = graph.OriginX(); x < graph.OriginX() + graph.PlotWidth() && top < 0; ++x)
                if ((flat.pixel(x, y) | 0xff000000u) == red.rgb())
                    top = y;
        EXPECT_GT(top, graph.OriginY() - 10 * spacing);
        EXPECT_LE(top, graph.OriginY() - 9 * spacing);
    }
    Step(Qt::Key_Down);
    Step(Qt::Key_Down);
    const QImage empty = picture("empty-year");
    Step(Qt::Key_Up);
    Step(Qt::Key_Up);
    PressWithKeys(CIncomeExpencesDiagram::Idc3D);
    const QImage deep = picture("bars-3d");

    // July holds all three groups: 4500 of sales, 255 of materials, 959.90 of deliveries.
    for (const QColor& colour : {green, blue, red}) {
        EXPECT_GT(Pixels(flat, colour), Pixels(empty, colour) + 100) << colour.name().toStdString();
        EXPECT_GT(Pixels(deep, colour), Pixels(empty, colour) + 100) << colour.name().toStdString();
    }
    EXPECT_EQ(Pixels(flat, greenSide), 0);
    EXPECT_GT(Pixels(deep, greenSide), 100);

    m_view->Area()->resize(1, 1);
    EXPECT_EQ(m_view->Area()->grab().size(), QSize(1, 1));
    m_view->Area()->resize(3, 40);
    EXPECT_FALSE(m_view->Area()->grab().isNull());
}

// The diagram over a database the operator names in BV_DIAGRAM_DATABASE (a copy is used), e.g.
// the benchmarks' generated year, drawn for each year of its stock notes into BV_SHOTS_DIR.
TEST_F(IncomeExpensesDiagramTest, DrawsTheYearsOfAGivenDatabase) {
    const QString source = qEnvironmentVariable("BV_DIAGRAM_DATABASE");
    const QString shots = qEnvironmentVariable("BV_SHOTS_DIR");
    if (source.isEmpty() || shots.isEmpty())
        GTEST_SKIP() << "BV_DIAGRAM_DATABASE and BV_SHOTS_DIR name a database and a folder for pictures";
    closeDoc();
    ASSERT_TRUE(QFile::remove(databasePath()));
    ASSERT_TRUE(QFile::copy(source, databasePath()));
    // The year with the most stock notes.
    const int busiest =
        value("SELECT substr(doc_dt, 1, 4) AS y FROM stokovi_main GROUP BY y ORDER BY COUNT(*) DESC LIMIT 1;")
            .toInt();
    Open();
    for (int steps = 0; steps < 100 && m_view->Year() > busiest; ++steps)
        Step(Qt::Key_Down);
    ASSERT_EQ(m_view->Year(), busiest) << recorder().texts().join(u'\n').toStdString();
    for (const bool threeD : {false, true}) {
        if (threeD)
            PressWithKeys(CIncomeExpencesDiagram::Idc3D);
        EXPECT_EQ(m_view->SumsYear(), busiest);
        EXPECT_TRUE(m_view->grab().toImage().save(QDir(shots).filePath(
            u"s40-diagram-given-%1%2.png"_s.arg(busiest).arg(threeD ? u"-3d"_s : QString()))));
    }
    EXPECT_TRUE(recorder().texts().isEmpty()) << recorder().texts().join(u'\n').toStdString();
}

class IncomeExpensesDiagramFrameTest : public FrameFixture {};

// The main frame's diagram command opens the view with the sales reports module wired in; F10
// goes back home.
TEST_F(IncomeExpensesDiagramFrameTest, TheFramesCommandOpensTheDiagram) {
    ShellModules modules;
    AddSalesReportsModule(modules);
    startFrame(std::move(modules));
    frame().OnCommand(cmd::ReportIncomeExpensesDiagram);
    ASSERT_TRUE(WaitUntil([&] { return frame().ActiveView()->ViewId() == CIncomeExpencesDiagram::ViewId; }));
    EXPECT_EQ(frame().windowTitle(), u"Brinvastel - ДИАГРАМА НА НЕТНИТЕ ПРИХОДИ И РАЗХОДИ"_s);
    auto* view = static_cast<CIncomeExpencesDiagram*>(frame().ActiveView());
    ASSERT_TRUE(WaitUntil([&] { return view->SumsYear() == ThisYear; }));
    frame().show();
    frame().activateWindow();
    ASSERT_TRUE(WaitForActive(&frame()));
    QTest::keyClick(&frame(), Qt::Key_F10);
    ASSERT_TRUE(WaitUntil([&] { return frame().ActiveView()->ViewId() == CBrinvastelView::ViewIdHome; }));
}

} // namespace
