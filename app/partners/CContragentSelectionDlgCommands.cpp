// The partner picker's commands on partners, its buttons and its right-click menu.
#include "app/partners/CContragentSelectionDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/StatementTransaction.h"
#include "app/data/UserRight.h"
#include "app/data/records/st_partner.h"
#include "app/partners/CNewContragentDlg.h"
#include "app/partners/NewPartnerRecord.h"
#include "app/partners/PartnerHiding.h"
#include "app/partners/PartnerItemDataCommand.h"
#include "app/partners/PartnerListRows.h"
#include "app/partners/PartnerReportCommands.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/CommandMenu.h"
#include "platform/MessageBox.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

using Cell = PartnerListLoader::Cell;

using CommandMenu::Separator;
// Menu ids are the same as the command ids of the buttons and keys, so HandleCommand serves all
// three. IsMenuCommandEnabled decides each entry's state when the menu is built.
const CommandMenu::Entry PickerMenu[] = {
    {CContragentSelectionDlg::IdDebts, u"Бърза справка за задълженията на избрания контрагент..."},
    {CContragentSelectionDlg::IdDeliveries, u"Покажи доставките от избрания доставчик..."},
    {CContragentSelectionDlg::IdSales, u"Покажи продажбите към избрания клиент..."},
    {Separator, nullptr},
    {CContragentSelectionDlg::IdItemCodes, u"Справка за допълнителните номенклатурните кодове по артикули"},
    {CContragentSelectionDlg::IdItemDiscounts, u"Справка за специалните търговски отстъпки по артикули"},
    {CContragentSelectionDlg::IdItemPrices, u"Справка за специалните цени по артикули"},
    {Separator, nullptr},
    {CContragentSelectionDlg::IdHide, u"Скрий и повече не показвай избраните контрагенти"},
    {CContragentSelectionDlg::IdUnhide, u"Отмени скриването на избраните"},
    {Separator, nullptr},
    {CContragentSelectionDlg::IdcNew, u"Създаване на нов контрагент...\tF5"},
    {CContragentSelectionDlg::IdcChange, u"Преглед и промяна на данните на избрания контрагент...\tF6"},
};

const QString PickerOnlyOnePartnerText = u"Необходимо е да изберете само един контрагент."_s;

} // namespace

// This is the single dispatch for buttons, shortcuts and the menu. The Clear button and F4 share
// OnClearSearch.
bool CContragentSelectionDlg::HandleCommand(int commandId) {
    switch (commandId) {
    case IdOk:
        OnChoose();
        return true;
    case IdcNew:
        OnNewPartner();
        return true;
    case IdcChange:
        OnEditPartner();
        return true;
    case IdcClear:
    case IdClearSearch:
        OnClearSearch();
        return true;
    case IdFocusSearch:
        // Focuses and selects the search text without reloading.
        m_search->setFocus();
        m_search->selectAll();
        return true;
    case IdHide:
        OnHidePartners(1);
        return true;
    case IdUnhide:
        OnHidePartners(0);
        return true;
    case IdDeliveries:
    case IdSales:
        OnPartnerDocuments(commandId);
        return true;
    case IdDebts:
    case IdItemCodes:
    case IdItemDiscounts:
    case IdItemPrices:
        OnPartnerReport(commandId);
        return true;
    default:
        return false;
    }
}

QPushButton* CContragentSelectionDlg::Button(int id) const {
    // Searches the nine buttons by the id kept in each object name. Commands such as IdHide have
    // no button and get null.
    for (QPushButton* button :
         {m_find, m_clear, m_choose, m_cancel, m_new, m_change, m_debts, m_deliveries, m_sales})
        if (button->objectName().toInt() == id)
            return button;
    return nullptr;
}

// ---- Buttons and menu ----------------------------------------------------------------------------

void CContragentSelectionDlg::BuildContextMenu() {
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is built on each request, so its enabled entries follow the selection at that
    // moment.
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        CommandMenu::Rules rules;
        rules.isEnabled = [this](int id) { return IsMenuCommandEnabled(id); };
        QMenu* menu = CommandMenu::Build(
            PickerMenu, rules, [this](int id) { HandleCommand(id); }, this);
        CommandMenu::Popup(menu, m_list->viewport()->mapToGlobal(pos));
    });
}

bool CContragentSelectionDlg::IsMenuCommandEnabled(int commandId) const {
    switch (commandId) {
    // New and Change are always enabled in the menu. Change with several rows selected then warns
    // through OnlySelectedRow.
    case IdcNew:
    case IdcChange:
        return true;
    case IdHide:
    // Hide and unhide work on any non-empty selection; every other entry needs exactly one row.
    case IdUnhide:
        return !SelectedRows().isEmpty();
    default:
        return SelectedRows().size() == 1;
    }
}

void CContragentSelectionDlg::UpdateButtons() {
    // The New button is not touched here and stays enabled.
    const bool one = SelectedRows().size() == 1;
    for (QPushButton* button : {m_change, m_choose, m_debts, m_deliveries, m_sales})
        button->setEnabled(one);
    m_clear->setEnabled(!m_search->text().isEmpty());
}

