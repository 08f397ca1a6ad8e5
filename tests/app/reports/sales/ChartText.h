#pragma once

#include "app/reports/sales/CGraph.h"
#include "app/reports/sales/CGraphPainting.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

// Whether the picture shows exactly the text whose cell's top-left corner is at (x, y), in the
// chart's font of that height: the pixels round the text's glyphs equal the text drawn alone
// there on white. A different text, or a figure over it, makes them differ.
inline bool ChartShowsText(const QImage& picture, int x, int y, const QString& text, int fontHeight = 12) {
    QImage alone(picture.size(), QImage::Format_RGB32);
    alone.fill(Qt::white);
    QPainter painter(&alone);
    painter.setFont(CGraph::MakeFont(fontHeight));
    graphpaint::TextOut(painter, x, y, text);
    const QFontMetrics metrics = painter.fontMetrics();
    painter.end();
    const QRect glyphs =
        metrics.boundingRect(text).translated(x, y + metrics.ascent()).adjusted(-1, -1, 1, 1);
    const QRect area = glyphs.intersected(picture.rect());
    if (area.isEmpty())
        return false;
    for (int row = area.top(); row <= area.bottom(); ++row)
        for (int column = area.left(); column <= area.right(); ++column)
            if ((picture.pixel(column, row) | 0xff000000u) != (alone.pixel(column, row) | 0xff000000u))
                return false;
    return true;
}
