/*
 * Backs a table view in two modes, chosen by whether a cell-text callback is set. In item mode
 * each row lives in m_rows with its texts, an id and a check state, and every change is wrapped in
 * the matching begin/end calls or dataChanged so views and persistent indices stay right. In
 * owner-data mode only m_ownerRowCount is held and every cell is read through the callback. Both
 * modes share the columns, and the order of the rows is computed elsewhere and handed to
 * ApplyOrder.
 */
#include "app/shell/widgets/SortedListModel.h"

#include <algorithm>
#include <utility>

SortedListModel::SortedListModel(QObject* parent) : QAbstractTableModel(parent) {}

int SortedListModel::InsertColumn(int column, const QString& caption, Qt::Alignment alignment) {
    // An out-of-range position is clamped, so -1 inserts at the front and any position past the
    // end appends.
    column = std::clamp(column, 0, int(m_columns.size()));
    beginInsertColumns({}, column, column);
    m_columns.insert(column, {caption, alignment});
    for (Row& row : m_rows) {
        // Rows may hold fewer texts than there are columns; only rows reaching the new column need
        // an empty text shifted in, because shorter rows already read empty there.
        if (column < row.texts.size())
            row.texts.insert(column, QString());
    }
    endInsertColumns();
    return column;
}

bool SortedListModel::DeleteColumn(int column) {
    if (!HasColumn(column))
        return false;
    beginRemoveColumns({}, column, column);
    m_columns.removeAt(column);
    for (Row& row : m_rows) {
        if (column < row.texts.size())
            row.texts.removeAt(column);
    }
    endRemoveColumns();
    return true;
}

QString SortedListModel::ColumnCaption(int column) const {
    return HasColumn(column) ? m_columns[column].caption : QString();
}

int SortedListModel::InsertRow(int row, const QString& text) {
    if (IsOwnerData())
        return -1;
    row = std::clamp(row, 0, rowCount());
    beginInsertRows({}, row, row);
    // A new row has only its column-0 text, id 0 and no check box; its other columns read empty
    // until SetText fills them.
    m_rows.insert(m_rows.begin() + row, Row{{text}, 0, -1});
    endInsertRows();
    return row;
}

bool SortedListModel::SetText(int row, int column, const QString& text) {
    if (IsOwnerData() || !HasRow(row) || !HasColumn(column))
        return false;
    QStringList& texts = m_rows[size_t(row)].texts;
    // Pads the row's texts up to the column: setting column 3 of a row holding one text first
    // appends three empty texts, then replaces the last.
    while (texts.size() <= column)
        texts.append(QString());
    const QString previous = std::exchange(texts[column], text);
    emit textReplaced(row, column, previous);
    const QModelIndex cell = index(row, column);
    emit dataChanged(cell, cell, {Qt::DisplayRole});
    return true;
}

QString SortedListModel::Text(int row, int column) const {
    if (!HasRow(row) || !HasColumn(column))
        return {};
    if (IsOwnerData())
        return m_cellText(row, column);
    return m_rows[size_t(row)].texts.value(column);
}

bool SortedListModel::SetItemData(int row, qint64 data) {
    if (IsOwnerData() || !HasRow(row))
        return false;
    m_rows[size_t(row)].data = data;
    return true;
}

qint64 SortedListModel::ItemData(int row) const {
    return !IsOwnerData() && HasRow(row) ? m_rows[size_t(row)].data : 0;
}

bool SortedListModel::SetRowCheck(int row, int state) {
    if (IsOwnerData() || !HasRow(row))
        return false;
    // Any negative state means no box and any positive state means ticked; 5 is stored as 1.
    m_rows[size_t(row)].check = state < 0 ? -1 : (state == 0 ? 0 : 1);
    const QModelIndex cell = index(row, 0);
    emit dataChanged(cell, cell, {Qt::CheckStateRole});
    return true;
}

int SortedListModel::RowCheck(int row) const {
    return IsOwnerData() || !HasRow(row) ? -1 : m_rows[size_t(row)].check;
}

bool SortedListModel::DeleteRow(int row) {
    if (IsOwnerData() || !HasRow(row))
        return false;
    beginRemoveRows({}, row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
    return true;
}

void SortedListModel::DeleteAllRows() {
    beginResetModel();
    m_rows.clear();
    m_ownerRowCount = 0;
    endResetModel();
}

void SortedListModel::SetOwnerData(CellText cellText) {
    beginResetModel();
    m_rows.clear();
    m_ownerRowCount = 0;
    m_cellText = std::move(cellText);
    endResetModel();
}

void SortedListModel::SetItemCount(int rows) {
    if (!IsOwnerData())
        return;
    rows = std::max(rows, 0);
    // Growing or shrinking is reported as rows added or removed at the end, so rows already shown
    // keep their indices and their selection.
    if (rows > m_ownerRowCount) {
        beginInsertRows({}, m_ownerRowCount, rows - 1);
        m_ownerRowCount = rows;
        endInsertRows();
    } else if (rows < m_ownerRowCount) {
        beginRemoveRows({}, rows, m_ownerRowCount - 1);
        m_ownerRowCount = rows;
        endRemoveRows();
    }
    // The store's texts may have changed even when the count has not, so every cell is read again.
    RefreshRows();
}

void SortedListModel::RefreshRows() {
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
}

void SortedListModel::ApplyOrder(const std::vector<int>& order) {
    if (IsOwnerData() || order.size() != m_rows.size())
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // newPlace is the inverse of order: order {2, 0, 1} gives newPlace {1, 2, 0}, the new place of
    // each old row.
    std::vector<int> newPlace(order.size());
    std::vector<Row> rows;
    rows.reserve(m_rows.size());
    for (size_t place = 0; place < order.size(); ++place) {
        newPlace[size_t(order[place])] = int(place);
        rows.push_back(std::move(m_rows[size_t(order[place])]));
    }
    m_rows = std::move(rows);
    // Persistent indices, which carry the selection and current row, are moved from each old row
    // to its new place between the two layout signals.
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& index : from)
        to.append(this->index(newPlace[size_t(index.row())], index.column()));
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int SortedListModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    return IsOwnerData() ? m_ownerRowCount : int(m_rows.size());
}

int SortedListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant SortedListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return Text(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return int(m_columns[index.column()].alignment | Qt::AlignVCenter);
    case Qt::CheckStateRole: {
        // Only column 0 carries the check box; the other columns return no check state, so the
        // view draws no box there.
        const int check = index.column() == 0 ? RowCheck(index.row()) : -1;
        if (check < 0)
            return {};
        return check == 1 ? Qt::Checked : Qt::Unchecked;
    }
    default:
        return {};
    }
}

Qt::ItemFlags SortedListModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == 0 && RowCheck(index.row()) >= 0)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

bool SortedListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Only check-box toggles are editable, and only on rows that already have a box; a row cannot
    // gain a box from the view.
    if (role != Qt::CheckStateRole || !index.isValid() || index.column() != 0 || RowCheck(index.row()) < 0)
        return false;
    const int ticked = value.value<Qt::CheckState>() == Qt::Checked ? 1 : 0;
    if (!SetRowCheck(index.row(), ticked))
        return false;
    // checkToggled is emitted here and not in SetRowCheck, so it reports the operator's clicks and
    // not changes made by the program.
    emit checkToggled(index.row(), ticked == 1);
    return true;
}

QVariant SortedListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || !HasColumn(section))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return m_columns[section].caption;
    case Qt::TextAlignmentRole:
        return int(m_columns[section].alignment | Qt::AlignVCenter);
    default:
        return {};
    }
}
