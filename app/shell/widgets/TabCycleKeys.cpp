/*
 * Binds five shortcuts for each tab bar, each moving the current tab one step forward or back
 * through NextTab. NextTab walks round the bar and skips tabs that are disabled, hidden or refused
 * by `accepted`.
 */
#include "app/shell/widgets/TabCycleKeys.h"

#include <QKeySequence>
#include <QShortcut>
#include <QTabBar>

namespace TabCycleKeys {

int NextTab(const QTabBar* tabs, int from, int step, const TabAccepted& accepted) {
    const int count = tabs->count();
    // moved stops short of count, so the starting tab is never returned; with a single tab the
    // answer is -1.
    for (int moved = 1; moved < count; ++moved) {
        // The second modulo turns C++'s negative remainder positive: from 0 with step -1 and count
        // 4, ((-1 % 4) + 4) % 4 = 3.
        const int tab = ((from + step * moved) % count + count) % count;
        if (tabs->isTabEnabled(tab) && tabs->isTabVisible(tab) && (!accepted || accepted(tab)))
            return tab;
    }
    return -1;
}

void Install(QTabBar* tabs, QWidget* scope, TabAccepted accepted) {
    const auto bind = [tabs, scope, accepted](const QKeySequence& keys, int step) {
        auto* shortcut = new QShortcut(keys, scope);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(shortcut, &QShortcut::activated, tabs, [tabs, step, accepted] {
            if (!tabs->isEnabled())
                return;
            const int tab = NextTab(tabs, tabs->currentIndex(), step, accepted);
            if (tab >= 0)
                tabs->setCurrentIndex(tab);
        });
    };
    bind(QKeySequence(Qt::CTRL | Qt::Key_Tab), 1);
    // With Shift held the keyboard reports Backtab; both forms are bound.
    bind(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1);
    bind(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1);
    bind(QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1);
    bind(QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1);
}

} // namespace TabCycleKeys
