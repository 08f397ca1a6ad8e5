/*
 * Shows one stored document as read-only rows in a list. DoModal runs OnInitDialog and then exec.
 * OnInitDialog sizes the dialog, either over its owner or at a fixed scaled size, builds seven
 * headerless, unsortable columns, and loads the rows from DocPreviewRows::Load. Cost prices are
 * shown according to the operator's CostPrices right. Acting on a row whose first cell is an
 * existing item code opens that item's recipe or stock card. The dialog's parent comes from
 * OwnerWindow at construction, not from the parent argument.
 */
#include "app/browser/CDocPreviewDlg.h"

#include "app/browser/DocPreviewRows.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/UserRight.h"
#include "app/data/records/st_stock_item.h"
#include "app/items/CNewRecipe.h"
#include "app/items/CNewStockDlg.h"
#include "app/shell/CBrinvastelApp.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/ListEnterKey.h"
#include "app/shell/widgets/MainWindowParent.h"
#include "platform/WaitCursor.h"

#include <QApplication>
#include <QHeaderView>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The window the preview belongs to: the one the operator is working in (the browser when it
// opens the preview), else the main window.
QWidget* OwnerWindow() {
    // A modal widget comes first, so a preview opened from the modal browser stacks on the
    // browser.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return MainWindowParent();
}

// The dialog's size when it does not cover its owner (477 x 275 dialog units).
constexpr int DialogWidth = 835;
constexpr int DialogHeight = 516;

} // namespace

// The owner is fixed when the dialog is built; OnInitDialog later covers exactly that window when
// fitToParent is 1.
CDocPreviewDlg::CDocPreviewDlg(CBrinvastelDoc* doc, int kind, qint64 number, int fitToParent, QWidget*,
                               int docType)
    : QDialog(OwnerWindow()), m_doc(doc), m_kind(kind), m_number(number), m_fitToParent(fitToParent),
      m_docType(docType), m_list(new CSortedListCtrl(this)) {
    setObjectName(u"CDocPreviewDlg"_s);
    setWindowTitle(u"Бърз преглед на документ"_s);
    m_list->setObjectName(QString::number(IdList));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    ListEnterKey::ActOnEntry(m_list, [this] { OnListDoubleClick(); });
}

CDocPreviewDlg::~CDocPreviewDlg() = default;

int CDocPreviewDlg::DoModal() {
    // Geometry, columns and rows must be in place before exec shows the dialog.
    OnInitDialog();
    return exec();
}

void CDocPreviewDlg::OnInitDialog() {
    QWidget* owner = parentWidget();
    // Only the value 1 covers the owner; any other value uses the fixed size.
    if (m_fitToParent == 1 && owner != nullptr) {
        // The list then fills the whole dialog.
        layout()->setContentsMargins(0, 0, 0, 0);
        setGeometry(owner->geometry());
    } else {
        const int margin = CBrinvastelApp::ScaleForDpi(12, 1);
        layout()->setContentsMargins(margin, margin, margin, margin);
        resize(CBrinvastelApp::ScaleForDpi(DialogWidth, 1), CBrinvastelApp::ScaleForDpi(DialogHeight, 0));
    }
    SetUpColumns();
    LoadDocument();
}

void CDocPreviewDlg::SetUpColumns() {
    struct Column {
        int width;
        Qt::Alignment alignment;
    };
    // Widths are unscaled pixels, each scaled for the screen as its column is inserted.
    const Column columns[DocPreviewRows::PreviewColumnCount] = {
        {100, Qt::AlignLeft},  {300, Qt::AlignLeft}, {80, Qt::AlignLeft},   {100, Qt::AlignRight},
        {100, Qt::AlignRight}, {80, Qt::AlignRight}, {100, Qt::AlignRight},
    };
    // Existing columns are removed first, so a repeated call does not duplicate them.
    while (m_list->GetColumnCount() > 0)
        m_list->DeleteColumn(0);
    for (int column = 0; column < DocPreviewRows::PreviewColumnCount; ++column)
        m_list->InsertColumn(column, QString(), columns[column].alignment,
                             CBrinvastelApp::ScaleForDpi(columns[column].width, 1));
    // A line's quantity, price and value; the discount is a percent.
    for (const int figure : {3, 4, 6})
        m_list->SetFigureColumn(figure);
    m_list->horizontalHeader()->hide();
    m_list->verticalHeader()->hide();
    m_list->DisableSorting();
    m_list->setShowGrid(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void CDocPreviewDlg::LoadDocument() {
    WaitCursor wait;
    // Painting is held off while rows are inserted and turned back on at the end.
    m_list->setUpdatesEnabled(false);
    m_list->DeleteAllItems();
    const QList<QStringList> rows =
        DocPreviewRows::Load(*m_doc, m_kind, m_number, m_docType, HasRight(*m_doc, UserRight::CostPrices));
    // Spans from an earlier load are dropped so that they cannot stretch the new rows.
    m_list->clearSpans();
    for (const QStringList& cells : rows) {
        // The first cell goes in through InsertItem and the rest through SetItemText; a short row
        // leaves its remaining cells empty.
        const int row = m_list->InsertItem(m_list->GetItemCount(), cells.value(0));
        for (int column = 1; column < cells.size(); ++column)
            m_list->SetItemText(row, column, cells[column]);
        // A title, partner, basis or description text alone on its row may run over the empty
        // cells to its right instead of being cut at its column's edge.
        const QStringList right = cells.mid(2);
        // A row spans when cell 1 is non-empty and cells 2 onward are all empty. A row of only two
        // cells qualifies, since the remainder is then empty and std::all_of returns true.
        if (!cells.value(1).isEmpty() &&
            std::all_of(right.begin(), right.end(), [](const QString& cell) { return cell.isEmpty(); }))
            m_list->setSpan(row, 1, 1, DocPreviewRows::PreviewColumnCount - 1);
    }
    m_list->setUpdatesEnabled(true);
}

void CDocPreviewDlg::OnListDoubleClick() {
    const int row = m_list->GetFirstSelectedItem();
    if (row < 0)
        return;
    const QString code = m_list->GetItemText(row, 0);
    // Header and total rows fail IsItemCode or the existence check, so acting on them opens
    // nothing.
    if (!DocPreviewRows::IsItemCode(code) || !m_doc->ItemCodeExists(code))
        return;
    // The card fills this local item, which is discarded afterwards; nothing is written back from
    // here.
    st_stock_item item;
    if (m_doc->IsRecipe(code)) {
        CNewRecipe card(m_doc, CardMode::Edit, &item, code, nullptr, 1, -1, -1);
        card.DoModal();
    } else {
        CNewStockDlg card(m_doc, CardMode::Edit, &item, code, 1, -1, -1);
        card.DoModal();
    }
}
