/*
 * Paints the chart it is given on each paint over a white background that the widget fills itself;
 * without a chart only the background shows.
 */
#include "app/reports/sales/ChartArea.h"

#include "app/reports/sales/CGraph.h"

#include <QPainter>
#include <QPalette>

ChartArea::ChartArea(QWidget* parent) : QWidget(parent) {
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
}

void ChartArea::SetGraph(CGraph* graph) {
    // Schedules a repaint so the new chart, or the empty area, appears without waiting for another
    // paint.
    m_graph = graph;
    update();
}

void ChartArea::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (m_graph == nullptr)
        return;
    QPainter painter(this);
    m_graph->DrawChart(painter);
}
