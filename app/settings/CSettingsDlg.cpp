/*
 * Builds the five-page settings sheet and decides on OK whether it may close. The constructor
 * wraps each page in a scroller tab and keeps the pages themselves in m_pages in tab order. accept
 * walks that list, lets each loaded page store itself, and closes only when nothing failed.
 */
#include "app/settings/CSettingsDlg.h"

#include "app/settings/CSettingsAutoFillData.h"
#include "app/settings/CSettingsFilteringAndPresentation.h"
#include "app/settings/CSettingsPrint.h"
#include "app/settings/CSettingsSales.h"
#include "app/settings/CSettingsToolbar.h"
#include "app/shell/widgets/PageScroller.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The page's side margins beside the scroll bar: the tab's frame is margin enough.
constexpr int PageSideMargin = 2;

} // namespace

CSettingsDlg::CSettingsDlg(int firstPage, CBrinvastelDoc& doc, QWidget* parent) : QDialog(parent) {
    setWindowTitle(u"Настройки"_s);
    setWindowIcon(QApplication::windowIcon());
    m_tabs = new QTabWidget(this);
    // Each tab holds the scroller, not the page, so m_pages is the only way back to the pages. Top
    // and bottom margins are kept; only the sides are narrowed.
    const auto add = [this](SettingsPage* page, const QString& caption) {
        m_pages.append(page);
        if (QLayout* layout = page->layout()) {
            const QMargins margins = layout->contentsMargins();
            layout->setContentsMargins(PageSideMargin, margins.top(), PageSideMargin, margins.bottom());
        }
        m_tabs->addTab(new PageScroller(page), caption);
    };
    add(new CSettingsFilteringAndPresentation(doc, m_tabs), u"Основни настройки"_s);
    add(new CSettingsAutoFillData(doc, m_tabs), u"Автоматично попълване на данни"_s);
    add(new CSettingsSales(doc, m_tabs), u"Продажби и фактуриране"_s);
    add(new CSettingsPrint(doc, m_tabs), u"Други настройки"_s);
    add(new CSettingsToolbar(doc, m_tabs), u"Лента с инструменти"_s);
    // An out-of-range index lands on the nearest page: 7 opens page 4, and -1 opens page 0.
    m_tabs->setCurrentIndex(qBound(0, firstPage, int(m_pages.size()) - 1));

    auto* ok = new QPushButton(u"OK"_s);
    ok->setObjectName(u"ok"_s);
    ok->setDefault(true);
    auto* cancel = new QPushButton(u"Отказ"_s);
    cancel->setObjectName(u"cancel"_s);
    connect(ok, &QPushButton::clicked, this, &CSettingsDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CSettingsDlg::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(buttons);
    // The layout is activated first so that sizeHint reflects the finished contents. Only the
    // height is capped: a hint of 820 x 900 gives 820 x 700.
    layout->activate();
    resize(sizeHint().boundedTo(QSize(sizeHint().width(), MaxHeight)));
}

void CSettingsDlg::accept() {
    // This object is alive across every page's OnOK, so Take afterwards gives the text of what
    // those stores could not write. An empty text lets the sheet close.
    Profile::KeptFailures failures;
    // Pages that were never loaded are skipped, and their stored options stay as they were.
    for (SettingsPage* page : m_pages)
        if (page->IsLoaded())
            page->OnOK();
    // Settings that did not reach the disk are told; the sheet stays open, so that OK can store
    // them again once there is room (the file holds what it held before).
    if (const QString failure = failures.Take(); !failure.isEmpty()) {
        ShowMessageBox(u"Настройките не можаха да бъдат записани.\n\n"_s + failure, mb::Ok | mb::IconError);
        return;
    }
    QDialog::accept();
}
