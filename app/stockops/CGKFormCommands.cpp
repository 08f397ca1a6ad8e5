// The warranty card view's commands.
#include "app/stockops/CGKForm.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_partner.h"
#include "app/data/records/st_stock_item.h"
#include "app/items/CNomenclatureSelectionDlg.h"
#include "app/partners/CContragentSelectionDlg.h"
#include "app/shell/DocumentBrowserHook.h"
#include "app/shell/ProgramPrinter.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/CommandMenu.h"
#include "app/shell/widgets/ListColumnLayout.h"
#include "app/stockops/CGKDetailsDlg.h"
#include "app/stockops/CGKEditItemDlg.h"
#include "app/stockops/WarrantyCardBase.h"
#include "app/stockops/WarrantyCardLines.h"
#include "app/stockops/WarrantyCardPrintLayout.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"

#include <QMenu>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Each entry's id goes back through HandleCommand when it is chosen from the НОВА КАРТА menu.
const CommandMenu::Entry NewCardMenu[] = {
    {CGKForm::IdCardFromStockNote, u"Гаранционна карта към Стокова Разписка..."},
    {CGKForm::IdCardFromInvoice, u"Гаранционна карта към Фактура..."},
    {CGKForm::IdFreeCard, u"Гаранционна карта с произволни артикули"},
};

} // namespace

// Every handled id returns true; ids not listed go to CModuleView. IdAddLine and IdAddLineKey
// share one handler, and the number label's control id, IdcNumber, is also accepted as a command.
bool CGKForm::HandleCommand(int commandId) {
    switch (commandId) {
    case IdNewCard:
        OnNewCardMenu();
        return true;
    case IdCardFromInvoice:
        OnCardFromBase(WarrantyBase::Invoice);
        return true;
    case IdCardFromStockNote:
        OnCardFromBase(WarrantyBase::StockNote);
        return true;
    case IdFreeCard:
        OnFreeCard();
        return true;
    case IdLoadCard:
        OnLoadCard();
        return true;
    case IdEditLine:
        OnEditLine();
        return true;
    case IdDeleteLines:
        OnDeleteLines();
        return true;
    case IdSplit:
        OnSplit();
        return true;
    case IdMerge:
        OnMerge();
        return true;
    case IdConditions:
        OnConditions();
        return true;
    case IdSave:
        OnSave();
        return true;
    case IdAddLine:
    case IdAddLineKey:
        OnAddLine();
        return true;
    case IdChooseCustomer:
        OnChooseCustomer();
        return true;
    case IdPrint:
        OnPrint();
        return true;
    case IdNewCustomer:
        OnNewCustomer();
        return true;
    case IdSettingsMenu:
        OnSettingsMenu();
        return true;
    case IdTogglePrintCodes:
        OnTogglePrintCodes();
        return true;
    case IdTogglePlacement:
        OnTogglePlacement();
        return true;
    case IdHelp:
        OnHelp();
        return true;
    case IdcNumber:
        OnNumberLabelClicked();
        return true;
    case IdColumnChooser:
        ColumnLayout().ChooseColumns();
        return true;
    case IdDefaultColumnWidths:
        ColumnLayout().RestoreDefaultWidths();
        return true;
    default:
        return CModuleView::HandleCommand(commandId);
    }
}

void CGKForm::OnNewCardMenu() {
    // The menu is built on each click and pops up under the button's bottom-left corner.
    QMenu* menu = CommandMenu::Build(
        NewCardMenu, {}, [this](int id) { HandleCommand(id); }, this);
    QWidget* button = Control(IdNewCard);
    CommandMenu::Popup(menu, button->mapToGlobal(button->rect().bottomLeft()));
}

UserRight CGKForm::CardRight() const {
    return m_session.IsNew() ? UserRight::CreateWarrantyCards : UserRight::EditWarrantyCards;
}

// True means stop: the card has unsaved changes and the operator did not answer Yes. An unchanged
// card never asks.
bool CGKForm::RefuseToDiscard() {
    return m_session.IsModified() &&
           ShowMessageBox(
               u"В документа има незаписани данни. Ако продължите ще ги загубите. Сигурни ли сте, че "
               u"желаете да продължите?"_s,
               mb::YesNo | mb::IconQuestion) != mb::IdYes;
}

