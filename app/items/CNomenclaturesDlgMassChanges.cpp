// The items register's changes to the selected items (group, minimum quantity, material kind, the
// item's kind) and the quick views of one item (quantity per store, recipes that use it, its
// documents).
#include "app/data/CBrinvastelDoc.h"
#include "app/data/UserRight.h"
#include "app/items/CGroupSelectDlg.h"
#include "app/items/CItemQuickQttyReport.h"
#include "app/items/CNomenclaturesDlg.h"
#include "app/items/ItemCellTexts.h"
#include "app/items/ItemMassChanges.h"
#include "app/items/PartnerItemData.h"
#include "app/items/RecipesUsingItemDlg.h"
#include "app/shell/DocumentBrowserHook.h"
#include "app/shell/ModuleNotAvailable.h"
#include "app/shell/PartnerPickerHook.h"
#include "app/shell/widgets/CEditValueDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/CWaitBoxDlg.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"
#include "platform/WaitCursor.h"

#include <QApplication>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// The Material cell's texts: OnMakeMaterial writes the first when its kind is 1 and the second for
// any other kind.
const QString BaseMaterialMark = u"О"_s;
const QString AuxMaterialMark = u"СМ"_s;
// DoneCaption heads the closing message of the group, minimum quantity and discount changes;
// KindCaption heads the refusals and the question of OnChangeItemKind and the message of
// ShowChangedMeanwhile.
const QString DoneCaption = u"Изпълнено"_s;
const QString KindCaption = u"Промяна на вида на артикула"_s;

// The modeless wait box of a long change, shown for the life of the object.
class ShownWaitBox {
public:
    // The box is shown as soon as the object is made, before the caller starts its change. Held as
    // a local in a scope, its destructor hides the box on every way out of that scope, including
    // the early return after a failed change.
    explicit ShownWaitBox(const QString& text) {
        m_box.Create();
        m_box.SetText(text);
        m_box.show();
    }
    ~ShownWaitBox() { m_box.hide(); }
    // Copying is deleted, so a single object owns the showing and the hiding of its box.
    ShownWaitBox(const ShownWaitBox&) = delete;
    ShownWaitBox& operator=(const ShownWaitBox&) = delete;

private:
    CWaitBoxDlg m_box;
};

// The item is no longer what the list shows (another workplace changed or deleted it).
void ShowChangedMeanwhile(const QString& code) {
    // Only OnChangeItemKind calls this, so the message carries that command's caption.
    ShowMessageBox(
        u"Артикулът „%1“ е бил променен или изтрит междувременно. Опреснете списъка и опитайте отново."_s.arg(
            code),
        mb::Ok | mb::IconError, KindCaption);
}

} // namespace

// The codes of the given rows, in the order of the rows. The commands take them before any dialog
// opens, so a reload while the dialog is open cannot change which items they act on.
QStringList CNomenclaturesDlg::CodesOfRows(const QList<int>& rows) const {
    QStringList codes;
    codes.reserve(rows.size());
    for (int row : rows)
        codes.append(GetRowCode(row));
    return codes;
}

// Pairs of code and Name cell for each given row, the form in which SetClientDiscount takes the
// items.
QList<std::pair<QString, QString>> CNomenclaturesDlg::ItemsOfRows(const QList<int>& rows) const {
    QList<std::pair<QString, QString>> items;
    items.reserve(rows.size());
    for (int row : rows)
        items.append({GetRowCode(row), m_rows.Cell(row, st_items_register_row::Name)});
    return items;
}

// Finds the rows that hold the given codes now, after a change has been stored. A code no longer
// listed gives no row. A single code uses FindCode; more codes go into a set and the list is
// walked once. For example, two codes on a 3000-row list cost 3000 set lookups rather than two
// scans of the list.
QList<int> CNomenclaturesDlg::RowsOfCodes(const QStringList& codes) const {
    QList<int> rows;
    if (codes.size() == 1) {
        const int row = m_rows.FindCode(codes.first());
        if (row >= 0)
            rows.append(row);
        return rows;
    }
    // One pass over the list, so that a selection of every row costs no more than the list.
    const QSet<QString> wanted(codes.begin(), codes.end());
    for (int row = 0; row < m_rows.RowCount(); ++row) {
        if (wanted.contains(m_rows.GetRowCode(row)))
            rows.append(row);
    }
    return rows;
}

