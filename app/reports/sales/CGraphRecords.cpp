/*
 * Series points and legend captions are appended in call order and looked up by a linear scan;
 * GetData returns the first point of a group, so a later duplicate is never read, and GetLabel
 * returns an empty string for any index out of range.
 */
#include "app/reports/sales/CGraphRecords.h"

#include <algorithm>

void st_graph_series::SetData(int group, int value) {
    points.append(st_graph_point{group, value});
}

int st_graph_series::GetData(int group) const {
    for (const st_graph_point& point : points) {
        if (point.group == group)
            return point.value;
    }
    return 0;
}

void st_graph_legend::Add(int group, const QString& caption) {
    entries.append(st_graph_legend_entry{group, caption});
    longestCaption = std::max(longestCaption, int(caption.size()));
}

QString st_graph_legend::GetLabel(int index) const {
    return index >= 0 && index < entries.size() ? entries.at(index).caption : QString();
}
