#pragma once

#include "app/reports/sales/CGraphRecords.h"

#include <QList>
#include <QString>

// A chart series with the label and one point per value, group 0 first.
inline st_graph_series MakeChartSeries(const QString& label, const QList<int>& values) {
    st_graph_series series;
    series.SetLabel(label);
    for (int g = 0; g < values.size(); ++g)
        series.SetData(g, values.at(g));
    return series;
}
