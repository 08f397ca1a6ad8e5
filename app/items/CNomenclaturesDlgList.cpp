// The register's list: columns, row painting, sorting, the header's menu, the popup
// menus and the enabling rules of the register's commands.
#include "app/items/CNomenclaturesDlg.h"

#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/ColumnCatalogue.h"
#include "app/shell/widgets/CommandMenu.h"
#include "app/shell/widgets/ListColumnLayout.h"
#include "app/shell/widgets/TypedComparer.h"

#include <QCursor>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <initializer_list>

using namespace Qt::StringLiterals;

namespace {

using Row = st_items_register_row;

// One entry of the column table: the caption, the alignment of the column's cells and the sort
// type that the list is given for the column.
struct ListColumn {
    const char16_t* caption;
    Qt::Alignment alignment;
    int sortType;
};

// The list's columns in cell order; widths come from the column catalogue of list 25. Column 0
// takes the decimal type instead when item codes are numeric.
const ListColumn Columns[Row::CellCount] = {
    {u"код", Qt::AlignLeft, SortType::Text},
    {u"наименование", Qt::AlignLeft, SortType::Text},
    {u"група", Qt::AlignLeft, SortType::Text},
    {u"мярка", Qt::AlignHCenter, SortType::Text},
    {u"количество", Qt::AlignRight, SortType::Decimal},
    {u"мин. к-во", Qt::AlignRight, SortType::Decimal},
    {u"прод. цена 1", Qt::AlignRight, SortType::Decimal},
    {u"прод. цена 2", Qt::AlignRight, SortType::Decimal},
    {u"себестойност", Qt::AlignRight, SortType::Decimal},
    {u"посл. дост.", Qt::AlignRight, SortType::Decimal},
    {u"материал", Qt::AlignHCenter, SortType::Text},
    {u"изделие", Qt::AlignHCenter, SortType::Text},
    {u"услуга", Qt::AlignHCenter, SortType::Text},
    {u"баркод", Qt::AlignHCenter, SortType::Text},
    {u"допълн. мярка", Qt::AlignHCenter, SortType::Text},
    {u"локация", Qt::AlignLeft, SortType::Text},
    {u"допълнително описание", Qt::AlignLeft, SortType::Text},
};

using CommandMenu::PopupBegin;
using CommandMenu::PopupEnd;
using CommandMenu::Separator;
using MenuEntry = CommandMenu::Entry;

using Id = CNomenclaturesDlg::Id;

// The list's menu. The more-actions variant leaves out everything up to the second
// separator (the entries of the four item-card buttons).
const MenuEntry ItemsMenu[] = {
    {Id::IDC_NEW_GOODS, u"Създаване на нова стока или материал\tF5"},
    {Id::IDC_NEW_RECIPE, u"Създаване на ново изделие или услуга\tShift+F5"},
    {Separator, nullptr},
    {Id::IDC_CHANGE, u"Промяна на избрания артикул"},
    {Id::IDC_COPY, u"Създай копие на избрания артикул\tF8"},
    {Separator, nullptr},
    {Id::IDC_STOCK_BY_STORE, u"Покажи наличността на избрания артикул по обекти"},
    {Id::ID_RECIPES_USING_ITEM,
     u"Покажи списък с изделията и услугите, в които избраният артикулът е материал"},
    {Id::IDC_DELIVERIES, u"Покажи доставките на избрания артикул"},
    {Id::IDC_SALES, u"Покажи продажбите на избрания артикул"},
    {Separator, nullptr},
    {Id::ID_DELETE, u"Изтриване или скриване на артикул\tDEL"},
    {PopupBegin, u"Масова промяна на видимостта"},
    {Id::ID_HIDE_SELECTED, u"Скрий и повече не показвай избраните артикули"},
    {Id::ID_UNHIDE_SELECTED, u"Отмени скриването на избраните"},
    {PopupEnd, nullptr},
    {Separator, nullptr},
    {Id::ID_CHANGE_GROUP, u"Масова промяна на артикулната група"},
    {Id::ID_CHANGE_MIN_QUANTITY, u"Масова промяна на минималните наличности на избраните артикули"},
    {Id::ID_CLIENT_DISCOUNT, u"Масова промяна на търговската отстъпка за избран клиент"},
    {Separator, nullptr},
    {Id::ID_MAKE_BASE_MATERIAL, u"Трансформация на стока в основен материал"},
    {Id::ID_MAKE_AUX_MATERIAL, u"Трансформация на стока в спомагателен материал"},
    {Id::ID_GOODS_TO_PRODUCT, u"От стока/материал - в разходна норма на изделие"},
    {Id::ID_GOODS_TO_SERVICE, u"От стока/материал - в разходна норма на услуга"},
    {Id::ID_RECIPE_TO_GOODS, u"От разходна норма - в стока"},
    {Separator, nullptr},
    {Id::ID_PRICES_WITH_VAT, u"Показвай продажните цени с начислен ДДС"},
    {Separator, nullptr},
    {PopupBegin, u"Импорт"},
    {Id::ID_IMPORT_ITEMS_CSV, u"Импортиране на нови стоки и материали от CSV файл..."},
    {Id::ID_IMPORT_PRICES_CSV, u"Актуализация на цените от CSV файл..."},
    {Id::ID_UPDATE_WEIGHTS_CSV, u"Актуализация на теглата от CSV файл..."},
    {Id::ID_UPDATE_DATA_FILES_CSV,
     u"Актуализация на имената на файловете с допълнителни данни от CSV файл..."},
    {Id::ID_UPDATE_IMAGES_CSV, u"Актуализация на имената на файловете с изображения от CSV файл..."},
    {PopupEnd, nullptr},
    {PopupBegin, u"Експорт"},
    {Id::ID_EXPORT_CSV, u"Експорт на показаните артикули в CSV файл..."},
    {Id::ID_EXPORT_TEXT, u"Експорт на показаните артикули в текстов файл..."},
    {Id::ID_EXPORT_PRICES, u"Експорт на цените в CSV файл..."},
    {Id::ID_EXPORT_BARCODES, u"Експорт на баркодовете в CSV файл..."},
    {Id::ID_EXPORT_QUANTITIES, u"Експорт на наличностите в CSV файл..."},
    {PopupEnd, nullptr},
    {Separator, nullptr},
    {Id::ID_PRINT, u"Печат\tF9"},
};

// Paints a row as the register colours it: short of its minimum quantity in red (services have
// no stock), else services blue, products green, the rest black; even rows on a light tint.
class RegisterRowDelegate : public QStyledItemDelegate {
public:
    // Keeps a reference to the dialog's row store, not a copy, so every paint reads the rows as
    // they stand.
    RegisterRowDelegate(const ItemsRegisterRowStore& rows, QObject* parent)
        : QStyledItemDelegate(parent), m_rows(rows) {}

protected:
    // Rows 0, 2, 4 and so on get the light tint; every row's text colour comes from TextColour.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const int row = index.row();
        if (row % 2 == 0)
            option->backgroundBrush = QColor(255, 250, 248);
        option->palette.setColor(QPalette::Text, TextColour(row));
    }

private:
    // The shortage test comes first, so a short product paints red rather than green. Example:
    // minimum 5 and quantity 3 on a non-service row gives red. A minimum of 0 never gives red. A
    // service is blue whatever its quantities.
    QColor TextColour(int row) const {
        const bool service = m_rows.IsServiceRecipe(row);
        const double minimum = TypedComparer::DecimalOf(m_rows.Cell(row, Row::MinQuantity));
        const double quantity = TypedComparer::DecimalOf(m_rows.Cell(row, Row::Quantity));
        if (!service && minimum > 0.0 && minimum > quantity)
            return QColor(255, 0, 0);
        if (service)
            return QColor(0, 0, 255);
        if (m_rows.IsProductRecipe(row))
            return QColor(0, 128, 43);
        return QColor(0, 0, 0);
    }

