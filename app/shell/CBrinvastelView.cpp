/*
 * Shows the home view and, through OnInitialUpdate, starts the program's start-up work. The
 * constructor lays out the two labels and arms a single-shot timer. OnInitialUpdate fills the
 * labels and stores the DPI factors. While the document's start-up flag is 1, it also runs
 * StartupSequence, and the outcome decides whether the backup offer and the store list load
 * follow. Pictures load lazily through LoadPictures, and paintEvent caches the stretched
 * background in m_scaled.
 */
#include "app/shell/CBrinvastelView.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/shell/MainViewDialogBar.h"
#include "app/shell/StartupSequence.h"
#include "platform/Folders.h"

#include <QGuiApplication>
#include <QHideEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int BackupOfferDelayMs = 500;
constexpr int IconDrawSize = 128;
constexpr double DesignDpi = 96.0;

} // namespace

CBrinvastelView::CBrinvastelView(CBrinvastelDoc& doc, IViewHost& host, const ShellModules& modules,
                                 MainViewDialogBar* dialogBar, QWidget* parent)
    : CModuleView(doc, host, ViewIdHome, parent), m_modules(modules), m_dialogBar(dialogBar) {
    m_title = new QLabel(this);
    m_title->setObjectName(u"titleLabel"_s);
    m_version = new QLabel(this);
    m_version->setObjectName(u"versionLabel"_s);
    for (QLabel* label : {m_title, m_version}) {
        label->setAlignment(Qt::AlignCenter);
        label->setAttribute(Qt::WA_TranslucentBackground);
        label->setStyleSheet(u"color: black; background: transparent;"_s);
    }
    // The title stands a little above the middle, with room for the icon over it.
    auto* layout = new QVBoxLayout(this);
    // With stretch 3 above and 2 below, three fifths of the free height lies over the labels, so
    // they sit above the middle.
    layout->addStretch(3);
    layout->addWidget(m_title);
    layout->addWidget(m_version);
    layout->addStretch(2);

    // The timer starts only after a completed start-up in OnInitialUpdate, and hideEvent stops it.
    m_backupTimer.setSingleShot(true);
    m_backupTimer.setInterval(BackupOfferDelayMs);
    connect(&m_backupTimer, &QTimer::timeout, this, &CBrinvastelView::OfferBackup);
}

void CBrinvastelView::OnInitialUpdate() {
    if (m_dialogBar)
        m_dialogBar->SetHomeView(this);

    QFont titleFont(u"Tahoma"_s);
    titleFont.setPointSize(16);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_title->setText(u"BRINVASTEL"_s);
    QFont versionFont(u"Verdana"_s);
    versionFont.setPointSize(8);
    m_version->setFont(versionFont);
    m_version->setText(u"ВЕРСИЯ: "_s + u"10.0.5"_s);

    window()->setWindowTitle(u"Brinvastel"_s);

    // Logical DPI divided by 96 gives each factor: a 120 dpi screen stores 1.25, a 96 dpi screen
    // 1.0.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        StartupSequence::StoreDpiFactors(screen->logicalDotsPerInchX() / DesignDpi,
                                         screen->logicalDotsPerInchY() / DesignDpi);

    if (m_doc.GetStartupFlag() == 1) {
        StartupSequence startup(m_doc, m_modules, window());
        switch (startup.Run()) {
        // This returns before the flag is cleared, the pictures are flagged or the store list is
        // requested.
        case StartupSequence::Outcome::ProgramEnds:
            return;
        case StartupSequence::Outcome::WizardNotCompleted:
            // The start-up part runs again at the next return to the home view.
            m_pictureLoadFlag = true;
            if (m_dialogBar)
                m_dialogBar->RequestStoreLoad();
            return;
        case StartupSequence::Outcome::Completed:
            break;
        }
        // Only a completed start-up reaches this line, so the backup offer follows it by 500 ms
        // and is not started on later returns while the flag stays 0.
        m_backupTimer.start();
    }
    m_doc.SetStartupFlag(0);
    m_pictureLoadFlag = true;
    if (m_dialogBar)
        m_dialogBar->RequestStoreLoad();
}

void CBrinvastelView::OfferBackup() {
    // A view the switcher has taken out of the frame waits only for its deletion.
    if (parentWidget() == nullptr)
        return;
    StartupSequence(m_doc, m_modules, window()).OfferBackup();
}

void CBrinvastelView::LoadPictures() {
    if (m_icon.isNull())
        m_icon = QImage(u":/shell/program.png"_s);
    if (m_background.isNull())
        m_background = QImage(Folders::ProgramFolder() + u"background.jpg"_s);
    // The flag is cleared only once the background has loaded, so a missing background.jpg is
    // tried again at every resize.
    if (!m_background.isNull())
        m_pictureLoadFlag = false;
    // The old scaled copy is dropped so that the next paint scales the current background.
    m_scaled = QImage();
}

void CBrinvastelView::resizeEvent(QResizeEvent* event) {
    if (m_pictureLoadFlag)
        LoadPictures();
    // This drops the cached copy at once; paintEvent would rescale anyway, since it compares
    // sizes.
    m_scaled = QImage();
    CModuleView::resizeEvent(event);
}

void CBrinvastelView::hideEvent(QHideEvent* event) {
    // A minimised window hides its views spontaneously; only the switch hides this one for good.
    if (!event->spontaneous())
        m_backupTimer.stop();
    CModuleView::hideEvent(event);
}

void CBrinvastelView::paintEvent(QPaintEvent*) {
    // The first paint loads what the first resize has not.
    if (m_icon.isNull())
        LoadPictures();
    QPainter painter(this);
    if (m_background.isNull()) {
        painter.fillRect(rect(), Qt::white);
    } else {
        // Scaling ignores the aspect ratio, so the picture is stretched over the whole view, and
        // it is redone only when the view's size has changed.
        if (m_scaled.size() != size())
            m_scaled = m_background.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        painter.drawImage(0, 0, m_scaled);
    }
    if (!m_icon.isNull()) {
        // Centred over the title, its bottom edge on the title's top edge.
        const QRect title = m_title->geometry();
        // For example, a title centred at x 500 with its top at 300 gives the rectangle 436, 172,
        // 128 by 128.
        const QRect target(title.center().x() - IconDrawSize / 2, title.top() - IconDrawSize, IconDrawSize,
                           IconDrawSize);
        // drawImage scales the icon to 128 by 128 when its size differs, and this hint smooths
        // that scaling.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, m_icon);
    }
}
