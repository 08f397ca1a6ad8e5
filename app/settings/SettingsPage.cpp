/*
 * Gives the settings pages their shared pieces: one-time set-up on first show, a two-column
 * layout, and builders for groups and check boxes. Some of the check boxes answer to the current
 * user's administrator level.
 */
#include "app/settings/SettingsPage.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/shell/widgets/WrappingColumns.h"
#include "platform/MessageBox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

SettingsPage::SettingsPage(CBrinvastelDoc& doc, QWidget* parent) : QWidget(parent), m_doc(doc) {}

void SettingsPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // OnInitDialog runs on the first show only, so later shows keep what the controls hold.
    if (m_initialised)
        return;
    m_initialised = true;
    OnInitDialog();
}

bool SettingsPage::AllowAdministratorChange() {
    if (m_doc.GetCurrentUser().is_admin == 1)
        return true;
    ShowMessageBox(u"Това действие изисква административно ниво на достъп!"_s, mb::Ok | mb::IconError);
    return false;
}

void SettingsPage::LayOutColumns(const std::function<void(QVBoxLayout*)>& fillLeft,
                                 const std::function<void(QVBoxLayout*)>& fillRight) {
    auto* columns = new WrappingColumns(this);
    // Each column is filled, then stretched at its bottom so its controls stay at the top.
    for (const auto* fill : {&fillLeft, &fillRight}) {
        auto* column = new QVBoxLayout;
        columns->addLayout(column);
        (*fill)(column);
        column->addStretch();
    }
}

QGroupBox* SettingsPage::AddGroup(QBoxLayout* layout, const QString& caption) {
    auto* group = new QGroupBox(caption);
    // The layout is created with the group as its parent, which is what lets GroupLayout cast it
    // back to a QVBoxLayout.
    new QVBoxLayout(group);
    layout->addWidget(group);
    return group;
}

QVBoxLayout* SettingsPage::GroupLayout(QGroupBox* group) {
    return static_cast<QVBoxLayout*>(group->layout());
}

QCheckBox* SettingsPage::AddCheck(QLayout* layout, int controlId, const QString& caption) {
    auto* box = new QCheckBox(caption);
    box->setObjectName(QString::number(controlId));
    layout->addWidget(box);
    return box;
}

QCheckBox* SettingsPage::AddAdministratorCheck(QLayout* layout, int controlId, const QString& caption) {
    QCheckBox* box = AddCheck(layout, controlId, caption);
    connect(box, &QCheckBox::clicked, this, [this, box](bool checked) {
        // A non-administrator's click is reverted after the message, undoing the change the click
        // made.
        if (!AllowAdministratorChange())
            box->setChecked(!checked);
    });
    return box;
}

QCheckBox* SettingsPage::AddShownCheck(QLayout* layout, int controlId, const QString& caption, bool checked) {
    QCheckBox* box = AddCheck(layout, controlId, caption);
    box->setChecked(checked);
    // Disabled, so it only shows the value.
    box->setEnabled(false);
    return box;
}

void SettingsPage::EnableOrClear(QCheckBox* box, bool enabled) {
    box->setEnabled(enabled);
    // A disabled box is also cleared, so it never reads as checked.
    if (!enabled)
        box->setChecked(false);
}
