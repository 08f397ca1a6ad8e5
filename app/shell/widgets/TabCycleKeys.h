#pragma once

#include <functional>

class QTabBar;
class QWidget;

namespace TabCycleKeys {

// Says whether the tab may be chosen from the keyboard; tabs it refuses are passed over.
using TabAccepted = std::function<bool(int tab)>;

// Ctrl+Tab and Ctrl+Shift+Tab (and Ctrl+PgDn and Ctrl+PgUp) anywhere inside `scope` make the next
// and the previous tab of `tabs` the current one, wrapping round at either end and passing over
// disabled tabs and those `accepted` refuses; nothing while the tab bar is disabled. The tab bar's
// own currentChanged does the rest.
void Install(QTabBar* tabs, QWidget* scope, TabAccepted accepted = {});

// The tab `step` (1 or -1) places from `from` that the keys would choose, -1 when there is none.
int NextTab(const QTabBar* tabs, int from, int step, const TabAccepted& accepted);

} // namespace TabCycleKeys
