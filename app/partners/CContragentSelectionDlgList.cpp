// The partner picker's list: its columns and their widths, row painting, sorting by a header click.
#include "app/partners/CContragentSelectionDlg.h"

#include "app/partners/PartnerListRows.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/ColumnCatalogue.h"
#include "app/shell/widgets/ListColumnLayout.h"
#include "app/shell/widgets/TypedComparer.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QStyledItemDelegate>

using namespace Qt::StringLiterals;

namespace {

struct PickerColumn {
    Qt::Alignment alignment;
    PartnerListLoader::Cell cell;
};

// The columns in list order (captions and default widths are the column catalogue's) and the
// cell of a partners list row each one shows.
const PickerColumn PickerColumns[] = {
    {Qt::AlignLeft, PartnerListLoader::Name},
    {Qt::AlignCenter, PartnerListLoader::Customer},
    {Qt::AlignCenter, PartnerListLoader::Supplier},
    {Qt::AlignCenter, PartnerListLoader::TaxId},
    {Qt::AlignCenter, PartnerListLoader::VatRegistered},
    {Qt::AlignLeft, PartnerListLoader::City},
    {Qt::AlignLeft, PartnerListLoader::Address},
    {Qt::AlignLeft, PartnerListLoader::Mol},
};
constexpr int PickerColumnCount = int(std::size(PickerColumns));

// Black text on every row, even rows on a light tint.
class PartnerPickerRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.row() % 2 == 0)
            option->backgroundBrush = QColor(255, 250, 248);
        option->palette.setColor(QPalette::Text, Qt::black);
    }
};

} // namespace

void CContragentSelectionDlg::BuildColumns() {
    for (int column = 0; column < PickerColumnCount; ++column) {
        m_list->InsertColumn(column, ColumnCatalogue::Caption(ListId::PartnerPicker, column),
                             PickerColumns[column].alignment,
                             ColumnCatalogue::DefaultWidth(ListId::PartnerPicker, column));
        m_list->SetColumnType(column, SortType::Text);
    }
    m_columns = new ListColumnLayout(m_list, ListId::PartnerPicker);
    m_columns->ApplyRememberedWidths();
    m_list->SetOwnerData([this](int row, int column) { return CellText(row, column); });
    m_list->SetCopyColumn(0);
    // The dialog sorts its own rows; the list only reports the header clicks.
    m_list->DisableSorting();
    m_list->SetForwardHeaderClicks(true);
    connect(m_list, &CSortedListCtrl::headerItemClicked, this, &CContragentSelectionDlg::OnHeaderClick);
    m_list->setItemDelegate(new PartnerPickerRowDelegate(m_list));
    m_list->horizontalHeader()->setStyleSheet(u"QHeaderView::section { color: rgb(0, 100, 255); }"_s);
}

QString CContragentSelectionDlg::CellText(int row, int column) const {
    if (column < 0 || column >= PickerColumnCount)
        return {};
    return m_rows.Cell(row, PickerColumns[column].cell);
}

void CContragentSelectionDlg::OnHeaderClick(int column, int button) {
    // Rows still arriving would land after the sorted ones.
    if (button != 0 || IsLoading() || column < 0 || column >= PickerColumnCount)
        return;
    m_sortAscending = column != m_sortColumn || !m_sortAscending;
    m_sortColumn = column;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_list->setUpdatesEnabled(false);
    const int type = m_list->GetColumnType(column);
    m_rows.SortRows(PickerColumns[column].cell, m_sortAscending ? type : -type);
    m_list->RefreshItems();
    m_list->setUpdatesEnabled(true);
    QGuiApplication::restoreOverrideCursor();
}
