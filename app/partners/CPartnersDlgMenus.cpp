// The register's menus (the list's menu 396 and the shorter "ОЩЕ ДЕЙСТВИЯ"), the command buttons
// beside the search box with their images and tooltips, the enabling rules of the commands and the
// quick views of the selected partner.
#include "app/partners/CPartnersDlg.h"

#include "app/partners/PartnerReportCommands.h"
#include "app/shell/UpdateCheck.h"
#include "app/shell/widgets/ButtonIcons.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/CommandMenu.h"
#include "app/shell/widgets/ListColumnLayout.h"
#include "helperfunc/CNumericEdit.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

using CommandMenu::PopupBegin;
using CommandMenu::PopupEnd;
using CommandMenu::Separator;

// Menu 396. The more-actions variant leaves out the first three groups (the entries of the
// buttons), so it starts with the partner's item data.
const CommandMenu::Entry ListMenu[] = {
    {CPartnersDlg::IdcNew, u"Създаване на нов клиент\tF5"},
    {CPartnersDlg::IdcNewSupplier, u"Създаване на нов доставчик\tShift+F5"},
    {Separator, nullptr},
    {CPartnersDlg::IdcChange, u"Преглед и промяна на данните на избрания контрагент\tF6"},
    {Separator, nullptr},
    {CPartnersDlg::IdDebts, u"Бърза справка за задълженията на избрания контрагент"},
    {CPartnersDlg::IdShowDeliveries, u"Покажи доставките от избрания доставчик"},
    {CPartnersDlg::IdShowSales, u"Покажи продажбите към избрания клиент"},
    {Separator, nullptr},
    {CPartnersDlg::IdItemCodes, u"Справка за допълнителните номенклатурните кодове по артикули"},
    {CPartnersDlg::IdItemDiscounts, u"Справка за специалните търговски отстъпки по артикули"},
    {CPartnersDlg::IdItemPrices, u"Справка за специалните цени по артикули"},
    {Separator, nullptr},
    {PopupBegin, u"Масова промяна на видимостта"},
    {CPartnersDlg::IdHide, u"Скрий и повече не показвай избраните контрагенти"},
    {CPartnersDlg::IdUnhide, u"Отмени скриването на избраните"},
    {PopupEnd, nullptr},
    {CPartnersDlg::IdDelete, u"Изтрий контрагента\tDEL"},
    {Separator, nullptr},
    {CPartnersDlg::IdImportCsv, u"Импорт на контрагенти от CSV файл..."},
    {Separator, nullptr},
    {CPartnersDlg::IdPrint, u"Печат\tF9"},
};
// Groups are counted between the separators of ListMenu from the top: the two new-partner entries,
// the change entry, and the debts, deliveries and sales entries. Skipping these three leaves the
// item data, visibility, delete, import and print entries in the more-actions menu.
constexpr int MoreActionsGroupsLeftOut = 3;

} // namespace

// Appends five buttons to the given row after anything it already holds, and stores them in
// members that stay nullptr until this runs. SetButtonIcons later gives images to all of them
// except the more-actions button.
void CPartnersDlg::AddCommandButtons(QHBoxLayout* row) {
    // Each button comes from MakeCommandButton, so a click sends its id through HandleCommand,
    // which reaches HandleListCommand for these ids.
    const auto button = [this, row](const QString& text, int id, const QString& tip) {
        QPushButton* added = MakeCommandButton(text, id, tip);
        row->addWidget(added);
        return added;
    };
    m_moreActions = button(u"ОЩЕ ДЕЙСТВИЯ"_s, IdcMoreActions,
                           u"Показва списък с други действия и операции в този модул"_s);
    // The empty text leaves only the image set by SetButtonIcons, so the tooltip is the button's
    // only wording.
    m_debts = button({}, IdDebts,
                     u"Показва бърза справка за задълженията от и към избрания контрагент (по информация "
                     u"от модул Приходи и разходи)"_s);
    m_deliveries =
        button({}, IdShowDeliveries, u"Показва бърза справка за доставките от избрания контрагент"_s);
    m_sales = button({}, IdShowSales, u"Показва бърза справка за продажбите към избрания контрагент"_s);
    m_help = button({}, IdcHelp, u"Зарежда ръководството за работа с модула"_s);

    // With the custom policy, the list emits customContextMenuRequested with a point in viewport
    // coordinates, which OnListContextMenu maps to the screen.
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &QWidget::customContextMenuRequested, this, &CPartnersDlg::OnListContextMenu);

    // The buttons follow the selection, once after a burst of changes (selecting many rows).
    auto* buttonsTimer = new QTimer(this);
    // A single shot with a 1 ms interval lets a burst of selection signals collapse. For example,
    // ten selectionChanged signals arriving before the timer fires give one UpdateButtons call.
    buttonsTimer->setSingleShot(true);
    buttonsTimer->setInterval(1);
    connect(buttonsTimer, &QTimer::timeout, this, &CPartnersDlg::UpdateButtons);
    // The timer is the connection's context object, so the connection ends when the timer is
    // destroyed along with the view.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, buttonsTimer, [buttonsTimer] {
        // The timer is not restarted while it is pending, so the call lands 1 ms after the first
        // change of the burst.
        if (!buttonsTimer->isActive())
            buttonsTimer->start();
    });
}

