#include "app/shell/CModuleView.h"

#include "app/shell/CommandIds.h"
#include "app/shell/IViewHost.h"
#include "app/shell/widgets/ChildSignals.h"

#include <QPushButton>
#include <QShortcut>

CModuleView::CModuleView(CBrinvastelDoc& doc, IViewHost& host, int viewId, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_host(host), m_viewId(viewId) {
    if (m_viewId != HomeViewId) {
        // F10 while the frame is the active window is the view's back command (the frame shows one
        // view at a time); queued, so that the view may be replaced, and destroyed, by the switch it
        // starts.
        auto* back = new QShortcut(QKeySequence(Qt::Key_F10), this, nullptr, nullptr, Qt::WindowShortcut);
        connect(
            back, &QShortcut::activated, this, [this] { HandleCommand(cmd::Back); }, Qt::QueuedConnection);
    }
}

CModuleView::~CModuleView() {
    // The derived view is gone already: a box that loses the keyboard as its view is hidden and
    // deleted must not reach its handlers.
    SilenceChildSignals(this);
}

bool CModuleView::HandleCommand(int commandId) {
    if (commandId != cmd::Back)
        return false;
    m_host.SwitchView(1);
    return true;
}

QWidget* CModuleView::Control(int id) const {
    return findChild<QWidget*>(QString::number(id));
}

QPushButton* CModuleView::AddButton(int id, const QString& text) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(QString::number(id));
    button->setFocusPolicy(Qt::TabFocus);
    button->setAutoDefault(true);
    connect(button, &QPushButton::clicked, this, [this, id] { HandleCommand(id); });
    return button;
}
