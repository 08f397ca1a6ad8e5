// The item card's commands and its OK.
#include "app/data/CBrinvastelDoc.h"
#include "app/data/StatementTransaction.h"
#include "app/data/UserRight.h"
#include "app/items/CAddEditOtherCodesDlg.h"
#include "app/items/CGroupSelectDlg.h"
#include "app/items/CNewStockDlg.h"
#include "app/items/ItemCardSave.h"
#include "app/items/RecipesUsingItemDlg.h"
#include "app/shell/DocumentBrowserHook.h"
#include "app/shell/widgets/BalloonMessages.h"
#include "app/shell/widgets/CEditValueDlg.h"
#include "app/shell/widgets/FocusAndSelect.h"
#include "app/shell/widgets/StorableTextCheck.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {} // namespace

// Answers true only when m_viewOnly is exactly 1, after telling the operator that changes are
// forbidden; any other value lets the caller go on. Each editing command asks this first, so a
// view-only card shows one message and changes nothing.
bool CNewStockDlg::RefusedInViewOnly() {
    if (m_viewOnly != 1)
        return false;
    ShowMessageBox(u"Промяната на артикули в режим само за преглед, са забранени."_s,
                   mb::Ok | mb::IconInformation, u"Преглед на артикул"_s);
    return true;
}

// The widget goes to ShowBalloonAtWindow as a QPointer, which turns null if the widget is
// destroyed. Focusing and selecting it afterwards lets the operator retype the offending field at
// once.
void CNewStockDlg::ShowBalloon(const QString& title, const QString& text, QWidget* at) {
    ShowBalloonAtWindow(title, text, QPointer<QWidget>(at));
    FocusAndSelectAll(at);
}

// The flag is stored as 0 or 1 right away; ReadFields later turns a checked box into 1 or 2 from
// the radio buttons. Checking the box with neither radio set picks the main one, so a material
// always has one of the two.
void CNewStockDlg::OnMaterialClicked() {
    m_item->is_material = m_material->isChecked() ? 1 : 0;
    if (m_material->isChecked() && !m_mainMaterial->isChecked() && !m_auxMaterial->isChecked())
        m_mainMaterial->setChecked(true);
    UpdateControlStates();
}

void CNewStockDlg::OnHiddenClicked() {
    m_item->is_hidden = m_hidden->isChecked() ? 1 : 0;
}

// Refused in view-only mode; on OK the chosen id goes into the item at once and the shown name
// follows from it.
void CNewStockDlg::OnChooseGroup() {
    if (RefusedInViewOnly())
        return;
    // The picker opens under the group field, as wide as it.
    const QPoint topLeft = m_groupLabel->mapToGlobal(QPoint(0, m_groupLabel->height()));
    // The picker's rectangle starts at the label's bottom-left corner, spans its width and reaches
    // 320 pixels down. Example: a label at global (100, 200), 150 wide and 20 high, gives (100,
    // 220) to (250, 540).
    CGroupSelectDlg picker(*m_doc, m_item->stock_group, topLeft.x(), topLeft.y(),
                           topLeft.x() + m_groupLabel->width(), topLeft.y() + 320, this);
    if (picker.DoModal() != mb::IdOk)
        return;
    m_item->stock_group = picker.GetGroupId();
    // Group id 0 means no group is chosen and shows the placeholder text instead of a looked-up
    // name.
    m_groupName =
        m_item->stock_group == 0 ? u"не е избрана група"_s : m_doc->GetGroupName(m_item->stock_group);
    ShowGroupName();
    FocusAndSelectAll(m_unit);
}

void CNewStockDlg::OnUnlockCode() {
    // Only an existing item in Edit mode can unlock its code, and only once: with m_codeEditable
    // already set nothing is asked again.
    if (RefusedInViewOnly() || m_mode != CardMode::Edit || m_codeEditable)
        return;
    if (ShowMessageBox(u"Промяна на номенклатурния код на този артикул?"_s, mb::YesNo | mb::IconWarning) !=
        mb::IdYes)
        return;
    // UpdateControlStates reads m_codeEditable to enable the code field.
    m_codeEditable = true;
    UpdateControlStates();
    FocusAndSelectAll(m_code);
}

