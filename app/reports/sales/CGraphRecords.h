#pragma once

#include <QColor>
#include <QList>
#include <QString>

// The records of the chart control CGraph: series with their points, group colours and the
// legend. Plain values; the chart keeps its own copies.

// One value of a series: the value of one group (sales, say).
struct st_graph_point {
    int group = 0;
    int value = 0;
};

// One position on the category axis (one month, say) with its label and one point per group.
struct st_graph_series {
    QString label;
    QList<st_graph_point> points; // in the order added

    void SetLabel(const QString& text) { label = text; }
    QString GetLabel() const { return label; }
    // Appends a point.
    void SetData(int group, int value);
    // The value of the first point of that group; 0 when the series has none.
    int GetData(int group) const;
    int GetPointCount() const { return int(points.size()); }
};

// The colour of one group, kept in the order given.
struct st_graph_colour {
    int group = 0;
    QColor colour;
};

struct st_graph_legend_entry {
    int group = 0;
    QString caption;
};

// The legend's captions in the order given, with the length of the longest.
struct st_graph_legend {
    int longestCaption = 0; // in characters
    QList<st_graph_legend_entry> entries;

    // Appends an entry and raises the longest caption length.
    void Add(int group, const QString& caption);
    // The caption of the index-th entry; empty past the end.
    QString GetLabel(int index) const;
};
