/*
 * Lets the user pick which import field of the owning CSV dialog a given file column goes to; only
 * fields that have no column yet are offered. On OK the column is written straight into the
 * owner's field, and the field's caption is kept for the owner to show. An empty choice, or a
 * field that has a column by then, shows an error and keeps the dialog open.
 */
#include "app/settings/CCsvAssocDlg.h"

#include "app/settings/CCsvImportDlg.h"
#include "platform/MessageBox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// The owner must outlive the dialog: its field list is read here and written on OK.
CCsvAssocDlg::CCsvAssocDlg(CCsvImportDlg* owner, int column, QWidget* /*parent*/)
    : QDialog(nullptr), m_owner(owner), m_column(column) {
    setWindowTitle(u"асоцииране на колона"_s);
    setModal(true);
    auto* group = new QGroupBox(u"асоцииране с полето:"_s, this);
    m_fieldList = new QComboBox(group);
    m_fieldList->setObjectName(QString::number(IdcFieldList));
    m_fieldList->setMinimumWidth(280);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_fieldList);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(u"OK"_s, QDialogButtonBox::AcceptRole);
    ok->setObjectName(u"1"_s);
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(u"отказ"_s, QDialogButtonBox::RejectRole);
    cancel->setObjectName(u"2"_s);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);

    // The fields still without a column, in the owner's order; nothing is chosen yet.
    for (const CCsvField& field : m_owner->Fields()) {
        if (field.column == -1)
            m_fieldList->addItem(field.caption, field.id);
    }
    m_fieldList->setCurrentIndex(-1);
}

void CCsvAssocDlg::accept() {
    const int index = m_fieldList->currentIndex();
    if (index < 0) {
        ShowMessageBox(u"За да продължите е необходимо да асоциирате избраната колона от CSV файла с елемент "
                       u"от списъка."_s,
                       mb::Ok | mb::IconError);
        return;
    }
    // The entry's data is the field id added in the constructor. If the owner no longer knows that
    // id, OK does nothing: no message, and the dialog stays open.
    CCsvField* field = m_owner->FindField(m_fieldList->itemData(index).toInt());
    if (field == nullptr)
        return;
    // Checked again at OK: the field had no column when it was listed, but one that has gained a
    // column since is still refused here.
    if (field->column != -1) {
        ShowMessageBox(u"Вече има колона, асоциирана с това поле. Изберете друга или изтрийте предишната "
                       u"асоциация, за да продължите."_s,
                       mb::Ok | mb::IconError);
        return;
    }
    // From here the owner's field carries the column; the owner only has to move its list entries.
    field->column = m_column;
    m_chosenCaption = m_fieldList->itemText(index);
    QDialog::accept();
}
