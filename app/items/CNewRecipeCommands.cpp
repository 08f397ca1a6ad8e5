// The recipe card's commands around the item: group, type, code and cost unlocking, the opening
// quantity, the item's extra lists, keys.
#include "app/data/UserRight.h"
#include "app/items/CNewRecipe.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/TransactionGuard.h"
#include "app/items/CAddEditOtherCodesDlg.h"
#include "app/items/CGroupSelectDlg.h"
#include "app/items/CNewStockDlg.h"
#include "app/items/RecipesUsingItemDlg.h"
#include "app/shell/DocumentBrowserHook.h"
#include "app/shell/widgets/CEditValueDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/FocusAndSelect.h"
#include "app/shell/widgets/ItemRowFollowing.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

using namespace Qt::StringLiterals;

// Returns true only when the card was opened with viewOnly 1, after telling the operator that
// changes are not allowed; any other value lets the command go on. Every caller returns at once on
// true, so this check comes before any control is read or dialog opened.
bool CNewRecipe::RefuseInViewOnly() {
    if (m_viewOnly != 1)
        return false;
    ShowMessageBox(u"Промяната на артикули в режим само за преглед, са забранени."_s, mb::IconInformation,
                   u"Преглед на артикул"_s);
    return true;
}

// Shows the shared no-right text as an error; callers return right after it, so the command does
// nothing else.
void CNewRecipe::RefusePermission() {
    ShowMessageBox(NoRightMessage(), mb::IconError);
}

// Binds four window-wide keys: F2 adds a component, F3 changes the first selected one, F5 opens
// the group picker, Ctrl+S shows the quantity sum. Qt::WindowShortcut makes them fire while focus
// is in any child control of the card, and each shortcut is parented to the card, so it lives as
// long as the card does.
void CNewRecipe::BuildShortcuts() {
    auto bind = [this](const QKeySequence& key, void (CNewRecipe::*command)()) {
        auto* shortcut = new QShortcut(key, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, command);
        return shortcut;
    };
    bind(QKeySequence(Qt::Key_F2), &CNewRecipe::OnAddMaterial);
    bind(QKeySequence(Qt::Key_F3), &CNewRecipe::OnChangeMaterial);
    bind(QKeySequence(Qt::Key_F5), &CNewRecipe::OnChooseGroup);
    bind(QKeySequence(Qt::CTRL | Qt::Key_S), &CNewRecipe::OnShowQuantitySum);
}

