#pragma once

// The remembered widths of list columns: one integer per list id and column in the profile's
// "SessionData" section under "WIDTH_MOD_V2_%.2d_COL%.2d", in unscaled pixels, so a width keeps
// its size on screen when the monitor's scale changes. Sizes follow the screen's scale
// (SessionData "MonitorDpiScale", default "1.0") when Settings "AutoDPI" (default 1) is 1.

// Remembers a width. With unscaled 1 the width is stored as given; otherwise it is a screen width
// and is stored as width / scale, truncated.
void SaveColumnWidth(int listId, int column, int width, int unscaled);
// The width remembered for the column as stored (unscaled), or -1 when none is.
int RememberedColumnWidth(int listId, int column);
// The remembered width, or defaultWidth when none is remembered, in screen pixels.
int LoadColumnWidth(int listId, int column, int defaultWidth, int scale);
// A size in pixels scaled for the screen when sizes follow the screen's scale and it is above 1:
// value x scale, taken from the next value up when the product is not whole; else the value.
int ScaleWidthForScreen(int value);
// value x factor truncated, or (value + 1) x factor truncated when the truncation lost part of a
// pixel (single precision, as the sizes of the windows are computed); factors up to 1 change nothing.
int ScaleByFactor(int value, float factor);
