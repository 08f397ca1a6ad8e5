// The view switcher: one module view at a time, built afresh on every switch; the guards that may
// refuse a switch (busy views, unsaved data, missing firm data).

#include "app/data/CBrinvastelDoc.h"
#include "app/data/DataQueries.h"
#include "app/data/UiWait.h"
#include "app/data/records/st_firm_data.h"
#include "app/shell/CMainFrame.h"

#include "app/shell/CModuleView.h"
#include "app/shell/CPlaceholderView.h"
#include "app/shell/FirmDataCheck.h"
#include "app/shell/ModuleCommandTable.h"
#include "app/shell/ModuleNotAvailable.h"
#include "app/shell/widgets/FocusAndSelect.h"
#include "app/shell/widgets/PageScroller.h"
#include "platform/MessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <algorithm>
#include <iterator>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The views of the firm's own documents need the firm's data.
constexpr int FirmDocumentViews[] = {4, 5, 6, 28};
// The wait for a busy view: a period is this many rounds; after the period that ends with more
// than MaxBusyPeriods already counted the switch is refused (about 66 seconds).
constexpr int RoundsPerPeriod = 30;
constexpr int MaxBusyPeriods = 20;

// Clears the flag when the switch ends, on every path.
class SwitchInProgress {
public:
    explicit SwitchInProgress(bool& flag) : m_flag(flag) { m_flag = true; }
    ~SwitchInProgress() { m_flag = false; }
    SwitchInProgress(const SwitchInProgress&) = delete;
    SwitchInProgress& operator=(const SwitchInProgress&) = delete;

private:
    bool& m_flag;
};

} // namespace

CModuleView* CMainFrame::ActiveView() const {
    const auto* scroller = qobject_cast<PageScroller*>(centralWidget());
    return scroller != nullptr ? qobject_cast<CModuleView*>(scroller->widget()) : nullptr;
}

int CMainFrame::SwitchView(int viewId) {
    if (!IsKnownViewId(viewId) || m_switching)
        return 0;
    // A switch asked while the window waits would delete the view that may be the one waiting:
    // it is done after the handler that waits has returned (the last switch asked wins).
    if (UiWait::IsWaiting()) {
        m_viewAfterWait = viewId;
        if (!m_switchAfterWait) {
            m_switchAfterWait = true;
            UiWait::AfterWait(this, [this] {
                m_switchAfterWait = false;
                SwitchView(m_viewAfterWait);
            });
        }
        return 0;
    }
    const SwitchInProgress switching(m_switching);

    CModuleView* current = ActiveView();
    if (current != nullptr) {
        if (!LeaveWorkersOf(current) || !WaitWhileBusy(current))
            return 0;
        // The wait pumps events: the view is asked about only if it is still the one shown.
        if (!MayLeaveShownDocument())
            return 0;
    }
    if (!EnsureFirmData(viewId))
        return 0;

    // The last pane shows what the view left last measured (a register's load time); it goes
    // with the view.
    SetStatusPaneText(5, QString());
    CModuleView* view = CreateView(viewId);
    view->OnInitialUpdate();
    // The previous view goes once the events that may still address it are done: the switch is
    // often started from inside it (its back command).
    if (QWidget* previous = takeCentralWidget()) {
        previous->hide();
        previous->deleteLater();
    }
    // A view wider or taller than the frame (a small screen) scrolls inside it. Both are shown at
    // once, so that the keyboard can go into the view now.
    auto* scroller = new PageScroller(view);
    setCentralWidget(scroller);
    scroller->show();
    view->show();
    FocusIntoView(view);
    SetBackButton(viewId == HomeViewId);
    return 1;
}

bool CMainFrame::LeaveForHome() {
    return SwitchView(HomeViewId) == 1;
}

