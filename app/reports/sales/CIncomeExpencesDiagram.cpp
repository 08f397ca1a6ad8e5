/*
 * Drives the income and expenses chart view: a row with the year spinner, the generate and refresh
 * buttons and the 3-D box, above a ChartArea. Every build goes through BuildDiagram. Load reads
 * the year's monthly sums into a copy first, while Redraw reuses m_sums. Both then remake the
 * CGraph with the current 3-D choice and fill it from m_sums for m_sumsYear. The area holds a
 * plain pointer into m_graph, so it is detached before the graph is replaced. The first load waits
 * for a single-shot 10 ms timer started in OnInitialUpdate.
 */
#include "app/reports/sales/CIncomeExpencesDiagram.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/reports/sales/CGraph.h"
#include "app/reports/sales/ChartArea.h"
#include "app/shell/CommandIds.h"
#include "app/shell/widgets/FocusAndSelect.h"
#include "app/shell/widgets/FormBackground.h"
#include "app/shell/widgets/YearSpinBox.h"
#include "helperfunc/CNumericEdit.h"
#include "platform/MessageBox.h"
#include "platform/WaitCursor.h"

#include <QCheckBox>
#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

CIncomeExpencesDiagram::CIncomeExpencesDiagram(CBrinvastelDoc& doc, IViewHost& host, QWidget* parent)
    : CModuleView(doc, host, ViewId, parent) {
    BuildControls();
    m_firstTimer.setSingleShot(true);
    m_firstTimer.setInterval(10);
    connect(&m_firstTimer, &QTimer::timeout, this, &CIncomeExpencesDiagram::OnTimer);
}

CIncomeExpencesDiagram::~CIncomeExpencesDiagram() {
    // Detached so the area cannot draw m_graph, which is destroyed with the members after this
    // body.
    m_area->SetGraph(nullptr);
}

void CIncomeExpencesDiagram::BuildControls() {
    PaintFormBackground(this);

    auto* row = new QFrame(this);
    row->setObjectName(QString::number(IdcRowFrame));
    row->setFrameStyle(QFrame::Box | QFrame::Sunken);
    auto* label = new QLabel(u"Диаграма за: "_s, row);
    label->setObjectName(QString::number(IdcYearLabel));
    m_yearSpin = new YearSpinBox(row);
    m_yearSpin->setObjectName(QString::number(IdcYearSpin));
    m_yearSpin->Edit()->setObjectName(QString::number(IdcYear));
    m_yearSpin->setToolTip(u"укажете година, за която желаете да генерирате справка-диаграма..."_s);
    m_generate = AddButton(IdcGenerate, u"Генерирай диаграма"_s);
    m_generate->setToolTip(u"генериране на диаграма за предварително указана година..."_s);
    m_refresh = AddButton(IdcRefresh, u"Обнови"_s);
    m_refresh->setToolTip(u"опресняване на данните и диаграмата..."_s);
    // A form: the operator reaches the buttons and the box with Tab and presses them with Space.
    m_generate->setFocusPolicy(Qt::TabFocus);
    m_refresh->setFocusPolicy(Qt::TabFocus);
    m_3DBox = new QCheckBox(u"3D изглед"_s, row);
    m_3DBox->setObjectName(QString::number(Idc3D));
    m_3DBox->setFocusPolicy(Qt::TabFocus);
    // clicked fires only on the operator's action, not on setChecked, so putting the box back in
    // UpdateControls starts no build.
    connect(m_3DBox, &QCheckBox::clicked, this, [this] { HandleCommand(Idc3D); });
    // Every spinner step loads that year. Code-side setValue calls are silenced in UpdateControls.
    connect(m_yearSpin, &QSpinBox::valueChanged, this, &CIncomeExpencesDiagram::OnYearSpin);

    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->addWidget(label);
    rowLayout->addWidget(m_yearSpin);
    rowLayout->addWidget(m_generate);
    rowLayout->addWidget(m_refresh);
    rowLayout->addStretch(1);
    rowLayout->addWidget(m_3DBox);

    m_area = new ChartArea(this);
    m_area->setObjectName(QString::number(IdcChart));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(row);
    layout->addWidget(m_area, 1);

    setTabOrder(m_yearSpin, m_generate);
    setTabOrder(m_generate, m_refresh);
    setTabOrder(m_refresh, m_3DBox);
    // Focusing the view puts the caret in the year spinner.
    setFocusProxy(m_yearSpin);
}

