#include "app/reports/stock/ReportPrintWidths.h"

#include "platform/PrintDC.h"

#include <QSet>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The text with every digit written as "0": texts of one shape are as wide, the digits of the
// fonts the reports print with being of one width.
QString ShapeOf(const QString& text) {
    QString shape = text;
    for (QChar& c : shape)
        if (c.isDigit())
            c = u'0';
    return shape;
}

int Limited(int width, int lower, int upper) {
    if (upper > 0 && width > upper)
        return upper;
    if (lower > 0 && width < lower)
        return lower;
    return width;
}

} // namespace

namespace ReportPrintWidths {

int Widest(PrintDC& dc, const QString& caption, int rowCount, const std::function<QString(int row)>& cell,
           int lower, int upper) {
    QSet<QString> shapes{caption};
    for (int row = 0; row < rowCount; ++row)
        shapes.insert(ShapeOf(cell(row)));
    int widest = 0;
    for (const QString& shape : std::as_const(shapes))
        widest = std::max(widest, dc.GetTextExtent(shape + u'_').width());
    return Limited(widest, lower, upper);
}

int RowNumberWidth(PrintDC& dc, const QString& caption, int rowCount) {
    return std::max(dc.GetTextExtent(caption + u'_').width(),
                    dc.GetTextExtent(QString::number(rowCount) + u"__"_s).width());
}

} // namespace ReportPrintWidths
