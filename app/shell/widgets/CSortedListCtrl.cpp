/*
 * Makes a table view over a SortedListModel act as a sortable list. Header clicks reorder the
 * model by text or by a typed comparison, and keys add copying, menus, type-ahead search and row
 * selection after moves; a two-column value panel mode sizes itself to its texts. Figure columns
 * are widened to their widest text: model signals collect the texts shown and gone per column in
 * ColumnState, one queued fit weighs them, and a column is read whole when they cannot settle its
 * widest text. Widths the program sets are bracketed by m_programResizing, so that a resize while
 * the left button is down on the header marks a column as the operator's width, and fitting then
 * leaves that column alone.
 */
#include "app/shell/widgets/CSortedListCtrl.h"

#include "app/shell/widgets/TypedComparer.h"
#include "app/shell/widgets/WidestTexts.h"
#include "platform/Clipboard.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {

// The quicksort of the list's text sort: it moves rows only when their texts differ, so rows of
// equal text never change places with each other. `order` maps places to rows, `texts` rows to
// their text in the sort column.
void QuickSortByText(std::vector<int>& order, const std::vector<QString>& texts, int low, int high,
                     bool ascending) {
    // Reads the text of the row now at a place; the places move as `order` is swapped, while the
    // texts stay where they are.
    const auto text = [&](int place) -> const QString& { return texts[size_t(order[size_t(place)])]; };
    while (low < high) {
        // The pivot is a copy of the middle place's text, so swaps do not change it. For texts b,
        // a, b ascending the pivot is a: b and a are swapped, leaving a, b, b, and the loop goes
        // on with places 1 to 2.
        const QString pivot = text((low + high) / 2);
        int lo = low;
        int hi = high;
        while (lo <= hi) {
            if (ascending) {
                // The lo < high and hi > low limits keep each scan inside the range.
                while (lo < high && text(lo) < pivot)
                    ++lo;
                while (hi > low && text(hi) > pivot)
                    --hi;
            } else {
                while (lo < high && text(lo) > pivot)
                    ++lo;
                while (hi > low && text(hi) < pivot)
                    --hi;
            }
            // Both indexes move on after each meeting, with or without a swap, so the partition
            // always ends.
            if (lo <= hi) {
                if (text(lo) != text(hi))
                    std::swap(order[size_t(lo)], order[size_t(hi)]);
                ++lo;
                --hi;
            }
        }
        // The two parts are disjoint: recurse into the smaller, go on with the larger, so the
        // depth stays logarithmic.
        if (hi - low < high - lo) {
            QuickSortByText(order, texts, low, hi, ascending);
            low = lo;
        } else {
            QuickSortByText(order, texts, lo, high, ascending);
            high = hi;
        }
    }
}

// Numbers the mouse buttons as OnHeaderItemClick and headerItemClicked receive them: 0 left (the
// only one that sorts), 1 right, 2 middle, -1 any other.
int ButtonIndex(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return 0;
    case Qt::RightButton:
        return 1;
    case Qt::MiddleButton:
        return 2;
    default:
        return -1;
    }
}

} // namespace

CSortedListCtrl::CSortedListCtrl(QWidget* parent) : QTableView(parent), m_model(new SortedListModel(this)) {
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setSortingEnabled(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Rows of one height: a list of 100,000 rows lays out without measuring any of them.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The row height is the font height plus 6 pixels: a 16-pixel font gives rows 22 pixels high.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    QHeaderView* header = horizontalHeader();
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Left clicks arrive through the header's own signal as button 0; the event filter adds the
    // other buttons.
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) { OnHeaderItemClick(column, 0); });
    // A section resized while the left button is down on the header, and not by the program, is
    // the operator's width.
    connect(header, &QHeaderView::sectionResized, this, [this](int column) {
        // SetColumnWidth and ResizeSection raise m_programResizing around their changes, so a
        // width the program sets never marks the column.
        if (m_programResizing == 0 && m_headerMouseDown && column >= 0 && column < m_columnStates.size())
            m_columnStates[column].sizedByOperator = true;
    });
    // The figure columns follow the rows.
    connect(m_model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { OnRowsInserted(first, last); });
    // Taken on the about-to signal because the removed rows' texts can still be read at that
    // point.
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) { OnRowsAboutToBeRemoved(first, last); });
    // rowsRemoved and dataChanged share one handler, which decides whether an owner-data list must
    // be read whole.
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, &CSortedListCtrl::OnRowsChanged);
    // After a reset no collected text holds any more, so every figure column is read whole at the
    // next fit.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        MeasureFigureRowsWhole();
        ScheduleFigureFit();
    });
    connect(m_model, &QAbstractItemModel::dataChanged, this, &CSortedListCtrl::OnRowsChanged);
    connect(m_model, &SortedListModel::textReplaced, this, &CSortedListCtrl::OnTextReplaced);
    // The header view reports left clicks only; the other buttons are watched here.
    header->viewport()->installEventFilter(this);
}

