/*
 * Builds the bar above the main view: a store combo that sets the document's active store, and a
 * new-version notice and button, both hidden until InitBarControls finds that UpdateCheck asks for
 * them. The store list is filled lazily: RequestStoreLoad defers the first RefreshStoreList to the
 * event loop, and OnDatabaseOpened later reloads it, keeping the active store while the new
 * database has it and warning when the shown store changed. m_shownStoreId holds the store last
 * activated, so choosing it again in the combo does nothing, and a store that cannot be read puts
 * the combo back on the active store.
 */
#include "app/shell/MainViewDialogBar.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/shell/StoreChoices.h"
#include "app/shell/UpdateCheck.h"
#include "platform/MessageBox.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTimer>
#include <QToolButton>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Half a second per phase, so one on-off cycle of the notice lasts a second.
constexpr int FlashIntervalMs = 500;

// A label that answers a click, for the new-version notice.
class ClickableLabel : public QLabel {
public:
    ClickableLabel(const QString& text, std::function<void()> onClick, QWidget* parent)
        : QLabel(text, parent), m_onClick(std::move(onClick)) {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Fires only when the left button is released inside the label, so a press dragged off it does
    // nothing.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

} // namespace

MainViewDialogBar::MainViewDialogBar(CBrinvastelDoc& doc, QWidget* parent)
    : CDialogBarEx(parent), m_doc(doc) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);

    auto* bandText = new QLabel(u"активен обект:"_s, this);
    bandText->setStyleSheet(u"color: rgb(255, 0, 0);"_s);
    layout->addWidget(bandText);

    m_storeCombo = new QComboBox(this);
    m_storeCombo->setObjectName(u"storeCombo"_s);
    m_storeCombo->setMinimumContentsLength(30);
    m_storeCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    layout->addWidget(m_storeCombo);
    layout->addStretch(1);

    m_notice = new ClickableLabel(
        u"ИЗДАДЕНА Е НОВА ВЕРСИЯ"_s, [this] { OnNewVersionClicked(); }, this);
    m_notice->setObjectName(u"newVersionNotice"_s);
    QFont noticeFont(u"Tahoma"_s);
    noticeFont.setPointSize(7);
    m_notice->setFont(noticeFont);
    m_notice->setFrameShape(QFrame::Box);
    m_notice->setAutoFillBackground(true);
    m_notice->setStyleSheet(u"color: rgb(255, 0, 0); background: white; padding: 1px 4px;"_s);
    m_notice->hide();
    layout->addWidget(m_notice);

    m_newVersionButton = new QToolButton(this);
    m_newVersionButton->setObjectName(u"newVersionButton"_s);
    m_newVersionButton->setIcon(QIcon(u":/shell/newversion.png"_s));
    m_newVersionButton->setIconSize(QSize(20, 20));
    m_newVersionButton->setAutoRaise(true);
    m_newVersionButton->hide();
    layout->addWidget(m_newVersionButton);

    // The notice flashes: its text comes and goes.
    m_flashTimer = new QTimer(this);
    m_flashTimer->setInterval(FlashIntervalMs);
    // The lit flag lives in the lambda and starts true, so the first tick turns the text white on
    // white, hiding it without changing the label's size.
    connect(m_flashTimer, &QTimer::timeout, this, [this, lit = true]() mutable {
        lit = !lit;
        m_notice->setStyleSheet(lit ? u"color: rgb(255, 0, 0); background: white; padding: 1px 4px;"_s
                                    : u"color: white; background: white; padding: 1px 4px;"_s);
    });

    connect(m_newVersionButton, &QToolButton::clicked, this, &MainViewDialogBar::OnNewVersionClicked);
    connect(m_storeCombo, &QComboBox::activated, this, &MainViewDialogBar::OnStoreChosen);
}

// The button needs only ShouldShowButton; the notice and its flashing also need ShouldShowNotice.
void MainViewDialogBar::InitBarControls() {
    if (!UpdateCheck::ShouldShowButton())
        return;
    m_newVersionButton->show();
    if (UpdateCheck::ShouldShowNotice()) {
        m_notice->show();
        m_flashTimer->start();
    }
}

