#pragma once

#include "app/shell/widgets/st_list_column.h"

#include <QDialog>
#include <QList>

class QListWidget;

// The column chooser: one check box per column, ticked when the column is shown. On OK a column
// that stays ticked keeps its width, a newly ticked one gets its default width and an unticked
// one width 0; Cancel leaves the columns as they came.
class CColWidthManagerDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 393;
    static constexpr int IDC_COLUMNS = 1005;

    // The dialog works on its own copy of the columns; read them back with Columns() after exec().
    explicit CColWidthManagerDlg(QList<st_list_column> columns, QWidget* parent = nullptr);

    // The columns, as OK left them.
    const QList<st_list_column>& Columns() const { return m_columns; }

    // OK: applies the ticks to the columns (see the class comment), then closes.
    void accept() override;

private:
    QList<st_list_column> m_columns;
    QListWidget* m_list;
};
