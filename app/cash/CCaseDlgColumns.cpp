// The cash register view's columns: the list's columns of each mode and the summary table.
#include "app/cash/CCaseDlg.h"

#include "app/cash/CashSummary.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/shell/CBrinvastelApp.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/ColumnCatalogue.h"
#include "app/shell/widgets/ListColumnLayout.h"
#include "app/shell/widgets/TypedComparer.h"

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <span>

using namespace Qt::StringLiterals;

namespace {

// A list column: its caption, its alignment, its width when created and the sort type given to
// SetColumnType.
struct ListColumn {
    const char16_t* caption;
    Qt::Alignment align;
    int width;
    int sortType;
};

constexpr Qt::Alignment Left = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment Centre = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr Qt::Alignment Right = Qt::AlignRight | Qt::AlignVCenter;

// The last entry of each table, "обект", is shown only when no store is active.
const ListColumn OperationColumns[] = {
    {u"оп. №", Left, 50, 4},       {u"разписка №", Centre, 90, 4}, {u"дата", Centre, 90, 3},
    {u"фактура №", Centre, 90, 4}, {u"плащане до", Centre, 90, 3}, {u"описание на операцията", Left, 250, 2},
    {u"контрагент", Left, 300, 2}, {u"приход", Right, 90, 4},      {u"разход", Right, 90, 4},
    {u"платени", Right, 90, 4},    {u"остатък", Right, 90, 4},     {u"основание", Left, 200, 2},
    {u"плащане", Centre, 80, 2},   {u"бр. плащ.", Right, 80, 4},   {u"обект", Left, 200, 2},
};

// The payments table has no "плащане до", "платени", "остатък" or "бр. плащ." columns, so the
// income column moves from 7 to 6.
const ListColumn PaymentColumns[] = {
    {u"оп. №", Left, 50, 4},
    {u"разписка №", Centre, 90, 4},
    {u"платено на", Centre, 90, 3},
    {u"фактура №", Centre, 90, 4},
    {u"описание на операцията", Left, 250, 2},
    {u"контрагент", Left, 300, 2},
    {u"приход", Right, 90, 4},
    {u"разход", Right, 90, 4},
    {u"основание", Left, 200, 2},
    {u"плащане", Centre, 80, 2},
    {u"обект", Left, 200, 2},
};

// Any mode other than payments gets the operations table.
std::span<const ListColumn> ColumnsOf(int mode) {
    if (mode == CCaseDlg::ModePayments)
        return PaymentColumns;
    return OperationColumns;
}

// Even rows on a light tint; an expense row (its income cell empty, its expense cell not) in red.
class CashRowDelegate : public QStyledItemDelegate {
public:
    CashRowDelegate(const CCaseDlg& view, QObject* parent) : QStyledItemDelegate(parent), m_view(view) {}

protected:
    // The tint follows the row's index in the view. The expense test reads the texts of the view's
    // list, so it needs the columns of the current mode.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const int row = index.row();
        if (row % 2 == 0)
            option->backgroundBrush = QColor(255, 250, 248);
        // The expense cell is always the one right after the income cell. For example, an
        // operations row with column 7 empty and column 8 "25.00" is drawn red.
        const int income = m_view.Mode() == CCaseDlg::ModePayments ? 6 : 7;
        const CSortedListCtrl* list = m_view.List();
        const bool expense =
            list->GetItemText(row, income).isEmpty() && !list->GetItemText(row, income + 1).isEmpty();
        option->palette.setColor(QPalette::Text, expense ? QColor(255, 0, 0) : QColor(0, 0, 0));
    }

private:
    const CCaseDlg& m_view;
};

constexpr int SummaryCaptionWidth = 140;
constexpr int SummaryValueWidth = 120;

} // namespace

int CCaseDlg::ListIdOfMode() const {
    // Each mode has its own list id, so the two modes remember their column widths apart.
    return m_mode == ModePayments ? ListId::CashOperations : ListId::CashOperationsWithPayments;
}

bool CCaseDlg::HasStoreColumn() const {
    // An active store id of -1 means no store is chosen; only then does the "обект" column appear.
    return m_doc.GetActiveStore().id == -1;
}

