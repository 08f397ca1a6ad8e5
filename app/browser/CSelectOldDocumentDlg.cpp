/*
 * Builds, wires and opens the document browser dialog. The constructor only creates the widgets
 * and connects them; the opening (OnInitDialog) runs once, from DoModal or the first show, and
 * fills the title, period and columns before a 10 ms single-shot timer starts the first load
 * through LoadList. Date edits restart a 50 ms reload timer, so a burst of changes ends in one
 * load, and selection changes start a 1 ms timer, so UpdateControls runs once per burst. The list
 * holds no rows of its own: it reads m_rows through an owner-data callback, a delegate paints
 * them, and header clicks are passed back for the dialog to sort. DoModal, the destructor and a
 * close during a load all stop the loader.
 */
#include "app/browser/CSelectOldDocumentDlg.h"

#include "app/browser/BrowserControlRules.h"
#include "app/browser/BrowserLoader.h"
#include "app/browser/BrowserModes.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/shell/CBrinvastelApp.h"
#include "app/shell/widgets/CDatePeriodsBtn.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/DateEdits.h"
#include "app/shell/widgets/NameLabel.h"
#include "app/shell/widgets/TypedComparer.h"
#include "platform/MessageBox.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Null means the system clock. SetClockForTests sets this file-wide pointer, so a fixed clock
// holds for every dialog created afterwards until it is reset.
QDateTime (*g_clock)() = nullptr;

// Read by the constructor for the three starting dates and by SetDefaultPeriod for today's date.
QDateTime Now() {
    return g_clock != nullptr ? g_clock() : QDateTime::currentDateTime();
}

// The id becomes the object name, which is how the controls are found by number.
QPushButton* NewButton(const QString& text, int id, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::number(id));
    // Enter is the choose command wherever the focus is; no button takes it for itself.
    button->setAutoDefault(false);
    return button;
}

// 1 centres, 2 aligns right, and any other value, 0 or 5 alike, aligns left.
Qt::Alignment AlignmentOf(int align) {
    switch (align) {
    case 1:
        return Qt::AlignHCenter;
    case 2:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

// Paints the browser's rows: even rows on a light tint, and a negative amount (the fourth column)
// in red in the modes that list amounts or quantities.
class BrowserRowDelegate : public QStyledItemDelegate {
public:
    // Keeps a reference, not a copy, so every paint reads the rows the store holds at that moment.
    BrowserRowDelegate(const ListRowStore& rows, bool negativeInRed, QObject* parent)
        : QStyledItemDelegate(parent), m_rows(rows), m_negativeInRed(negativeInRed) {}

protected:
    // The row is the store's row, as the list is owner-data. Rows 0, 2, 4 get the tint; a column-3
    // cell such as "-12.50" parses below zero and turns red.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const int row = index.row();
        if (row % 2 == 0)
            option->backgroundBrush = QColor(255, 250, 248);
        if (m_negativeInRed && TypedComparer::DecimalOf(m_rows.Cell(row, 3)) < 0.0)
            option->palette.setColor(QPalette::Text, QColor(255, 0, 0));
    }

private:
    const ListRowStore& m_rows;
    const bool m_negativeInRed;
};

} // namespace

// A mode with no columns still gets a one-column store from qMax. The selected date and both
// period dates start at the current time; the opening waits for DoModal or show.
CSelectOldDocumentDlg::CSelectOldDocumentDlg(CBrinvastelDoc* doc, int mode, int partnerFilter,
                                             int selectionStyle, QString filterText, QWidget* parent)
    : QDialog(parent), m_SelectedDocDate(Now()), m_periodFrom(Now()), m_periodTo(Now()), m_doc(doc),
      m_mode(mode), m_partnerFilter(partnerFilter), m_selectionStyle(selectionStyle),
      m_filterText(std::move(filterText)), m_rows(qMax(1, int(BrowserModes::Columns(mode).size()))) {
    setObjectName(u"CSelectOldDocumentDlg"_s);
    setWindowTitle(u"избор на документ"_s);
    setModal(true);
    BuildControls();
    ConnectControls();
}

// No worker may outlive the dialog, whose rows and controls it reports to.
CSelectOldDocumentDlg::~CSelectOldDocumentDlg() {
    StopLoader();
}

void CSelectOldDocumentDlg::SetClockForTests(QDateTime (*clock)()) {
    g_clock = clock;
}

// Opening before exec means the dialog is set up when it appears; the showEvent call that follows
// is skipped by the m_initialised guard. The loader is stopped before returning, so no load runs
// after the answer.
int CSelectOldDocumentDlg::DoModal() {
    OnInitDialog();
    const int answer = exec() == QDialog::Accepted ? int(mb::IdOk) : int(mb::IdCancel);
    StopLoader();
    return answer;
}

