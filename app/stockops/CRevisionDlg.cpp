/*
 * Builds the stock count view and holds the rules shared by its commands. The constructor lays out
 * the widgets and keys. OnInitialUpdate, which does its work only once, prepares the notes edit,
 * group filter, list columns and precisions, then the enabled state, totals and title. The list
 * draws its cells from m_rows on demand, and group filter and tab changes feed back into the list
 * code. HandleCommand routes every button, key and menu id to a handler, and UpdateControls
 * derives what is enabled from the count's number, lines, flags and the operator's right.
 */
#include "app/stockops/CRevisionDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/items/CGroupFilterDlg.h"
#include "app/shell/PrintOrientation.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/ColumnCatalogue.h"
#include "app/shell/widgets/FormBackground.h"
#include "app/shell/widgets/ListColumnLayout.h"
#include "app/stockops/RevisionPrintOrientation.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Each caption is paired by index with the total label carrying the id at the same place in
// BuildControls: quantity, counted and difference first, then their three values.
const QString TotalCaptions[6] = {u" Количество:"_s, u" Намерено к-во:"_s, u" Разлика:"_s,
                                  u" Стойност:"_s,   u" Стойност:"_s,      u" Стойност:"_s};
// A filter's index is its position here, which is the tab index OnTabChanged receives.
const QString TabTexts[8] = {u" всички "_s,
                             u"с наличност"_s,
                             u"с положителна наличност"_s,
                             u"с отрицателна наличност"_s,
                             u"без наличност"_s,
                             u"с липса или излишък"_s,
                             u"с липса"_s,
                             u"с излишък"_s};

} // namespace

CRevisionDlg::CRevisionDlg(CBrinvastelDoc& doc, IViewHost& host, QWidget* parent)
    : CModuleView(doc, host, ViewIdStockCounts, parent), m_date(QDateTime::currentDateTime()),
      m_entry(QDateTime::currentDateTime(), 0) {
    // Orientation 1 applies when the stored revision setting says landscape, 0 otherwise. Only
    // widgets and keys are made here; the data is set up in OnInitialUpdate.
    SetPrintOrientation(RevisionPrintOrientation::Landscape() ? 1 : 0);
    BuildControls();
    InstallKeyMap();
}

CRevisionDlg::~CRevisionDlg() = default;

void CRevisionDlg::BuildControls() {
    PaintFormBackground(this);

    m_titleLabel = new QLabel(this);
    // The id becomes the object name, which is how Control(id) finds the widget.
    m_titleLabel->setObjectName(QString::number(IdcTitle));
    m_titleLabel->setStyleSheet(u"QLabel { color: black; font: bold 11pt Arial; }"_s);
    auto* top = new QHBoxLayout;
    top->setSpacing(4);
    top->addWidget(m_titleLabel, 1);
    top->addWidget(AddButton(IdNewRevision, u"НОВА РЕВИЗИЯ"_s));
    top->addWidget(AddButton(IdOpenRevision, u"ЗАРЕЖДАНЕ"_s));
    top->addWidget(AddButton(IdcHelp, QString()));

    m_notesEdit = new CNumericEdit(this);
    m_notesEdit->setObjectName(QString::number(IdcNotes));

    auto* commands = new QHBoxLayout;
    commands->setSpacing(4);
    commands->addWidget(AddButton(IdAddItem, u"ДОБАВИ АРТИКУЛ | F2"_s));
    commands->addWidget(AddButton(IdChangeQuantity, u"ПРОМЯНА НА КОЛ-ВО"_s));
    commands->addWidget(AddButton(IdSearch, u"ТЪРСЕНЕ | F3"_s));
    commands->addWidget(AddButton(IdClearSearch, QString()));
    commands->addWidget(AddButton(IdGroupFilter, u"ФИЛТЪР ГРУПИ"_s));
    commands->addStretch(1);

    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QString::number(IdcTabs));
    m_tabs->setFont(QFont(u"Arial"_s, 10));
    for (const QString& text : TabTexts)
        m_tabs->addTab(text);
    connect(m_tabs, &QTabBar::currentChanged, this, &CRevisionDlg::OnTabChanged);

    m_list = new CSortedListCtrl(this);
    m_list->setObjectName(QString::number(IdcLines));
    // The list holds no text of its own: it asks m_rows for each cell by row and column whenever
    // it draws.
    m_list->SetOwnerData([this](int row, int column) { return m_rows.Cell(row, column); });
    // The figure columns measure only the lines that changed.
    m_list->SetRowStore(&m_rows.Store());
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Header clicks go to OnHeaderClick rather than sorting inside the list, and typing jumps by
    // the code column.
    m_list->SetForwardHeaderClicks(true);
    m_list->SetTypeAheadColumn(RevisionRows::Code);
    connect(m_list, &CSortedListCtrl::headerItemClicked, this, &CRevisionDlg::OnHeaderClick);
    // Both Enter and a double click run the quantity change through HandleCommand, so its checks
    // apply either way.
    connect(m_list, &CSortedListCtrl::openRequested, this, [this] { HandleCommand(IdChangeQuantity); });
    connect(m_list, &QAbstractItemView::doubleClicked, this, [this] { HandleCommand(IdChangeQuantity); });

    auto* totals = new QHBoxLayout;
    totals->setSpacing(4);
    const int ids[6] = {IdcExpectedTotal, IdcCountedTotal, IdcDifferenceTotal,
                        IdcExpectedValue, IdcCountedValue, IdcDifferenceValue};
    // Six caption and value label pairs; each value label takes the id at the same index in ids,
    // and every label is drawn red on white.
    for (int index = 0; index < 6; ++index) {
        auto* caption = new QLabel(TotalCaptions[index], this);
        m_totalLabels[index] = new QLabel(this);
        m_totalLabels[index]->setObjectName(QString::number(ids[index]));
        for (QLabel* label : {caption, m_totalLabels[index]})
            label->setStyleSheet(
                u"QLabel { color: rgb(255, 0, 0); background: white; font: 10pt Tahoma; }"_s);
        m_totalLabels[index]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        totals->addWidget(caption);
        totals->addWidget(m_totalLabels[index], 1);
    }
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(totals, 1);
    bottom->addWidget(AddButton(IdSave, u"ЗАПИС | F9"_s));
    bottom->addWidget(AddButton(IdPrint, u"ПЕЧАТ"_s));
    bottom->addWidget(AddButton(IdOrientationMenu, QString()));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(4);
    layout->addLayout(top);
    layout->addWidget(m_notesEdit);
    layout->addLayout(commands);
    layout->addWidget(m_tabs);
    layout->addWidget(m_list, 1);
    layout->addLayout(bottom);

    connect(m_notesEdit, &QLineEdit::textEdited, this, &CRevisionDlg::OnNotesEdited);

    // A burst of selection changes refreshes the buttons once, a moment later.
    m_selectionTimer = new QTimer(this);
    // Every selection or current-row change restarts this 1 ms single-shot timer, so a burst of
    // changes runs UpdateControls(false) once, without recomputing the totals.
    m_selectionTimer->setSingleShot(true);
    m_selectionTimer->setInterval(1);
    connect(m_selectionTimer, &QTimer::timeout, this, [this] { UpdateControls(false); });
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, m_selectionTimer,
            qOverload<>(&QTimer::start));
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, m_selectionTimer,
            qOverload<>(&QTimer::start));
}

