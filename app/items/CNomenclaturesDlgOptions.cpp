// The register's options and settings menu, the printed columns, the exports of the listed rows,
// the button images and the manual.
#include "app/items/CNomenclaturesDlg.h"

#include "app/data/LargeJob.h"
#include "app/shell/widgets/ButtonIcons.h"
#include "app/shell/widgets/CommandMenu.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/OffWindowJob.h"
#include "app/data/OptionKeys.h"
#include "app/items/ItemsRegisterExport.h"
#include "app/shell/UpdateCheck.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/ColumnCatalogue.h"
#include "app/shell/widgets/PrintedColumnsSetting.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/CsvField.h"
#include "platform/FileDialog.h"
#include "platform/Folders.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"

#include <QAbstractButton>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The register's keys in Settings, with their defaults.
using OptionKeys::kAutoApplyLastUsedUnit;
using OptionKeys::kEnableCalculatedCostPrice;
using OptionKeys::kItemsSalePricesInclVAT;
using OptionKeys::kRepNomCols;
using OptionKeys::kRepNomFontSize;
using OptionKeys::kRepNomSaveLastTab;

// The list columns offered for printing: 0 to 15; the description (16) does not fit a printed row.
constexpr int PrintableListColumns = 16;

} // namespace

// Reads the option from Settings, falling back to its declared default; 1 means on.
int CNomenclaturesDlg::GetEnableCalculatedCostPrice() {
    return Profile::GetInt(Profile::Settings, kEnableCalculatedCostPrice.key,
                           kEnableCalculatedCostPrice.fallback);
}

// Writes the value as given, with no check of its range.
void CNomenclaturesDlg::SetEnableCalculatedCostPrice(int value) {
    Profile::WriteInt(Profile::Settings, kEnableCalculatedCostPrice.key, value);
}

// Same form as the cost option: the key and fallback of kRepNomSaveLastTab; 1 means on.
int CNomenclaturesDlg::GetSaveLastTab() {
    return Profile::GetInt(Profile::Settings, kRepNomSaveLastTab.key, kRepNomSaveLastTab.fallback);
}

void CNomenclaturesDlg::SetSaveLastTab(int value) {
    Profile::WriteInt(Profile::Settings, kRepNomSaveLastTab.key, value);
}

// Gives each button a standard style image and a square pixel size. Null buttons are skipped, so
// the table may name buttons that a layout lacks. The refresh image follows the search text only
// when this runs again.
void CNomenclaturesDlg::SetButtonIcons() {
    struct ButtonIcon {
        QAbstractButton* button;
        QStyle::StandardPixmap icon;
        int size;
    };
    // The refresh button clears the search while it holds a text, and shows that in its image.
    const bool searching = m_search != nullptr && !m_search->text().isEmpty();
    // Production shares the new-recipe image: both stand for a product made from a recipe.
    const ButtonIcon icons[] = {
        {m_newGoods, QStyle::SP_FileIcon, 16},
        {m_newRecipe, QStyle::SP_FileDialogNewFolder, 16},
        {m_change, QStyle::SP_FileDialogDetailedView, 16},
        {m_copy, QStyle::SP_FileLinkIcon, 20},
        {m_groupFilterButton, QStyle::SP_DirIcon, 20},
        {m_settings, QStyle::SP_FileDialogListView, 16},
        {m_manual, QStyle::SP_DialogHelpButton, 16},
        {m_refresh, searching ? QStyle::SP_LineEditClearButton : QStyle::SP_BrowserReload, 16},
        {m_deliveries, QStyle::SP_ArrowDown, 16},
        {m_sales, QStyle::SP_ArrowUp, 16},
        {m_stockByStore, QStyle::SP_DirHomeIcon, 16},
        {m_production, QStyle::SP_FileDialogNewFolder, 16},
        {m_showAll, QStyle::SP_DialogResetButton, 16},
    };
    // The copy and group filter buttons take 20-pixel images; the others take 16.
    for (const ButtonIcon& entry : icons) {
        if (entry.button == nullptr)
            continue;
        entry.button->setIcon(ButtonIcons::Standard(style(), entry.icon));
        entry.button->setIconSize(QSize(entry.size, entry.size));
    }
    // The search field takes the theme's find image, or the style's contents-view image when the
    // theme has none.
    if (m_search != nullptr)
        m_search->SetIcon(
            QIcon::fromTheme(u"edit-find"_s, style()->standardIcon(QStyle::SP_FileDialogContentsView)), 16,
            16, 0);
}

