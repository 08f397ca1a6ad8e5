#pragma once

#include "app/shell/widgets/ListRowStore.h"
#include "app/shell/widgets/SortedListModel.h"

#include <QColor>
#include <QPointer>
#include <QTableView>
#include <array>
#include <functional>
#include <vector>

// The report list of every register, document and report view. The owner fills the rows (or, in
// owner-data mode, serves them from its row store); the list sorts them on a header click, by
// plain text or by each column's declared type, forwards header clicks to owners that sort their
// own rows, asks the owner to open the row on Enter and copies one column of the selected row
// on Ctrl+C. Sort state belongs to each list.
class QMenu;
class WidestTexts;

class CSortedListCtrl : public QTableView {
    Q_OBJECT
public:
    // Columns 0 to MaxTypedColumns - 1 can be given a sort type.
    static constexpr int MaxTypedColumns = 50;

    explicit CSortedListCtrl(QWidget* parent = nullptr);

    // The model behind the list (rows, columns, owner-data callback).
    SortedListModel* Model() const { return m_model; }

    // Inserts a column before `column` with its caption, alignment and width; returns its index.
    int InsertColumn(int column, const QString& caption, Qt::Alignment alignment = Qt::AlignLeft,
                     int width = 100);
    // Removes a column with its texts; false when there is no such column.
    bool DeleteColumn(int column);
    // The number of header items.
    int GetColumnCount() const { return m_model->columnCount(); }
    // A column of width 0 is hidden; a width above 0 shows it again.
    void SetColumnWidth(int column, int width);
    // The column's width, 0 when hidden or absent.
    int GetColumnWidth(int column) const;
    // The width the header needs to show the column's caption whole; 0 when hidden or absent.
    int CaptionWidth(int column) const;
    // The width a cell needs to show `text` whole in the list's font, its grid line included.
    int CellTextWidth(const QString& text) const;

    // Figure columns (an amount, a price, a quantity): such a column is as wide as the widest
    // figure it shows, never narrower than `least` (the width its owner gives it, 0: its width
    // now) nor than its caption. The list measures them whenever its rows are loaded, added or
    // changed (after the change's event), and at once on FitFigureColumns(). It measures only what
    // changed: rows arriving against the width so far, a changed cell by its new text, and the
    // whole column again only where a text that was gone (a cell changed, a row removed) was as
    // wide as the column's widest. An item-mode list knows its changes; an owner-data list knows
    // them from its row store (SetRowStore), else it measures its rows whole after each change.
    // A hidden column stays hidden, and a column the operator has sized (by dragging its edge)
    // keeps his width.
    void SetFigureColumn(int column, int least = 0);
    bool IsFigureColumn(int column) const;
    // Texts the column shows outside the list's rows (a totals row under it), measured with them.
    void SetFigureColumnTexts(int column, const QStringList& texts);
    // Measures the figure columns now.
    void FitFigureColumns();
    // The rows' texts read to measure figure columns since the list was made: what the measuring
    // cost, for tests and benchmarks.
    qint64 FigureTextsRead() const { return m_figureTextsRead; }
    // Whether the operator has sized the column; a layout that remembers his widths tells the list
    // so when it gives them, and takes it back when it gives the defaults.
    bool IsSizedByOperator(int column) const;
    void SetSizedByOperator(int column, bool sized);
    // An owner-data list whose cell (row, column) is the store's cell at that place and column:
    // its figures are measured from the store, without a copy of each cell, in the places the list
    // shows (a store being filled by a worker while the list shows none is never read). The list
    // reads it only from the event loop or when asked, so a store that goes with its owner just
    // before the list (a member beside the list's parent) needs nothing more; one replaced while
    // the list lives is given again (nullptr: none). The store tells the list what changed in it
    // (ListRowStore::VisitChangesSince), so the list measures only that.
    void SetRowStore(const ListRowStore* rows);

