/*
 * Shows one item's stock card: a dated list of its movements for the chosen tab, with a three-row
 * balance list below it. An item is chosen with F2, the period is set in the date fields or with
 * the period button, and the tab sets the mode. Changing any of these calls LoadCard, which fills
 * m_rows and shows them. The period is held in m_from and m_to; UpdateData copies it between those
 * fields and the date edits. Printing and the item's own card both work from what was last loaded.
 */
#include "app/reports/stock/CReportKarton.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/items/CNewRecipe.h"
#include "app/items/CNewStockDlg.h"
#include "app/items/CNomenclatureSelectionDlg.h"
#include "app/reports/stock/StockCardColumns.h"
#include "app/reports/stock/StockCardPrinter.h"
#include "app/shell/CommandIds.h"
#include "app/shell/IViewHost.h"
#include "app/shell/PrintOrientation.h"
#include "app/shell/widgets/CDatePeriodsBtn.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/DateEdits.h"
#include "app/shell/widgets/FormBackground.h"
#include "app/shell/widgets/TabCycleKeys.h"
#include "app/shell/widgets/ViewKeyMap.h"
#include "platform/MessageBox.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// F10 (back) is every module view's own key.
const ViewKey CardKeys[] = {
    {QKeyCombination(Qt::Key_F2), CReportKarton::IdChooseItem},
    {QKeyCombination(Qt::Key_F9), CReportKarton::IdPrint},
};

// The first and the last day of the month of a day, at midnight.
std::pair<QDateTime, QDateTime> MonthOf(const QDate& day) {
    // The first day of the month; the last day is that day plus the month's length minus one, so a
    // 30-day month gives day 1 and day 30.
    const QDate first(day.year(), day.month(), 1);
    return {QDateTime(first, QTime(0, 0)), QDateTime(first.addDays(first.daysInMonth() - 1), QTime(0, 0))};
}

} // namespace

// The host is also kept as a QPointer when it is a QObject, and m_hostIsObject records that it was
// one, so the destructor can tell a host that has been destroyed from a host that never was a
// QObject.
CReportKarton::CReportKarton(CBrinvastelDoc& doc, IViewHost& host, QWidget* parent)
    : CModuleView(doc, host, ViewIdStockCard, parent), m_hostObject(dynamic_cast<QObject*>(&host)),
      m_hostIsObject(m_hostObject != nullptr) {
    SetPrintOrientation(1);
    // A placeholder period; OnInitialUpdate replaces it with the current month.
    m_from = QDateTime::currentDateTime();
    m_to = m_from;
    BuildControls();
    // F2 and F9 are routed through HandleCommand, the same path the buttons take.
    new ViewKeyMap(this, CardKeys, [this](int commandId) { HandleCommand(commandId); });
}

// A host that was never a QObject is always cleared; a QObject host is cleared only while the
// QPointer still holds it.
CReportKarton::~CReportKarton() {
    // A view put aside by a switch goes a pass later, when its frame may have gone already.
    if (!m_hostIsObject || m_hostObject != nullptr)
        m_host.SetStatusPaneText(5, QString());
}