// Moves the selected items to a group chosen in the picker. The right is checked, the codes are
// taken, and the group is chosen and confirmed. The change is then stored, and the Group cells of
// the rows still listed get the group's name without a reload.
void CNomenclaturesDlg::OnChangeGroup() {
    const QList<int> selected = SelectedRows();
    if (selected.isEmpty() || RefuseWithoutRight(m_doc, UserRight::ChangeItems))
        return;
    // The codes are taken now: the list may be reloaded while the picker is open.
    const QStringList codes = CodesOfRows(selected);
    CGroupSelectDlg picker(m_doc, 0);
    if (picker.DoModal() != mb::IdOk)
        return;
    const int groupId = picker.GetGroupId();
    const QString groupName = m_doc.GetGroupName(groupId);
    // The count in the question is the number of codes taken before the picker opened, for example
    // 3 for three selected rows.
    if (ShowMessageBox(
            u"Потвърждавате ли промяната на групата на %1 избрани артикула?\r\nНовата група е: %2"_s
                .arg(codes.size())
                .arg(groupName),
            mb::YesNo | mb::IconQuestion, u"Промяна на групата"_s) != mb::IdYes)
        return;
    {
        const WaitCursor cursor;
        const ShownWaitBox waitBox(
            u"Променя се групата на избраните от Вас артикули. Това ще отнеме известно "
            u"време. Моля, почакайте..."_s);
        // The statements keep the windows painted but drop the operator's input, so nothing else
        // starts meanwhile; a failure has been reported and rolled back.
        if (!ItemMassChanges::ChangeGroup(m_doc, codes, groupId))
            return;
        // Only rows that still hold one of the codes are rewritten; the list is repainted once,
        // after all of its cells are set.
        for (int row : RowsOfCodes(codes))
            SetCellText(row, st_items_register_row::Group, groupName);
        m_list->RefreshItems();
    }
    ShowMessageBox(u"Групата на избраните артикули беше актуализирана."_s, mb::Ok | mb::IconInformation,
                   DoneCaption);
}

// Gives every selected item one minimum quantity. The value is rounded to 5 decimals before it is
// stored and shown, so 1.234567 becomes 1.23457.
void CNomenclaturesDlg::OnChangeMinQuantity() {
    const QList<int> selected = SelectedRows();
    if (selected.isEmpty() || RefuseWithoutRight(m_doc, UserRight::ChangeItems))
        return;
    const QStringList codes = CodesOfRows(selected);
    CEditValueDlg prompt(0, 0.0, QString(), 0, 0, 5, 0, this);
    prompt.SetLabel(u"НОВА МИНИМАЛНА НАЛИЧНОСТ:"_s);
    prompt.UseFiveDecimals();
    prompt.CheckStoredColumn(3);
    if (prompt.DoModal() != mb::IdOk)
        return;
    // Rounding here makes the stored value and the shown text agree.
    const double value = RoundNumber(prompt.GetValue(), 5);
    int skipped = 0;
    {
        const WaitCursor cursor;
        if (!ItemMassChanges::ChangeMinQuantity(m_doc, codes, value))
            return;
        // The text is built once and put into every row that takes it.
        const QString shown = RoundNumberAsStr(value, 5, 0);
        // Service recipe rows keep their cell and are counted. With 2 such rows among those found,
        // the message names 2 skipped items. Rows that are no longer listed are not counted.
        for (int row : RowsOfCodes(codes)) {
            if (m_rows.IsServiceRecipe(row))
                ++skipped;
            else
                SetCellText(row, st_items_register_row::MinQuantity, shown);
        }
        m_list->RefreshItems();
    }
    QString text = u"Минималните наличности са актуализирани."_s;
    if (skipped > 0)
        text +=
            u"\r\n\r\nБяха пропуснати %1 артикула, които са разходни норми на услуги и за тях операцията е "
            u"неприложима."_s.arg(skipped);
    ShowMessageBox(text, mb::Ok | mb::IconInformation, DoneCaption);
}

// Marks the selected items as material: kind 1 writes BaseMaterialMark and any other kind writes
// AuxMaterialMark. Recipe rows keep their Material cell after the change is stored.
void CNomenclaturesDlg::OnMakeMaterial(int kind) {
    const QList<int> selected = SelectedRows();
    if (selected.isEmpty() || RefuseWithoutRight(m_doc, UserRight::ChangeItems))
        return;
    const QStringList codes = CodesOfRows(selected);
    {
        const WaitCursor cursor;
        if (!ItemMassChanges::SetMaterialKind(m_doc, codes, kind))
            return;
        const QString mark = kind == 1 ? BaseMaterialMark : AuxMaterialMark;
        for (int row : RowsOfCodes(codes)) {
            if (!m_rows.IsRecipe(row))
                SetCellText(row, st_items_register_row::Material, mark);
        }
        m_list->RefreshItems();
    }
    ShowMessageBox(u"Данните бяха актуализирани успешно."_s, mb::Ok | mb::IconInformation);
}

