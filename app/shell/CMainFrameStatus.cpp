// The frame's status bar: six panes, and the progress of backup and restore jobs in pane 0.

#include "app/data/CBrinvastelDoc.h"
#include "app/data/JobProgress.h"
#include "app/shell/CMainFrame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// What pane 0 shows while the program waits for the operator.
QString IdleText() {
    return u"Програмата е в готовност..."_s;
}

constexpr int WidePaneWidth = 350;
constexpr int CountPaneWidth = 80;
constexpr int ProgressBarWidth = 200;

int ClampToInt(qint64 number) {
    return int(std::clamp<qint64>(number, 0, std::numeric_limits<int>::max()));
}

} // namespace

void CMainFrame::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    // Pane 0 holds the progress bar (while a job runs) and the text beside it.
    auto* first = new QWidget(bar);
    first->setObjectName(u"statusPane0Host"_s);
    auto* layout = new QHBoxLayout(first);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* text = new QLabel(IdleText(), first);
    layout->addWidget(text, 1);
    bar->addWidget(first, 1);
    m_panes.append(text);

    const int widths[] = {WidePaneWidth, WidePaneWidth, 0, 0, CountPaneWidth};
    const QString texts[] = {QString(), QString(), u"CAP"_s, u"NUM"_s, QString()};
    for (int pane = 1; pane <= 5; ++pane) {
        auto* label = new QLabel(texts[pane - 1], bar);
        if (widths[pane - 1] > 0)
            label->setFixedWidth(widths[pane - 1]);
        bar->addPermanentWidget(label);
        m_panes.append(label);
    }
    for (int pane = 0; pane < m_panes.size(); ++pane)
        m_panes[pane]->setObjectName(u"statusPane%1"_s.arg(pane));
}

void CMainFrame::SetStatusPaneText(int pane, const QString& text) {
    if (pane >= 0 && pane < m_panes.size())
        m_panes[pane]->setText(text);
}

void CMainFrame::ShowUserInStatusBar() {
    m_panes[2]->setText(u" "_s + m_doc.GetCurrentUser().username + u" @ "_s +
                        CBrinvastelDoc::GetDBFilePath() + u" "_s);
}

void CMainFrame::OnJobProgress(int code, qint64 number, const QString& text) {
    QLabel* pane = m_panes[0];
    switch (code) {
    case JobProgress::PhaseStart:
        if (m_progress == nullptr) {
            m_progress = new QProgressBar(pane->parentWidget());
            m_progress->setObjectName(u"statusProgress"_s);
            m_progress->setFixedWidth(ProgressBarWidth);
            m_progress->setTextVisible(false);
            static_cast<QHBoxLayout*>(pane->parentWidget()->layout())->insertWidget(0, m_progress);
        }
        m_progress->setRange(0, 100);
        m_progress->setValue(0);
        m_progress->show();
        pane->setText(text);
        return;
    case JobProgress::PhaseText:
        pane->setText(text);
        return;
    case JobProgress::PhaseEnd:
        if (m_progress != nullptr)
            m_progress->hide();
        pane->setText(IdleText());
        return;
    case JobProgress::WorkEnd:
        delete m_progress;
        m_progress = nullptr;
        return;
    default:
        break;
    }
    // The bar's own codes mean nothing while there is no bar.
    if (m_progress == nullptr)
        return;
    switch (code) {
    case JobProgress::Range:
        m_progress->setRange(0, ClampToInt(number));
        m_progress->setValue(0);
        break;
    case JobProgress::Step:
        m_progress->setValue(std::min(m_progress->value() + 1, m_progress->maximum()));
        break;
    case JobProgress::Position:
        m_progress->setValue(std::min(ClampToInt(number), m_progress->maximum()));
        break;
    default:
        break; // any other code changes nothing
    }
}

void CMainFrame::OnRestoreProgress(int code, qint64 number, const QString& text) {
    OnJobProgress(code, number, text);
    // The restore tells its end to its dialog alone; the status bar ends the job's display here.
    // (A cancelled restore's end comes as the job's own 9 and 10.)
    if (code == JobProgress::RestoreDone || code == JobProgress::RestoreFailed) {
        OnJobProgress(JobProgress::PhaseEnd, 0, {});
        OnJobProgress(JobProgress::WorkEnd, 0, {});
    }
}
