#pragma once

#include "app/shell/widgets/st_list_column.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <functional>

class CSortedListCtrl;
class QMenu;

// The column protocol every editable list follows, for one list and its list id: the columns
// take their remembered widths, a width the operator drags is remembered, and the header's menu
// offers the default widths and the column chooser. Hiding a column is giving it width 0.
class ListColumnLayout : public QObject {
    Q_OBJECT
public:
    static constexpr int IDR_COLUMN_WIDTHS = 394;
    static constexpr int ID_CHOOSE_COLUMNS = 33922;
    static constexpr int ID_DEFAULT_COLUMN_WIDTHS = 33923;

    // `columns`: the list's column numbers in the catalogue that its current mode shows; empty
    // means every catalogued column of the list id.
    ListColumnLayout(CSortedListCtrl* list, int listId, QList<int> columns = {});

    // The list id the widths are remembered under.
    int ListIdentifier() const { return m_listId; }
    // Changes the columns the commands work on (a view whose mode hides some columns).
    void SetColumns(QList<int> columns);
    const QList<int>& Columns() const { return m_columns; }
    // The chooser's entries of the columns (ColumnCatalogue::GetColumnDefinition).
    QList<st_list_column> Definitions() const;

    // Gives each column its remembered width, or else its default scaled for the screen: the width
    // the list creates the column with when creationWidths names one, else the catalogue's. A
    // figure column is marked as one (CSortedListCtrl::SetFigureColumn), its default the least it
    // shows; a width the operator left it is kept.
    void ApplyRememberedWidths(const QMap<int, int>& creationWidths = {});
    // Widens every shown column that is narrower than its caption, so no caption is cut.
    void WidenToCaptions();
    // Command 33922: runs the column chooser; on OK applies and remembers each column's width.
    // Answers whether the operator chose OK.
    bool ChooseColumns();
    // Command 33923: every column gets its default width, the unscaled default remembered, and the
    // figure columns are measured again.
    void RestoreDefaultWidths();
    // Menu 394, shown on a right click on the list's header and by the list's menu keys.
    QMenu* HeaderMenu() const { return m_menu; }
    // The header menu's commands go to the owner's command handler, which runs ChooseColumns or
    // RestoreDefaultWidths for them; without one they run here.
    void SetCommandHandler(std::function<void(int)> run) { m_run = std::move(run); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMap<int, int> CurrentWidths() const;
    // Tells the list which columns hold a width the operator gave them (remembered, and not a
    // default).
    void MarkOperatorWidths();
    void RunMenuCommand(int commandId);

    CSortedListCtrl* m_list;
    QObject* m_headerViewport = nullptr;
    int m_listId;
    QList<int> m_columns;
    // The unscaled width each column was created with (ApplyRememberedWidths).
    QMap<int, int> m_creationWidths;
    QMenu* m_menu;
    std::function<void(int)> m_run;
    // The widths when the operator pressed the mouse on the header; the release remembers the
    // ones that changed.
    QMap<int, int> m_widthsAtPress;
};
