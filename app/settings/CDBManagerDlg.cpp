/*
 * Builds the database-manager start dialog, a fixed-size column of four buttons, and handles two
 * of them. The create button fills and pops up a menu under itself on each click. The restore
 * button runs the backup/restore dialog on the document; when that leaves a restart pending, it
 * ends the program after closing the database. The leave button rejects the dialog.
 */
#include "app/settings/CDBManagerDlg.h"

#include "app/data/BackupRestoreDlg.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_restore_job.h"
#include "app/settings/DbProgramEnd.h"
#include "app/shell/widgets/FormBackground.h"
#include "platform/MessageBox.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

CDBManagerDlg::CDBManagerDlg(CBrinvastelDoc* doc, int restoreAllowed, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_restoreAllowed(restoreAllowed) {
    setWindowTitle(u"Brinvastel - управление на бази данни"_s);
    setWindowIcon(QIcon(u":/shell/program.png"_s));
    PaintFormBackground(this);

    // Auto-default is off on every button, so none of them becomes the default button just by
    // taking focus.
    const auto makeButton = [this](const QString& text, const QString& name) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(name);
        button->setAutoDefault(false);
        return button;
    };
    m_createButton = makeButton(u"създаване на нова база данни"_s, u"create"_s);
    QPushButton* load = makeButton(u"зареждане на съществуваща база данни..."_s, u"load"_s);
    QPushButton* restore = makeButton(u"възстановяване от архивно копие..."_s, u"restore"_s);
    QPushButton* leave = makeButton(u"изход"_s, u"leave"_s);

    auto* layout = new QVBoxLayout(this);
    for (QPushButton* button : {m_createButton, load, restore, leave})
        layout->addWidget(button);
    // The dialog takes the size of its column of buttons and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_createButton, &QPushButton::clicked, this, &CDBManagerDlg::OnCreateDatabase);
    // Loading an existing database is not offered here: the button does nothing.
    connect(restore, &QPushButton::clicked, this, &CDBManagerDlg::OnRestore);
    connect(leave, &QPushButton::clicked, this, &QDialog::reject);
}

void CDBManagerDlg::OnCreateDatabase() {
    if (m_createMenu == nullptr)
        m_createMenu = new QMenu(this);
    // The menu is kept between clicks and emptied first, so repeated clicks never pile up entries.
    m_createMenu->clear();
    // Neither way of creating a database is offered here: the entries do nothing.
    QString folder = CBrinvastelDoc::GetDBFolder(0);
    // Each "&" in the folder is doubled so the menu shows it literally instead of as a mnemonic:
    // "C:/A&B" shows as "C:/A&B".
    m_createMenu
        ->addAction(u"Създаване в пътя по подразбиране ("_s + folder.replace(u"&"_s, u"&&"_s) + u")"_s)
        ->setData(int(ID_CREATE_DEFAULT_FOLDER));
    m_createMenu->addAction(u"Създаване в друга директория..."_s)->setData(int(ID_CREATE_OTHER_FOLDER));
    // Placed at the button's lower-left corner, mapped to screen coordinates; popup returns at
    // once.
    m_createMenu->popup(m_createButton->mapToGlobal(QPoint(0, m_createButton->height())));
}

void CDBManagerDlg::OnRestore() {
    // Only 0 refuses; any other value lets the restore run.
    if (m_restoreAllowed == 0) {
        ShowMessageBox(u"Тази опция не е достъпна в този момент. Моля, изберете друга."_s,
                       mb::Ok | mb::IconError);
        return;
    }
    {
        // The inner block ends the backup dialog's lifetime before the restart flag is read and
        // the program may end.
        BackupRestoreDlg dialog(m_doc, nullptr);
        dialog.exec();
    }
    // Only a restart_needed of exactly 1 ends the program.
    if (m_doc->GetRestoreJob().restart_needed == 1)
        EndProgramAfterClosingDatabase(*m_doc);
}