void CRevisionDlg::OnInitialUpdate() {
    // Later calls return at once, so the filter dialog and columns are never created twice.
    if (m_initialised)
        return;
    m_initialised = true;
    window()->setWindowTitle(u"Brinvastel - РЕВИЗИЯ"_s);
    SetButtonIcons();
    m_notesEdit->SetAllowText(1, 0);
    m_notesEdit->SetAllowNegative(1);
    m_notesEdit->SetPrefix(u"Въведете кратко пояснение за целта на ревизията..."_s, 1, 0);
    m_groupFilter = new CGroupFilterDlg(this);
    m_groupFilter->Init(m_doc, this);
    // Applying a group filter refills the list.
    connect(m_groupFilter, &CGroupFilterDlg::filterApplied, this, &CRevisionDlg::FillList);
    InitList();
    // The precisions are read before the first UpdateControls computes and shows the totals.
    m_doc.GetAmountPrecisions(&m_costPrecision, &m_pricePrecision);
    m_date = QDateTime::currentDateTime();
    UpdateControls(true);
    UpdateTitle();
    SetToolTips();
}

void CRevisionDlg::InitList() {
    m_list->setFont(QFont(u"Arial"_s, 10));
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setShowGrid(true);
    // The order of these entries must match RevisionRows' column indexes, because cells are
    // fetched from m_rows by column number.
    const struct {
        const char16_t* caption;
        Qt::Alignment align;
        int width;
        int sortType;
    } columns[RevisionRows::ColumnCount] = {
        {u"код", Qt::AlignLeft, 110, 2},           {u"наименование", Qt::AlignLeft, 250, 2},
        {u"група", Qt::AlignLeft, 100, 2},         {u"мярка", Qt::AlignHCenter, 50, 2},
        {u"количество", Qt::AlignRight, 100, 4},   {u"намерено к-во", Qt::AlignRight, 100, 4},
        {u"разлика", Qt::AlignRight, 100, 4},      {u"ед. цена", Qt::AlignRight, 90, 4},
        {u"стойност", Qt::AlignRight, 100, 4},     {u"разлика ст-ст", Qt::AlignRight, 100, 4},
        {u"ст-ст цена 1", Qt::AlignRight, 100, 4}, {u"ст-ст цена 2", Qt::AlignRight, 100, 4},
    };
    for (int column = 0; column < RevisionRows::ColumnCount; ++column) {
        m_list->InsertColumn(column, QString::fromUtf16(columns[column].caption), columns[column].align,
                             columns[column].width);
        m_list->SetColumnType(column, columns[column].sortType);
    }
    m_list->SetTypedSort(0);
    // The list's own sorting is switched off; header clicks reach OnHeaderClick instead.
    m_list->DisableSorting();
    m_list->SetHeaderTextColour();
    // The remembered widths are applied only after every column exists.
    ColumnLayout().ApplyRememberedWidths();
}

