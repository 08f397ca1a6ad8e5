/*
 * Gives a sorted list's header a menu for restoring default column widths and for choosing
 * columns, and remembers the widths per list id and column. The constructor builds the menu and
 * watches the header's viewport. ApplyRememberedWidths loads the saved widths and records each
 * column's creation width. The chooser and the defaults command save widths, re-mark which columns
 * the operator sized and refit figure columns. A drag or double click on the header only saves the
 * widths it changed. MarkOperatorWidths tells the operator's widths from the program's by
 * comparing each remembered width with the catalogue default and the creation width.
 */
#include "app/shell/widgets/ListColumnLayout.h"
#include "app/shell/widgets/CommandMenu.h"

#include "app/shell/widgets/CColWidthManagerDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/ColumnCatalogue.h"
#include "app/shell/widgets/ColumnWidths.h"

#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <algorithm>

using namespace Qt::StringLiterals;

ListColumnLayout::ListColumnLayout(CSortedListCtrl* list, int listId, QList<int> columns)
    : QObject(list), m_list(list), m_listId(listId), m_menu(new QMenu(list)) {
    SetColumns(std::move(columns));

    QAction* defaults = m_menu->addAction(u"Широчини на колоните по подразбиране"_s);
    defaults->setData(ID_DEFAULT_COLUMN_WIDTHS);
    // Both actions go through RunMenuCommand, so a handler in m_run can take them over.
    CommandMenu::OnChosen(defaults, this, [this] { RunMenuCommand(ID_DEFAULT_COLUMN_WIDTHS); });
    QAction* choose = m_menu->addAction(u"Скриване и показване на колони..."_s);
    choose->setData(ID_CHOOSE_COLUMNS);
    CommandMenu::OnChosen(choose, this, [this] { RunMenuCommand(ID_CHOOSE_COLUMNS); });

    m_list->SetHeaderMenu(m_menu);
    QHeaderView* header = m_list->horizontalHeader();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in the viewport's coordinates, so it is mapped from the viewport to the
    // screen.
    connect(header, &QWidget::customContextMenuRequested, this,
            [this, header](const QPoint& pos) { m_menu->popup(header->viewport()->mapToGlobal(pos)); });
    // Kept from here: the header goes before this filter while the list is being destroyed, and
    // its viewport's last events must not call through the half-destroyed list.
    m_headerViewport = header->viewport();
    m_headerViewport->installEventFilter(this);
}

void ListColumnLayout::RunMenuCommand(int commandId) {
    // With m_run set it handles every command; otherwise any command but ID_CHOOSE_COLUMNS
    // restores the defaults.
    if (m_run)
        m_run(commandId);
    else if (commandId == ID_CHOOSE_COLUMNS)
        ChooseColumns();
    else
        RestoreDefaultWidths();
}

void ListColumnLayout::SetColumns(QList<int> columns) {
    // An empty list stands for all the catalogue's columns of this list id.
    m_columns = columns.isEmpty() ? ColumnCatalogue::Columns(m_listId) : std::move(columns);
}

QList<st_list_column> ListColumnLayout::Definitions() const {
    QList<st_list_column> definitions;
    for (const int column : m_columns) {
        st_list_column entry;
        ColumnCatalogue::GetColumnDefinition(m_listId, column, &entry);
        definitions.append(entry);
    }
    return definitions;
}

void ListColumnLayout::ApplyRememberedWidths(const QMap<int, int>& creationWidths) {
    for (const int column : std::as_const(m_columns)) {
        // A width given at creation replaces the catalogue default, both as the fallback when
        // nothing is remembered and as the figure column's minimum.
        const int defaultWidth =
            creationWidths.value(column, ColumnCatalogue::DefaultWidth(m_listId, column));
        m_list->SetColumnWidth(column, LoadColumnWidth(m_listId, column, defaultWidth, 0));
        // A figure column is as wide as its figures, its default at least.
        if (ColumnCatalogue::IsFigure(m_listId, column))
            m_list->SetFigureColumn(column, ScaleWidthForScreen(defaultWidth));
        // Kept so that MarkOperatorWidths does not count a remembered creation width as the
        // operator's.
        m_creationWidths.insert(column, defaultWidth);
    }
    MarkOperatorWidths();
    m_list->FitFigureColumns();
}

