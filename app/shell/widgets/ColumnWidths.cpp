/*
 * Keeps list column widths in the profile's SessionData section, one integer per list id and
 * column, converting between screen pixels and unscaled pixels. SaveColumnWidth divides a screen
 * width by the monitor scale before writing, and LoadColumnWidth reads the stored value or the
 * default and multiplies it back through ScaleWidthForScreen. Each call reads the AutoDPI setting
 * and the monitor scale again, so a change to either counts from the next read or write.
 */
#include "app/shell/widgets/ColumnWidths.h"

#include "app/data/OptionKeys.h"
#include "platform/Profile.h"

#include <QString>

using namespace Qt::StringLiterals;

namespace {

QString WidthKey(int listId, int column) {
    // %.2d pads to two digits: list 5, column 3 gives WIDTH_MOD_V2_05_COL03.
    return QString::asprintf("WIDTH_MOD_V2_%.2d_COL%.2d", listId, column);
}

bool SizesFollowScreen() {
    return Profile::GetInt(Profile::Settings, OptionKeys::kAutoDPI.key, OptionKeys::kAutoDPI.fallback) == 1;
}

// The monitor's scale; a value that is not a number counts as no scaling.
double MonitorScale() {
    bool ok = false;
    const double scale = Profile::GetString(Profile::SessionData, OptionKeys::kMonitorDpiScale.key,
                                            OptionKeys::kMonitorDpiScale.fallback)
                             .toDouble(&ok);
    return ok ? scale : 1.0;
}

} // namespace

int ScaleByFactor(int value, float factor) {
    if (!(factor > 1.0f))
        return value;
    const int truncated = int(float(value) * factor);
    // When the product was cut short, the next value up is scaled. At factor 1.25, 10 gives 12.5,
    // truncated to 12; 12 / 1.25 = 9.6 is below 10, so the result is int(11 x 1.25) = 13. A value
    // of 8 gives exactly 10 and is kept.
    if (float(value) > float(truncated) / factor)
        return int(float(value + 1) * factor);
    return truncated;
}

int ScaleWidthForScreen(int value) {
    return SizesFollowScreen() ? ScaleByFactor(value, float(MonitorScale())) : value;
}

void SaveColumnWidth(int listId, int column, int width, int unscaled) {
    const double scale = MonitorScale();
    // Truncation loses part of a pixel: 101 at scale 1.5 is stored as 67.
    const int stored = SizesFollowScreen() && scale > 1.0 && unscaled != 1 ? int(width / scale) : width;
    Profile::WriteInt(Profile::SessionData, WidthKey(listId, column), stored);
}

int RememberedColumnWidth(int listId, int column) {
    return Profile::GetInt(Profile::SessionData, WidthKey(listId, column), -1);
}

int LoadColumnWidth(int listId, int column, int defaultWidth, int scale) {
    const int stored = Profile::GetInt(Profile::SessionData, WidthKey(listId, column), -1);
    const int width = stored == -1 ? defaultWidth : stored;
    // ScaleWidthForScreen checks AutoDPI and the scale again, so a width is scaled only when sizes
    // follow a screen scale above 1.
    if (scale == 1 || (SizesFollowScreen() && MonitorScale() > 1.0))
        return ScaleWidthForScreen(width);
    return width;
}