// Each control's object name is its control id.
void CReportKarton::BuildControls() {
    PaintFormBackground(this);
    m_fromEdit = CreateDateOnlyEdit(this, IdcFrom);
    m_toEdit = CreateDateOnlyEdit(this, IdcTo);
    m_periodButton = new CDatePeriodsBtn(this);
    m_periodButton->setObjectName(QString::number(IdcPeriod));
    m_periodButton->setFocusPolicy(Qt::TabFocus);
    m_chooseButton = AddButton(IdChooseItem, u"ИЗБЕРИ АРТИКУЛ | F2"_s);
    // No caption; SetButtonIcons gives it only an icon.
    m_itemCardButton = AddButton(IdItemCard, QString());
    m_printButton = AddButton(IdPrint, u"ПЕЧАТ"_s);

    auto* top = new QHBoxLayout;
    top->addWidget(m_fromEdit);
    top->addWidget(new QLabel(u" - "_s, this));
    top->addWidget(m_toEdit);
    top->addWidget(m_periodButton);
    top->addWidget(m_chooseButton);
    top->addWidget(m_itemCardButton);
    top->addWidget(m_printButton);
    top->addStretch();

    auto* line = new QFrame(this);
    line->setObjectName(QString::number(IdcSeparator));
    line->setFrameShape(QFrame::HLine);
    m_itemLabel = new QLabel(this);
    m_itemLabel->setObjectName(QString::number(IdcItemLabel));
    m_itemLabel->setTextFormat(Qt::RichText);
    // A long item name wraps: the view keeps its own width.
    m_itemLabel->setWordWrap(true);
    QFont labelFont(u"Arial"_s, 11);
    labelFont.setBold(true);
    m_itemLabel->setFont(labelFont);

    const QFont listFont(u"Arial"_s, 10);
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QString::number(IdcTabs));
    m_tabs->setFont(listFont);
    m_tabs->setExpanding(false);
    m_tabs->setDrawBase(false);
    m_tabs->setUsesScrollButtons(true);
    m_tabs->setFocusPolicy(Qt::NoFocus);
    m_cardList = new CSortedListCtrl(this);
    m_cardList->setObjectName(QString::number(IdcCard));
    m_cardList->setFont(listFont);
    m_balanceList = new CSortedListCtrl(this);
    m_balanceList->setObjectName(QString::number(IdcBalance));
    m_balanceList->setFont(listFont);
    for (CSortedListCtrl* list : {m_cardList, m_balanceList}) {
        list->SetHeaderTextColour();
        list->DisableSorting();
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(line);
    layout->addWidget(m_itemLabel);
    layout->addWidget(m_tabs);
    layout->addWidget(m_cardList, 1);
    layout->addWidget(m_balanceList);

    connect(m_tabs, &QTabBar::currentChanged, this, &CReportKarton::OnTabChange);
    // The tabs take no focus; the keys reach them from anywhere in the view.
    TabCycleKeys::Install(m_tabs, this);
    // On leaving either date field, the period is taken from the fields and the card is reloaded
    // only if a date actually changed. Leaving a field without editing it reads back the same
    // dates and does not reload.
    for (QDateEdit* edit : {m_fromEdit, m_toEdit})
        connect(edit, &QDateEdit::editingFinished, this, [this] {
            const QDate from = From();
            const QDate to = To();
            UpdateData(true);
            if (From() != from || To() != to)
                LoadCard();
        });
    connect(m_periodButton, &CDatePeriodsBtn::periodChanged, this, &CReportKarton::OnPeriodChanged);
}

// Standard style icons, applied in OnInitialUpdate once the widget's style is in place.
void CReportKarton::SetButtonIcons() {
    const struct {
        QPushButton* button;
        QStyle::StandardPixmap icon;
    } icons[] = {
        {m_itemCardButton, QStyle::SP_FileDialogInfoView},
        {m_periodButton, QStyle::SP_FileDialogDetailedView},
        {m_printButton, QStyle::SP_DialogSaveButton},
        {m_chooseButton, QStyle::SP_FileDialogContentsView},
    };
    for (const auto& entry : icons)
        entry.button->setIcon(style()->standardIcon(entry.icon));
}

// The tabs are added after the item is reset. Adding the first tab makes it current and emits
// currentChanged, which runs OnTabChange; with no item chosen, its LoadCard only updates the
// buttons.
void CReportKarton::OnInitialUpdate() {
    window()->setWindowTitle(u"Brinvastel - КАРТОН НА СТОКА"_s);
    SetButtonIcons();
    m_item.Reset();
    SetItemLabel(u"НЕ Е ИЗБРАН АРТИКУЛ"_s);
    for (const QString& caption : StockCardColumns::TabCaptions())
        m_tabs->addTab(caption);
    // The starting period is the current month, written into the date fields with
    // UpdateData(false) before the period button is pointed at m_from and m_to.
    const auto [first, last] = MonthOf(QDate::currentDate());
    m_from = first;
    m_to = last;
    UpdateData(false);
    m_periodButton->SetTarget(this, &m_from, &m_to, [this](bool save) { UpdateData(save); });
    SetupColumns();
    UpdateButtons();
}