void CGKForm::OnCardFromBase(WarrantyBase kind) {
    const bool invoice = kind == WarrantyBase::Invoice;
    // The rights are checked before the discard question, and the || stops at the first refusal,
    // so the question is never asked when a right is missing.
    if (RefuseWithoutRight(m_doc, invoice ? UserRight::LoadInvoices : UserRight::LoadStockNotes) ||
        RefuseWithoutRight(m_doc, UserRight::CreateWarrantyCards) || RefuseToDiscard())
        return;
    DocumentBrowserRequest request;
    request.mode = invoice ? 3 : 1;
    request.withoutCreditNotes = true;
    // Filtering by customer is offered only for a new card that already has a customer.
    if (m_session.Card().customerId != 0 && m_session.IsNew() &&
        ShowMessageBox(u"Да се покажат ли само документите към избрания клиент?"_s,
                       mb::YesNo | mb::IconQuestion, u"Филтриране по клиент"_s) == mb::IdYes)
        request.partnerId = m_session.Card().customerId;
    std::optional<ChosenDocument> chosen = DocumentBrowserHook::ChooseOne(m_doc, request, this);
    if (!chosen.has_value())
        return;
    // A credit note gets an explicit refusal; every other result but Usable returns without a
    // message here.
    const WarrantyCardBase::BaseCheck check =
        WarrantyCardBase::CheckBase(m_doc, kind, chosen->number, &chosen->docType);
    if (check == WarrantyCardBase::BaseCheck::CreditNote)
        ShowMessageBox(WarrantyCardBase::CreditNoteRefusal(kind), mb::Ok | mb::IconError);
    if (check != WarrantyCardBase::BaseCheck::Usable)
        return;
    if (!m_session.StartFromBase(m_doc, kind, chosen->number, chosen->date, chosen->docType))
        return;
    st_partner partner;
    // The second argument is 2 for an invoice and 1 for a stock note. A partner id of 0 leaves the
    // new card without a customer and only shows an error; a partner that fails to load is skipped
    // with no message.
    const int partnerId = m_doc.GetDocumentPartner(chosen->number, invoice ? 2 : 1, nullptr, chosen->docType);
    if (partnerId == 0)
        ShowMessageBox(u"Грешка: Програмата не успя да извлече името на клиента."_s);
    else if (m_doc.LoadPartner(partnerId, &partner) == 1)
        m_session.SetCustomerFromPartner(partner);
    FillControls();
    // The keyboard goes to the first line, selected.
    if (m_list->GetItemCount() > 0)
        m_list->SelectItem(0);
    m_list->setFocus();
}

void CGKForm::OnFreeCard() {
    if (RefuseWithoutRight(m_doc, UserRight::CreateWarrantyCards) || RefuseToDiscard())
        return;
    // The same fresh start as in OnInitialUpdate, dated today at midnight.
    m_session.StartNew(m_doc, QDateTime(QDate::currentDate(), QTime(0, 0)));
    FillControls();
}

void CGKForm::OnLoadCard() {
    if (RefuseWithoutRight(m_doc, UserRight::LoadWarrantyCards) || RefuseToDiscard())
        return;
    DocumentBrowserRequest request;
    request.mode = BrowserModeWarrantyCards;
    const std::optional<ChosenDocument> chosen = DocumentBrowserHook::ChooseOne(m_doc, request, this);
    // Load runs only when a card was chosen; on failure the form is left as it was.
    if (!chosen.has_value() || !m_session.Load(m_doc, chosen->number))
        return;
    FillControls();
    if (m_list->GetItemCount() > 0)
        m_list->SelectItem(0);
}