void CNewRecipe::keyPressEvent(QKeyEvent* event) {
    // Delete and the plus keys reach this point only when no edit box took them.
    const bool plus = event->key() == Qt::Key_Plus || event->key() == Qt::Key_Equal;
    // A line edit with focus keeps plus and Delete as text editing; only elsewhere do they add or
    // remove components.
    if (plus && !qobject_cast<QLineEdit*>(focusWidget())) {
        OnAddMaterial();
        return;
    }
    if (event->key() == Qt::Key_Delete && !qobject_cast<QLineEdit*>(focusWidget())) {
        OnDeleteMaterials();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool CNewRecipe::eventFilter(QObject* watched, QEvent* event) {
    // The grid would use plus and Delete itself, so the card filters them first: returning true
    // keeps the grid from seeing them. Any other event or key goes on to QDialog.
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool plus = key->key() == Qt::Key_Plus || key->key() == Qt::Key_Equal;
        if (plus) {
            OnAddMaterial();
            return true;
        }
        if (key->key() == Qt::Key_Delete) {
            OnDeleteMaterials();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CNewRecipe::OnChooseGroup() {
    if (RefuseInViewOnly())
        return;
    // Typed values are read into members first, so the UpdateControls at the end writes them back
    // instead of older ones.
    ReadControls();
    // The picker opens under the group label, as wide as it, down to the grid's bottom.
    const QPoint topLeft = m_groupLabel->mapToGlobal(QPoint(0, m_groupLabel->height()));
    const QPoint bottom = m_grid->mapToGlobal(QPoint(0, m_grid->height()));
    // The picker's bounds: left and top under the group label, right at the label's right edge,
    // bottom at the grid's bottom edge.
    CGroupSelectDlg dialog(*m_doc, m_item->stock_group, topLeft.x(), topLeft.y(),
                           topLeft.x() + m_groupLabel->width(), bottom.y(), this);
    // Cancel keeps the current group and label.
    if (dialog.DoModal() != mb::IdOk)
        return;
    m_item->stock_group = dialog.GetGroupId();
    // Group 0 means none and gets its own text; any other id shows the group's name.
    m_groupLabel->setText(m_item->stock_group == 0
                              ? u"не е избрана група"_s
                              : u" ГРУПА: "_s + m_doc->GetGroupName(m_item->stock_group));
    // Focus moves on to the units combo after a group is chosen.
    FocusAndSelectAll(m_units);
    UpdateControls();
}

void CNewRecipe::OnTypeProduct() {
    // A product may hold stock, so choosing it needs no question.
    m_type = 0;
    UpdateControls();
}

void CNewRecipe::OnTypeService() {
    // A service cannot hold stock, so the switch is confirmed only when the card has stock or a
    // pending opening quantity. Declining sets the type back to product (0), and UpdateControls
    // puts the radio buttons back.
    if (m_stockQuantity != 0.0 || m_pendingQuantity != 0.0) {
        const int answer =
            ShowMessageBox(u"Промяната на типа на артикула от \"изделие\" към \"услуга\" ще доведе до "
                           u"нулиране на наличността "
                           u"му, тъй като услугите не могат да имат наличност.\n\nПотвърждавате ли?"_s,
                           mb::YesNo | mb::IconWarning);
        if (answer != mb::IdYes) {
            m_type = 0;
            UpdateControls();
            return;
        }
        // Only the pending opening quantity is cleared here; m_stockQuantity is left as it is.
        m_pendingQuantity = 0.0;
    }
    m_type = 1;
    UpdateControls();
}

void CNewRecipe::OnUnlockCode() {
    // Silently ignored unless the card edits an item, the code is still locked and the card is not
    // read-only.
    if (m_mode != CardMode::Edit || m_codeEditable != 0 || m_viewOnly == 1)
        return;
    ReadControls();
    if (ShowMessageBox(u"Промяна на номенклатурния код на този артикул?"_s, mb::YesNo | mb::IconWarning) !=
        mb::IdYes)
        return;
    // The code stays editable for the rest of the card's life; there is no way back to locked.
    m_codeEditable = 1;
    UpdateControls();
    FocusAndSelectAll(m_code);
}

// Checks in order: read-only, cost rights, then the operator's confirmation. Only after a yes does
// the edit box take the current stock cost at cost precision and replace the label that showed it.
// m_costEditable 1 is what lets OnOK count a typed cost as changed.
void CNewRecipe::OnUnlockCost() {
    if (RefuseInViewOnly())
        return;
    if (!m_costRights) {
        RefusePermission();
        return;
    }
    if (ShowMessageBox(u"Промяна на себестойността на наличното количество?"_s,
                       mb::YesNo | mb::IconWarning) != mb::IdYes)
        return;
    ReadControls();
    m_costEditable = 1;
    m_unitCost->setText(RoundNumberAsStr(m_stockCostPrice, m_costPrecision, 0));
    UpdateControls();
    m_unitCostLabel->hide();
    m_unitCost->show();
    FocusAndSelectAll(m_unitCost);
}

void CNewRecipe::OnInitialQuantity() {
    // The checks run in this order: the opening-quantity right, read-only, an active store (an id
    // below 0 means none), and, when editing, the document's answer that the item has no opening
    // quantity or inventory yet.
    if (!HasRight(*m_doc, UserRight::OpeningQuantity)) {
        RefusePermission();
        return;
    }
    ReadControls();
    if (RefuseInViewOnly())
        return;
    if (m_doc->GetActiveStore().id < 0) {
        ShowMessageBox(u"Тази функция изисква да изберете активен складов обект."_s, mb::IconInformation);
        return;
    }
    if (m_mode == CardMode::Edit && m_doc->CanSetInitialQuantity(m_code->text()) == 0) {
        ShowMessageBox(
            u"За този артикул вече е било въведено начално количество или артикулът участва в "
            u"ревизия.\r\n\r\nМожете да коригирате наличността му чрез създаване на нова ревизия или "
            u"като редактирате стара."_s,
            mb::IconInformation, u"Неразрешено действие"_s);
        return;
    }
    // The prompt starts from the pending quantity rounded to 5 decimals and accepts 5 decimals.
    const double start = RoundNumber(m_pendingQuantity, 5);
    CEditValueDlg prompt(0, start, QString(), 0, 0, 5, 0, this);
    prompt.SetLabel(u"НАЧАЛНА НАЛИЧНОСТ:"_s);
    prompt.CheckStoredColumn(3);
    if (prompt.DoModal() != mb::IdOk)
        return;
    const double quantity = prompt.GetValue();
    if (quantity < 0.0) {
        ShowMessageBox(u"Началната наличност не може да бъде отрицателна стойност."_s, mb::Ok,
                       u"Невалидна стойност"_s);
        return;
    }
    // Zero is taken without a question and clears a pending quantity; only an increase is
    // confirmed.
    if (quantity > 0.0 && ShowMessageBox(u"Потвърждавате ли увеличаването на наличността?"_s,
                                         mb::YesNo | mb::IconQuestion, u"Начална наличност"_s) != mb::IdYes)
        return;
    // Only the pending value changes here; saving applies it: SaveNew for a new item,
    // SetInitialQuantity after an edit save.
    m_pendingQuantity = quantity;
    ShowQuantity();
}

void CNewRecipe::OnExtraList(int button) {
    // Only for an item being edited and not read-only. Any button id other than the three partner
    // buttons opens the dialog in mode 3.
    if (RefuseInViewOnly() || m_mode != CardMode::Edit)
        return;
    int mode = 3;
    // The dialog works on a copy, so *m_item is never changed here. For partner codes the copy is
    // reloaded under the opened code, so the dialog shows the stored item rather than the card's
    // unsaved edits; prices and discounts use the card's record as it stands.
    st_stock_item item = *m_item;
    if (button == IDC_PARTNER_CODES) {
        ReadControls();
        mode = 0;
        m_doc->LoadItem(m_openedCode, &item, 0, -1, -1, -1);
    } else if (button == IDC_PARTNER_PRICES) {
        mode = 1;
    } else if (button == IDC_PARTNER_DISCOUNTS) {
        mode = 2;
    }
    CAddEditOtherCodesDlg dialog(m_doc, item, mode, this);
    dialog.DoModal();
}

void CNewRecipe::OnRecipesUsing() {
    // Uses the code as it was when the card opened, not one retyped in the code box.
    RecipesUsingItemDlg dialog(*m_doc, m_openedCode, this);
    dialog.DoModal();
}

void CNewRecipe::OnDocumentList(int button) {
    // Any button other than IDC_SALES is taken as production, with its own right.
    const bool sales = button == IDC_SALES;
    if (RefuseWithoutRight(*m_doc,
                           sales ? UserRight::SalesByItemFromStockNotes : UserRight::ProductionReport))
        return;
    // The browser's quick reports of the product's sales (20) or production (23).
    DocumentBrowserHook::Show(*m_doc, {.mode = sales ? 20 : 23, .text = m_openedCode}, this);
}

void CNewRecipe::OnShowMaterial() {
    const QList<int> rows = SelectedRows();
    // Works only with exactly one selected row.
    if (rows.size() != 1)
        return;
    // The component's item is its row's, under the code the row has now.
    st_recipe_component_entry entry;
    if (FindComponentById(int(m_grid->GetItemData(rows.first())), entry) == 0)
        return;
    // The row's item may have been given another code elsewhere; its present code is looked up
    // from its stored row. When that row no longer exists, nothing opens.
    const std::optional<QString> present = PresentCodeOfLine(m_doc->GetDB(1), entry.code, entry.itemRow);
    if (!present)
        return;
    const QString code = *present;
    st_stock_item item;
    // The component opens read-only, with precisions from the settings, in a local record: a
    // recipe in another recipe card, anything else in the stock card.
    if (m_doc->IsRecipe(code) == 1) {
        CNewRecipe card(m_doc, CardMode::Edit, &item, code, nullptr, 1, -1, -1, this);
        card.DoModal();
    } else {
        CNewStockDlg card(m_doc, CardMode::Edit, &item, code, 1, -1, -1, this);
        card.DoModal();
    }
}
