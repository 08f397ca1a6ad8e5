#include "platform/PrintDC.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <cmath>

namespace {

// Tenths of a millimetre in an inch.
constexpr double TenthsMmPerInch = 254.0;

int ToTenthsMm(qreal deviceUnits, int dpi) {
    return dpi > 0 ? int(std::lround(deviceUnits * TenthsMmPerInch / dpi)) : 0;
}

} // namespace

PrintDC::PrintDC(QPainter* painter) : m_painter(painter) {}

PrintDC::~PrintDC() = default;

QSize PrintDC::GetTextExtent(const QString& text) const {
    QPaintDevice* device = m_painter ? m_painter->device() : nullptr;
    if (!device)
        return {};
    // Measured on the painter's own device, so a printer and the screen give the same millimetres.
    const QFontMetricsF metrics(m_painter->font(), device);
    return {ToTenthsMm(metrics.horizontalAdvance(text), device->logicalDpiX()),
            ToTenthsMm(metrics.height(), device->logicalDpiY())};
}
