#pragma once

#include "app/reports/stock/CReportViewFrame.h"
#include "app/shell/IViewHost.h"
#include "platform/PrintDC.h"

#include <QList>
#include <QStringList>
#include <map>

// A host outside a frame: the switches a view asks for and the status panes it writes.
class RecordingViewHost : public IViewHost {
public:
    int SwitchView(int viewId) override {
        switches.append(viewId);
        return 1;
    }
    void SetStatusPaneText(int pane, const QString& text) override { panes[pane] = text; }

    QList<int> switches;
    std::map<int, QString> panes;
};

// A small report on the frame: code, name, quantity and date of the rows it is given, the rows
// whose code or name contains the search text, a sum on the quantity, two remembered tabs (the
// second names the quantity "к-во") and a
// printout with the quantity's total.
class TestReportView : public CReportViewFrame {
public:
    static constexpr int ViewId = 7;

    TestReportView(CBrinvastelDoc& doc, IViewHost& host, QList<QStringList> rows, QWidget* parent = nullptr)
        : CReportViewFrame(doc, host, ViewId, MakeTraits(), parent), m_data(std::move(rows)) {}

    void OnInitialUpdate() override {
        // The remembered tab comes before the columns, which may depend on it.
        SetTabs({QStringLiteral("Първи"), QStringLiteral("Втори")});
        CReportViewFrame::OnInitialUpdate();
        SetBannerText(QStringLiteral("ЗА ПЕРИОДА 01.01.2026 - 31.01.2026"));
    }

    // Stands for a worker filling the rows.
    bool IsBusy() const override { return busy; }

    int loads = 0;
    QList<int> tabChanges;
    bool busy = false;

protected:
    QList<ReportColumn> Columns() const override {
        return {{QStringLiteral("код"), Qt::AlignLeft, 90, 2},
                {QStringLiteral("наименование"), Qt::AlignLeft, 250, 2},
                {CurrentTab() == 0 ? QStringLiteral("количество") : QStringLiteral("к-во"), Qt::AlignRight,
                 90, 4},
                {QStringLiteral("дата"), Qt::AlignCenter, 90, 3}};
    }
    void Load() override {
        ++loads;
        BeginRows();
        for (const QStringList& row : m_data)
            if (SearchText().isEmpty() || row[0].contains(SearchText(), Qt::CaseInsensitive) ||
                row[1].contains(SearchText(), Qt::CaseInsensitive))
                AppendRow(row);
        ShowRows();
    }
    bool IsSumColumn(int column) const override { return column == 2; }
    void OnTabChanged(int tab) override {
        tabChanges.append(tab);
        RebuildColumns();
        CReportViewFrame::OnTabChanged(tab);
    }
    ReportPrintLayout::Setup PrintSetup() const override {
        ReportPrintLayout::Setup setup;
        setup.layoutKey = QStringLiteral("TestReportCols-v2");
        setup.layoutVersion = 2;
        setup.fontSizeKey = QStringLiteral("TestReportFontSize");
        setup.columns = PrintColumns;
        setup.title = QStringLiteral("ТЕСТОВА СПРАВКА");
        setup.conditionLine = QStringLiteral("Период 01.01.2026 - 31.01.2026");
        setup.AddTotal(2, QString::asprintf("%.2f", ColumnSum(2)));
        return setup;
    }

private:
    static Traits MakeTraits() {
        Traits traits;
        traits.name = QStringLiteral("ТЕСТОВА СПРАВКА");
        traits.lastTabReport = 0;
        return traits;
    }

    static constexpr unsigned CodeFlags = ListPrintTable::Wrapped | ListPrintTable::Broken |
                                          ListPrintTable::SizesRow | ListPrintTable::ExtraWidth;
    static constexpr ListPrintTable::Definition PrintColumns[] = {
        {98, u"#", 1, 80, dt::Center, ListPrintTable::ExtraWidth},
        {0, u"код", 1, 200, dt::Left, CodeFlags},
        {1, u"наименование", 1, 0, dt::Left,
         ListPrintTable::FillsPage | ListPrintTable::Wrapped | ListPrintTable::SizesRow},
        {2, u"количество", 1, 220, dt::Right, ListPrintTable::ExtraWidth},
        {3, u"дата", 1, 220, dt::Center, ListPrintTable::ExtraWidth},
    };

    QList<QStringList> m_data;
};
