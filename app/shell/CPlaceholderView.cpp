/*
 * Shows a centred, word-wrapped notice for a module missing from this build and a hint line for
 * F10, which the CModuleView base already binds to switching back home.
 */
#include "app/shell/CPlaceholderView.h"

#include "app/shell/ModuleNotAvailable.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

CPlaceholderView::CPlaceholderView(CBrinvastelDoc& doc, IViewHost& host, int viewId,
                                   const QString& moduleName, QWidget* parent)
    : CModuleView(doc, host, viewId, parent), m_text(ModuleNotAvailableText(moduleName)) {
    auto* text = new QLabel(m_text, this);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    auto* back = new QLabel(u"F10 — назад"_s, this);
    back->setAlignment(Qt::AlignCenter);
    // Equal stretches above and below keep both labels vertically centred, whatever the window
    // height.
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    layout->addWidget(text);
    layout->addWidget(back);
    layout->addStretch(1);
}
