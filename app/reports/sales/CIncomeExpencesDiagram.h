#pragma once

#include "app/reports/sales/IncomeExpensesChart.h"
#include "app/shell/CModuleView.h"

#include <QTimer>
#include <memory>

class CGraph;
class ChartArea;
class QCheckBox;
class QPushButton;
class YearSpinBox;

// The yearly diagram of income and expenses: for the year of the spinner, twelve month bars of
// net sales, materials used in production and deliveries, flat or in 3-D. The sums are read when
// the diagram is generated; when they cannot be read, the diagram shown before stays, and the
// spinner and the 3-D box go back to it.
class CIncomeExpencesDiagram : public CModuleView {
    Q_OBJECT
public:
    static constexpr int ViewId = 11;

    enum ControlId {
        IdcRowFrame = 1700,
        IdcYearLabel = 1063,
        IdcYear = 1062,     // the year box inside the spinner
        IdcYearSpin = 1064, // the spinner
        IdcGenerate = 1061,
        IdcRefresh = 1014,
        Idc3D = 1202,
        IdcChart = 1201,
    };
    // How a chart is built: reading the year's sums first, or from the sums read before.
    enum class BuildMode { Load = 1, Redraw = 2 };

    CIncomeExpencesDiagram(CBrinvastelDoc& doc, IViewHost& host, QWidget* parent = nullptr);
    ~CIncomeExpencesDiagram() override;

    void OnInitialUpdate() override;
    bool HandleCommand(int commandId) override;
    // A request to read the sums again (the reports' reload message): as the generate button.
    void OnReloadRequest();

    // ---- What the view shows ----
    int Year() const { return m_year; }
    bool ThreeD() const { return m_3D != 0; }
    // The chart drawn now; null before the first build.
    const CGraph* Graph() const { return m_graph.get(); }
    // The sums the chart was built from, and their year (0 before the first good read).
    const MonthlyTurnover& Sums() const { return m_sums; }
    int SumsYear() const { return m_sumsYear; }
    ChartArea* Area() const { return m_area; }

private:
    void BuildControls();
    // Members from the controls, and the controls from the members.
    void UpdateFromControls();
    void UpdateControls();

    void OnGenerate();
    void On3DView();
    void OnRefresh();
    void OnYearSpin(int year);
    void OnTimer();

    void SetupGraph();
    void BuildDiagram(BuildMode mode);

    YearSpinBox* m_yearSpin = nullptr;
    QPushButton* m_generate = nullptr;
    QPushButton* m_refresh = nullptr;
    QCheckBox* m_3DBox = nullptr;
    ChartArea* m_area = nullptr;
    QTimer m_firstTimer; // timer 150: the first build after the view is shown

    int m_year = 0;
    int m_3D = 0;
    std::unique_ptr<CGraph> m_graph;
    MonthlyTurnover m_sums{};
    int m_sumsYear = 0;
};
