// The recipe card's save: the checks in the operator's order, then the new or edit save.
#include "app/data/UserRight.h"
#include "app/items/CNewRecipe.h"
#include "app/items/ItemDescriptionBox.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/StatementTransaction.h"
#include "app/items/RecipeSave.h"
#include "app/shell/widgets/BalloonMessages.h"
#include "app/shell/widgets/FocusAndSelect.h"
#include "app/shell/widgets/StorableTextCheck.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"
#include "platform/TaskDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// The command-link ids of the type question; the dialog returns the id of the link chosen, and any
// other answer, such as Cancel, counts as no choice.
constexpr int kProductLink = 26;
constexpr int kServiceLink = 27;

} // namespace

int CNewRecipe::SaveRecipe(bool* codeTaken) {
    // The wait cursor covers only the save call and is restored whatever it returns; a result of 0
    // means the save failed.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int saved = RecipeSave::SaveEdit(*m_doc, *m_item, m_openedRecipe, m_components.Entries(),
                                           m_costPrecision, m_sellPrecision, codeTaken);
    QApplication::restoreOverrideCursor();
    return saved;
}

bool CNewRecipe::AskForType() {
    TaskDialog dialog;
    dialog.SetTitle(u"Изберете"_s);
    dialog.SetMainInstruction(u"Тип на рецептата"_s);
    dialog.SetContent(u"Моля, посочете типа на тази рецепта:"_s);
    dialog.SetIcon(mb::IconInformation);
    dialog.AddCommandLink(
        kProductLink,
        u"Артикулът е разходна норма за производство на изделие\nИзделията са комплексни артикули, "
        u"които се произвеждат чрез модула за производство и могат да имат наличност. В състава си "
        u"включват един или повече материали."_s);
    dialog.AddCommandLink(
        kServiceLink, u"Артикулът е разходна норма за извършване на услуга\nУслугите са комплексни артикули, "
                      u"съставени от един или повече материали. Не могат да имат наличност и не могат да "
                      u"участват в операции, различни от продажба."_s);
    dialog.SetCommonButtons(TaskDialog::CancelButton);
    dialog.SetExpandedInformation(
        u"Изделията са комплексни артикули, които могат да се третират като обикновена стока и имат измеримо "
        u"количество. Материалите, които участват в състава им се изписват след извършване на производствена "
        u"операция, като едновременно с това се увеличава наличността на изделието\n\nУслугите са друг вид "
        u"комплексен артикул, който за разлика от изделието няма количествено измерение и може единствено да "
        u"бъде "
        u"продаван. Материалите на услугите се изписват в момента на продажбата."_s,
        u"Покажи допълнителна информация"_s, u"Скрий допълнителната информация"_s);
    const int answer = dialog.DoModal(this);
    // Cancel returns false and leaves m_type as it was, so OnOK stops without saving.
    if (answer != kProductLink && answer != kServiceLink)
        return false;
    m_type = answer == kServiceLink ? 1 : 0;
    // A service cannot hold stock, so a pending opening quantity is dropped, as in OnTypeService.
    if (m_type == 1)
        m_pendingQuantity = 0.0;
    // Writes the members back so the type buttons show the choice.
    WriteControls();
    return true;
}