QString CSelectOldDocumentDlg::TitleText() const {
    return m_title->text();
}

void CSelectOldDocumentDlg::BuildControls() {
    // Scaled to the screen's DPI; the second argument selects the horizontal or vertical scale.
    resize(CBrinvastelApp::ScaleForDpi(1000, 1), CBrinvastelApp::ScaleForDpi(600, 0));

    // The title names the partner or item the list is of: a long name is cut, never the window.
    m_title = new NameLabel(this);
    m_title->setObjectName(QString::number(IdTitle));
    m_title->setStyleSheet(u"QLabel { color: rgb(255, 255, 255); background: rgb(128, 128, 128); "
                           u"font-family: Arial; font-size: 11pt; font-weight: bold; padding: 2px; }"_s);

    m_list = new CSortedListCtrl(this);
    m_list->setObjectName(QString::number(IdList));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setShowGrid(true);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->setFont(QFont(u"Arial"_s, 10));
    // Routes the list's key presses through eventFilter for type-ahead.
    m_list->installEventFilter(this);

    m_periodBox = new QCheckBox(u"покажи само документите за периода:"_s, this);
    m_periodBox->setObjectName(QString::number(IdPeriodBox));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QString::number(IdProgress));
    // A range of 0 to 0 makes the bar a busy indicator; it stays hidden until a load shows it.
    m_progress->setRange(0, 0);
    m_progress->setTextVisible(true);
    m_progress->setFormat(u" извличам информацията от базата данни... "_s);
    m_progress->hide();
    m_from = CreateDateEdit(this, IdFrom);
    m_to = CreateDateEdit(this, IdTo);
    m_periodButton = new CDatePeriodsBtn(this);
    m_periodButton->setObjectName(QString::number(IdPeriodButton));
    m_periodButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));

    const QStyle* look = style();
    m_search = NewButton(u"ТЪРСЕНЕ | F3"_s, IdSearch, this);
    m_clearSearch = NewButton(QString(), IdClearSearch, this);
    m_clearSearch->setIcon(look->standardIcon(QStyle::SP_DialogResetButton));
    m_print = NewButton(QString(), IdPrint, this);
    m_print->setIcon(QIcon::fromTheme(u"document-print"_s, look->standardIcon(QStyle::SP_FileIcon)));
    m_preview = NewButton(QString(), IdPreview, this);
    m_preview->setIcon(look->standardIcon(QStyle::SP_FileDialogContentsView));
    m_ok = NewButton(u"ИЗБЕРИ"_s, IdOk, this);
    m_cancel = NewButton(u"ИЗХОД"_s, IdCancel, this);

    m_count = new QLabel(this);
    m_count->setObjectName(QString::number(IdCount));
    m_count->setTextFormat(Qt::RichText);
    m_count->setStyleSheet(u"QLabel { background: rgb(128, 128, 128); padding: 2px; }"_s);
    // Fills the count strip with 0 so it has text before the first load.
    ShowCount(0);

    auto* period = new QHBoxLayout;
    period->addWidget(m_periodBox);
    // The bar takes the stretch, sharing the period row with the date controls.
    period->addWidget(m_progress, 1);
    period->addWidget(m_from);
    period->addWidget(new QLabel(u"-"_s, this));
    period->addWidget(m_to);
    period->addWidget(m_periodButton);
    period->addStretch(1);
    period->addWidget(m_search);
    period->addWidget(m_clearSearch);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_count);
    bottom->addStretch(1);
    bottom->addWidget(m_print);
    bottom->addWidget(m_preview);
    bottom->addWidget(m_ok);
    bottom->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addLayout(period);
    layout->addWidget(m_list, 1);
    layout->addLayout(bottom);

    // The 10 ms delay lets the dialog appear before the first load begins. The reload timer gets
    // its interval from each start(50) call.
    m_firstLoadTimer = new QTimer(this);
    m_firstLoadTimer->setSingleShot(true);
    m_firstLoadTimer->setInterval(10);
    m_reloadTimer = new QTimer(this);
    m_reloadTimer->setSingleShot(true);
    m_controlsTimer = new QTimer(this);
    m_controlsTimer->setSingleShot(true);
    m_controlsTimer->setInterval(1);
}

