/*
 * Lists the products and services whose composition holds m_itemCode, with rows read by
 * RecipesUsingItemQuery::Load. DoModal first runs OnInitDialog, which builds the columns and fills
 * the list; with no rows it shows only an information message and never executes the dialog. The
 * selection drives UpdateButton. OnOpenRecipe, reached from the button or the Enter key, loads the
 * chosen item and opens the card that fits its kind. After an accepted recipe card, the row is
 * refreshed from the component quantity as stored.
 */
#include "app/items/RecipesUsingItemDlg.h"
#include "app/data/UserRight.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_stock_item.h"
#include "app/items/CNewRecipe.h"
#include "app/items/CNewStockDlg.h"
#include "app/items/RecipesUsingItemQuery.h"
#include "app/shell/CBrinvastelApp.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/ListEnterKey.h"
#include "app/shell/widgets/MainWindowParent.h"
#include "app/shell/widgets/TypedComparer.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// Position 12 of the rights: changing products and services.

enum Column { ColCode, ColName, ColKind, ColQuantity };
} // namespace

RecipesUsingItemDlg::RecipesUsingItemDlg(CBrinvastelDoc& doc, const QString& itemCode, QWidget*)
    : QDialog(MainWindowParent()), m_doc(doc), m_itemCode(itemCode), m_list(new CSortedListCtrl(this)),
      m_open(new QPushButton(u"Преглед и промяна на рецептата"_s, this)) {
    setWindowTitle(u"Разходни норми, включващи избрания материал"_s);
    auto* ok = new QPushButton(u"OK"_s, this);
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_open);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(CBrinvastelApp::ScaleForDpi(650, 1), CBrinvastelApp::ScaleForDpi(400, 0));

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_open, &QPushButton::clicked, this, &RecipesUsingItemDlg::OnOpenRecipe);
    // Enter on a list row acts like the open button.
    ListEnterKey::ActOnEntry(m_list, [this] { OnOpenRecipe(); });
}

int RecipesUsingItemDlg::DoModal() {
    // A false result means the information message has already been shown, so the dialog is never
    // executed.
    if (!OnInitDialog())
        return mb::IdCancel;
    return exec() == QDialog::Accepted ? mb::IdOk : mb::IdCancel;
}

bool RecipesUsingItemDlg::OnInitDialog() {
    struct ColumnLayout {
        const char16_t* caption;
        Qt::Alignment alignment;
        int width;
        int sortType;
    };
    // Only the quantity column sorts as a decimal, and only that column is marked as a figure
    // column.
    const ColumnLayout columns[] = {{u"код", Qt::AlignLeft, 110, SortType::Text},
                                    {u"наименование", Qt::AlignLeft, 320, SortType::Text},
                                    {u"тип", Qt::AlignHCenter, 60, SortType::Text},
                                    {u"количество", Qt::AlignRight, 85, SortType::Decimal}};
    for (int column = 0; column < 4; ++column) {
        const ColumnLayout& layout = columns[column];
        m_list->InsertColumn(column, QString::fromUtf16(layout.caption), layout.alignment,
                             CBrinvastelApp::ScaleForDpi(layout.width, 1));
        m_list->SetColumnType(column, layout.sortType);
        if (layout.sortType == SortType::Decimal)
            m_list->SetFigureColumn(column);
    }
    m_list->SetTypedSort(1);
    m_list->setShowGrid(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &RecipesUsingItemDlg::UpdateButton);

    FillList();
    UpdateButton();
    // FillList ignores Load's result, so a failed read also leaves the list empty and ends here
    // with the same message.
    if (m_list->GetItemCount() == 0) {
        ShowMessageBox(u"В момента този артикул не се използва като материал в нито една разходна норма."_s,
                       mb::IconInformation);
        return false;
    }
    return true;
}

void RecipesUsingItemDlg::FillList() {
    m_list->DeleteAllItems();
    std::vector<RecipesUsingItemQuery::Row> rows;
    RecipesUsingItemQuery::Load(m_doc, m_itemCode, &rows);
    for (const RecipesUsingItemQuery::Row& row : rows) {
        const int index = m_list->InsertItem(m_list->GetItemCount(), row.code);
        m_list->SetItemText(index, ColName, row.name);
        m_list->SetItemText(index, ColKind, row.kind);
        m_list->SetItemText(index, ColQuantity, row.quantity);
    }
    // Selecting the first row means the open button starts out enabled when there is anything to
    // open.
    if (m_list->GetItemCount() > 0)
        m_list->SelectItem(0);
}

void RecipesUsingItemDlg::UpdateButton() {
    const QItemSelectionModel* selection = m_list->selectionModel();
    // Opening needs exactly one selected row, which is the row OnOpenRecipe takes from
    // GetFirstSelectedItem.
    m_open->setEnabled(selection != nullptr && selection->selectedRows().size() == 1);
    // Without the ChangeItems right the card still opens, and the caption promises only viewing.
    m_open->setText(HasRight(m_doc, UserRight::ChangeItems) ? u"Преглед и промяна на рецептата"_s
                                                            : u"Преглед на рецептата"_s);
}

void RecipesUsingItemDlg::OnOpenRecipe() {
    const int row = m_list->GetFirstSelectedItem();
    if (row < 0)
        return;
    const QString code = m_list->GetItemText(row, ColCode);
    st_stock_item item;
    // When the item cannot be loaded, no card opens and the list stays as it was.
    if (!m_doc.LoadItem(code, &item, 0, -1, -1, -2))
        return;
    const bool mayEdit = HasRight(m_doc, UserRight::ChangeItems);
    // A recipe opens in the recipe card, and any other item opens in the stock card.
    if (item.is_recipe == 1) {
        CNewRecipe card(&m_doc, CardMode::Edit, &item, code, nullptr, mayEdit ? 0 : 1, -1, -1, this);
        // The row is refreshed only after OK from an operator with the right. The quantity is read
        // again for item.code, so the row follows the item as it stands after the card.
        if (card.DoModal() == mb::IdOk && mayEdit) {
            const double quantity = m_doc.GetComponentQuantity(m_itemCode, item.code);
            if (quantity != 0.0) {
                m_list->SetItemText(row, ColCode, item.code);
                m_list->SetItemText(row, ColName, item.stock_name);
                m_list->SetItemText(row, ColKind,
                                    RecipesUsingItemQuery::KindText(item.is_recipe, item.is_service));
                // The quantity is formatted as Load formats it, so refreshed rows look like rows
                // that were loaded.
                m_list->SetItemText(row, ColQuantity, RoundNumberAsStr(quantity, 5, 0));
            } else {
                // The recipe no longer uses the item.
                m_list->DeleteItem(row);
            }
        }
    } else {
        // The stock card's result is not used, and its row is not refreshed.
        CNewStockDlg card(&m_doc, CardMode::Edit, &item, code, 1, -1, -1, this);
        card.DoModal();
    }
    m_list->setFocus();
    // A deleted row may leave nothing selected, so the button state is worked out again.
    UpdateButton();
}