// Opens the quantity-per-store report of the first selected row. An item for which IsService gives
// 1 is refused first with an error, because it cannot hold stock.
void CNomenclaturesDlg::OnShowStockByStore() {
    const int row = FirstSelectedRow();
    if (row < 0)
        return;
    const QString code = GetRowCode(row);
    if (m_doc.IsService(code) == 1) {
        ShowMessageBox(u"Разходните норми на услугите не могат да имат наличност."_s, mb::Ok | mb::IconError);
        return;
    }
    CItemQuickQttyReport popup(&m_doc, code);
    popup.DoModal();
}

// Lists the recipes that use the first selected row's item; nothing opens without a selection.
void CNomenclaturesDlg::OnShowRecipesUsingItem() {
    const int row = FirstSelectedRow();
    if (row < 0)
        return;
    RecipesUsingItemDlg dialog(m_doc, GetRowCode(row));
    dialog.DoModal();
}

// Opens the document browser in the given mode with the item's code as its text. The right is
// checked before the selection count, and the browser opens only when exactly one row is selected.
void CNomenclaturesDlg::OnShowItemDocuments(int mode, UserRight right) {
    const QList<int> selected = SelectedRows();
    if (RefuseWithoutRight(m_doc, right) || selected.size() != 1)
        return;
    DocumentBrowserHook::Show(m_doc, {.mode = mode, .text = GetRowCode(selected.first())}, this);
}

// Turns the one selected item into a product, a service or goods. ID_GOODS_TO_PRODUCT and
// ID_GOODS_TO_SERVICE choose the first two, and any other command id chooses goods. Products and
// services are recipes; goods are not.
void CNomenclaturesDlg::OnChangeItemKind(int commandId) {
    const QList<int> selected = SelectedRows();
    if (selected.size() != 1 || RefuseWithoutRight(m_doc, UserRight::ChangeItems))
        return;
    const QString code = GetRowCode(selected.first());
    using KindChange = ItemMassChanges::KindChange;
    const KindChange change = commandId == ID_GOODS_TO_PRODUCT   ? KindChange::ToProduct
                              : commandId == ID_GOODS_TO_SERVICE ? KindChange::ToService
                                                                 : KindChange::ToGoods;
    const bool toRecipe = change != KindChange::ToGoods;
    const bool toService = change == KindChange::ToService;

    // The stored item decides, not the row: it may have changed since the list was loaded.
    ItemMassChanges::ItemKind kind;
    // Below zero ends the command with no message here; zero means the code is no longer stored.
    const int found = ItemMassChanges::ReadItemKind(m_doc, code, &kind);
    if (found < 0)
        return;
    // A stored item whose recipe state already matches the target is taken as changed elsewhere.
    // For example, goods (isRecipe 0) may become a product, but a product (isRecipe 1) asked to
    // become a service is refused here.
    if (found == 0 || (kind.isRecipe == 1) == toRecipe) {
        ShowChangedMeanwhile(code);
        return;
    }
    // Refused before the question: a service may hold no stock.
    if (toService && kind.hasStock == 1) {
        ShowMessageBox(
            u"Артикулът „%1“ има наличност и не може да стане услуга. Разходните норми на услугите не "
            u"могат да имат наличност."_s.arg(code),
            mb::Ok | mb::IconError, KindCaption);
        return;
    }
    // The count in the message is the number of recipes that use the item.
    if (toService && kind.usedInRecipes > 0) {
        // Recipe components are goods, materials and products only.
        ShowMessageBox(
            u"Артикулът „%1“ е материал в %2 разходни норми и не може да стане услуга. Премахнете го "
            u"първо от тях."_s.arg(code)
                .arg(kind.usedInRecipes),
            mb::Ok | mb::IconError, KindCaption);
        return;
    }

    // The question differs by target; turning into goods names how many components the deleted
    // recipe has.
    QString question;
    if (change == KindChange::ToProduct)
        question = u"Артикулът „%1“ ще стане изделие с разходна норма без съставки. Съставките ще можете да "
                   u"добавите в картата на изделието."_s.arg(code);
    else if (toService)
        question = u"Артикулът „%1“ ще стане услуга с разходна норма без съставки. Съставките ще можете да "
                   u"добавите в картата на услугата."_s.arg(code);
    else
        question =
            u"Артикулът „%1“ ще стане стока. Разходната му норма (%2 съставки) ще бъде изтрита."_s.arg(code)
                .arg(kind.componentCount);
    if (ShowMessageBox(question + u"\r\n\r\nЖелаете ли да продължите?"_s, mb::YesNo | mb::IconQuestion,
                       KindCaption) != mb::IdYes)
        return;

    // Failed is the start value, so the checks after the scope see Failed unless ChangeKind
    // returned something else.
    ItemMassChanges::KindResult result = ItemMassChanges::KindResult::Failed;
    {
        const WaitCursor cursor;
        result = ItemMassChanges::ChangeKind(m_doc, code, change);
        // Rows are rewritten only when the change was stored; Unchanged and Failed leave the list
        // as it was.
        if (result == ItemMassChanges::KindResult::Changed) {
            for (int row : RowsOfCodes({code})) {
                SetCellText(row, st_items_register_row::Material, QString());
                SetCellText(row, st_items_register_row::Product,
                            change == KindChange::ToProduct ? FlagMark() : QString());
                SetCellText(row, st_items_register_row::Service, toService ? FlagMark() : QString());
                // The new tag keeps only TagStaleCost from the old one and adds the tag of the new
                // kind; goods add none. For example, a product with a stale cost that becomes
                // goods ends with TagStaleCost alone.
                quint32 kindTag = 0;
                if (change == KindChange::ToProduct)
                    kindTag = st_items_register_row::TagProduct;
                else if (toService)
                    kindTag = st_items_register_row::TagService;
                m_rows.SetTag(row, (m_rows.Tag(row) & st_items_register_row::TagStaleCost) | kindTag);
                // A service shows no quantities; a former service shows its (empty) stock again.
                if (toService) {
                    SetCellText(row, st_items_register_row::Quantity, QString());
                    SetCellText(row, st_items_register_row::MinQuantity, QString());
                } else if (kind.isService == 1) {
                    SetCellText(row, st_items_register_row::Quantity, u"0"_s);
                    SetCellText(row, st_items_register_row::MinQuantity,
                                RoundNumberAsStr(kind.minQuantity, 5, 0));
                }
            }
            m_list->RefreshItems();
        }
    }
    // A failure ends here without a closing message; Unchanged means the stored item no longer
    // matched, and that is reported.
    if (result == ItemMassChanges::KindResult::Failed)
        return;
    if (result == ItemMassChanges::KindResult::Unchanged) {
        ShowChangedMeanwhile(code);
        return;
    }
    ShowMessageBox(u"Данните бяха актуализирани успешно."_s, mb::Ok | mb::IconInformation);
}

