/*
 * Shows one item's quantity in each store as a sorted two-column list, with the total over all
 * stores in a label below it. The constructor only builds and lays out the controls. DoModal fills
 * them through OnInitDialog before exec, and the show event fits the name column again once the
 * list has its real width. LoadRows takes the rows and the total from ItemStoreQuantities::Load
 * for the stored item code. When that total is empty, the label keeps only its prefix.
 */
#include "app/items/CItemQuickQttyReport.h"

#include "app/items/ItemStoreQuantities.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/TypedComparer.h"
#include "platform/MessageBox.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
const QString TotalPrefix = u"ОБЩА НАЛИЧНОСТ:"_s;
constexpr int StoreWidth = 340;
constexpr int QuantityWidth = 95;
} // namespace

CItemQuickQttyReport::CItemQuickQttyReport(CBrinvastelDoc* doc, const QString& code, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_code(code) {
    setWindowTitle(u"бърза справка за наличностите по търговски обекти"_s);
    m_list = new CSortedListCtrl(this);
    m_total = new QLabel(TotalPrefix, this);
    auto* ok = new QPushButton(u"OK"_s, this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_total, 1);
    bottom->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(bottom);
    resize(StoreWidth + QuantityWidth + 60, 300);
}

int CItemQuickQttyReport::DoModal() {
    OnInitDialog();
    exec();
    // The result of exec is ignored, so closing by OK, Escape or the window frame all return
    // mb::IdOk.
    return mb::IdOk;
}

void CItemQuickQttyReport::OnInitDialog() {
    m_total->setText(TotalPrefix);
    // Drops columns left from an earlier run, so that a second OnInitDialog does not stack a
    // second pair of columns.
    while (m_list->GetColumnCount() > 0)
        m_list->DeleteColumn(0);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setShowGrid(true);
    m_list->SetTypedSort(1);
    m_list->InsertColumn(0, u"наименование на обекта"_s, Qt::AlignLeft, StoreWidth);
    m_list->InsertColumn(1, u"наличност"_s, Qt::AlignRight, QuantityWidth);
    m_list->SetFigureColumn(1);
    FitNameColumn();
    m_list->SetColumnType(0, SortType::Text);
    m_list->SetColumnType(1, SortType::Decimal);
    LoadRows();
}

void CItemQuickQttyReport::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FitNameColumn();
}

void CItemQuickQttyReport::FitNameColumn() {
    // Before the popup is shown the list has no width of its own yet; the show fits it again.
    const int client = m_list->viewport()->width();
    const int quantity = m_list->GetColumnWidth(1);
    // A viewport exactly as wide as both designed columns keeps column 0 at its width: with a
    // quantity column of 95, a viewport of 435 returns here and column 0 stays 340.
    if (client == StoreWidth + quantity)
        return;
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Example: viewport 600, quantity 95 and a 16-pixel scroll bar give column 0 a width of 489; a
    // narrow viewport still leaves it at least 50.
    m_list->SetColumnWidth(0, qMax(50, client - quantity - scrollBar));
}

void CItemQuickQttyReport::LoadRows() {
    m_list->DeleteAllItems();
    const ItemStoreQuantities::Result result = ItemStoreQuantities::Load(*m_doc, m_code);
    for (int i = 0; i < result.rows.size(); ++i) {
        m_list->InsertItem(i, result.rows[i].store);
        m_list->SetItemText(i, 1, result.rows[i].quantity);
    }
    // The quantities measured now: the name column takes the room they leave when shown.
    m_list->FitFigureColumns();
    // An empty total leaves the label as the bare prefix set in OnInitDialog.
    if (!result.total.isEmpty())
        m_total->setText(TotalPrefix + u' ' + result.total);
}