// The keyboard goes with the switch: to the control the view chose while it was built, else to
// its first box or list that takes focus, else to its first control that does (not to a toolbar
// button the old view's focus fell back to; a view's buttons are reached by Tab, but the keyboard
// starts where the operator types).
void CMainFrame::FocusIntoView(CModuleView* view) {
    const QWidget* focused = QApplication::focusWidget();
    if (focused != nullptr && view->isAncestorOf(focused))
        return;
    if (QWidget* chosen = view->focusWidget();
        chosen != nullptr && chosen->isVisible() && chosen->isEnabled()) {
        FocusAndSelectAll(chosen);
        return;
    }
    for (const bool buttons : {false, true}) {
        for (QWidget* next = view->nextInFocusChain(); next != view && view->isAncestorOf(next);
             next = next->nextInFocusChain()) {
            if ((next->focusPolicy() & Qt::TabFocus) != 0 && next->isVisible() && next->isEnabled() &&
                (buttons || qobject_cast<QAbstractButton*>(next) == nullptr)) {
                FocusAndSelectAll(next);
                return;
            }
        }
    }
}

bool CMainFrame::LeaveWorkersOf(CModuleView* view) {
    // A register that is reloading right now cannot be left; it says nothing.
    if (view->IsReloadInProgress())
        return false;
    if (view->AreWorkersRunning())
        view->StopWorkers();
    return true;
}

bool CMainFrame::WaitWhileBusy(CModuleView* view) {
    const QPointer<CModuleView> watched(view);
    // One wait from the first round until the view is done, what was typed in its last moment
    // dropped too.
    std::optional<UiWait::WaitScope> waiting;
    int rounds = 0;
    int periods = 0;
    for (;;) {
        if (!watched || !watched->IsBusy())
            return true;
        if (rounds > 0 && rounds % RoundsPerPeriod == 0) {
            if (periods > MaxBusyPeriods)
                return false;
            if (++periods == 1)
                ShowMessageBox(u"Програмата е заета с изчисления. Моля, почакайте..."_s,
                               mb::Ok | mb::IconInformation, u"Почакайте"_s);
        }
        // The view's own timers and messages keep running meanwhile; the operator's input does not.
        if (!waiting)
            waiting.emplace();
        UiWait::Pause(m_busyWaitRoundMs);
        ++rounds;
    }
}

bool CMainFrame::MayLeaveShownDocument() {
    CModuleView* view = ActiveView();
    if (view == nullptr || !view->HasUnsavedData())
        return true;
    const QPointer<CModuleView> asked(view);
    if (ShowMessageBox(u"В документа има незаписани данни. Ако продължите ще ги загубите. Сигурни ли сте, "
                       u"че желаете да продължите?"_s,
                       mb::YesNo | mb::IconWarning) == mb::IdYes)
        return true;
    // The operator stays in his document: the keyboard goes back into it from wherever the command
    // that asked left it (the menu bar of a menu command), so that his keys (F9) reach it again.
    if (asked)
        FocusIntoView(asked);
    return false;
}

bool CMainFrame::EnsureFirmData(int viewId) {
    if (std::find(std::begin(FirmDocumentViews), std::end(FirmDocumentViews), viewId) ==
        std::end(FirmDocumentViews))
        return true;
    // A failed read has been reported; it says nothing about the data, so the module stays closed.
    const std::optional<st_firm_data> firm = DataQueries::FirmData(m_doc.GetDB(1));
    if (!firm)
        return false;
    if (IsFirmDataComplete(*firm))
        return true;
    if (ShowMessageBox(
            u"Преди да започнете работа с този модул трябва да въведете данните на Вашата фирма.\n\n"
            u"Желаете ли да направите това сега?"_s,
            mb::YesNo | mb::IconQuestion) != mb::IdYes)
        return false;
    if (!m_modules.firmData) {
        ShowModuleNotAvailable(u"Данни на фирмата"_s);
        return false;
    }
    // OK goes on even when the data are still incomplete: the operator has seen them.
    return m_modules.firmData(m_doc, this) == QDialog::Accepted;
}

CModuleView* CMainFrame::CreateView(int viewId) {
    const auto factory = m_modules.views.find(viewId);
    if (factory != m_modules.views.end() && factory->second) {
        if (CModuleView* view = factory->second(m_doc, *this, this))
            return view;
    }
    return new CPlaceholderView(m_doc, *this, viewId, ModuleNameOfView(viewId), this);
}
