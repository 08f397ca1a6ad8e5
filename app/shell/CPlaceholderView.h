#pragma once

#include "app/shell/CModuleView.h"

#include <QString>

// Stands in for a module view that is not part of this build: it says so and offers F10 back to the
// home view, so the frame behaves as with the real view.
class CPlaceholderView : public CModuleView {
    Q_OBJECT
public:
    CPlaceholderView(CBrinvastelDoc& doc, IViewHost& host, int viewId, const QString& moduleName,
                     QWidget* parent);

    // The text the view shows for its module.
    QString Text() const { return m_text; }

private:
    QString m_text;
};