void ListColumnLayout::MarkOperatorWidths() {
    for (const int column : std::as_const(m_columns)) {
        // A width remembered other than the default was the operator's; the defaults, remembered
        // by command 33923, are the program's.
        const int remembered = RememberedColumnWidth(m_listId, column);
        // Example: catalogue default 80 and creation width 100. A remembered 120 is the
        // operator's, a remembered 100 or 80 is not, and neither is a negative value.
        const bool sized = remembered >= 0 && remembered != ColumnCatalogue::DefaultWidth(m_listId, column) &&
                           remembered != m_creationWidths.value(column, -1);
        m_list->SetSizedByOperator(column, sized);
    }
}

void ListColumnLayout::WidenToCaptions() {
    for (const int column : std::as_const(m_columns)) {
        const int width = m_list->GetColumnWidth(column);
        if (width > 0)
            m_list->SetColumnWidth(column, std::max(width, m_list->CaptionWidth(column)));
    }
}

bool ListColumnLayout::ChooseColumns() {
    CColWidthManagerDlg chooser(Definitions(), m_list->window());
    // A cancelled chooser changes and saves nothing, and the call returns false.
    if (chooser.exec() != QDialog::Accepted)
        return false;
    // Repaints are held off while the columns are resized and saved, and turned back on only after
    // the figure columns are refitted.
    m_list->setUpdatesEnabled(false);
    for (const st_list_column& entry : chooser.Columns()) {
        m_list->SetColumnWidth(entry.index, entry.width);
        // A default width is remembered as the default, so that it stays the program's.
        if (entry.width > 0 && entry.width == entry.defaultWidth)
            SaveColumnWidth(m_listId, entry.index, entry.unscaledDefaultWidth, 1);
        else
            SaveColumnWidth(m_listId, entry.index, entry.width, 0);
    }
    MarkOperatorWidths();
    m_list->FitFigureColumns();
    m_list->setUpdatesEnabled(true);
    return true;
}

void ListColumnLayout::RestoreDefaultWidths() {
    m_list->setUpdatesEnabled(false);
    for (const st_list_column& entry : Definitions()) {
        m_list->SetColumnWidth(entry.index, entry.defaultWidth);
        // Every defined column is reset and saved the way ChooseColumns saves a width equal to its
        // default.
        SaveColumnWidth(m_listId, entry.index, entry.unscaledDefaultWidth, 1);
    }
    MarkOperatorWidths();
    m_list->FitFigureColumns();
    m_list->setUpdatesEnabled(true);
}

QMap<int, int> ListColumnLayout::CurrentWidths() const {
    QMap<int, int> widths;
    for (const int column : m_columns)
        widths.insert(column, m_list->GetColumnWidth(column));
    return widths;
}

bool ListColumnLayout::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_headerViewport) {
        const QEvent::Type type = event->type();
        const bool leftButton = (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
                                 type == QEvent::MouseButtonRelease) &&
                                static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        // A left press or double click takes a snapshot of the widths; other buttons are ignored.
        if (leftButton && type != QEvent::MouseButtonRelease) {
            // A double click on a divider fits the column; it is remembered like a drag.
            m_widthsAtPress = CurrentWidths();
        } else if (leftButton && !m_widthsAtPress.isEmpty()) {
            // The header resizes on the release too: compare once it has been handled.
            const QMap<int, int> before = std::exchange(m_widthsAtPress, {});
            // Taking the snapshot empties it, so a second release without a new press saves
            // nothing.
            QMetaObject::invokeMethod(
                this,
                [this, before] {
                    const QMap<int, int> after = CurrentWidths();
                    for (auto it = after.cbegin(); it != after.cend(); ++it) {
                        // Only columns whose width differs from the snapshot are saved, with the
                        // same flag as any other width the operator sets.
                        if (before.value(it.key(), -1) != it.value())
                            SaveColumnWidth(m_listId, it.key(), it.value(), 0);
                    }
                },
                Qt::QueuedConnection);
        }
    }
    // The filter only watches, so every event still reaches the header.
    return QObject::eventFilter(watched, event);
}