// Builds the settings menu, owned by the dialog. Each entry carries its command id as its object
// name and data, and is checkable when OptionCheckState gives 0 or 1. When chosen, it runs
// HandleCommand with that id.
QMenu* CNomenclaturesDlg::BuildSettingsMenu() {
    auto* menu = new QMenu(this);
    const auto addEntry = [this](QMenu* target, int commandId, const QString& text) {
        QAction* action = target->addAction(text);
        action->setObjectName(QString::number(commandId));
        action->setData(commandId);
        const int checked = OptionCheckState(commandId);
        if (checked >= 0) {
            action->setCheckable(true);
            action->setChecked(checked == 1);
        }
        CommandMenu::OnChosen(action, this, [this, commandId] { HandleCommand(commandId); });
    };
    // The three font entries sit in a submenu, and only the one matching the stored size shows a
    // check mark.
    QMenu* fontSize = menu->addMenu(u"Размер на шрифта при печат"_s);
    addEntry(fontSize, ID_FONT_LARGE, u"Голям шрифт"_s);
    addEntry(fontSize, ID_FONT_NORMAL, u"Нормален"_s);
    addEntry(fontSize, ID_FONT_SMALL, u"Малък шрифт"_s);
    addEntry(menu, ID_SAVE_LAST_TAB, u"Показвай артикулите от последния избран тип"_s);
    addEntry(menu, ID_CALCULATED_COST,
             u"Преизчислявай показаната себестойност на рецептите без наличност при промяна в цените на "
             u"материалите"_s);
    addEntry(menu, ID_AUTO_LAST_UNIT,
             u"Последната използвана мерна единица се прилага автоматично за нови артикули"_s);
    addEntry(menu, ID_SHOW_LIST_ON_OPEN, u"Показвай списъка с артикули при зареждане на модула"_s);
    menu->addSeparator();
    // Printed columns has no check state (-1), so it stays a plain entry.
    addEntry(menu, ID_PRINTED_COLUMNS, u"Отпечатвани колони"_s);
    return menu;
}

// Gives -1 for commands with no check state, or else 0 or 1. The font entries map large to 2,
// normal to 1 and small to 0, so a stored size of 1 checks only the normal entry.
int CNomenclaturesDlg::OptionCheckState(int commandId) const {
    const auto flag = [](bool on) { return on ? 1 : 0; };
    switch (commandId) {
    case ID_FONT_LARGE:
    case ID_FONT_NORMAL:
    case ID_FONT_SMALL: {
        const int own = commandId == ID_FONT_LARGE ? 2 : commandId == ID_FONT_NORMAL ? 1 : 0;
        return flag(Profile::GetInt(Profile::Settings, kRepNomFontSize.key, kRepNomFontSize.fallback) == own);
    }
    case ID_SAVE_LAST_TAB:
        return flag(GetSaveLastTab() == 1);
    case ID_CALCULATED_COST:
        return flag(GetEnableCalculatedCostPrice() == 1);
    case ID_AUTO_LAST_UNIT:
        return flag(Profile::GetInt(Profile::Settings, kAutoApplyLastUsedUnit.key,
                                    kAutoApplyLastUsedUnit.fallback) == 1);
    case ID_SHOW_LIST_ON_OPEN:
        return flag(m_showListOnOpen == 1);
    case ID_PRICES_WITH_VAT:
        return flag(m_pricesWithVat == 1);
    default:
        return -1;
    }
}

// The value is stored as passed; OptionCheckState reads it back when the menu is next built.
void CNomenclaturesDlg::OnFontSize(int value) {
    Profile::WriteInt(Profile::Settings, kRepNomFontSize.key, value);
}

// Switches the option, and in either direction stores the current tab as the last tab of
// ReportNumber.
void CNomenclaturesDlg::OnSaveLastTab() {
    SetSaveLastTab(GetSaveLastTab() == 0 ? 1 : 0);
    CBrinvastelDoc::SetReportLastTab(ReportNumber, m_currentTab);
}

// Only turning the option on asks first, warning of slow work; turning it off, or answering yes,
// switches the value between 0 and 1.
void CNomenclaturesDlg::OnEnableCalculatedCostPrice() {
    const int value = GetEnableCalculatedCostPrice();
    if (value == 0) {
        const int answer = ShowMessageBox(
            u"Тази опция е свързана с извършването на интензивни изчисления, които ще доведат до осезаемо "
            u"забавяне на работата Ви в този модул.\r\n\r\nПрепоръчваме да оставите опцията изключена, тъй "
            u"като "
            u"същата информация можете да получите по-бързо в екрана за преглед и промяна на конкретната "
            u"рецепта.\r\n\r\nИскате ли да продължите въпреки това?"_s,
            mb::YesNo | mb::IconWarning);
        if (answer != mb::IdYes)
            return;
    }
    SetEnableCalculatedCostPrice(value == 0 ? 1 : 0);
}