void CSelectOldDocumentDlg::ConnectControls() {
    // Window context makes each key work wherever the focus is inside the dialog.
    const auto addKey = [this](Qt::Key key, void (CSelectOldDocumentDlg::*handler)()) {
        auto* action = new QAction(this);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, handler);
        addAction(action);
    };
    addKey(Qt::Key_F3, &CSelectOldDocumentDlg::OnSearch);
    addKey(Qt::Key_F4, &CSelectOldDocumentDlg::OnClearSearch);
    addKey(Qt::Key_F9, &CSelectOldDocumentDlg::OnOK);
    addKey(Qt::Key_F10, &CSelectOldDocumentDlg::OnCancel);

    // The step is set before LoadList so the load knows it is the first one.
    connect(m_firstLoadTimer, &QTimer::timeout, this, [this] {
        m_firstLoadStep = 1;
        LoadList();
    });
    connect(m_reloadTimer, &QTimer::timeout, this, &CSelectOldDocumentDlg::OnReloadTimer);
    connect(m_controlsTimer, &QTimer::timeout, this, &CSelectOldDocumentDlg::UpdateControls);

    connect(m_ok, &QPushButton::clicked, this, &CSelectOldDocumentDlg::OnOK);
    connect(m_cancel, &QPushButton::clicked, this, &CSelectOldDocumentDlg::OnCancel);
    connect(m_search, &QPushButton::clicked, this, &CSelectOldDocumentDlg::OnSearch);
    connect(m_clearSearch, &QPushButton::clicked, this, &CSelectOldDocumentDlg::OnClearSearch);
    connect(m_print, &QPushButton::clicked, this, &CSelectOldDocumentDlg::OnPrintList);
    connect(m_preview, &QPushButton::clicked, this, &CSelectOldDocumentDlg::OnPreview);
    connect(m_periodBox, &QCheckBox::clicked, this, &CSelectOldDocumentDlg::OnPeriodBox);
    // Each lambda passes the editor that changed, so that editor takes the focus.
    connect(m_from, &QDateTimeEdit::dateTimeChanged, this, [this] { OnDateChanged(m_from); });
    connect(m_to, &QDateTimeEdit::dateTimeChanged, this, [this] { OnDateChanged(m_to); });
    // A chosen period loads at once, without the reload timer's delay.
    connect(m_periodButton, &CDatePeriodsBtn::periodChanged, this, &CSelectOldDocumentDlg::LoadList);

    connect(m_list, &CSortedListCtrl::openRequested, this, &CSelectOldDocumentDlg::OnOK);
    // A double click chooses only in modes that allow it and never while a load runs.
    connect(m_list, &QAbstractItemView::doubleClicked, this, [this] {
        if (!m_loading && BrowserControlRules::DoubleClickChooses(m_mode))
            OnOK();
    });
    connect(m_list, &QAbstractItemView::clicked, this, &CSelectOldDocumentDlg::UpdateControls);
    connect(m_list, &QWidget::customContextMenuRequested, this, &CSelectOldDocumentDlg::OnPreview);
    // Starting the timer only when it is idle collapses a burst of selection changes into one
    // UpdateControls call.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_controlsTimer->isActive())
            m_controlsTimer->start();
    });
    // Only button 0 sorts; clicks with any other button are ignored.
    connect(m_list, &CSortedListCtrl::headerItemClicked, this, [this](int column, int button) {
        if (button == 0)
            OnHeaderClick(column);
    });
}

// Runs once per dialog, whichever of DoModal or showEvent comes first.
void CSelectOldDocumentDlg::OnInitDialog() {
    if (m_initialised)
        return;
    m_initialised = true;
    CBrinvastelDoc::GetAmountPrecisions(&m_firstPrecision, &m_secondPrecision);
    setWindowTitle(BrowserModes::WindowCaption(m_mode));
    // In these modes Choose and Print start disabled until UpdateControls enables them.
    if (BrowserControlRules::StartsWithoutChoice(m_mode)) {
        m_ok->setEnabled(false);
        m_print->setEnabled(false);
    }
    // Lets the period button write a chosen period into the member dates and push it back into the
    // controls through UpdateData.
    m_periodButton->SetTarget(this, &m_periodFrom, &m_periodTo, [this](bool save) { UpdateData(save); });
    m_title->setText(BrowserModes::Title(m_mode, m_filterText));
    m_search->setFont(font());
    m_ok->setFont(font());
    SetDefaultPeriod();
    InitListColumns();
    SetToolTips();
    // The timer only queues the load, so UpdateControls runs first and the load starts once the
    // event loop turns.
    m_firstLoadTimer->start();
    UpdateControls();
}

// Setting 1, or setting 0 with the database on a network path, starts the period on 1 January of
// this year; setting 2 starts it on the first of this month at 00:00; anything else turns the
// period off. The end date keeps the constructor's current time.
void CSelectOldDocumentDlg::SetDefaultPeriod() {
    const int setting = CBrinvastelDoc::GetDocListShowMode();
    const QDate today = Now().date();
    if (setting == 1 || (setting == 0 && m_doc->IsDatabaseOnNetworkPath() == 1)) {
        m_periodOn = true;
        m_periodFrom = QDateTime(QDate(today.year(), 1, 1), QTime(0, 0));
    } else if (setting == 2) {
        m_periodOn = true;
        m_periodFrom = QDateTime(QDate(today.year(), today.month(), 1), QTime(0, 0));
    } else {
        m_periodOn = false;
    }
    // Pushes the chosen period into the controls without starting a reload.
    UpdateData(false);
}