// The widths given are the least each column keeps; the panel's minimum width then follows its
// texts.
void CSortedListCtrl::SetUpValuePanel(Qt::Alignment captionAlignment, int captionWidth, int valueWidth) {
    InsertColumn(0, QString(), captionAlignment, captionWidth);
    InsertColumn(1, QString(), Qt::AlignRight, valueWidth);
    m_valuePanel = true;
    DisableSorting();
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->hide();
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_panelWidths = {captionWidth, valueWidth};
    // UniqueConnection keeps a second set-up from connecting the refit twice.
    connect(m_model, &QAbstractItemModel::dataChanged, this, &CSortedListCtrl::FitValuePanel,
            Qt::UniqueConnection);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &CSortedListCtrl::FitValuePanel,
            Qt::UniqueConnection);
    FitValuePanel();
}

void CSortedListCtrl::FitValuePanel() {
    if (!m_valuePanel)
        return;
    // With frame 1, widths 100 and 60 and a widest caption of 120, the caption column becomes 120
    // and the panel at least 182 wide.
    int width = 2 * frameWidth();
    for (int column = 0; column < int(m_panelWidths.size()) && column < GetColumnCount(); ++column) {
        int needed = m_panelWidths[size_t(column)];
        for (int row = 0; row < GetItemCount(); ++row)
            needed = std::max(needed, CellTextWidth(GetItemText(row, column)));
        // The last column stretches over what is left.
        if (column + 1 < GetColumnCount())
            ResizeSection(column, needed);
        width += needed;
    }
    if (width != minimumWidth())
        setMinimumWidth(width);
}

// The height is fixed at the rows' heights plus the frame; rows added or removed later keep that
// height until this runs again.
void CSortedListCtrl::FitHeightToRows() {
    int height = 0;
    for (int row = 0; row < GetItemCount(); ++row)
        height += rowHeight(row);
    setFixedHeight(height + 2 * frameWidth());
}

int CSortedListCtrl::InsertColumn(int column, const QString& caption, Qt::Alignment alignment, int width) {
    const int inserted = m_model->InsertColumn(column, caption, alignment);
    // The model answers where the column really went; the state goes to the same place, clamped to
    // the list's bounds, so states and columns stay aligned.
    m_columnStates.insert(std::clamp(inserted, 0, int(m_columnStates.size())), ColumnState{});
    // A width of 0 or less hides the new column.
    SetColumnWidth(inserted, width);
    return inserted;
}

bool CSortedListCtrl::DeleteColumn(int column) {
    if (!m_model->DeleteColumn(column))
        return false;
    if (column < m_columnStates.size())
        m_columnStates.removeAt(column);
    return true;
}

void CSortedListCtrl::SetColumnWidth(int column, int width) {
    if (column < 0 || column >= GetColumnCount())
        return;
    QHeaderView* header = horizontalHeader();
    // The counter brackets the header's change so that the sectionResized handler does not take it
    // for the operator's width; nested calls keep it raised.
    ++m_programResizing;
    if (width <= 0) {
        header->hideSection(column);
    } else {
        header->showSection(column);
        header->resizeSection(column, width);
    }
    --m_programResizing;
    // A figure column keeps the first width it is given as its least width, then refits.
    if (width > 0 && IsFigureColumn(column)) {
        ColumnState& state = m_columnStates[column];
        if (state.least <= 0)
            state.least = width;
        ScheduleFigureFit();
    }
}

void CSortedListCtrl::ResizeSection(int column, int width) {
    ++m_programResizing;
    horizontalHeader()->resizeSection(column, width);
    --m_programResizing;
}