// Switches the stored value: 0 becomes 1, and any other value becomes 0.
void CNomenclaturesDlg::OnAutoApplyLastUnit() {
    const int value =
        Profile::GetInt(Profile::Settings, kAutoApplyLastUsedUnit.key, kAutoApplyLastUsedUnit.fallback);
    Profile::WriteInt(Profile::Settings, kAutoApplyLastUsedUnit.key, value == 0 ? 1 : 0);
}

void CNomenclaturesDlg::OnShowPricesWithVat() {
    // Prices are listed with VAT only for a VAT-registered firm; the entry is disabled otherwise.
    if (m_vatRegistered == 0)
        return;
    // The new state is stored and the list is loaded again after 30 ms, since its prices are built
    // with this flag; ArmReload does nothing once the view has stopped.
    m_pricesWithVat = m_pricesWithVat == 1 ? 0 : 1;
    Profile::WriteInt(Profile::Settings, kItemsSalePricesInclVAT.key, m_pricesWithVat);
    ArmReload(30);
}

// The printed columns are read the first time they are needed. Columns 0 to 15 are offered, with
// the list's own caption when it has one, or else the catalogue's caption, and each with its
// default width.
void CNomenclaturesDlg::OnPrintedColumns() {
    if (m_printColumns.Entries().isEmpty())
        ReadPrintedColumns();
    QList<PrintedColumnsSetting::Offered> offered;
    for (int column = 0; column < PrintableListColumns; ++column) {
        const QString shown = m_list != nullptr ? m_list->Model()->ColumnCaption(column) : QString();
        offered.append({column, shown.isEmpty() ? ColumnCatalogue::Caption(ListLayoutId, column) : shown,
                        ColumnCatalogue::DefaultWidth(ListLayoutId, column)});
    }
    PrintedColumnsSetting::Choose(&m_printColumns, kRepNomCols, offered, this);
}

// Writes the listed rows to a file of the kind the command selects; an unknown command gives a
// negative kind and does nothing.
void CNomenclaturesDlg::OnExport(int commandId) {
    const int kind = ItemsRegisterExport::KindOfCommand(commandId);
    if (kind < 0)
        return;
    // The columns as the list shows them: its own captions, hidden columns left out of the full
    // exports.
    QList<ItemsRegisterExport::Column> listColumns;
    // A cell beyond the list's columns counts as shown; a listed column of width 0 counts as
    // hidden.
    for (int cell = 0; cell < st_items_register_row::CellCount; ++cell) {
        const bool listed = m_list != nullptr && cell < m_list->GetColumnCount();
        const QString caption = listed ? m_list->Model()->ColumnCaption(cell) : QString();
        listColumns.append({cell, caption.isEmpty() ? ColumnCatalogue::Caption(ListLayoutId, cell) : caption,
                            !listed || m_list->GetColumnWidth(cell) > 0});
    }
    // The suggested path is the documents folder plus the kind's file name; an empty path means
    // the dialog was cancelled.
    const QString path = FileDialog::GetSaveFileName(
        u"Експорт..."_s, Folders::Documents() + ItemsRegisterExport::DefaultFileName(kind),
        ItemsRegisterExport::FileFilter(kind));
    if (path.isEmpty())
        return;
    // The whole file is built in memory before it is written: a large job.
    const LargeJob job;
    // The rows the list shows now; a load still running has shown none of its rows yet. The file is
    // made and written off the window's thread from a copy of them (their texts shared, not copied),
    // since the list may change meanwhile (a recipe's cost coming in), with the CSV options read once.
    const int rowCount = m_list != nullptr ? std::min(m_list->GetItemCount(), m_rows.RowCount()) : 0;
    // The copy and the row count are taken before the job starts, so rows that change later do not
    // reach the file.
    const ItemsRegisterRowStore rows = m_rows;
    const QList<ItemsRegisterExport::Column> columns = ItemsRegisterExport::ColumnsFor(kind, listColumns);
    const CsvFieldOptions options = CsvFieldOptions::Read();
    QString error;
    // When the job reports failure, the text that Write put into error is shown and no success
    // message follows.
    if (!OffWindowJob::Run([&](OffWindowJob::Progress& progress) {
            return ItemsRegisterExport::Write(kind, columns, rows, rowCount, options, path, &error,
                                              &progress);
        })) {
        ShowMessageBox(error, mb::Ok | mb::IconError);
        return;
    }
    ShowMessageBox(u"Файлът беше записан успешно."_s, mb::Ok | mb::IconInformation);
}

// Opens the guide page of the items register.
void CNomenclaturesDlg::OnShowManual() {
    UpdateCheck::OpenGuide(u"items-register"_s);
}
