#pragma once

#include <QString>

class QLabel;

// Shows the picture file in the picture label, scaled to its width keeping the proportions (to its
// height when it would be taller); with no path the picture label is hidden and the label behind
// it, the one saying there is no picture, stays in view. A file that cannot be read shows nothing.
void ShowPictureOrPlaceholder(const QString& path, QLabel* picture, QLabel* noPicture);