    // Item mode rows: see SortedListModel.
    int InsertItem(int row, const QString& text) { return m_model->InsertRow(row, text); }
    bool SetItemText(int row, int column, const QString& text) { return m_model->SetText(row, column, text); }
    QString GetItemText(int row, int column) const { return m_model->Text(row, column); }
    bool SetItemData(int row, qint64 data) { return m_model->SetItemData(row, data); }
    qint64 GetItemData(int row) const { return m_model->ItemData(row); }
    bool DeleteItem(int row) { return m_model->DeleteRow(row); }
    void DeleteAllItems() { m_model->DeleteAllRows(); }
    int GetItemCount() const { return m_model->rowCount(); }

    // Owner-data mode: cells are read through the callback; see SortedListModel.
    void SetOwnerData(SortedListModel::CellText cellText) { m_model->SetOwnerData(std::move(cellText)); }
    void SetItemCount(int rows) { m_model->SetItemCount(rows); }
    void RefreshItems() { m_model->RefreshRows(); }

    // The lowest selected row, or -1 when none is selected.
    int GetFirstSelectedItem() const;
    // Makes the row the only selected row and the current one.
    void SelectItem(int row);

    // 1: header clicks sort through the column types; 0: by plain text.
    void SetTypedSort(int on) { m_typedSort = on; }
    // Header clicks no longer sort (forwarding still works).
    void DisableSorting() { m_sortingEnabled = false; }
    // Makes the list a panel of captions and values (a document's totals): two columns without
    // headings, no sorting, selection, focus or scroll bars. Each column is at least as wide as
    // given and as its widest text, so the panel never hides a figure: it asks its window for
    // the room its columns need.
    void SetUpValuePanel(Qt::Alignment captionAlignment, int captionWidth, int valueWidth);
    bool IsValuePanel() const { return m_valuePanel; }
    // Makes the list exactly as tall as its rows.
    void FitHeightToRows();
    // Declares the sort type of a column (SortType); returns the column.
    int SetColumnType(int column, int type);
    // The declared type of a column, 0 when none. Owners that sort their own rows pass it on,
    // negated for a descending sort.
    qint16 GetColumnType(int column) const;
    // Sorts rows low..high (high -1 = the last row) by the ordinal text of the column. False when
    // the column does not exist, the range holds fewer than two rows or the list is owner-data.
    // With typed sorting on, the whole list is first sorted by the column's type.
    bool SortByText(int column, bool ascending, int low, int high);

    // The header's captions in this colour; the program's list headers are blue by default.
    void SetHeaderTextColour(const QColor& colour = QColor(0, 100, 255));

    // Ctrl+C copies this column of the first selected row; negative = no copying.
    void SetCopyColumn(int column) { m_copyColumn = column; }
    // Every header click is also reported through headerItemClicked.
    void SetForwardHeaderClicks(bool on) { m_forwardHeaderClicks = on; }
    // The menu of the list's columns, which a right click on the header shows. The keyboard's menu
    // keys on the list show it too: Ctrl+Shift+F10 and Ctrl+Menu always, Shift+F10 and Menu when
    // the list has no menu of its rows (otherwise they ask the owner for that menu, as a right
    // click on the current row would).
    void SetHeaderMenu(QMenu* menu);