void CGKForm::OnEditLine() {
    const QList<int> rows = SelectedRows();
    if (rows.isEmpty() || RefuseWithoutRight(m_doc, CardRight()))
        return;
    const WarrantyCard& card = m_session.Card();
    // A copy: the dialog's results reach the card only through ReplaceLine after OK. With several
    // rows selected, only the topmost is edited.
    WarrantyCardLine line = card.lines[rows[0]];
    CGKEditItemDlg dialog(&m_doc, card.date.date(), line.code, line.serial, line.name, line.quantity,
                          line.units, WarrantyCardLines::DialogTerm(line, card.termMonths), line.notes, this);
    dialog.SetItemRow(line.itemRow);
    if (dialog.DoModal() != mb::IdOk)
        return;
    line.name = dialog.GetName();
    line.units = dialog.GetUnits();
    // Rounded to 5 decimals, the same precision the list shows.
    line.quantity = RoundNumber(dialog.GetQuantity(), 5);
    line.serial = dialog.GetSerial();
    line.validFor = WarrantyCardLines::StoredTerm(dialog.GetTerm(), card.termMonths);
    line.notes = dialog.GetNote();
    m_session.ReplaceLine(rows[0], line);
    FillList();
}

void CGKForm::OnDeleteLines() {
    const QList<int> rows = SelectedRows();
    if (rows.isEmpty() || RefuseWithoutRight(m_doc, CardRight()))
        return;
    if (ShowMessageBox(u"Изтриване на избрания ред от документа?"_s, mb::YesNo | mb::IconWarning) !=
        mb::IdYes)
        return;
    // Cleared first so FillList does not reselect indices that now point at other lines.
    m_list->clearSelection();
    m_session.RemoveLines(rows);
    FillList();
}

void CGKForm::OnSplit() {
    const QList<int> rows = SelectedRows();
    // A new card is split without a right check; a stored card needs the right to edit warranty
    // cards.
    if (rows.size() != 1 || (!m_session.IsNew() && RefuseWithoutRight(m_doc, UserRight::EditWarrantyCards)))
        return;
    const int count = m_session.SplitCount(rows[0]);
    if (count == 0) {
        // Only a fractional quantity gets an explanation; any other zero count returns silently.
        if (!WarrantyCardLines::IsWholeQuantity(m_session.Card().lines[rows[0]].quantity))
            ShowMessageBox(u"Можете да разделяте на части само количества, които са цяло число."_s,
                           mb::Ok | mb::IconInformation);
        return;
    }
    // The prompt shows the number of separate lines the split would make.
    if (ShowMessageBox(u"Разделяне на артикула на %1 отделни реда?"_s.arg(count),
                       mb::YesNo | mb::IconQuestion, u"Разделяне"_s) != mb::IdYes)
        return;
    m_list->clearSelection();
    m_session.Split(rows[0]);
    FillList();
}

void CGKForm::OnMerge() {
    const QList<int> rows = SelectedRows();
    if (rows.size() != 2 || !m_session.CanMerge(rows[0], rows[1]) ||
        (!m_session.IsNew() && RefuseWithoutRight(m_doc, UserRight::EditWarrantyCards)))
        return;
    const WarrantyCard& card = m_session.Card();
    // The combined quantity is shown in the prompt, rounded to 5 decimals as in the list.
    const double total = WarrantyCardLines::MergedQuantity(card.lines[rows[0]], card.lines[rows[1]]);
    if (ShowMessageBox(u"Обединяване на избраните редове в един с общо количество %1?"_s.arg(
                           RoundNumberAsStr(total, 5, 0)),
                       mb::YesNo | mb::IconQuestion, u"Обединяване"_s) != mb::IdYes)
        return;
    m_list->clearSelection();
    m_session.Merge(rows[0], rows[1]);
    FillList();
}

void CGKForm::OnConditions() {
    if (RefuseWithoutRight(m_doc, CardRight()))
        return;
    // The dialog edits a copy; the session takes the conditions only on OK.
    st_gk_conditions conditions = m_session.Card().conditions;
    CGKDetailsDlg dialog(&m_doc, &conditions, this);
    if (dialog.DoModal() == mb::IdOk)
        m_session.SetConditions(conditions);
}

void CGKForm::OnSave() {
    if (m_session.Card().lines.isEmpty() || RefuseWithoutRight(m_doc, CardRight()))
        return;
    // A failed save leaves the form as it is. After a save, FillControls shows the stored state:
    // grey number, header editability and the Print button.
    if (!m_session.Save(m_doc))
        return;
    FillControls();
    ShowMessageBox(u"Документът беше съхранен успешно."_s, mb::Ok | mb::IconInformation, u"Запис"_s);
}