QList<int> CContragentSelectionDlg::SelectedRows() const {
    QList<int> rows;
    // Ranges can overlap or come in any order. Sort and unique return each row once, ascending:
    // ranges 5..6 and 2..5 give 2,3,4,5,6.
    for (const QItemSelectionRange& range : m_list->selectionModel()->selection())
        for (int row = range.top(); range.isValid() && row <= range.bottom(); ++row)
            rows.append(row);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

int CContragentSelectionDlg::OnlySelectedRow() {
    const QList<int> selected = SelectedRows();
    if (selected.size() > 1)
        ShowMessageBox(PickerOnlyOnePartnerText, mb::Ok | mb::IconInformation, u"Невалиден избор"_s);
    return selected.size() == 1 ? selected.first() : -1;
}

// ---- Partners ------------------------------------------------------------------------------------

void CContragentSelectionDlg::OnNewPartner() {
    if (RefuseWithoutRight(*m_doc, UserRight::CreatePartners))
        return;
    st_partner partner;
    NewPartnerRecord(m_newPartnerKind, &partner, true);
    CNewContragentDlg card(m_doc, &partner, 0, 0, this);
    // A cancelled card, or AddPartner not returning 1, leaves the list unchanged.
    if (card.exec() != QDialog::Accepted || m_doc->AddPartner(&partner) != 1)
        return;
    // The new partner is appended as the last row instead of reloading, so it ignores the current
    // sort until the next load.
    std::vector<ListRow> added{PartnerListRow(partner)};
    m_rows.AppendRows(&added);
    const int row = m_rows.RowCount() - 1;
    m_list->SetItemCount(m_rows.RowCount());
    m_list->SelectItem(row);
    m_list->scrollTo(m_list->model()->index(row, 0));
    m_list->setFocus();
    UpdateButtons();
    // When the caller asked for it, the new partner is chosen at once, which closes the picker.
    if (m_chooseNewPartner == 1)
        OnChoose();
}

void CContragentSelectionDlg::OnEditPartner() {
    if (RefuseWithoutRight(*m_doc, UserRight::ChangePartners))
        return;
    const int row = OnlySelectedRow();
    if (row < 0)
        return;
    st_partner partner;
    if (m_doc->LoadPartner(m_rows.Cell(row, Cell::PartnerId).toInt(), &partner) != 1)
        return;
    // The record as loaded goes to UpdatePartner together with the edited one.
    const st_partner loaded = partner;
    CNewContragentDlg card(m_doc, &partner, 0, 0, this);
    if (card.exec() != QDialog::Accepted)
        return;
    const SaveRefusalWatch refusal;
    // When the save is refused, the refusal has already told the operator. The generic error
    // appears only for other failures.
    if (m_doc->UpdatePartner(loaded, &partner) != 1) {
        // A partner deleted meanwhile is told once, by the refusal.
        if (!refusal.Refused())
            ShowMessageBox(
                u"Възникна грешка. Програмата не успя да съхрани данните. Моля, опитайте отново."_s,
                mb::Ok | mb::IconError);
        return;
    }
    // The row keeps its place and takes the stored texts.
    const ListRow changed = PartnerListRow(partner);
    // The same row takes the stored texts cell by cell, so the selection and position do not
    // change.
    for (int cell = 0; cell < changed.CellCount(); ++cell)
        m_rows.SetCell(row, cell, changed.Cell(cell).toString());
    m_list->RefreshItems();
    UpdateButtons();
}

void CContragentSelectionDlg::OnHidePartners(int hidden) {
    const QList<int> selected = SelectedRows();
    QStringList ids;
    for (const int row : selected)
        ids << m_rows.Cell(row, Cell::PartnerId);
    PartnerHiding::Run(*m_doc, ids, hidden, [&] {
        // A partner shown again stays where it is; hidden ones leave the list.
        if (hidden != 1)
            return;
        m_list->clearSelection();
        // From PartnerHiding::ReloadFromRows selected rows upward, the list reloads instead of
        // removing rows one by one.
        if (selected.size() >= PartnerHiding::ReloadFromRows) {
            LoadList();
            return;
        }
        // Rows are removed from the highest index down, so earlier indices stay valid. For rows 2
        // and 5, row 5 goes first and then row 2.
        for (auto row = selected.crbegin(); row != selected.crend(); ++row)
            m_rows.RemoveRow(*row);
        m_list->SetItemCount(m_rows.RowCount());
        UpdateButtons();
    });
}

void CContragentSelectionDlg::OnPartnerDocuments(int commandId) {
    const int row = OnlySelectedRow();
    if (row < 0)
        return;
    PartnerReportCommands::ShowDocuments(
        *m_doc,
        commandId == IdDeliveries ? PartnerReportCommands::Documents::Deliveries
                                  : PartnerReportCommands::Documents::Sales,
        m_rows.Cell(row, Cell::PartnerId).toInt(), m_rows.Cell(row, Cell::Name), this);
}

void CContragentSelectionDlg::OnPartnerReport(int commandId) {
    const QList<int> selected = SelectedRows();
    // Unlike OnPartnerDocuments, several selected rows return silently here, without the message.
    if (selected.size() != 1)
        return;
    const int partnerId = m_rows.Cell(selected.first(), Cell::PartnerId).toInt();
    if (commandId == IdDebts)
        PartnerReportCommands::ShowDebts(*m_doc, partnerId, this);
    else
        OpenPartnerItemData(*m_doc, commandId - IdItemCodes, partnerId, this);
}