void CIncomeExpencesDiagram::OnInitialUpdate() {
    window()->setWindowTitle(u"Brinvastel - ДИАГРАМА НА НЕТНИТЕ ПРИХОДИ И РАЗХОДИ"_s);
    m_year = QDate::currentDate().year();
    UpdateControls();
    // An empty chart until the first timer tick reads the year (after the view has been shown).
    SetupGraph();
    m_area->SetGraph(m_graph.get());
    FocusAndSelectAll(m_yearSpin);
    m_firstTimer.start();
}

bool CIncomeExpencesDiagram::HandleCommand(int commandId) {
    switch (commandId) {
    case IdcGenerate:
        OnGenerate();
        return true;
    case IdcRefresh:
        OnRefresh();
        return true;
    case Idc3D:
        On3DView();
        return true;
    default:
        return CModuleView::HandleCommand(commandId);
    }
}

void CIncomeExpencesDiagram::UpdateFromControls() {
    m_year = m_yearSpin->value();
    m_3D = m_3DBox->isChecked() ? 1 : 0;
}

void CIncomeExpencesDiagram::UpdateControls() {
    // Without the blocker, setValue would call OnYearSpin and load again. The box needs no
    // blocker, since setChecked emits no clicked.
    const QSignalBlocker quiet(m_yearSpin);
    m_yearSpin->setValue(m_year);
    m_3DBox->setChecked(m_3D != 0);
}

void CIncomeExpencesDiagram::OnGenerate() {
    UpdateFromControls();
    BuildDiagram(BuildMode::Load);
}

void CIncomeExpencesDiagram::On3DView() {
    // Toggling 3-D reads the controls and reads the sums again; the graph is remade in the new
    // style.
    OnGenerate();
}

void CIncomeExpencesDiagram::OnRefresh() {
    // Redraws from the sums last read, without reading the controls; the 3-D style stays as last
    // read.
    BuildDiagram(BuildMode::Redraw);
}

void CIncomeExpencesDiagram::OnReloadRequest() {
    OnGenerate();
}

void CIncomeExpencesDiagram::OnYearSpin(int year) {
    m_year = year;
    UpdateControls();
    BuildDiagram(BuildMode::Load);
}

void CIncomeExpencesDiagram::OnTimer() {
    m_firstTimer.stop();
    OnGenerate();
}

void CIncomeExpencesDiagram::SetupGraph() {
    m_area->SetGraph(nullptr);
    // The area lets go first, since the assignment destroys the graph it points at.
    m_graph = IncomeExpensesChart::Make(m_3D != 0);
}

void CIncomeExpencesDiagram::BuildDiagram(BuildMode mode) {
    if (mode == BuildMode::Load) {
        // Read into a copy: a failed read leaves the sums, the chart and the year shown before.
        MonthlyTurnover sums{};
        int read = 0;
        {
            const WaitCursor wait;
            // A count of 0 means nothing was read for the year; the wait cursor ends before any
            // message shows.
            read = m_doc.GetMonthlyTurnover(m_year, sums.data());
        }
        if (read == 0) {
            // The spinner and the box go back to the chart still shown.
            if (m_sumsYear != 0)
                m_year = m_sumsYear;
            // The box goes back to the kind of graph shown; with no graph it shows flat.
            m_3D = m_graph != nullptr && m_graph->Is3D() ? 1 : 0;
            UpdateControls();
            ShowMessageBox(u"Няма данни за указаната година."_s, mb::Ok | mb::IconInformation);
            return;
        }
        m_sums = sums;
        m_sumsYear = m_year;
    }
    SetupGraph();
    // Before the first good read, the new graph stays empty, as the one built in OnInitialUpdate.
    if (m_sumsYear != 0)
        IncomeExpensesChart::Fill(*m_graph, m_sumsYear, m_sums);
    m_area->SetGraph(m_graph.get());
}