    const ItemsRegisterRowStore& m_rows;
};

} // namespace

// Runs once: the column layout it creates serves as the guard for later calls. Existing columns
// are deleted and each column is inserted with the catalogue's default width. Only after that does
// the layout apply the remembered widths, which override the defaults.
void CNomenclaturesDlg::InitListColumns() {
    if (m_columnLayout != nullptr)
        return;
    while (m_list->GetColumnCount() > 0)
        m_list->DeleteColumn(0);
    for (int column = 0; column < Row::CellCount; ++column)
        m_list->InsertColumn(column, QString::fromUtf16(Columns[column].caption), Columns[column].alignment,
                             ColumnCatalogue::DefaultWidth(ListLayoutId, column));
    m_columnLayout = new ListColumnLayout(m_list, ListLayoutId);
    m_columnLayout->ApplyRememberedWidths();

    for (int column = 0; column < Row::CellCount; ++column)
        m_list->SetColumnType(column, Columns[column].sortType);
    // With numeric codes the code column sorts as a decimal, so code 10 comes after code 9.
    if (m_numericCodes == 1)
        m_list->SetColumnType(Row::Code, SortType::Decimal);
    // The view sorts its own rows; the list only reports the header clicks.
    m_list->SetTypedSort(0);
    // The list's own sorting is off and header clicks are forwarded. Only button 0 reaches
    // OnHeaderItemClick.
    m_list->DisableSorting();
    m_list->SetForwardHeaderClicks(true);
    connect(m_list, &CSortedListCtrl::headerItemClicked, this, [this](int column, int button) {
        if (button == 0)
            OnHeaderItemClick(column);
    });

    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setShowGrid(true);
    m_list->setFont(QFont(u"Arial"_s, 10));
    // Row height is the font height plus 6 pixels of padding.
    m_list->verticalHeader()->setDefaultSectionSize(m_list->fontMetrics().height() + 6);

    // Menu 394 goes through the view's commands like every other menu of the register.
    m_columnLayout->SetCommandHandler([this](int id) { HandleCommand(id); });
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &QWidget::customContextMenuRequested, this, &CNomenclaturesDlg::OnListContextMenu);

    // A single-shot timer of 1 ms collects a burst of selection changes into one UpdateButtons
    // call.
    m_buttonsTimer = new QTimer(this);
    m_buttonsTimer->setSingleShot(true);
    m_buttonsTimer->setInterval(1);
    connect(m_buttonsTimer, &QTimer::timeout, this, &CNomenclaturesDlg::UpdateButtons);
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CNomenclaturesDlg::OnSelectionChanged);

    InstallRowPainting();
}