int CSortedListCtrl::CaptionWidth(int column) const {
    if (column < 0 || column >= GetColumnCount())
        return 0;
    // The header's size hint for the section: the room its caption needs.
    return horizontalHeader()->sectionSizeHint(column);
}

int CSortedListCtrl::CellTextWidth(const QString& text) const {
    // Measured as the item view measures a cell for its size hint.
    QStyleOptionViewItem option;
    // Starts from the view's own item options, so the width matches a drawn cell; one pixel is
    // added while grid lines are shown.
    initViewItemOption(&option);
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.text = text;
    const int width = style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).width();
    return width + (showGrid() ? 1 : 0);
}

void CSortedListCtrl::SetFigureColumn(int column, int least) {
    if (column < 0 || column >= m_columnStates.size())
        return;
    ColumnState& state = m_columnStates[column];
    // Only the first call asks for a whole measure; later calls change the least width.
    if (!state.figure) {
        state.figure = true;
        state.measureWhole = true;
    }
    // Without a least width the current width is taken: 0 for a hidden column.
    state.least = least > 0 ? least : GetColumnWidth(column);
    ScheduleFigureFit();
}

void CSortedListCtrl::SetRowStore(const ListRowStore* rows) {
    m_rowStore = rows;
    // The mark is emptied for the new store, and every figure column is read whole at the next
    // fit.
    m_storeMark = {};
    MeasureFigureRowsWhole();
}

bool CSortedListCtrl::IsFigureColumn(int column) const {
    return column >= 0 && column < m_columnStates.size() && m_columnStates[column].figure;
}

void CSortedListCtrl::SetFigureColumnTexts(int column, const QStringList& texts) {
    // Extra texts the column must fit besides its rows (see FigureColumnWidth); the same list set
    // again schedules nothing.
    if (!IsFigureColumn(column) || m_columnStates[column].texts == texts)
        return;
    m_columnStates[column].texts = texts;
    ScheduleFigureFit();
}

bool CSortedListCtrl::IsSizedByOperator(int column) const {
    return column >= 0 && column < m_columnStates.size() && m_columnStates[column].sizedByOperator;
}

void CSortedListCtrl::SetSizedByOperator(int column, bool sized) {
    if (column < 0 || column >= m_columnStates.size() || m_columnStates[column].sizedByOperator == sized)
        return;
    m_columnStates[column].sizedByOperator = sized;
    // Cleared again, the column is read whole at the next fit and sized to its texts once more.
    ScheduleFigureFit();
}

void CSortedListCtrl::ScheduleFigureFit() {
    if (m_figureFitPending)
        return;
    if (std::none_of(m_columnStates.cbegin(), m_columnStates.cend(),
                     [](const ColumnState& state) { return state.figure; }))
        return;
    // Many changes in one turn of the event loop give one queued fit. The flag is tested again
    // when the call runs, because FitFigureColumns clears it and a fit made in between leaves
    // nothing to do. With no figure column, nothing is queued.
    m_figureFitPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_figureFitPending)
                FitFigureColumns();
        },
        Qt::QueuedConnection);
}

void CSortedListCtrl::MeasureFigureRowsWhole() {
    // The collected shown and gone texts are dropped, since a whole measure reads every row
    // anyway.
    for (ColumnState& state : m_columnStates) {
        state.measureWhole = true;
        state.shown.clear();
        state.gone.clear();
    }
}

void CSortedListCtrl::OnRowsInserted(int first, int last) {
    if (m_model->IsOwnerData()) {
        // A store tells its own changes at the fit.
        if (m_rowStore == nullptr)
            MeasureFigureRowsWhole();
    } else {
        for (int column = 0; column < m_columnStates.size() && column < GetColumnCount(); ++column) {
            ColumnState& state = m_columnStates[column];
            // Columns already due for a whole measure skip the collecting.
            if (!state.figure || state.measureWhole)
                continue;
            for (int row = first; row <= last; ++row) {
                const QString text = m_model->Text(row, column);
                // Empty texts are never collected: FigureTextGone ignores them too.
                if (!text.isEmpty())
                    state.shown.append(text);
            }
        }
    }
    ScheduleFigureFit();
}

