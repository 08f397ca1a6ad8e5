#pragma once

#include "app/reports/sales/CGraphRecords.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

// A slice's percentage label: the leader line from the anchor (inside the slice) to the label
// point, and the text's top-left corner.
struct st_pie_label {
    int anchorX = 0;
    int anchorY = 0;
    int labelX = 0;
    int labelY = 0;
    int textX = 0;
    int textY = 0;
    int quadrant = 0; // of the slice's middle angle, 0 to 3
    QString text;
};

// One slice between two angles in degrees: 0 at the pie's left edge, 90 at the bottom, 180 at
// the right, 270 at the top (counter-clockwise on the screen).
struct CGraphPieSlice {
    int group = 0;
    int startAngle = 0;
    int endAngle = 0;
};

// Where one series' pie, its slices and its labels go.
struct CGraphPieLayout {
    QRect bounds; // the pie's bounding square
    int centreX = 0;
    int centreY = 0;
    int radius = 0;
    QPoint seriesLabelAt; // top-left of the series label under the pie
    QList<CGraphPieSlice> slices;
    QList<st_pie_label> labels; // pushed apart where they would overlap

    // The point at `angle` degrees on the circle (360 is the left edge, a pixel up).
    static QPoint PointAtAngle(int cx, int cy, int r, int angle);
    // The radius of each of `count` pies in a plot of `width` x `height`; cwPad and th are the
    // label font's widest character + 10 and height + 6. At most 0 when the pies have no room.
    static int Radius(int width, int height, int count, int cwPad);
    // The pie of series `index` (1-based) of `count` in the plot beginning at `originX`, `width`
    // wide, with one slice per group of value above 0. A series whose values add up to 0 or
    // less gets no slices.
    static CGraphPieLayout Of(const st_graph_series& series, int groupCount, int index, int count,
                              int originX, int width, int centreY, int radius, int cwPad, int th);
};
