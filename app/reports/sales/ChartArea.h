#pragma once

#include <QWidget>

class CGraph;

// The white area a chart is drawn in: it draws the chart it is given over its whole client area
// on every paint, so the picture follows the area's size and survives being covered.
class ChartArea : public QWidget {
    Q_OBJECT
public:
    explicit ChartArea(QWidget* parent = nullptr);

    // The chart drawn from now on (owned by the caller, who calls this again before deleting it);
    // null draws the empty area.
    void SetGraph(CGraph* graph);
    const CGraph* Graph() const { return m_graph; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CGraph* m_graph = nullptr;
};
