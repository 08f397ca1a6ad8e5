#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// The rows and columns of one CSortedListCtrl. In item mode the model owns its rows: the texts of
// each row and the owner's item data. In owner-data mode it owns nothing but the row count and
// reads every cell through the owner's callback from the owner's row store, so a list of any
// length costs no per-row memory here.
class SortedListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The text of (row, column) in the owner's row store.
    using CellText = std::function<QString(int row, int column)>;

    explicit SortedListModel(QObject* parent = nullptr);

    // Inserts a column before `column` (appends when past the end); returns its index.
    int InsertColumn(int column, const QString& caption, Qt::Alignment alignment);
    // Removes a column and its texts; false when there is no such column.
    bool DeleteColumn(int column);
    // The column's caption, empty when there is no such column.
    QString ColumnCaption(int column) const;

    // Item mode. Inserts a row before `row` (appends when past the end) with the text of column 0;
    // returns its index, or -1 in owner-data mode.
    int InsertRow(int row, const QString& text);
    // Sets one text; false when the row or column does not exist or in owner-data mode.
    bool SetText(int row, int column, const QString& text);
    // The text of a cell, in either mode; empty when the cell does not exist.
    QString Text(int row, int column) const;
    // The owner's value kept with a row (ids); 0 when the row does not exist.
    bool SetItemData(int row, qint64 data);
    qint64 ItemData(int row) const;
    // Item mode: a row may carry a check box before its first text, which the operator ticks and
    // clears (checkToggled follows); -1 = no box, 0 cleared, 1 ticked. False when there is no such
    // row or in owner-data mode.
    bool SetRowCheck(int row, int state);
    // The row's check box: -1 when it has none.
    int RowCheck(int row) const;
    // Removes one row (item mode); false when there is no such row.
    bool DeleteRow(int row);
    // Removes every row (in owner-data mode: sets the count to 0).
    void DeleteAllRows();

    // Switches to owner-data mode (dropping the rows held so far); an empty callback returns to
    // item mode.
    void SetOwnerData(CellText cellText);
    bool IsOwnerData() const { return bool(m_cellText); }
    // Owner-data mode: the number of rows of the store. Rows already shown keep their selection.
    void SetItemCount(int rows);
    // Owner-data mode: the store's texts or order changed; every shown cell is read again.
    void RefreshRows();

    // Reorders the rows: place i receives the row that was at order[i]. Selection and current
    // row follow the rows they were on. `order` must be a permutation of all rows.
    void ApplyOrder(const std::vector<int>& order);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    // The operator ticked (true) or cleared a row's check box.
    void checkToggled(int row, bool ticked);
    // Item mode: a cell's text was replaced (before dataChanged tells it); `previous` is the text
    // it held.
    void textReplaced(int row, int column, const QString& previous);

private:
    struct Column {
        QString caption;
        Qt::Alignment alignment;
    };
    struct Row {
        QStringList texts;
        qint64 data = 0;
        int check = -1;
    };

    bool HasRow(int row) const { return row >= 0 && row < rowCount(); }
    bool HasColumn(int column) const { return column >= 0 && column < m_columns.size(); }

    QList<Column> m_columns;
    std::vector<Row> m_rows;
    CellText m_cellText;
    int m_ownerRowCount = 0;
};