void CNomenclaturesDlg::InstallRowPainting() {
    // The delegate is parented to the list, which owns it.
    m_list->setItemDelegate(new RegisterRowDelegate(m_rows, m_list));
    m_list->SetHeaderTextColour();
}

// Ignored while rows are loading or for a column outside the cell range.
void CNomenclaturesDlg::OnHeaderItemClick(int column) {
    // Rows still arriving would land after the sorted ones: the list sorts once it is complete.
    if (IsLoading() || column < 0 || column >= Row::CellCount)
        return;
    // Clicking the sorted column flips the direction; a new column starts ascending. Example:
    // sorted by column 2 ascending, a click on 2 gives descending and a click on 3 gives
    // ascending.
    m_sortAscending = column != m_sortColumn || !m_sortAscending;
    m_sortColumn = column;
    const int type = m_list->GetColumnType(column);
    // Painting is held off and a wait cursor shown while the store sorts; the list is refreshed
    // once afterwards.
    m_list->setUpdatesEnabled(false);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_rows.SortRows(column, type, m_sortAscending);
    QGuiApplication::restoreOverrideCursor();
    m_list->RefreshItems();
    m_list->setUpdatesEnabled(true);
}

void CNomenclaturesDlg::OnHideShowColumns() {
    if (m_columnLayout != nullptr)
        m_columnLayout->ChooseColumns();
}

void CNomenclaturesDlg::OnDefaultColumnWidths() {
    if (m_columnLayout != nullptr)
        m_columnLayout->RestoreDefaultWidths();
}

void CNomenclaturesDlg::OnListContextMenu(const QPoint& position) {
    // A right click on a row outside the selection selects that row alone, as a left click would.
    const QModelIndex index = m_list->indexAt(position);
    // Selection is tested on the row's column-0 index, so a click on any cell of a selected row
    // keeps the whole selection.
    if (index.isValid() && !m_list->selectionModel()->isSelected(m_list->Model()->index(index.row(), 0)))
        m_list->SelectItem(index.row());
    ShowPopup(BuildItemsMenu(false), m_list->viewport()->mapToGlobal(position));
}

// The menu opens under the button's bottom-left corner, or at the cursor if there is no button.
void CNomenclaturesDlg::OnMoreActions() {
    const QPoint at = m_moreActions != nullptr
                          ? m_moreActions->mapToGlobal(m_moreActions->rect().bottomLeft())
                          : QCursor::pos();
    ShowPopup(BuildItemsMenu(true), at);
}