void MainViewDialogBar::SetHomeView(QWidget* homeView) {
    m_homeView = homeView;
    m_homeViewReady = true;
}

void MainViewDialogBar::RequestStoreLoad() {
    // The zero-delay single shot runs the load once control is back in the event loop, with force
    // 0 so a list already loaded is kept.
    QTimer::singleShot(0, this, [this] { RefreshStoreList(0); });
}

void MainViewDialogBar::RefreshStoreList(int force) {
    // Only force 1 reloads a loaded list. The flag is set before loading, so a call made during
    // the load returns at once.
    if (m_storeListLoaded && force != 1)
        return;
    m_storeListLoaded = true;
    // The first load opens the database, which tells of itself (OnDatabaseOpened) meanwhile.
    const QScopedValueRollback loading(m_loadingStores, true);
    const QList<StoreChoices::Entry> stores = StoreChoices::Load(m_doc);
    // The user's last store is the starting choice; InitialStore decides what is shown when it is
    // not among the entries.
    ShowStores(stores, StoreChoices::InitialStore(stores, m_doc.GetCurrentUser().last_store_id));
}

void MainViewDialogBar::OnDatabaseOpened() {
    // Before the first load the list has nothing to keep; during it, it is being filled anyway.
    if (!m_storeListLoaded || m_loadingStores)
        return;
    // The shown id and text are kept so the warning can still name the lost store after the combo
    // has been refilled.
    const int shownBefore = m_shownStoreId;
    const QString shownText = m_storeCombo->currentText();
    const QScopedValueRollback loading(m_loadingStores, true);
    bool loaded = false;
    const QList<StoreChoices::Entry> stores = StoreChoices::Load(m_doc, &loaded);
    if (!loaded)
        return; // reported; the list stays as it was rather than claim a store is gone
    // The active store stays while the database has it and the user may work in it.
    ShowStores(stores, StoreChoices::InitialStore(stores, m_doc.GetActiveStore().id));
    // A changed id means ShowStores activated another store than the one shown before the reload.
    if (m_shownStoreId != shownBefore)
        ShowMessageBox(
            u"Активният обект \"%1\" не е наличен в заредената база данни.\n\nАктивен обект вече е "
            u"\"%2\"."_s.arg(shownText, m_storeCombo->currentText()),
            mb::Ok | mb::IconWarning);
}

void MainViewDialogBar::ShowStores(const QList<StoreChoices::Entry>& stores, int storeId) {
    // Blocking the signals keeps the refill from firing activated, so ActivateStore is called
    // directly below. The entry with data -1 is the no-store choice; findData gives -1 for an id
    // not in the list, which leaves no entry current.
    const QSignalBlocker quiet(m_storeCombo);
    m_storeCombo->clear();
    m_storeCombo->addItem(u"-- БЕЗ ИЗБРАН ОБЕКТ --"_s, -1);
    for (const StoreChoices::Entry& store : stores)
        m_storeCombo->addItem(store.name, store.id);
    m_storeCombo->setCurrentIndex(m_storeCombo->findData(storeId));
    ActivateStore(storeId);
}

void MainViewDialogBar::OnStoreChosen(int index) {
    const int storeId = m_storeCombo->itemData(index).toInt();
    // Choosing the entry already shown does nothing.
    if (storeId != m_shownStoreId)
        ActivateStore(storeId);
}

void MainViewDialogBar::ActivateStore(int storeId) {
    st_store store;
    if (m_doc.LoadStore(storeId, &store) != 1) {
        // The store could not be read (reported): the list keeps showing the active store.
        m_storeCombo->setCurrentIndex(m_storeCombo->findData(m_doc.GetActiveStore().id));
        return;
    }
    // m_shownStoreId changes only after the store has been read and set on the document, so
    // OnDatabaseOpened compares against the last store that was really activated.
    m_doc.SetActiveStore(store);
    m_shownStoreId = storeId;
}

void MainViewDialogBar::OnNewVersionClicked() {
    UpdateCheck::ShowNewVersionDialog(window(), m_notice);
    // The dialog may hide the notice; the timer then stops so the hidden label is no longer
    // restyled.
    if (m_notice->isHidden())
        m_flashTimer->stop();
}