void CSelectOldDocumentDlg::UpdateData(bool save) {
    // Saving only reads the controls and touches no widget.
    if (save) {
        m_periodOn = m_periodBox->isChecked();
        m_periodFrom = m_from->dateTime();
        m_periodTo = m_to->dateTime();
        return;
    }
    // Filling the controls is no change of the operator's: it starts no reload.
    const QSignalBlocker quietFrom(m_from);
    const QSignalBlocker quietTo(m_to);
    m_periodBox->setChecked(m_periodOn);
    m_from->setDateTime(m_periodFrom);
    m_to->setDateTime(m_periodTo);
}

// Every column is removed first, so the set-up can run again without doubling them. Widths are
// DPI-scaled, and the extra pixels are added unscaled.
void CSelectOldDocumentDlg::InitListColumns() {
    while (m_list->GetColumnCount() > 0)
        m_list->DeleteColumn(0);
    const QList<BrowserColumn> columns = BrowserModes::Columns(m_mode);
    for (int column = 0; column < columns.size(); ++column) {
        const BrowserColumn& info = columns[column];
        m_list->InsertColumn(column, info.caption, AlignmentOf(info.align),
                             CBrinvastelApp::ScaleForDpi(info.width, 1) + info.extra);
        if (info.figure)
            m_list->SetFigureColumn(column);
        m_list->SetColumnType(column, info.type);
    }
    // The dialog sorts its own rows; the list only reports the header clicks.
    m_list->SetTypedSort(0);
    m_list->DisableSorting();
    m_list->SetForwardHeaderClicks(true);
    // Each cell the list draws is read from m_rows by row and column.
    m_list->SetOwnerData([this](int row, int column) { return m_rows.Cell(row, column); });
    m_list->SetRowStore(&m_rows);
    // Parented to the list, which owns and deletes it.
    m_list->setItemDelegate(new BrowserRowDelegate(m_rows, BrowserModes::ShowsNegativeInRed(m_mode), m_list));
    m_list->SetHeaderTextColour(QColor(0, 100, 255));
}

void CSelectOldDocumentDlg::SetToolTips() {
    m_from->setToolTip(u"Въвеждане/избор на начална дата на периода"_s);
    m_to->setToolTip(u"Въвеждане/избор на крайна дата на периода"_s);
    m_periodButton->setToolTip(u"Бърз избор от предварително дефинирани периоди"_s);
    m_search->setToolTip(
        u"Търсене на документ по част от неговия номер или по наименование на контрагента"_s);
    m_clearSearch->setToolTip(u"Изчиства предишното търсене и показва всички данни за избрания период"_s);
    m_preview->setToolTip(u"Показва предварителен преглед на съдържанието на избрания документ"_s);
    m_print->setToolTip(u"Отпечатва списъка на принтер"_s);
}

// The count keeps a trailing space ("12 "), which CountText returns as well. It is HTML-escaped
// because the label shows rich text.
void CSelectOldDocumentDlg::ShowCount(int rows) {
    m_countText = QString::number(rows) + u' ';
    m_count->setText(u"<span style=\"color: rgb(255, 255, 255)\"> БРОЙ РЕДОВЕ В СПИСЪКА:</span>"
                     u"<span style=\"color: rgb(255, 255, 0)\">%1</span>"_s.arg(m_countText.toHtmlEscaped()));
}

// start(50) restarts a pending timer, so two changes 30 ms apart give one load 50 ms after the
// second.
void CSelectOldDocumentDlg::OnDateChanged(QDateTimeEdit* picker) {
    picker->setFocus();
    // Quick changes of either date end in one load.
    m_reloadTimer->start(50);
}

// Escape and the close box go through the same exit path as the ИЗХОД button.
void CSelectOldDocumentDlg::reject() {
    OnCancel();
}

// Runs the opening before the base shows the dialog.
void CSelectOldDocumentDlg::showEvent(QShowEvent* event) {
    OnInitDialog();
    QDialog::showEvent(event);
}

// Only a running load is stopped; an idle dialog closes directly.
void CSelectOldDocumentDlg::closeEvent(QCloseEvent* event) {
    if (m_loading)
        StopLoader();
    QDialog::closeEvent(event);
}

// Enter is always consumed, so it never reaches a default button.
void CSelectOldDocumentDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The list asks for the choice itself; elsewhere Enter is the default button's.
        if (focusWidget() != m_list)
            OnOK();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// While a load runs, keys on the list skip type-ahead. A key the type-ahead uses is consumed; any
// other goes on to the list.
bool CSelectOldDocumentDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list && event->type() == QEvent::KeyPress && !m_loading &&
        m_list->TypeAhead(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}