// The name is HTML-escaped because the label shows rich text, so an item name containing
// characters such as < or & appears as plain text.
void CReportKarton::SetItemLabel(const QString& itemText) {
    m_itemLabel->setText(
        u"КАРТОН НА СТОКА: <span style=\"color: rgb(255, 0, 0)\">%1</span>"_s.arg(itemText.toHtmlEscaped()));
}

// Saving stores both dates at midnight. Loading blocks the fields' signals so that setting them
// does not react as if the user had made an edit.
void CReportKarton::UpdateData(bool saveAndValidate) {
    if (saveAndValidate) {
        m_from = QDateTime(m_fromEdit->date(), QTime(0, 0));
        m_to = QDateTime(m_toEdit->date(), QTime(0, 0));
        return;
    }
    const QSignalBlocker blockFrom(m_fromEdit);
    const QSignalBlocker blockTo(m_toEdit);
    m_fromEdit->setDate(m_from.date());
    m_toEdit->setDate(m_to.date());
}

// Unlike the date fields, a period chosen with the button always reloads.
void CReportKarton::OnPeriodChanged() {
    UpdateData(true);
    LoadCard();
}

bool CReportKarton::HandleCommand(int commandId) {
    switch (commandId) {
    case IdChooseItem:
        OnChooseItem();
        return true;
    case IdItemCard:
        OnOpenItemCard();
        return true;
    case IdPrint:
        OnPrintButton();
        return true;
    case IdBack:
        // The view's own back id is translated into the shell's back command.
        return CModuleView::HandleCommand(cmd::Back);
    default:
        return CModuleView::HandleCommand(commandId);
    }
}

void CReportKarton::OnChooseItem() {
    CNomenclatureSelectionDlg::Options options;
    options.kindMask = CNomenclatureSelectionDlg::KindAll;
    options.initialTab = 0;
    QString code;
    {
        // The picker lives in its own block, so it is destroyed before the card is loaded. Any
        // result other than OK leaves the current item and card unchanged.
        CNomenclatureSelectionDlg picker(&m_doc, options, this);
        if (picker.DoModal() != mb::IdOk)
            return;
        code = picker.GetChosenCode();
    }
    st_stock_item item;
    // Any return other than 1 also leaves the current item and card unchanged.
    if (m_doc.LoadItem(code, &item, 0, CBrinvastelDoc::GetCostPricePrecision(),
                       CBrinvastelDoc::GetSellPricePrecision(), -1) != 1)
        return;
    m_item = item;
    SetItemLabel(m_item.stock_name);
    LoadCard();
    // Focus moves to the list only when the card has rows.
    if (m_cardList->GetItemCount() > 0)
        m_cardList->setFocus();
}

void CReportKarton::OnTabChange(int tab) {
    // An index outside the mode range keeps the previous mode, but the columns are still rebuilt
    // and the card reloaded.
    if (tab >= 0 && tab < StockCardColumns::ModeCount)
        m_mode = tab;
    SetupColumns();
    LoadCard();
}

void CReportKarton::OnOpenItemCard() {
    if (m_item.code.isEmpty())
        return;
    // The dialog works on a local copy, so nothing it changes reaches m_item.
    st_stock_item copy = m_item;
    if (m_item.is_recipe != 0) {
        CNewRecipe card(&m_doc, CardMode::Edit, &copy, m_item.code, nullptr, 1, -1, -1, this);
        card.DoModal();
    } else {
        CNewStockDlg card(&m_doc, CardMode::Edit, &copy, m_item.code, 1, -1, -1, this);
        card.DoModal();
    }
}

void CReportKarton::OnPrintButton() {
    // Nothing is printed when the card list is empty. The preview uses m_rows, the same data the
    // lists show.
    if (m_cardList->GetItemCount() == 0)
        return;
    StockCardPrinter::Preview(m_rows, this);
}

// The close is refused, and the window leaves the view through the back command instead.
void CReportKarton::closeEvent(QCloseEvent* event) {
    event->ignore();
    CModuleView::HandleCommand(cmd::Back);
}