void CNomenclaturesDlg::OnSettingsMenu() {
    const QPoint at =
        m_settings != nullptr ? m_settings->mapToGlobal(m_settings->rect().bottomLeft()) : QCursor::pos();
    ShowPopup(BuildSettingsMenu(), at);
}

void CNomenclaturesDlg::ShowPopup(QMenu* menu, const QPoint& globalPosition) {
    CommandMenu::Popup(menu, globalPosition);
}

void CNomenclaturesDlg::OnSelectionChanged() {
    // A selection of many rows changes the selection many times: one update after the burst.
    if (m_buttonsTimer != nullptr && !m_buttonsTimer->isActive())
        m_buttonsTimer->start();
}

// Counts distinct selected rows across the selection ranges and stops as soon as limit is reached.
// Example: with 500 rows selected and limit 2, it returns 2 after the second row. A missing list
// or selection model gives 0.
int CNomenclaturesDlg::SelectedRowCount(int limit) const {
    if (m_list == nullptr || m_list->selectionModel() == nullptr)
        return 0;
    QList<int> rows;
    for (const QItemSelectionRange& range : m_list->selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            if (rows.contains(row))
                continue;
            rows.append(row);
            if (rows.size() >= limit)
                return limit;
        }
    }
    return int(rows.size());
}

// The six single-item buttons are enabled only when exactly one row is selected; a count of 2
// stands for any larger selection.
void CNomenclaturesDlg::UpdateButtons() {
    const bool one = SelectedRowCount(2) == 1;
    for (QWidget* button : std::initializer_list<QWidget*>{m_change, m_copy, m_deliveries, m_sales,
                                                           m_stockByStore, m_production}) {
        if (button != nullptr)
            button->setEnabled(one);
    }
}

// The recipe test runs only after one is true, because && short-circuits, so it always reads an
// actual selected row.
bool CNomenclaturesDlg::IsCommandEnabled(int commandId) const {
    const int selected = SelectedRowCount(2);
    const bool one = selected == 1;
    const bool rows = selected >= 1;
    const auto recipe = [this] {
        const int row = FirstSelectedRow();
        return m_rows.IsRecipe(row);
    };
    switch (commandId) {
    case IDC_CHANGE:
    case IDC_COPY:
    case ID_DELETE:
    case IDC_STOCK_BY_STORE:
    case ID_RECIPES_USING_ITEM:
    case IDC_DELIVERIES:
    case IDC_SALES:
    case IDC_PRODUCTION:
        return one;
    case ID_GOODS_TO_PRODUCT:
    case ID_GOODS_TO_SERVICE:
        return one && !recipe();
    case ID_RECIPE_TO_GOODS:
        return one && recipe();
    case ID_HIDE_SELECTED:
    case ID_UNHIDE_SELECTED:
    case ID_CHANGE_GROUP:
    case ID_CHANGE_MIN_QUANTITY:
    case ID_CLIENT_DISCOUNT:
        return rows;
    case ID_MAKE_BASE_MATERIAL:
    case ID_MAKE_AUX_MATERIAL:
        // The material commands need selected rows and are disabled on tabs 3 and 4.
        return rows && m_currentTab != 3 && m_currentTab != 4;
    case ID_PRICES_WITH_VAT:
        return m_vatRegistered != 0;
    case ID_PRINT:
        return m_list != nullptr && m_list->GetItemCount() > 0;
    default:
        // Commands without a rule here are always enabled.
        return true;
    }
}

// Builds the item menu from the table. Enabling and check marks come from callbacks, and a chosen
// entry runs through HandleCommand. With groupsLeftOut set to 2, the more-actions variant starts
// at the stock-by-store entry.
QMenu* CNomenclaturesDlg::BuildItemsMenu(bool moreActions) {
    CommandMenu::Rules rules;
    // The more-actions variant leaves out the first two groups with the separators closing them.
    rules.groupsLeftOut = moreActions ? 2 : 0;
    rules.isEnabled = [this](int id) { return IsCommandEnabled(id); };
    rules.checkState = [this](int id) { return OptionCheckState(id); };
    return CommandMenu::Build(
        ItemsMenu, rules, [this](int id) { HandleCommand(id); }, this);
}