// Created on first call; InitList makes that call once the columns have been inserted.
ListColumnLayout& CRevisionDlg::ColumnLayout() {
    if (m_columnLayout == nullptr)
        m_columnLayout = new ListColumnLayout(m_list, ListId::StockCountLines);
    return *m_columnLayout;
}

// Answers true for the ids handled here; any other id goes to CModuleView.
bool CRevisionDlg::HandleCommand(int commandId) {
    switch (commandId) {
    case IdNewRevision:
        OnNewRevision();
        return true;
    case IdOpenRevision:
        OnOpenRevision();
        return true;
    case IdAddItem:
        OnAddItem();
        return true;
    case IdChangeQuantity:
        OnChangeQuantity();
        return true;
    case IdSearch:
        OnSearch();
        return true;
    case IdClearSearch:
        OnClearSearch();
        return true;
    case IdGroupFilter:
        OnGroupFilter();
        return true;
    case IdSave:
        OnSave();
        return true;
    case IdPrint:
        OnPrintProtocol();
        return true;
    case IdOrientationMenu:
        OnOrientationMenu();
        return true;
    case IdcHelp:
        OnHelp();
        return true;
    default:
        return CModuleView::HandleCommand(commandId);
    }
}

bool CRevisionDlg::HasUnsavedData() const {
    // Edits count as unsaved only while a count is open; text typed into the notes with no count
    // open, when the number is 0, is not counted.
    return m_modified && m_number > 0;
}

UserRight CRevisionDlg::EditRight() const {
    // m_createdHere selects the right to create counts; otherwise editing stored counts is needed.
    return m_createdHere ? UserRight::CreateStockCounts : UserRight::EditStockCounts;
}

bool CRevisionDlg::RefuseOtherStore() {
    // With no count loaded m_countStore is -1, so this passes only when the active store's id is
    // also -1.
    if (m_doc.GetActiveStore().id == m_countStore)
        return false;
    ShowMessageBox(u"Ревизията е направена за друг складов обект. Изберете го за активен, за да я променяте "
                   u"или съхранявате."_s,
                   mb::Ok | mb::IconInformation, u"Непозволено действие"_s);
    return true;
}

bool CRevisionDlg::RefuseToDiscard() {
    // Asks under the same condition HasUnsavedData uses, and refuses on any answer other than Yes.
    if (!m_modified || m_number <= 0)
        return false;
    return ShowMessageBox(u"Има незаписани данни, които ще бъдат загубени. Сигурни ли сте, че желаете да "
                          u"продължите, без да съхраните промените в тази ревизия?"_s,
                          mb::YesNo | mb::IconWarning, u"Внимание"_s) != mb::IdYes;
}

void CRevisionDlg::OnNotesEdited() {
    // Every typed change marks the count modified and recomputes the totals as well.
    m_modified = true;
    UpdateControls(true);
}

void CRevisionDlg::UpdateControls(bool withTotals) {
    // The notes are copied into m_notes on every call, so a save reads what the edit shows.
    m_notes = m_notesEdit->text();
    const bool hasLines = !m_entry.components.isEmpty();
    const bool open = m_number > 0;
    const bool mayEdit = HasRight(m_doc, EditRight());
    // Ids without a widget are skipped.
    const auto enable = [this](int id, bool on) {
        if (QWidget* control = Control(id); control != nullptr)
            control->setEnabled(on);
    };
    enable(IdGroupFilter, hasLines);
    enable(IdSearch, hasLines);
    // The quantity change needs the edit right and a selected row; adding items and clearing the
    // search need an open count; printing needs rows shown; saving needs a new or stored count
    // that is open and modified.
    enable(IdChangeQuantity, mayEdit && m_list->GetFirstSelectedItem() >= 0);
    enable(IdAddItem, open);
    enable(IdClearSearch, open);
    enable(IdPrint, m_rows.RowCount() > 0);
    enable(IdSave, (m_isNew || m_isStored) && m_modified && open);
    // The notes become read-only without the edit right.
    m_notesEdit->setReadOnly(!mayEdit);
    if (withTotals)
        UpdateTotals();
}

void CRevisionDlg::UpdateTitle() {
    // A number of 0 means no count is open, and only the plain title is shown.
    if (m_number == 0) {
        m_titleLabel->setText(u"РЕВИЗИЯ"_s);
        return;
    }
    m_titleLabel->setText(
        u"РЕВИЗИЯ %1 КЪМ ДАТА %2"_s.arg(GetDocIDAsString(m_number, 0), GetDateStringWithZeros(m_date, 0)));
}
