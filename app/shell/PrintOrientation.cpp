#include "app/shell/PrintOrientation.h"

#include "app/data/CBrinvastelDoc.h"

#include <QPrinter>
#include <atomic>

namespace {

// The program's default orientation for its printouts. Any thread may ask for it, so it is atomic.
std::atomic<int> g_orientation{QPageLayout::Portrait};

} // namespace

void SetPrintOrientation(int landscape) {
    if (CBrinvastelDoc::GetAutoSetPrintOrientation() == 0)
        return;
    // A plain store: nothing to wait for, so no worker is needed.
    if (landscape == 0)
        g_orientation = QPageLayout::Portrait;
    else if (landscape == 1)
        g_orientation = QPageLayout::Landscape;
}

QPageLayout::Orientation DefaultPrintOrientation() {
    return QPageLayout::Orientation(g_orientation.load());
}

void SetDefaultPrintOrientation(QPageLayout::Orientation orientation) {
    g_orientation = orientation;
}

void ApplyDefaultPrintOrientation(QPrinter& printer) {
    printer.setPageOrientation(DefaultPrintOrientation());
}