// Unlike the code, the cost can be unlocked in any card mode, each time after the operator answers
// Yes.
void CNewStockDlg::OnUnlockCost() {
    if (RefusedInViewOnly())
        return;
    if (ShowMessageBox(u"Промяна на себестойността на наличното количество?"_s,
                       mb::YesNo | mb::IconWarning) != mb::IdYes)
        return;
    m_costEditable = true;
    UpdateControlStates();
    FocusAndSelectAll(m_costEdit);
}

void CNewStockDlg::OnOpeningQuantity() {
    // The checks run in this order: the user right, view-only mode, an active store (an id below 0
    // means none), and, for an existing item, whether the document still allows an opening
    // quantity for the code the card was opened with. A new card skips that last check.
    if (RefuseWithoutRight(*m_doc, UserRight::OpeningQuantity) || RefusedInViewOnly())
        return;
    if (m_doc->GetActiveStore().id < 0) {
        ShowMessageBox(u"Тази функция изисква да изберете активен складов обект."_s,
                       mb::Ok | mb::IconInformation);
        return;
    }
    if (m_mode == CardMode::Edit && m_doc->CanSetInitialQuantity(m_openedCode) == 0) {
        ShowMessageBox(
            u"За този артикул вече е било въведено начално количество или артикулът участва в "
            u"ревизия.\r\n\r\nМожете да коригирате наличността му чрез създаване на нова ревизия или "
            u"като редактирате стара."_s,
            mb::Ok | mb::IconInformation, u"Неразрешено действие"_s);
        return;
    }
    // The prompt starts from the current pending value; nothing is stored here, since
    // m_initialQuantity only reaches the document through ItemCardSave::Save on OK.
    const double start = RoundNumber(m_initialQuantity, 5);
    CEditValueDlg prompt(0, start, QString(), 0, 0, 5, 0, this);
    prompt.SetLabel(u" Въведете начална наличност: "_s);
    prompt.UseFiveDecimals();
    prompt.CheckStoredColumn(3);
    if (prompt.DoModal() != mb::IdOk)
        return;
    const double value = prompt.GetValue();
    // A negative value is refused, zero is taken without a question, and any positive value needs
    // a Yes.
    if (value < 0.0) {
        ShowMessageBox(u"Началната наличност не може да бъде отрицателна стойност."_s, mb::Ok | mb::IconError,
                       u"Невалидна стойност"_s);
        return;
    }
    if (value > 0.0 && ShowMessageBox(u"Потвърждавате ли увеличаването на наличността?"_s,
                                      mb::YesNo | mb::IconQuestion, u"Начална наличност"_s) != mb::IdYes)
        return;
    m_initialQuantity = RoundNumber(value, 5);
    ShowQuantity();
}

void CNewStockDlg::OnOtherList(int kind) {
    // Only an existing item in Edit mode has other lists; the kind chooses which one the dialog
    // edits.
    if (RefusedInViewOnly() || m_mode != CardMode::Edit)
        return;
    CAddEditOtherCodesDlg dialog(m_doc, *m_item, kind, this);
    dialog.DoModal();
}

void CNewStockDlg::OnRecipesUsing() {
    // Uses m_openedCode, the code the card was opened with, not the possibly edited code field;
    // there is no view-only refusal here.
    RecipesUsingItemDlg dialog(*m_doc, m_openedCode, this);
    dialog.DoModal();
}

void CNewStockDlg::OnDocumentsOfItem(int mode, UserRight right) {
    // The right is checked on each call; the browser gets the mode and the opened code as its
    // text.
    if (RefuseWithoutRight(*m_doc, right))
        return;
    DocumentBrowserHook::Show(*m_doc, {.mode = mode, .text = m_openedCode}, this);
}

void CNewStockDlg::ReadFields() {
    // Without the right to see cost, the cost and last price in the item keep their loaded values.
    if (m_canSeeCost) {
        m_item->last_price = m_shownLastPrice.From(m_lastPrice->text(), m_costPrecision);
        m_item->cost_price = m_shownCost.From(m_costEdit->text(), m_costPrecision);
    }
    m_item->code = m_code->text();
    m_item->stock_name = m_name->text();
    m_item->units = m_unit->currentText();
    m_item->min_quantity = m_shownMinQuantity.From(m_minQuantity->text(), 5);
    m_item->price_1 = m_shownPrice1.From(m_price1->text(), m_sellPrecision);
    m_item->price_2 = m_shownPrice2.From(m_price2->text(), m_sellPrecision);
    // 0 when the box is unchecked, 2 for an auxiliary material, 1 otherwise.
    m_item->is_material = !m_material->isChecked() ? 0 : m_auxMaterial->isChecked() ? 2 : 1;
    m_item->is_hidden = m_hidden->isChecked() ? 1 : 0;
    m_item->barcode = m_barcode->text();
    m_item->location = m_location->text();
    m_item->description = m_description->toPlainText();
}

