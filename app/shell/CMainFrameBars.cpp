// The frame's toolbars, their popups and the dialog bar with the active store.

#include "app/data/CBrinvastelDoc.h"
#include "app/shell/CMainFrame.h"
#include "app/shell/CommandIds.h"
#include "app/shell/MainViewDialogBar.h"
#include "app/shell/ModuleButtons.h"
#include "app/shell/widgets/CommandMenu.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QToolBar>

using namespace Qt::StringLiterals;

namespace {

constexpr int ToolbarImageSize = 32;
// Image indices passed to ToolbarImage; the back button switches between ExitImage and BackImage,
// and its command stays cmd::Back either way.
constexpr int SettingsImage = 8;
constexpr int BackupImage = 12;
constexpr int ExitImage = 10;
constexpr int BackImage = 11;

// One of the 19 toolbar images by its index.
QIcon ToolbarImage(int index) {
    // The index is zero-padded to two digits, so 8 gives ":/shell/tb08.png" and 12 gives
    // ":/shell/tb12.png".
    return QIcon(u":/shell/tb%1.png"_s.arg(index, 2, 10, QChar(u'0')));
}

// Builds a fixed, non-floating bar with text under 32-pixel icons; the caller adds it to the
// frame.
QToolBar* MakeToolbar(const QString& name, QWidget* parent) {
    auto* bar = new QToolBar(parent);
    bar->setObjectName(name);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(ToolbarImageSize, ToolbarImageSize));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    return bar;
}

// Turns the document's int answer into the bool test that ModuleButtons filters its buttons with.
bool ModuleEnabled(int module) {
    return CBrinvastelDoc::IsModuleEnabled(module) != 0;
}

} // namespace

// The command id is stored in the action's data so that ShowToolbarPopup can find a command's
// button later; triggering the button runs OnCommand with that id.
QAction* CMainFrame::AddToolbarButton(QToolBar* bar, int commandId, int image, const QString& text) {
    QAction* action = bar->addAction(ToolbarImage(image), text);
    action->setData(commandId);
    connect(action, &QAction::triggered, this, [this, commandId] { OnCommand(commandId); });
    return action;
}

// Both bars go into the top area, the small one after the module bar; m_moduleToolbar must exist
// before RebuildModuleToolbar fills it, and m_backButton before SetBackButton changes it.
void CMainFrame::CreateToolbars() {
    m_moduleToolbar = MakeToolbar(u"moduleToolbar"_s, this);
    addToolBar(Qt::TopToolBarArea, m_moduleToolbar);
    RebuildModuleToolbar();

    m_smallToolbar = MakeToolbar(u"smallToolbar"_s, this);
    addToolBar(Qt::TopToolBarArea, m_smallToolbar);
    AddToolbarButton(m_smallToolbar, cmd::Settings, SettingsImage, u"Настройки"_s);
    AddToolbarButton(m_smallToolbar, cmd::Backup, BackupImage, u"Нов архив"_s);
    m_backButton = AddToolbarButton(m_smallToolbar, cmd::Back, ExitImage, u"Изход"_s);
}

void CMainFrame::RebuildModuleToolbar() {
    // The actions are copied first because clear() only detaches them from the bar; deleting them
    // keeps repeated rebuilds from piling up actions.
    const QList<QAction*> old = m_moduleToolbar->actions();
    m_moduleToolbar->clear();
    qDeleteAll(old);
    for (const ModuleButtons::Button& button : ModuleButtons::ToolbarButtons(ModuleEnabled))
        AddToolbarButton(m_moduleToolbar, button.command, button.image, button.text);
    // The bar is resized to fit its new set of buttons.
    m_moduleToolbar->adjustSize();
}

void CMainFrame::SetBackButton(bool homeViewActive) {
    m_backButton->setIcon(ToolbarImage(homeViewActive ? ExitImage : BackImage));
    m_backButton->setText(homeViewActive ? u"Изход"_s : u"Назад"_s);
}

void CMainFrame::CreateDialogBar() {
    // The break puts the band with the dialog bar on its own row below the toolbars added so far.
    addToolBarBreak(Qt::TopToolBarArea);
    m_dialogBarBand = new QToolBar(this);
    m_dialogBarBand->setObjectName(u"dialogBarBand"_s);
    m_dialogBarBand->setMovable(false);
    m_dialogBarBand->setFloatable(false);
    m_dialogBar = new MainViewDialogBar(m_doc, m_dialogBarBand);
    m_dialogBar->setObjectName(u"dialogBar"_s);
    m_dialogBarBand->addWidget(m_dialogBar);
    addToolBar(Qt::TopToolBarArea, m_dialogBarBand);
}

void CMainFrame::RefreshStoreList(int force) {
    m_dialogBar->RefreshStoreList(force);
}

void CMainFrame::OnDatabaseOpened() {
    m_dialogBar->OnDatabaseOpened();
    // The user and the database file, once shown, name the ones in use now.
    if (!m_panes[2]->text().isEmpty())
        ShowUserInStatusBar();
}

// A new menu is built on each call, and the caller owns it; only items whose module ModuleEnabled
// accepts are listed, and each runs OnCommand with its own id.
QMenu* CMainFrame::BuildMoreOperationsMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(u"moreOperationsMenu"_s);
    for (const ModuleButtons::Button& item : ModuleButtons::PopupItems(ModuleEnabled)) {
        QAction* action = menu->addAction(item.text);
        action->setData(item.command);
        // A plain int copy is captured so that the lambda does not keep a reference into the
        // loop's item.
        const int commandId = item.command;
        CommandMenu::OnChosen(action, this, [this, commandId] { OnCommand(commandId); });
    }
    return menu;
}

void CMainFrame::ShowToolbarPopup(int commandId) {
    // Under the command's button, one pixel below it; at the mouse when it has no button.
    QPoint at = QCursor::pos();
    // The first action carrying the command ends the search, even when it has no button widget,
    // and the cursor position is then kept.
    for (QAction* action : m_moduleToolbar->actions()) {
        if (action->data().toInt() != commandId)
            continue;
        if (QWidget* button = m_moduleToolbar->widgetForAction(action))
            at = button->mapToGlobal(QPoint(0, button->height() + 1));
        break;
    }
    // The reports popup reuses the frame's kept m_reportsMenu; every other command gets a fresh
    // menu.
    if (commandId == cmd::ReportsPopup) {
        m_reportsMenu->popup(at);
        return;
    }
    QMenu* menu = BuildMoreOperationsMenu(this);
    // A menu that has been shown is freed once it hides; deleteLater waits until the signal's
    // handling is done.
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    menu->popup(at);
}