void CGKForm::OnAddLine() {
    if (RefuseWithoutRight(m_doc, CardRight()))
        return;
    CNomenclatureSelectionDlg::Options options;
    options.kindMask = CNomenclatureSelectionDlg::KindAll;
    // The picker lives in its own scope, so it is destroyed before the edit dialog opens.
    QString code;
    {
        CNomenclatureSelectionDlg picker(&m_doc, options, this);
        if (picker.DoModal() != mb::IdOk)
            return;
        code = picker.GetChosenCode();
    }
    // An empty chosen code adds nothing, even after OK.
    if (code.isEmpty())
        return;
    st_stock_item item;
    item.Reset();
    // The load's result is not checked; Reset beforehand means a failed load leaves the item's
    // reset values in the dialog and the line.
    m_doc.LoadItem(code, &item, 0, -1, -1, -2);
    const WarrantyCard& card = m_session.Card();
    // A new line opens with quantity 1, no serial or note, and the card's term.
    CGKEditItemDlg dialog(&m_doc, card.date.date(), code, QString(), item.stock_name, 1.0, item.units,
                          card.termMonths, QString(), this);
    dialog.SetItemRow(item.rowid);
    if (dialog.DoModal() != mb::IdOk)
        return;
    // The line knows the item it was picked with (by its row), so that the save tells it from a
    // newcomer under its code, whatever the item is called by then.
    WarrantyCardLine line{code,
                          dialog.GetName(),
                          dialog.GetUnits(),
                          RoundNumber(dialog.GetQuantity(), 5),
                          dialog.GetSerial(),
                          WarrantyCardLines::StoredTerm(dialog.GetTerm(), card.termMonths),
                          dialog.GetNote(),
                          true,
                          item.stock_name,
                          item.rowid};
    // The selection is cleared before the rebuild, and then the list's last row is selected.
    m_session.AddLine(line);
    m_list->clearSelection();
    FillList();
    // The keyboard goes to the new line, selected.
    m_list->SelectItem(m_list->GetItemCount() - 1);
    m_list->setFocus();
}

void CGKForm::OnChooseCustomer() {
    if (RefuseWithoutRight(m_doc, CardRight()) || RefuseWithoutRight(m_doc, UserRight::PartnersModule))
        return;
    constexpr int CustomersList = 1;
    // The current customer is passed to the picker along with the customers list.
    CContragentSelectionDlg picker(&m_doc, m_session.Card().customerId, CustomersList, 1, nullptr, this);
    if (picker.exec() != QDialog::Accepted)
        return;
    st_partner chosen;
    // A partner that fails to load, or has no positive id, leaves the card's customer unchanged.
    if (m_doc.LoadPartner(picker.PartnerId(), &chosen) != 1 || chosen.partner_id <= 0)
        return;
    m_session.SetCustomerFromPartner(chosen);
    FillControls();
}

void CGKForm::OnPrint() {
    const WarrantyCard& card = m_session.Card();
    // Besides the conditions that enable the Print button, printing also needs a non-empty "Приел"
    // field; without it the button does nothing.
    if (card.customerId == 0 || card.lines.isEmpty() || m_session.IsNew() || card.receivedBy.isEmpty())
        return;
    // A changed card is never printed as it is. Yes saves it, but printing does not follow; a
    // second Print is needed.
    if (m_session.IsModified()) {
        if (ShowMessageBox(u"Документът е бил променян след последния презапис.\n\nЖелаете ли да съхраните "
                           u"промените, за да можете да отпечатате гаранционната карта."_s,
                           mb::YesNo | mb::IconQuestion) == mb::IdYes)
            OnSave();
        return;
    }
    WarrantyCardPrintDocument document;
    document.card = card;
    // Item codes are printed unless GetAllowGKWithoutCodes returns 1.
    document.withCodes = CBrinvastelDoc::GetAllowGKWithoutCodes() != 1;
    document.commercial = m_commercial;
    if (m_commercial)
        document.firmName = m_firm.firm_name;
    WarrantyCardPrintLayout layout(document);
    // The preview's printout is named after the card's number.
    ProgramPrinter::Preview(layout, this, WarrantyCardPrintLayout::PrintoutName(card.number));
}