void CNewStockDlg::accept() {
    if (RefusedInViewOnly())
        return;
    // A barcode scanner ends its input with Enter: that only moves on to the name.
    if (m_barcode->hasFocus()) {
        FocusAndSelectAll(m_name);
        return;
    }
    // The item must hold the fields' current values before the checks below, which test the stored
    // text and numbers against their controls.
    ReadFields();
    if (!CheckStorableTexts({{m_code, m_item->code},
                             {m_barcode, m_item->barcode},
                             {m_name, m_item->stock_name},
                             {m_unit, m_item->units},
                             {m_description, m_item->description},
                             {m_location, m_item->location}}))
        return;
    if (!CheckStorableNumbers({{m_price1, m_item->price_1, 2},
                               {m_price2, m_item->price_2, 2},
                               {m_minQuantity, m_item->min_quantity, 3}}))
        return;
    // The cost numbers are checked only when visible, matching ReadFields, which refreshes them
    // only then.
    if (m_canSeeCost &&
        !CheckStorableNumbers({{m_costEdit, m_item->cost_price, 5}, {m_lastPrice, m_item->last_price, 5}}))
        return;

    using Failure = ItemCardSave::Failure;
    const Failure failure = ItemCardSave::Validate(*m_doc, *m_item, m_mode, m_openedCode);
    switch (failure) {
    case Failure::None:
        break;
    // A missing group opens the group picker directly; the card stays open and the operator
    // presses OK again to save.
    case Failure::NoGroup:
        m_chooseGroup->setFocus();
        OnChooseGroup();
        return;
    case Failure::EmptyName:
        ShowBalloon(ItemCardSave::FailureTitle(failure), ItemCardSave::FailureText(failure), m_name);
        return;
    case Failure::EmptyUnit:
        // The empty-unit balloon has no title, unlike the others.
        ShowBalloon(QString(), ItemCardSave::FailureText(failure), m_unit);
        return;
    // Every other failure concerns the code field, so the balloon points there.
    default:
        ShowBalloon(ItemCardSave::FailureTitle(failure), ItemCardSave::FailureText(failure), m_code);
        return;
    }

    // Constructed before the save so it can tell afterwards whether the save was refused while it
    // ran.
    const SaveRefusalWatch refusal;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ItemCardSave::Outcome outcome =
        ItemCardSave::Save(*m_doc, m_mode, m_item, m_loaded, m_initialQuantity, m_sellPrecision);
    // The wait cursor is restored before any message box of the outcome appears.
    QApplication::restoreOverrideCursor();
    switch (outcome) {
    case ItemCardSave::Outcome::StoreFailed:
        // A refusal of the save (the item gone meanwhile) is the one message it gets.
        if (!refusal.Refused())
            ShowMessageBox(m_mode == CardMode::Edit
                               ? u"Възникна грешка. Промените не могат да бъдат съхранени."_s
                               : u"Възникнала е грешка от непознат тип!"_s,
                           mb::Ok | mb::IconError);
        return;
    case ItemCardSave::Outcome::GroupGone:
        return; // the operator was told; the card stays open for another group
    case ItemCardSave::Outcome::CodeTaken:
        // Another workstation stored the code after the card's own check.
        ShowBalloon(ItemCardSave::FailureTitle(ItemCardSave::Failure::CodeTaken),
                    ItemCardSave::FailureText(ItemCardSave::Failure::CodeTaken), m_code);
        return;
    // The item itself was stored; only the opening quantity failed, so after the message the card
    // still closes.
    case ItemCardSave::Outcome::OpeningQuantityFailed:
        ShowMessageBox(
            u"Възникна грешка: Програмата не успя да зададе началната наличност за този артикул."_s,
            mb::Ok | mb::IconError);
        break;
    case ItemCardSave::Outcome::Stored:
        break;
    }
    // Reached only for Stored and OpeningQuantityFailed; every other outcome returned with the
    // card open.
    QDialog::accept();
}
