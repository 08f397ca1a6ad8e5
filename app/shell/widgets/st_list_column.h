#pragma once

#include <QString>

// One column of a list as the column chooser shows it.
struct st_list_column {
    // Column number within its list (0-based).
    int index = 0;
    QString caption;
    // 1 when the current width is above 0.
    int visible = 0;
    // Current width in screen pixels; 0 = hidden.
    int width = 0;
    // The catalogue's default width, scaled for the screen.
    int defaultWidth = 0;
    // The catalogue's default width as the catalogue gives it.
    int unscaledDefaultWidth = 0;
};