void CSortedListCtrl::OnRowsAboutToBeRemoved(int first, int last) {
    // An owner-data list is handled on rowsRemoved (OnRowsChanged), after its rows are gone.
    if (m_model->IsOwnerData())
        return;
    for (int column = 0; column < m_columnStates.size() && column < GetColumnCount(); ++column) {
        if (!m_columnStates[column].figure)
            continue;
        // Stops as soon as FigureTextGone gives up on the column.
        for (int row = first; row <= last && !m_columnStates[column].measureWhole; ++row)
            FigureTextGone(column, m_model->Text(row, column));
    }
}

void CSortedListCtrl::OnRowsChanged() {
    // Item mode tells each text replaced (OnTextReplaced); an owner-data list without a store
    // cannot tell what changed.
    if (m_model->IsOwnerData() && m_rowStore == nullptr)
        MeasureFigureRowsWhole();
    ScheduleFigureFit();
}

void CSortedListCtrl::OnTextReplaced(int row, int column, const QString& previous) {
    if (!IsFigureColumn(column))
        return;
    ColumnState& state = m_columnStates[column];
    if (state.measureWhole)
        return;
    const QString text = m_model->Text(row, column);
    if (!text.isEmpty())
        state.shown.append(text);
    // The new text is added before the previous one is weighed, so a text replaced by an equal one
    // is found among the shown, and the column is read whole.
    FigureTextGone(column, previous);
}

void CSortedListCtrl::FigureTextGone(int column, const QString& text) {
    // A few gone texts are weighed at the fit; more, or one that was shown since the last fit
    // (whose place in the kept widest would be stale), measure the column whole.
    constexpr qsizetype MostGone = 64;
    ColumnState& state = m_columnStates[column];
    if (text.isEmpty() || state.measureWhole)
        return;
    // With 64 gone texts kept, the 65th sends the column to a whole measure.
    if (state.gone.size() >= MostGone || state.shown.contains(text)) {
        state.measureWhole = true;
        state.shown.clear();
        state.gone.clear();
        return;
    }
    state.gone.append(text);
}

bool CSortedListCtrl::StoreTellsChanges() const {
    // The store is asked only while it backs the list, holds as many rows as the list shows and
    // can tell what changed since m_storeMark.
    return m_rowStore != nullptr && m_model->IsOwnerData() && m_rowStore->RowCount() == GetItemCount() &&
           m_rowStore->TellsChangesSince(m_storeMark);
}

void CSortedListCtrl::FitFigureColumns() {
    // Cleared first, so a change made during the fit schedules another fit.
    m_figureFitPending = false;
    const bool storeTells = StoreTellsChanges();
    for (int column = 0; column < m_columnStates.size() && column < GetColumnCount(); ++column) {
        ColumnState& state = m_columnStates[column];
        if (!state.figure)
            continue;
        if (state.sizedByOperator || horizontalHeader()->isSectionHidden(column)) {
            // Not measured while the operator's width or the hiding holds; measured whole after.
            state.measureWhole = true;
            state.shown.clear();
            state.gone.clear();
            continue;
        }
        MeasureFigureRows(column, storeTells);
        const int width = FigureColumnWidth(column);
        // Resized through ResizeSection, so the new width is not taken for the operator's.
        if (width != horizontalHeader()->sectionSize(column))
            ResizeSection(column, width);
    }
    // A store shown whole: its changes from here on are the ones to measure.
    const bool storeShown =
        m_rowStore != nullptr && m_model->IsOwnerData() && m_rowStore->RowCount() == GetItemCount();
    // Taken after every column was measured, so the next fit asks the store for the changes made
    // after this one.
    m_storeMark = storeShown ? m_rowStore->Mark() : ListRowStore::ChangeMark{};
}