// Sets a special discount for one client on every selected item. The client comes from the partner
// picker and the value from a prompt with 2 decimals.
void CNomenclaturesDlg::OnChangeClientDiscount() {
    if (SelectedRows().isEmpty() || RefuseWithoutRight(m_doc, UserRight::ChangeItems))
        return;
    // The client is chosen in the partner picker; a build without the partners module says so.
    if (!PartnerPickerHook::IsInstalled()) {
        ShowModuleNotAvailable(u"Избор на контрагент"_s);
        return;
    }
    int partnerId = 0;
    QString partnerName;
    if (!PartnerPickerHook::Choose(m_doc, this, 1, 0, &partnerId, &partnerName))
        return;
    CEditValueDlg prompt(0, 0.0, QString(), 0, 0, 2, 0, this);
    prompt.SetLabel(u" СПЕЦИАЛНА ОТСТЪПКА: "_s);
    // The number of decimals checked in the prompt is the one PartnerItemData gives for discounts.
    prompt.CheckStoredColumn(PartnerItemData::ValueDecimals(PartnerItemData::Discounts));
    if (prompt.DoModal() != mb::IdOk)
        return;
    // As in the partner item data list, a discount not greater than 0 changes nothing.
    const double discount = RoundNumber(prompt.GetValue(), 2);
    if (discount <= 0)
        return;
    {
        const WaitCursor cursor;
        // The selection is read again here, after both dialogs, and passed as code and name pairs.
        if (!ItemMassChanges::SetClientDiscount(m_doc, ItemsOfRows(SelectedRows()), partnerId, discount))
            return;
    }
    ShowMessageBox(
        u"Търговската отстъпка на избраните артикули за клиента „%1“ е актуализирана."_s.arg(partnerName),
        mb::Ok | mb::IconInformation, DoneCaption);
}