// The refresh image is chosen from the search text at the time of the call, and it stays that way
// until the next call.
void CPartnersDlg::SetButtonIcons() {
    struct ButtonIcon {
        QPushButton* button;
        QStyle::StandardPixmap icon;
    };
    // The refresh button clears the search while it holds a text, and shows that in its image.
    const bool searching = !m_search->text().isEmpty();
    const ButtonIcon icons[] = {
        {m_refresh, searching ? QStyle::SP_LineEditClearButton : QStyle::SP_BrowserReload},
        {m_new, QStyle::SP_FileIcon},
        {m_change, QStyle::SP_FileDialogDetailedView},
        {m_debts, QStyle::SP_FileDialogInfoView},
        {m_deliveries, QStyle::SP_ArrowDown},
        {m_sales, QStyle::SP_ArrowUp},
    };
    for (const ButtonIcon& entry : icons) {
        // The buttons made by AddCommandButtons are nullptr until it has run, and they are skipped
        // here instead of dereferenced.
        if (entry.button == nullptr)
            continue;
        entry.button->setIcon(style()->standardIcon(entry.icon));
        entry.button->setIconSize(QSize(16, 16));
    }
    if (m_help != nullptr) {
        m_help->setIcon(ButtonIcons::Help());
        m_help->setIconSize(QSize(16, 16));
    }
    // QIcon::fromTheme falls back to the style's standard icon when the desktop theme has no
    // "edit-find" image.
    m_search->SetIcon(
        QIcon::fromTheme(u"edit-find"_s, style()->standardIcon(QStyle::SP_FileDialogContentsView)), 16, 16,
        0);
}

// Returns false for any other id, so the caller can pass the command on. The two column commands
// need m_columnLayout, which SetupColumns creates.
bool CPartnersDlg::HandleListCommand(int commandId) {
    switch (commandId) {
    case IdcMoreActions:
        OnMoreActions();
        return true;
    case IdDebts:
        OnPartnerDebts();
        return true;
    case IdShowSales:
        OnShowDocuments(PartnerReportCommands::Documents::Sales);
        return true;
    case IdShowDeliveries:
        OnShowDocuments(PartnerReportCommands::Documents::Deliveries);
        return true;
    case IdItemCodes:
    case IdItemDiscounts:
    case IdItemPrices:
        OnPartnerItemData(commandId);
        return true;
    case IdImportCsv:
        OnImportCsv();
        return true;
    case IdChooseColumns:
        m_columnLayout->ChooseColumns();
        return true;
    case IdDefaultColumnWidths:
        m_columnLayout->RestoreDefaultWidths();
        return true;
    case IdcHelp:
        OnShowHelp();
        return true;
    default:
        return false;
    }
}

bool CPartnersDlg::IsCommandEnabled(int commandId) const {
    // The selected rows are counted once. The single-partner commands read only the first selected
    // row, so they need exactly one; hide and unhide act on all of them. With three rows selected,
    // IdcChange is off and IdHide is on; with none, both are off.
    const qsizetype selected = m_list->selectionModel()->selectedRows().size();
    switch (commandId) {
    case IdcChange:
    case IdDelete:
    case IdDebts:
    case IdShowSales:
    case IdShowDeliveries:
    case IdItemCodes:
    case IdItemDiscounts:
    case IdItemPrices:
        return selected == 1;
    case IdHide:
    case IdUnhide:
        return selected >= 1;
    default:
        // Any other id, including ids that belong to no menu here, counts as enabled.
        return true;
    }
}

// Builds a new menu on each call. Enabling is decided by IsCommandEnabled when the menu is built,
// and a chosen entry runs through HandleCommand.
QMenu* CPartnersDlg::BuildListMenu(bool moreActions) {
    CommandMenu::Rules rules;
    rules.groupsLeftOut = moreActions ? MoreActionsGroupsLeftOut : 0;
    rules.isEnabled = [this](int id) { return IsCommandEnabled(id); };
    return CommandMenu::Build(
        ListMenu, rules, [this](int id) { HandleCommand(id); }, this);
}

void CPartnersDlg::OnListContextMenu(const QPoint& position) {
    // A right click on a row outside the selection selects that row alone, as a left click would.
    const QModelIndex index = m_list->indexAt(position);
    // A right click on an already selected row keeps the whole selection, so the menu acts on all
    // of it. A click below the last row changes nothing.
    if (index.isValid() && !m_list->selectionModel()->isRowSelected(index.row()))
        SelectOnlyRow(index.row());
    CommandMenu::Popup(BuildListMenu(false), m_list->viewport()->mapToGlobal(position));
}

void CPartnersDlg::OnMoreActions() {
    // The menu drops down from the button's bottom-left corner.
    CommandMenu::Popup(BuildListMenu(true), m_moreActions->mapToGlobal(m_moreActions->rect().bottomLeft()));
}

void CPartnersDlg::OnPartnerDebts() {
    // With no selection or several selected rows, the command does nothing.
    if (IsCommandEnabled(IdDebts))
        PartnerReportCommands::ShowDebts(m_doc, SelectedPartnerId(), this);
}

void CPartnersDlg::OnShowDocuments(PartnerReportCommands::Documents kind) {
    // Both kinds share the one-row rule, so checking IdShowSales also covers deliveries.
    if (!IsCommandEnabled(IdShowSales))
        return;
    // The row and the partner id both come from the first selected row, so the name passed along
    // matches the id.
    const int row = m_list->GetFirstSelectedItem();
    PartnerReportCommands::ShowDocuments(m_doc, kind, SelectedPartnerId(),
                                         m_rows.Cell(row, PartnerListLoader::Name), this);
}

int CPartnersDlg::SelectedPartnerId() const {
    // Callers check IsCommandEnabled first, so exactly one row is selected here. The id is stored
    // as a cell and converted with toInt.
    return m_rows.Cell(m_list->GetFirstSelectedItem(), PartnerListLoader::PartnerId).toInt();
}

void CPartnersDlg::OnShowHelp() {
    // The guide is opened by its key, without any selection or state of the view.
    UpdateCheck::OpenGuide(u"partners-register"_s);
}