void CSortedListCtrl::MeasureFigureRows(int column, bool storeTells) {
    ColumnState& state = m_columnStates[column];
    const bool fromStore = m_rowStore != nullptr && m_model->IsOwnerData();
    // Read whole when the store cannot tell the changes since the mark or holds no cell for this
    // column.
    if (fromStore && (!storeTells || column >= m_rowStore->CellsPerRow()))
        state.measureWhole = true;
    if (!state.measureWhole) {
        // What the column came to show widens it; texts gone narrow it only when no row shows a
        // text as wide as the widest any more, and only then is the column read whole again.
        WidestTexts widest(fontMetrics());
        // goneWidest counts gone texts reckoned as wide as the recorded widest; widerGone notes a
        // gone text wider than that record, which the record cannot account for.
        qint64 goneWidest = 0;
        bool widerGone = false;
        const auto gone = [&](QStringView text) {
            ++m_figureTextsRead;
            const int reckoned = widest.Reckon(text);
            if (reckoned > state.widestReckoned)
                widerGone = true;
            else if (reckoned == state.widestReckoned)
                ++goneWidest;
        };
        const auto shown = [&](QStringView text) {
            ++m_figureTextsRead;
            widest.Offer(text);
        };
        if (fromStore) {
            // The store replays its changes since the mark to the same two visitors that the
            // item-mode lists feed below.
            m_rowStore->VisitChangesSince(m_storeMark, column, shown, gone);
        } else {
            for (const QString& text : std::as_const(state.gone))
                gone(text);
            for (const QString& text : std::as_const(state.shown))
                shown(text);
        }
        // Say the recorded widest is 7, held by 2 rows. One gone text of 7 and a shown text of 5
        // leave 1 row holding 7, and the width stands; a second gone text of 7 would leave none,
        // and the column is read whole. A shown text wider than 7 becomes the new record with its
        // own count.
        if (widest.Widest() > state.widestReckoned) {
            state.widestReckoned = widest.Widest();
            state.widestHeld = widest.WidestCount();
        } else {
            state.widestHeld -= goneWidest;
            if (widest.Widest() == state.widestReckoned)
                state.widestHeld += widest.WidestCount();
        }
        // Here the width only grows; a column becomes narrower only through a whole measure.
        if (widerGone || (state.widestReckoned > 0 && state.widestHeld <= 0))
            state.measureWhole = true;
        else
            state.rowsWidth = std::max(state.rowsWidth, WidestOfferedWidth(widest));
    }
    if (state.measureWhole) {
        MeasureRowsWhole(column);
        state.measureWhole = false;
    }
    // The lists are used up either way, and the next fit starts from the changes made after this
    // one.
    state.shown.clear();
    state.gone.clear();
}

void CSortedListCtrl::MeasureRowsWhole(int column) {
    ColumnState& state = m_columnStates[column];
    const int rows = GetItemCount();
    // The widest figures are among the longest texts: a figure's narrow marks are its sign and its
    // decimal point, so a text two characters shorter than the longest is never wider. Those are
    // reckoned by their characters, and only the few widest measured as the cells draw them.
    WidestTexts widest(fontMetrics());
    m_figureTextsRead += rows;
    if (m_rowStore != nullptr && m_model->IsOwnerData() && column < m_rowStore->CellsPerRow()) {
        // 2 is the slack in characters from the rule above: texts within it of the longest are
        // offered.
        m_rowStore->VisitLongestCells(column, rows, 2, [&widest](QStringView text) { widest.Offer(text); });
    } else {
        for (int row = 0; row < rows; ++row)
            widest.Offer(m_model->Text(row, column));
    }
    // The widest reckoning and the number of rows holding it become the record that the
    // incremental fits count down.
    state.rowsWidth = WidestOfferedWidth(widest);
    state.widestReckoned = widest.Widest();
    state.widestHeld = widest.WidestCount();
}

int CSortedListCtrl::WidestOfferedWidth(const WidestTexts& widest) const {
    int width = 0;
    // Only the texts WidestTexts kept are measured as a cell draws them.
    for (const QString& text : widest.Texts())
        width = std::max(width, CellTextWidth(text));
    return width;
}

int CSortedListCtrl::FigureColumnWidth(int column) const {
    const ColumnState& state = m_columnStates[column];
    // The column never goes below its least width, its caption or its rows; texts from
    // SetFigureColumnTexts can widen it further.
    int width = std::max({state.least, CaptionWidth(column), state.rowsWidth});
    for (const QString& text : state.texts)
        width = std::max(width, CellTextWidth(text));
    return width;
}

void CSortedListCtrl::SetHeaderTextColour(const QColor& colour) {
    // The colour goes in as #rrggbb; setting the style sheet replaces any sheet the header had.
    horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { color: %1; }").arg(colour.name(QColor::HexRgb)));
}