QList<int> CCaseDlg::ListColumns() const {
    QList<int> columns;
    // Worked example: with a store active, the operations table's 15 entries give columns 0 to 13,
    // and the payments table's 11 give 0 to 9; in each case the last column, "обект", is left out.
    const int count = int(ColumnsOf(m_mode).size()) - (HasStoreColumn() ? 0 : 1);
    for (int column = 0; column < count; ++column)
        columns.append(column);
    return columns;
}

void CCaseDlg::SetupColumns() {
    // The old mode's layout goes first, so that removing its columns remembers no width.
    delete m_columnLayout;
    m_columnLayout = nullptr;
    // Updates are suspended while the items and columns are rebuilt, and resumed once the layout
    // is applied.
    m_list->setUpdatesEnabled(false);
    m_list->DeleteAllItems();
    while (m_list->GetColumnCount() > 0)
        m_list->DeleteColumn(0);
    const std::span<const ListColumn> table = ColumnsOf(m_mode);
    const QList<int> columns = ListColumns();
    QMap<int, int> creationWidths;
    for (const int column : columns) {
        const ListColumn& entry = table[size_t(column)];
        // Each column's list index equals its table index, because the columns run from 0 with no
        // gap.
        m_list->InsertColumn(column, QString::fromUtf16(entry.caption), entry.align, entry.width);
        m_list->SetColumnType(column, entry.sortType);
        creationWidths.insert(column, entry.width);
    }
    m_list->SetTypedSort(1);
    // The delegate is created once and kept on later calls; it reads the mode from the view each
    // time it paints.
    if (m_list->itemDelegate() == nullptr ||
        dynamic_cast<CashRowDelegate*>(m_list->itemDelegate()) == nullptr)
        m_list->setItemDelegate(new CashRowDelegate(*this, m_list));
    m_list->SetHeaderTextColour();
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The layout is built after the columns exist. It receives the creation widths of this mode's
    // columns only.
    m_columnLayout = new ListColumnLayout(m_list, ListIdOfMode(), columns);
    m_columnLayout->SetCommandHandler([this](int commandId) { HandleCommand(commandId); });
    m_columnLayout->ApplyRememberedWidths(creationWidths);
    m_list->setUpdatesEnabled(true);
}

// Column 0 holds the row captions, and CashSummary's column c is shown at list column c + 1. The
// rows are fixed at CashSummary::RowCount.
void CCaseDlg::SetupSummaryList() {
    while (m_summaryList->GetColumnCount() > 0)
        m_summaryList->DeleteColumn(0);
    m_summaryList->DeleteAllItems();
    m_summaryList->InsertColumn(0, u"тип"_s, Qt::AlignLeft | Qt::AlignVCenter,
                                CBrinvastelApp::ScaleForDpi(SummaryCaptionWidth, 1));
    for (int column = 0; column < CashSummary::ColumnCount; ++column)
        m_summaryList->InsertColumn(column + 1, CashSummary::ColumnCaption(column),
                                    Qt::AlignRight | Qt::AlignVCenter,
                                    CBrinvastelApp::ScaleForDpi(SummaryValueWidth, 1));
    for (int row = 0; row < CashSummary::RowCount; ++row)
        m_summaryList->InsertItem(row, CashSummary::Caption(row));
    m_summaryList->DisableSorting();
    m_summaryList->SetHeaderTextColour();
    m_summaryList->setSelectionMode(QAbstractItemView::NoSelection);
    m_summaryList->setFocusPolicy(Qt::NoFocus);
    m_summaryList->verticalHeader()->hide();
    m_summaryList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_summaryList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The fixed height fits the header, the frame on both sides and every row, so the table never
    // needs to scroll.
    int height = m_summaryList->horizontalHeader()->sizeHint().height() + 2 * m_summaryList->frameWidth();
    for (int row = 0; row < CashSummary::RowCount; ++row)
        height += m_summaryList->rowHeight(row);
    m_summaryList->setFixedHeight(height);
}

void CCaseDlg::ShowSummary(const CashSummary& summary) {
    // Only the value cells change; the captions set up in SetupSummaryList stay as they are.
    for (int row = 0; row < CashSummary::RowCount; ++row)
        for (int column = 0; column < CashSummary::ColumnCount; ++column)
            m_summaryList->SetItemText(row, column + 1, summary.Text(row, column));
}
