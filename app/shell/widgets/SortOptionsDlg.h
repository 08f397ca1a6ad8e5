#pragma once

#include "app/shell/widgets/st_sort_column.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;

// A small popup without a caption bar in which the operator chooses a two-level sort of a report
// list: the column to sort by, whether ascending, and the column to sort by after it. The opener
// adds the columns it offers before showing it and reads the choice after OK.
class SortOptionsDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 518;
    static constexpr int IDC_PRIMARY = 1468;
    static constexpr int IDC_SECONDARY = 1469;
    static constexpr int IDC_ASCENDING = 1731;

    // A column of -1 is no column. (x, y) is where the popup's upper-right corner goes, in screen
    // pixels.
    SortOptionsDlg(int primaryColumn, int ascending, int secondaryColumn, int x, int y,
                   QWidget* parent = nullptr);

    // The columns offered, in the order they are listed; the opener appends to it before showing.
    QList<st_sort_column>& Columns() { return m_columns; }
    // The choice after OK.
    void GetSortChoice(int* primaryColumn, int* ascending, int* secondaryColumn) const;

    // The first showing fills the boxes and places the popup.
    void setVisible(bool visible) override;
    // "Подреди": takes the direction from the check box, then closes.
    void accept() override;

private:
    // Places the popup and fills its boxes from the columns, once, before it is first shown.
    void OnInitDialog();
    static int ChosenId(const QComboBox* box);

    QList<st_sort_column> m_columns;
    int m_primaryColumn;
    int m_ascending;
    int m_secondaryColumn;
    int m_x;
    int m_y;
    bool m_initialised = false;
    QComboBox* m_primaryBox;
    QCheckBox* m_ascendingBox;
    QComboBox* m_secondaryBox;
};