int CSortedListCtrl::GetColumnWidth(int column) const {
    // A hidden column answers 0, the same width with which SetColumnWidth hides one.
    if (column < 0 || column >= GetColumnCount() || horizontalHeader()->isSectionHidden(column))
        return 0;
    return horizontalHeader()->sectionSize(column);
}

int CSortedListCtrl::GetFirstSelectedItem() const {
    int first = -1;
    // The lowest top row of all selection ranges, because the ranges need not come in row order;
    // -1 when nothing is selected.
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        if (range.isValid() && (first < 0 || range.top() < first))
            first = range.top();
    }
    return first;
}

void CSortedListCtrl::SelectItem(int row) {
    if (row < 0 || row >= GetItemCount() || GetColumnCount() == 0)
        return;
    // Makes the row current in column 0 and the only selected row.
    selectionModel()->setCurrentIndex(m_model->index(row, 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int CSortedListCtrl::SetColumnType(int column, int type) {
    // Types for columns at or past MaxTypedColumns are not kept, yet the column is answered all
    // the same; GetColumnType gives 0 for them.
    if (column >= 0 && column < MaxTypedColumns)
        m_columnTypes[size_t(column)] = qint16(type);
    return column;
}

qint16 CSortedListCtrl::GetColumnType(int column) const {
    return column >= 0 && column < MaxTypedColumns ? m_columnTypes[size_t(column)] : qint16(0);
}

bool CSortedListCtrl::SortByText(int column, bool ascending, int low, int high) {
    if (column < 0 || column >= GetColumnCount() || m_model->IsOwnerData())
        return false;
    // In typed mode the rows are put in typed order first, in the text sort's direction, and the
    // text sort then works on that order.
    if (m_typedSort)
        SortTyped(column, m_ascending);
    const int rows = GetItemCount();
    // A range past either end of the list is cut to the rows there are.
    if (high == -1 || high >= rows)
        high = rows - 1;
    low = std::max(low, 0);
    if (high <= low)
        return false;
    std::vector<QString> texts;
    texts.reserve(size_t(rows));
    // Texts are read for every row because `order` covers the whole list; places outside low to
    // high keep their rows.
    for (int row = 0; row < rows; ++row)
        texts.push_back(m_model->Text(row, column));
    std::vector<int> order(static_cast<size_t>(rows));
    std::iota(order.begin(), order.end(), 0);
    QuickSortByText(order, texts, low, high, ascending);
    m_model->ApplyOrder(order);
    return true;
}

void CSortedListCtrl::SortTyped(int column, bool ascending) {
    if (m_model->IsOwnerData())
        return;
    const int type = GetColumnType(column);
    // The direction travels in the type's sign: the type is passed negated for descending.
    m_model->ApplyOrder(TypedComparer::Order(
        GetItemCount(), [this, column](int row) { return m_model->Text(row, column); },
        ascending ? type : -type));
}

void CSortedListCtrl::OnHeaderItemClick(int column, int button) {
    // Forwarded for every button before sorting, which the left button (0) alone starts.
    if (m_forwardHeaderClicks)
        emit headerItemClicked(column, button);
    if (!m_sortingEnabled || button != 0)
        return;
    if (m_typedSort) {
        // A new column starts ascending, and a second click on the same column flips it: clicking
        // column 2 twice sorts ascending, then descending.
        m_typedAscending = column != m_typedColumn || !m_typedAscending;
        m_typedColumn = column;
        SortTyped(column, m_typedAscending);
    } else {
        m_ascending = column != m_sortColumn || !m_ascending;
        m_sortColumn = column;
        SortByText(column, m_ascending, 0, -1);
    }
}

void CSortedListCtrl::CopySelectedRow() {
    // Nothing is copied until a copy column is set.
    if (m_copyColumn < 0)
        return;
    const int row = GetFirstSelectedItem();
    if (row >= 0)
        Clipboard::SetText(GetItemText(row, m_copyColumn));
}

void CSortedListCtrl::SetHeaderMenu(QMenu* menu) {
    m_headerMenu = menu;
    // The tooltip names Ctrl+Shift+F10, the key that opens this menu (see keyPressEvent).
    horizontalHeader()->setToolTip(u"(Ctrl+Shift+F10) Колоните на списъка"_s);
}

void CSortedListCtrl::ShowKeyboardMenu(bool columns) {
    // The rows' menu goes out through customContextMenuRequested at the current row's middle, 10
    // pixels in (less in a narrow list). Without a custom menu policy the request falls through to
    // the header menu.
    if (!columns && contextMenuPolicy() == Qt::CustomContextMenu) {
        const QModelIndex current = currentIndex();
        const int y =
            current.isValid() ? rowViewportPosition(current.row()) + rowHeight(current.row()) / 2 : 0;
        emit customContextMenuRequested(QPoint(std::min(10, viewport()->width() / 2), y));
        return;
    }
    if (m_headerMenu == nullptr)
        return;
    const QHeaderView* header = horizontalHeader();
    // Opens just below the header's left end.
    m_headerMenu->popup(header->mapToGlobal(QPoint(0, header->height())));
}

bool CSortedListCtrl::event(QEvent* event) {
    // The Menu key, where the platform turns it into a context menu request for the focused list.
    if (event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
        ShowKeyboardMenu(false);
        event->accept();
        return true;
    }
    const bool handled = QTableView::event(event);
    // A value panel measures its texts in its own font, and so do the figure columns.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        FitValuePanel();
        MeasureFigureRowsWhole();
        ScheduleFigureFit();
    }
    return handled;
}

void CSortedListCtrl::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // The keypad flag is dropped so that keys from the number pad match as well.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool menuKey = (key == Qt::Key_F10 && modifiers.testFlag(Qt::ShiftModifier)) ||
                         (key == Qt::Key_Menu && !modifiers.testFlag(Qt::ShiftModifier));
    // Besides Shift, Ctrl alone may be held, and it picks the columns' menu: Shift+F10 and Menu
    // open the rows' menu, Ctrl+Shift+F10 and Ctrl+Menu the columns' menu, and Alt+Shift+F10
    // neither.
    if (menuKey && (modifiers & ~(Qt::ShiftModifier | Qt::ControlModifier)) == Qt::NoModifier) {
        ShowKeyboardMenu(modifiers.testFlag(Qt::ControlModifier));
        event->accept();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // openRequested is always sent, queued so that it runs after the key has been handled.
        QMetaObject::invokeMethod(this, &CSortedListCtrl::openRequested, Qt::QueuedConnection);
        // A list whose owner opens its rows keeps the key: in a dialog it would also press the
        // default button.
        if (isSignalConnected(QMetaMethod::fromSignal(&CSortedListCtrl::openRequested))) {
            event->accept();
            return;
        }
    }
    // Other modifiers held with Ctrl still count, so Ctrl+Shift+C copies too.
    const bool ctrlC = key == Qt::Key_C && event->modifiers().testFlag(Qt::ControlModifier);
    if (ctrlC)
        CopySelectedRow();
    // The item view's own copy would put the current cell on the clipboard; this list copies only
    // its copy column.
    if (ctrlC || event->matches(QKeySequence::Copy)) {
        event->accept();
        return;
    }
    // Ctrl+Home and Ctrl+End select the row they go to, as Home and End do (Ctrl alone would only
    // move the current row in a list that selects several rows).
    if ((key == Qt::Key_Home || key == Qt::Key_End) && event->modifiers() == Qt::ControlModifier) {
        // Handed on without Ctrl, so the item view moves as for plain Home or End; whether that
        // event was accepted is passed back.
        QKeyEvent plain(event->type(), key, Qt::NoModifier, event->text(), event->isAutoRepeat(),
                        event->count());
        QTableView::keyPressEvent(&plain);
        event->setAccepted(plain.isAccepted());
        SelectCurrentRowAfterMove(key);
        return;
    }
    QTableView::keyPressEvent(event);
    // Keys with modifiers, such as Shift extending a selection, stay as the item view handled
    // them.
    if (event->modifiers() == Qt::NoModifier)
        SelectCurrentRowAfterMove(key);
}

void CSortedListCtrl::SelectCurrentRowAfterMove(int key) {
    const bool moveKey = key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_Up ||
                         key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
    // The item view selects only a row it moves to: a key that finds the current row already at
    // the end it goes to would leave the list without a selected row (after the selected rows were
    // deleted, say), and the keyboard could not reach the row the commands act on.
    const QModelIndex current = currentIndex();
    const bool keysSelect = selectionMode() == QAbstractItemView::SingleSelection ||
                            selectionMode() == QAbstractItemView::ExtendedSelection;
    if (!moveKey || !keysSelect || !current.isValid() || selectionModel()->hasSelection())
        return;
    selectionModel()->select(current, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

QModelIndex CSortedListCtrl::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    // Home and End go to the first or last row in the current column, or in the leftmost shown
    // column when no cell is current.
    if (action != MoveHome && action != MoveEnd)
        return QTableView::moveCursor(action, modifiers);
    const int rows = GetItemCount();
    // An empty list answers an invalid index, and the cursor stays where it is.
    if (rows == 0)
        return {};
    const QModelIndex current = currentIndex();
    const int column = current.isValid() ? current.column() : horizontalHeader()->logicalIndex(0);
    return m_model->index(action == MoveHome ? 0 : rows - 1, std::max(column, 0));
}

bool CSortedListCtrl::TypeAhead(QKeyEvent* event) {
    const QString text = event->text();
    // Only printable text typed without Ctrl, Alt or Meta searches; other keys answer false and
    // are left to the caller.
    if (text.isEmpty() || !text.at(0).isPrint() ||
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0)
        return false;
    // The clock can be replaced through m_typeAheadClock; without one the wall clock in
    // milliseconds is used.
    const qint64 now = m_typeAheadClock ? m_typeAheadClock() : QDateTime::currentMSecsSinceEpoch();
    // With an interval of 400 ms, a then b typed 200 ms apart search for ab from the focused row
    // itself; b typed a second later starts over after it.
    const bool continues = !m_typed.isEmpty() && now - m_typedAtMs <= QApplication::keyboardInputInterval();
    m_typedAtMs = now;
    m_typed = continues ? m_typed + text : text;
    const QModelIndex current = currentIndex();
    const int focused = current.isValid() ? current.row() : GetFirstSelectedItem();
    // A new text begins after the focused row, a longer text of the same search at it.
    const int start = focused < 0 ? 0 : (continues ? focused : focused + 1);
    const int row = FindRowWithPrefix(m_typeAheadColumn, m_typed, start);
    if (row >= 0) {
        SelectItem(row);
        scrollTo(m_model->index(row, 0));
    }
    // true even without a match, because the key went to the search.
    return true;
}

int CSortedListCtrl::FindRowWithPrefix(int column, const QString& typed, int start) const {
    const int count = GetItemCount();
    if (typed.isEmpty() || count == 0)
        return -1;
    // A start outside the list falls back to row 0, and the search wraps: with 5 rows from row 3
    // it tries rows 3, 4, 0, 1 and 2.
    if (start < 0 || start >= count)
        start = 0;
    for (int step = 0; step < count; ++step) {
        const int row = (start + step) % count;
        if (m_model->Text(row, column).startsWith(typed, Qt::CaseInsensitive))
            return row;
    }
    return -1;
}

bool CSortedListCtrl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == horizontalHeader()->viewport()) {
        const QEvent::Type type = event->type();
        if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // A double click marks the button as down, just as a press does.
            m_headerMouseDown = true;
        } else if (type == QEvent::MouseButtonRelease &&
                   static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // The header may still resize on the release: the button counts as down until then.
            QMetaObject::invokeMethod(
                this, [this] { m_headerMouseDown = false; }, Qt::QueuedConnection);
        }
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const int section = horizontalHeader()->logicalIndexAt(mouse->position().toPoint());
            // Right and middle buttons become clicks the way the header makes left ones: a press
            // and a release of the same button over the same section.
            if (mouse->button() != Qt::LeftButton && ButtonIndex(mouse->button()) > 0) {
                if (type == QEvent::MouseButtonPress) {
                    m_pressedSection = section;
                    m_pressedButton = mouse->button();
                } else if (mouse->button() == m_pressedButton) {
                    if (section >= 0 && section == m_pressedSection)
                        OnHeaderItemClick(section, ButtonIndex(mouse->button()));
                    // Any release of the pressed button ends the press, over the section or not.
                    m_pressedSection = -1;
                    m_pressedButton = Qt::NoButton;
                }
            }
        }
    }
    // The event always goes on to the view's own handling.
    return QTableView::eventFilter(watched, event);
}