    // Type-ahead, for owners that route the list's keys: a printable character without Ctrl, Alt
    // or Meta extends the typed text when it comes within the keyboard input interval of the last
    // one, else starts a new text. The first row whose text in the type-ahead column begins with
    // the typed text, case-insensitively, is selected and scrolled to; the search begins at the
    // current row for a longer text and after it for a new one, wrapping once round. True when the
    // key was taken as a type-ahead character, whether or not a row matched.
    bool TypeAhead(QKeyEvent* event);
    // The column type-ahead reads (0 unless set).
    void SetTypeAheadColumn(int column) { m_typeAheadColumn = column; }
    // What type-ahead reads the time from, in milliseconds (empty: the system clock).
    using TypeAheadClock = std::function<qint64()>;
    void SetTypeAheadClock(TypeAheadClock clock) { m_typeAheadClock = std::move(clock); }
    // From `start` (0 when outside the list) the first row whose text in the column begins with
    // `typed`, case-insensitively, wrapping once round; -1 when none does or typed is empty.
    int FindRowWithPrefix(int column, const QString& typed, int start) const;

signals:
    // Enter in the list: the owner opens the selected row. Queued, so the key is handled first.
    void openRequested();
    // A header click (button 0 left, 1 right, 2 middle), when forwarding is on; sent before any
    // sorting.
    void headerItemClicked(int column, int button);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Home and End (with or without Ctrl) go to the first and the last row, not column.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnHeaderItemClick(int column, int button);
    void SortTyped(int column, bool ascending);
    void CopySelectedRow();
    // The menu the keyboard asked for: the columns' menu, or else the rows' menu where the owner
    // has one (at the current row).
    void ShowKeyboardMenu(bool columns);
    // After a move key: the current row selected when no row is.
    void SelectCurrentRowAfterMove(int key);
    // A value panel's columns as wide as their texts, and the panel as wide as its columns.
    void FitValuePanel();
    // A change of the rows: the figure columns are measured after the event that made it.
    void ScheduleFigureFit();
    // Every figure column's rows are measured whole at the next fit.
    void MeasureFigureRowsWhole();
    // The rows' changes as the model tells them: what an item-mode list's figure columns show and
    // no longer show, and for an owner-data list without a store that its rows are to be measured
    // whole.
    void OnRowsInserted(int first, int last);
    void OnRowsAboutToBeRemoved(int first, int last);
    void OnRowsChanged();
    void OnTextReplaced(int row, int column, const QString& previous);
    // An item-mode figure column no longer shows the text.
    void FigureTextGone(int column, const QString& text);
    // The store tells the list every change since the last fit.
    bool StoreTellsChanges() const;
    // Brings the figure column's widest row text up to date, measuring what changed.
    void MeasureFigureRows(int column, bool storeTells);
    // Reads the rows shown in the column whole: their widest text's width and reckoning.
    void MeasureRowsWhole(int column);
    // The width of the widest of the texts offered.
    int WidestOfferedWidth(const WidestTexts& widest) const;
    // The width the figure column needs for its rows as measured and its other texts.
    int FigureColumnWidth(int column) const;
    // Resizes a section as the program, not the operator.
    void ResizeSection(int column, int width);

    SortedListModel* m_model;
    // Per column, kept in step with the columns inserted and deleted.
    struct ColumnState {
        bool figure = false;
        int least = 0;
        bool sizedByOperator = false;
        QStringList texts;
        // The width the widest text of the rows needs, as measured so far (0: none).
        int rowsWidth = 0;
        // The widest rows' texts by their characters' advances (WidestTexts::Reckon), and how many
        // rows show a text reckoned so: a text gone narrows the column only when it was the last.
        int widestReckoned = 0;
        qint64 widestHeld = 0;
        // The rows are measured whole at the next fit (a new figure column, a change not told).
        bool measureWhole = true;
        // Item mode: the texts the column came to show and those it no longer shows since the
        // last fit.
        QStringList shown;
        QStringList gone;
    };
    QList<ColumnState> m_columnStates;
    const ListRowStore* m_rowStore = nullptr;
    // The store's changes up to the last fit.
    ListRowStore::ChangeMark m_storeMark;
    qint64 m_figureTextsRead = 0;
    bool m_figureFitPending = false;
    // The program is resizing a section: the header's report of it is no operator's drag.
    int m_programResizing = 0;
    // The left button is down on the header (a drag of a column's edge, or a double click on it).
    bool m_headerMouseDown = false;
    bool m_typedSort = false;
    bool m_sortingEnabled = true;
    bool m_ascending = true;
    int m_sortColumn = -1;
    bool m_typedAscending = true;
    int m_typedColumn = -1;
    std::array<qint16, MaxTypedColumns> m_columnTypes{};
    int m_copyColumn = -1;
    bool m_forwardHeaderClicks = false;
    bool m_valuePanel = false;
    std::array<int, 2> m_panelWidths{};
    QPointer<QMenu> m_headerMenu;
    int m_typeAheadColumn = 0;
    QString m_typed;
    qint64 m_typedAtMs = 0;
    TypeAheadClock m_typeAheadClock;
    // A click with another button than the left one: the section and button it began on.
    int m_pressedSection = -1;
    Qt::MouseButton m_pressedButton = Qt::NoButton;
};
