#pragma once

#include <QString>

// The small "please wait" box of a long operation, as the data layer sees it. The data layer lies
// below the widgets, so the shell installs the real box (CBrinvastelDoc::SetWaitIndicator); the
// operations only say what the operator should read and when the box goes.
class IWaitIndicator {
public:
    virtual ~IWaitIndicator() = default;

    // Shows the box over the main window with the text; a box already shown takes the new text.
    virtual void Show(const QString& text) = 0;
    // Hides the box and lets it go; nothing when it is not shown.
    virtual void Close() = 0;
    // Shows how far the work is: done of total (total 0: only that work goes on).
    virtual void SetProgress(int done, int total) {
        (void)done;
        (void)total;
    }
};
