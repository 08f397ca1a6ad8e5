#include "app/reports/sales/CGraphPieLayout.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double PieRadiansPerDegree = 3.14159 / 180;

double PieSinDegrees(double degrees) {
    return std::sin(degrees * PieRadiansPerDegree);
}

// The angle at which a running sum stands in the total: whole degrees, truncated; within 0 to
// 360 even when negative values make the positive ones add up to more than the total.
int PieAngleOf(double part, double total) {
    return std::clamp(int(part / total * 100 * 360 / 100), 0, 360);
}

// Moves each label off the labels before it: downward in the lower half of the pie, upward in
// the upper half, until it overlaps none of them.
void SpreadPieLabels(QList<st_pie_label>& labels, int cwPad, int th) {
    for (qsizetype i = 0; i < labels.size(); ++i) {
        st_pie_label& label = labels[i];
        for (qsizetype e = 0; e < i; ++e) {
            const st_pie_label& earlier = labels.at(e);
            // A label at the very same line as an earlier one overlaps it too.
            const bool overlaps = earlier.textX <= label.textX && label.textX < earlier.textX + cwPad &&
                                  earlier.textY <= label.textY && label.textY < earlier.textY + th;
            if (!overlaps)
                continue;
            if (label.quadrant <= 1) {
                label.textY = earlier.textY + th;
                label.labelY = earlier.labelY + th;
            } else {
                label.textY = earlier.textY - th;
                label.labelY = earlier.labelY - th;
            }
            e = -1; // compare again from the first label
        }
    }
}

} // namespace

QPoint CGraphPieLayout::PointAtAngle(int cx, int cy, int r, int angle) {
    switch (angle / 90) {
    case 0:
        return QPoint(int(cx - r * PieSinDegrees(90 - angle)), int(cy + r * PieSinDegrees(angle)));
    case 1:
        return QPoint(int(cx + r * PieSinDegrees(angle - 90)), int(cy + r * PieSinDegrees(180 - angle)));
    case 2:
        return QPoint(int(cx + r * PieSinDegrees(270 - angle)), int(cy - r * PieSinDegrees(angle - 180)));
    case 3:
        return QPoint(int(cx - r * PieSinDegrees(angle - 270)), int(cy - r * PieSinDegrees(360 - angle)));
    default:
        return QPoint(cx - r, cy - 1);
    }
}

int CGraphPieLayout::Radius(int width, int height, int count, int cwPad) {
    if (count <= 0)
        return 0;
    return (std::min(width, height) / count - 3 * cwPad) / 3;
}

CGraphPieLayout CGraphPieLayout::Of(const st_graph_series& series, int groupCount, int index, int count,
                                    int originX, int width, int centreY, int radius, int cwPad, int th) {
    CGraphPieLayout pie;
    const int r = radius;
    const int cy = centreY;
    const int left =
        count == 1 ? originX + width / 2 - r : originX + (2 * index - 1) * ((width / count) / 2) - r + 15;
    const int cx = left + r;
    pie.bounds = QRect(left, cy - r, 2 * r, 2 * r);
    pie.centreX = cx;
    pie.centreY = cy;
    pie.radius = r;
    pie.seriesLabelAt = QPoint(cx - 4 * int(series.GetLabel().size()), int(cy + 1.5 * r) + th + 15);

    double total = 0;
    for (int g = 0; g < groupCount; ++g)
        total += series.GetData(g);
    // Values that cancel out (or are all below zero) give no angles to draw.
    if (total <= 0)
        return pie;

    double cumulative = 0;
    int startAngle = 0;
    for (int g = 0; g < groupCount; ++g) {
        const int value = series.GetData(g);
        if (value <= 0)
            continue;
        cumulative += value;
        const int endAngle = PieAngleOf(cumulative, total);
        const int middle = PieAngleOf(cumulative - value / 2, total);
        // The middle of a last slice of 1 lies at 360: the top-left quarter's label side.
        const int quadrant = std::min(middle / 90, 3);
        const QPoint edge = PointAtAngle(cx, cy, r, middle);
        st_pie_label label;
        label.quadrant = quadrant;
        label.anchorX = edge.x() + (cx - edge.x()) / 2;
        label.anchorY = edge.y() + (cy - edge.y()) / 2;
        label.labelX = edge.x() + (quadrant == 0 || quadrant == 3 ? -r / 2 : r / 2);
        label.labelY = edge.y() + (quadrant <= 1 ? r / 2 : -r / 2);
        label.textX = quadrant == 0 || quadrant == 3 ? label.labelX - cwPad : label.labelX + 5;
        label.textY = quadrant <= 1 ? label.labelY : label.labelY - th;
        label.text = QString::asprintf("%d%%", int(value * 100 / total));
        pie.labels.append(label);
        pie.slices.append(CGraphPieSlice{g, startAngle, endAngle});
        startAngle = endAngle;
    }
    SpreadPieLabels(pie.labels, cwPad, th);
    return pie;
}
