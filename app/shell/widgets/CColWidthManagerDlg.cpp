/*
 * Builds a checkable list from the dialog's copy of the columns, and each line carries its
 * column's index in Qt::UserRole. On OK each line is matched back to its column by that index, not
 * by row, so the list order need not match the column order. Cancel goes straight to
 * QDialog::reject and leaves m_columns as they came.
 */
#include "app/shell/widgets/CColWidthManagerDlg.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

CColWidthManagerDlg::CColWidthManagerDlg(QList<st_list_column> columns, QWidget* parent)
    : QDialog(parent), m_columns(std::move(columns)), m_list(new QListWidget(this)) {
    setWindowTitle(u"колони"_s);
    m_list->setObjectName(QString::number(IDC_COLUMNS));
    for (const st_list_column& column : std::as_const(m_columns)) {
        auto* line = new QListWidgetItem(column.caption, m_list);
        line->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // Only visible == 1 counts as shown; any other value starts unticked.
        line->setCheckState(column.visible == 1 ? Qt::Checked : Qt::Unchecked);
        line->setData(Qt::UserRole, column.index);
    }
    // An empty column list leaves no current row.
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);

    auto* ok = new QPushButton(u"OK"_s, this);
    ok->setObjectName(u"1"_s);
    ok->setDefault(true);
    auto* cancel = new QPushButton(u"отказ"_s, this);
    cancel->setObjectName(u"2"_s);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
}

void CColWidthManagerDlg::accept() {
    for (int line = 0; line < m_list->count(); ++line) {
        const QListWidgetItem* item = m_list->item(line);
        const int index = item->data(Qt::UserRole).toInt();
        const bool checked = item->checkState() == Qt::Checked;
        for (st_list_column& column : m_columns) {
            if (column.index != index)
                continue;
            // A column left shown keeps the width the operator gave it.
            if (!(checked && column.visible == 1)) {
                // Three cases reach here: a newly ticked column becomes visible with defaultWidth,
                // and an unticked one becomes hidden with width 0, whether it was shown before or
                // not.
                column.visible = checked ? 1 : 0;
                column.width = checked ? column.defaultWidth : 0;
            }
            // The first column with the line's index takes the line; a later column with the same
            // index is left unchanged.
            break;
        }
    }
    QDialog::accept();
}