void CNewRecipe::OnOK() {
    if (RefuseInViewOnly())
        return;
    m_costRights = HasRight(*m_doc, UserRight::CostPrices);
    ReadControls();
    // Enter from a barcode reader ends in the barcode box: it must not save the card.
    if (focusWidget() == m_barcode) {
        FocusAndSelectAll(m_name);
        return;
    }
    // Recomputes the totals first, so the work costs and production cost stored below are current.
    RecalcTotals();

    RecipeSave::CardValues values;
    values.code = m_code->text();
    values.name = m_name->text();
    values.units = m_units->currentText();
    values.location = m_location->text();
    values.barcode = m_barcode->text();
    values.description = m_description->toPlainText();
    // Each figure is read through its ShownFigure, which holds the value as loaded and the text
    // first shown. The minimum quantity takes 5 decimals and the prices take the sell precision.
    values.minQuantity = m_shownMinQuantity.From(m_minQuantity->text(), 5);
    values.price1 = m_shownPrice1.From(m_price1->text(), m_sellPrecision);
    values.price2 = m_shownPrice2.From(m_price2->text(), m_sellPrecision);
    values.workCosts = m_workCosts;
    values.productionCost = m_productionCost;
    values.hidden = m_hidden->isChecked() ? 1 : 0;
    values.storedCostPrice = m_storedCostPrice;
    // The stock cost counts as changed only when the operator typed another text than the shown one.
    values.costChanged =
        m_costRights && m_costEditable == 1 && m_shownStockCost.ChangedIn(m_unitCost->text());
    values.typedCostPrice = m_stockCostPrice;
    values.type = m_type;
    // The record is filled before any check, so *m_item holds the typed values even when a check
    // below stops the save.
    RecipeSave::FillRecord(*m_item, values, m_costPrecision);
    if (!CheckStorableTexts({{m_code, values.code},
                             {m_name, values.name},
                             {m_units, values.units},
                             {m_location, values.location},
                             {m_barcode, values.barcode},
                             {m_description, values.description}}))
        return;

    // An empty code or name stops the save with a balloon at its box. A missing type is asked for,
    // and then the record is filled again with the chosen type.
    switch (RecipeSave::MissingField(*m_item, m_type)) {
    case RecipeSave::Problem::EmptyCode:
        FocusAndSelectAll(m_code);
        ShowBalloonAtWindow(
            u"Въведете номенклатурен код"_s,
            u"Кодът на артикула трябва да бъде стойност, която не се използва от друг артикул."_s, m_code);
        return;
    case RecipeSave::Problem::EmptyName:
        FocusAndSelectAll(m_name);
        ShowBalloonAtWindow(u"Въведете наименование"_s,
                            u"Наименованието на артикула се отпечатва в документите и справките."_s, m_name);
        return;
    case RecipeSave::Problem::NoType:
        if (!AskForType())
            return;
        values.type = m_type;
        RecipeSave::FillRecord(*m_item, values, m_costPrecision);
        break;
    default:
        break;
    }
    // With no group, the picker opens and the save stops; the operator presses OK again after
    // choosing.
    if (m_item->stock_group == 0) {
        ShowMessageBox(u"Моля, изберете към коя група принадлежи този артикул."_s);
        m_groupButton->setFocus();
        OnChooseGroup();
        return;
    }
    if (m_item->units.isEmpty()) {
        ShowMessageBox(u"Моля, изберете или въведете мерна единица за този артикул."_s);
        FocusAndSelectAll(m_units);
        m_units->showPopup();
        return;
    }
    // A recipe with no components is saved only after the operator confirms it.
    if (m_components.Count() == 0 &&
        ShowMessageBox(
            u"Не сте добавили материали към разходната норма. Желаете ли да продължите въпреки това?"_s,
            mb::YesNo | mb::IconWarning, u"Потвърдете"_s) != mb::IdYes)
        return;
    // An early check so the operator sees a taken code before any write; the save checks again
    // because the code can be taken in between. Only the edit case beeps.
    if (RecipeSave::IsCodeTaken(*m_doc, m_mode, m_openedCode, m_item->code) == 1) {
        if (m_mode == CardMode::Edit)
            QApplication::beep();
        ShowMessageBox(u"Вече съществува артикул с този номеклатурен код!"_s, mb::IconError);
        FocusAndSelectAll(m_code);
        return;
    }

    // A refusal of the save (a group or a material gone meanwhile) is the one message it gets.
    const SaveRefusalWatch refusal;
    // An edit writes through SaveRecipe; a new item goes through SaveNew together with its pending
    // opening quantity.
    if (m_mode == CardMode::Edit) {
        bool codeTaken = false;
        if (SaveRecipe(&codeTaken) == 0) {
            if (codeTaken) {
                // Another workstation gave the code to another item after the check above.
                ShowMessageBox(u"Вече съществува артикул с този номеклатурен код!"_s, mb::IconError);
                FocusAndSelectAll(m_code);
                return;
            }
            if (!refusal.Refused())
                ShowMessageBox(u"Промените по указаната стока не могат да бъдат съхранени."_s);
            return;
        }
    } else {
        switch (RecipeSave::SaveNew(*m_doc, *m_item, m_components.Entries(), m_pendingQuantity,
                                    m_costPrecision)) {
        case RecipeSave::NewResult::Saved:
            // After a new save the record's quantity is 0 and it is marked clean. m_addedQuantity
            // reports the opening quantity, rounded to 5 decimals, only when one was given.
            m_item->quantity = 0.0;
            m_item->is_dirty = 0;
            m_addedQuantity = m_pendingQuantity > 0.0 ? RoundNumber(m_pendingQuantity, 5) : 0.0;
            break;
        case RecipeSave::NewResult::QuantityFailed:
            ShowMessageBox(
                u"Възникна грешка: Програмата не успя да зададе началната наличност за този артикул."_s,
                mb::IconError);
            return;
        case RecipeSave::NewResult::CodeTaken:
            ShowMessageBox(u"Вече съществува артикул с този номеклатурен код!"_s, mb::IconError);
            FocusAndSelectAll(m_code);
            return;
        case RecipeSave::NewResult::ItemFailed:
            if (!refusal.Refused())
                ShowMessageBox(u"Възникнала е грешка от непознат тип!"_s, mb::IconError);
            return;
        }
    }
    // An opening quantity of an edited product is its own change, made once the item is saved.
    if (m_mode == CardMode::Edit && m_pendingQuantity > 0.0) {
        // A failure here only warns: the item stays saved and the card still closes with
        // m_addedQuantity unchanged.
        if (m_doc->SetInitialQuantity(m_item->code, m_item->stock_group, RoundNumber(m_pendingQuantity, 5)) !=
            1)
            ShowMessageBox(
                u"Възникна грешка: Програмата не успя да зададе началната наличност за този артикул."_s,
                mb::IconError);
        else
            m_addedQuantity = RoundNumber(m_pendingQuantity, 5);
    }
    // Only a new item's unit becomes the last used unit.
    if (m_mode == CardMode::New)
        CBrinvastelDoc::SetLastUsedUnit(m_item->units);
    // accept() is reached only after a save, so DoModal reports IdOk.
    accept();
}
