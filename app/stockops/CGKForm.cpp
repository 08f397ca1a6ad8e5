/*
 * Builds the warranty card view's widgets and keeps them in step with a WarrantyCardSession, which
 * holds the card being edited. The constructor reads the commercial-document option and lays out
 * the controls; OnInitialUpdate sets the edit rules and starts a new card. FillControls copies the
 * session's card into the header widgets and ends in FillList, which rebuilds the line list and
 * restores the selection. What the operator types goes straight into the session through signal
 * handlers, and m_filling stops the date widget's own change signal, raised while FillControls
 * sets it, from counting as an edit. A header click reorders the session's lines rather than the
 * list's rows, and the number label opens an inline edit, but only on a new card.
 */
#include "app/stockops/CGKForm.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/OptionKeys.h"
#include "app/shell/widgets/BalloonMessages.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/DateEdits.h"
#include "app/shell/widgets/DocumentNumberBox.h"
#include "app/shell/widgets/FocusAndSelect.h"
#include "app/shell/widgets/FormBackground.h"
#include "app/shell/widgets/ListColumnLayout.h"
#include "app/shell/widgets/NameLabel.h"
#include "app/shell/widgets/TypedComparer.h"
#include "app/shell/widgets/ViewKeyMap.h"
#include "app/stockops/WarrantyCardLines.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"

#include <QEvent>

#include <QDateEdit>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

// The option is read once, here; BuildControls uses it for captions that are built once (the term
// caption and the serial column), so a changed option shows only in a view built afterwards.
CGKForm::CGKForm(CBrinvastelDoc& doc, IViewHost& host, QWidget* parent)
    : CModuleView(doc, host, ViewIdWarrantyCards, parent),
      m_commercial(Profile::GetInt(Profile::Settings, OptionKeys::kGKCommercialDocumentMode.key,
                                   OptionKeys::kGKCommercialDocumentMode.fallback) != 0) {
    BuildControls();
    InstallKeyMap();
}

CGKForm::~CGKForm() = default;

void CGKForm::BuildControls() {
    PaintFormBackground(this);
    m_title = new QLabel(this);
    m_title->setObjectName(QString::number(IdcTitle));
    m_title->setStyleSheet(u"QLabel { color: black; font: bold 11pt Arial; }"_s);
    m_number = new QLabel(this);
    m_number->setObjectName(QString::number(IdcNumber));
    m_number->setTextFormat(Qt::RichText);
    // A QLabel has no click signal, so the filter catches its mouse release and calls
    // OnNumberLabelClicked.
    m_number->installEventFilter(this);
    MarkClickableLabel(m_number, IdcNumber);
    // Shares the top row with m_number and stays hidden except while the number is edited, when it
    // takes the label's place.
    m_numberBox = new CNumericEdit(this);
    m_numberBox->setObjectName(QString::number(IdcNumberBox));
    m_numberBox->hide();
    // textEdited fires only for typed changes, not for setText, so the session's number follows
    // each keystroke while filling the box does not count as an edit.
    connect(m_numberBox, &QLineEdit::textEdited, this, &CGKForm::OnNumberEdited);
    connect(m_numberBox, &QLineEdit::editingFinished, this, &CGKForm::OnNumberEditDone);
    // A long customer name is cut, whole in the tooltip: the card keeps its width.
    m_customer = new NameLabel(this);
    m_customer->setObjectName(QString::number(IdcCustomer));
    m_customer->setStyleSheet(u"QLabel { color: rgb(255, 255, 0); background: rgb(128, 128, 128); "
                              u"font-weight: bold; border: 1px solid black; }"_s);
    m_receivedBy = new CNumericEdit(this);
    m_receivedBy->setObjectName(QString::number(IdcReceivedBy));
    m_compiledBy = new CNumericEdit(this);
    m_compiledBy->setObjectName(QString::number(IdcCompiledBy));
    m_term = new CNumericEdit(this);
    m_term->setObjectName(QString::number(IdcTerm));
    m_date = CreateDateOnlyEdit(this, IdcDate);

    auto* top = new QHBoxLayout;
    top->addWidget(m_title, 1);
    top->addWidget(m_number);
    top->addWidget(m_numberBox);
    top->addWidget(AddButton(IdNewCard, u"НОВА КАРТА"_s));
    top->addWidget(AddButton(IdLoadCard, u"ЗАРЕЖДАНЕ"_s));
    top->addWidget(AddButton(IdSettingsMenu, QString()));
    top->addWidget(AddButton(IdHelp, QString()));
    auto* header = new QHBoxLayout;
    header->addWidget(m_customer, 2);
    header->addWidget(AddButton(IdChooseCustomer, u"ИЗБОР | F8"_s));
    header->addWidget(AddButton(IdNewCustomer, QString()));
    header->addWidget(m_receivedBy, 1);
    header->addWidget(m_compiledBy, 1);
    header->addWidget(m_date);
    auto* termCaption =
        new QLabel(m_commercial ? u"Срок на годност в месеци:"_s : u"Гаранционен срок в месеци:"_s, this);
    termCaption->setObjectName(QString::number(IdcTermCaption));
    header->addWidget(termCaption);
    header->addWidget(m_term);
    auto* commands = new QHBoxLayout;
    commands->addWidget(AddButton(IdAddLine, u"ДОБАВИ АРТИКУЛ | F2"_s));
    commands->addWidget(AddButton(IdEditLine, u"ПРОМЯНА"_s));
    commands->addWidget(AddButton(IdDeleteLines, u"ИЗТРИЙ РЕДА"_s));
    commands->addWidget(AddButton(IdSplit, u"РАЗДЕЛЯНЕ"_s));
    commands->addWidget(AddButton(IdMerge, u" ОБЕДИНЯВАНЕ"_s));
    commands->addWidget(AddButton(IdConditions, u"ГАРАНЦИОННИ УСЛОВИЯ"_s));
    commands->addStretch(1);
    commands->addWidget(AddButton(IdSave, u"ЗАПИС | F9"_s));
    commands->addWidget(AddButton(IdPrint, u"ПЕЧАТ"_s));

    m_list = new CSortedListCtrl(this);
    m_list->setObjectName(QString::number(IdcLines));
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setFont(QFont(u"Arial"_s, 10));
    // One entry per Column value, in the same order, so an entry's index is its column number.
    const struct {
        const char16_t* caption;
        Qt::Alignment alignment;
        int width;
        int sortType;
    } columns[] = {{u"код", Qt::AlignLeft, 110, SortType::Text},
                   {u"наименование", Qt::AlignLeft, 300, SortType::Text},
                   {u"мярка", Qt::AlignHCenter, 70, SortType::Text},
                   {u"количество", Qt::AlignRight, 90, SortType::Decimal},
                   {m_commercial ? u"партида" : u"сериен номер", Qt::AlignLeft, 150, SortType::Text},
                   {u"гаранц. срок", Qt::AlignHCenter, 110, SortType::Decimal},
                   {u"изтича на", Qt::AlignHCenter, 110, SortType::Date},
                   {u"забележка", Qt::AlignLeft, 300, SortType::Text}};
    // 8 is the number of entries in columns, ColCode through ColNote.
    for (int i = 0; i < 8; ++i) {
        m_list->InsertColumn(i, QString::fromUtf16(columns[i].caption), columns[i].alignment,
                             columns[i].width);
        m_list->SetColumnType(i, columns[i].sortType);
    }
    // The rows stand for the card's lines: a header click sorts the card's lines, and the list
    // shows them in their new order.
    m_list->DisableSorting();
    // Forwarded header clicks arrive at OnLinesHeaderClick, which sorts the session's lines
    // instead of the list's rows.
    m_list->SetForwardHeaderClicks(true);
    connect(m_list, &CSortedListCtrl::headerItemClicked, this, &CGKForm::OnLinesHeaderClick);
    m_list->SetHeaderTextColour();
    // Opening a row and double-clicking it both take the same path as the ПРОМЯНА button.
    connect(m_list, &CSortedListCtrl::openRequested, this, [this] { HandleCommand(IdEditLine); });
    connect(m_list, &QAbstractItemView::doubleClicked, this, [this] { HandleCommand(IdEditLine); });
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { UpdateButtons(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(header);
    layout->addLayout(commands);
    layout->addWidget(m_list, 1);

    // Only what the operator types counts as a change of the card.
    connect(m_receivedBy, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_session.SetReceivedBy(text); });
    connect(m_compiledBy, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_session.SetCompiledBy(text); });
    // setDate in FillControls also emits dateChanged, so m_filling keeps that from being stored as
    // an edit. FillList follows because the expiry cells are worked out from the card's date.
    connect(m_date, &QDateEdit::dateChanged, this, [this](const QDate& date) {
        if (m_filling)
            return;
        m_session.SetDate(QDateTime(date, QTime(0, 0)));
        FillList();
    });
    // The term keeps at most three digits, the last three typed: "1234" becomes "234", is written
    // back selected, and a balloon explains the limit. setText does not emit textEdited, so
    // writing back does not run this handler again.
    connect(m_term, &QLineEdit::textEdited, this, [this](const QString& typed) {
        QString text = typed;
        if (text.size() > 3) {
            text = text.right(3);
            m_term->setText(text);
            m_term->selectAll();
            ShowBalloonAtWindow(
                u"Невалиден срок"_s,
                u"Гаранционният срок се посочва в месеци и не може да съдържа повече от 3 цифри."_s, m_term);
        }
        m_session.SetDefaultTerm(static_cast<int>(CNumericEdit::ValueOf(text)));
        // The term and expiry cells take the card's term, so the list is redrawn.
        FillList();
    });
}

void CGKForm::OnInitialUpdate() {
    // The firm's data is loaded only in commercial mode; OnPrint uses its name only then.
    if (m_commercial)
        m_doc.LoadFirmData(&m_firm);
    ColumnLayout().ApplyRememberedWidths();
    SetButtonIcons();
    SetToolTips();
    m_receivedBy->SetAllowText(1, 0);
    m_receivedBy->SetPrefix(u" Приел:"_s, 0, 0);
    m_compiledBy->SetAllowText(1, 0);
    m_compiledBy->SetPrefix(u" Съставил:"_s, 0, 0);
    m_numberBox->SetAllowText(0, 1);
    m_numberBox->SetAllowNegative(0);
    m_numberBox->SetMaxPrecision(1, 0);
    m_numberBox->SetPrefix(u" №"_s, 0, 0);
    m_term->SetAllowText(0, 1);
    m_term->SetAllowNegative(0);
    m_term->SetMaxPrecision(1, 0);
    window()->setWindowTitle(u"Brinvastel - ГАРАНЦИОННИ КАРТИ"_s);
    // Any condition placement other than 1 is passed on as 0.
    m_session.SetStartingTerms(m_doc.GetGKTerm(),
                               {m_doc.GetGKCondPlacement() == 1 ? 1 : 0, m_doc.GetGKCondText()});
    m_session.StartNew(m_doc, QDateTime(QDate::currentDate(), QTime(0, 0)));
    FillControls();
}

void CGKForm::FillControls() {
    // m_filling is cleared before FillList, which changes no guarded widget.
    m_filling = true;
    const WarrantyCard& card = m_session.Card();
    m_title->setText(TitleText());
    m_number->setText(NumberLabelText());
    // A new card's number sits on white, a stored card's on grey; only a new card's number can be
    // clicked and edited.
    m_number->setStyleSheet(
        m_session.IsNew() ? u"QLabel { color: red; background: white; font-family: Tahoma; }"_s
                          : u"QLabel { color: red; background: rgb(240, 240, 240); font-family: Tahoma; }"_s);
    m_customer->setText(u" КЛИЕНТ: "_s + card.customerName);
    m_receivedBy->setText(card.receivedBy);
    m_compiledBy->setText(card.compiledBy);
    m_term->setText(QString::number(card.termMonths));
    m_date->setDate(card.date.date());
    // A stored card's header is changed only with the right to edit stored cards.
    const bool editable = m_session.IsNew() || HasRight(m_doc, UserRight::EditWarrantyCards);
    m_term->setReadOnly(!editable);
    m_receivedBy->setReadOnly(!editable);
    m_date->setEnabled(editable);
    m_filling = false;
    FillList();
}

QString CGKForm::TitleText() const {
    const WarrantyCard& card = m_session.Card();
    // An invoice or stock note base adds "КЪМ … № <number>" to the title; a card without a base
    // gets no suffix.
    const QString base = card.baseKind == WarrantyBase::Invoice
                             ? u"КЪМ ФАКТУРА № %1"_s.arg(GetDocIDAsString(card.baseNumber, 0))
                         : card.baseKind == WarrantyBase::StockNote
                             ? u"КЪМ СТОКОВА РАЗПИСКА № %1"_s.arg(GetDocIDAsString(card.baseNumber, 0))
                             : QString();
    return (m_commercial ? u"ТЪРГОВСКИ ДОКУМЕНТ "_s : u"ГАРАНЦИОННА КАРТА "_s) + base;
}

QString CGKForm::NumberLabelText() const {
    // The leading text in black, the number in red (the label's colour).
    const QString leading = m_commercial ? u" ТЪРГОВСКИ ДОКУМЕНТ №"_s : u" ГАРАНЦИОННА КАРТА №"_s;
    // white-space: pre keeps the leading and trailing spaces of both parts when the label renders
    // the rich text.
    return u"<span style=\"color: black; white-space: pre;\">%1</span>"
           "<span style=\"color: red; white-space: pre;\">%2 </span>"_s.arg(
               leading, GetDocIDAsString(m_session.Card().number, 0));
}

void CGKForm::FillList() {
    const WarrantyCard& card = m_session.Card();
    // The selection is kept by row index and restored after the rebuild; indices at or past the
    // new line count are dropped. Callers that change line order or remove lines clear the
    // selection first, so that no old index lands on a different line.
    const QList<int> selected = SelectedRows();
    m_list->DeleteAllItems();
    for (int row = 0; row < card.lines.size(); ++row) {
        const WarrantyCardLine& line = card.lines[row];
        m_list->InsertItem(row, line.code);
        const QString cells[] = {line.name,
                                 line.units,
                                 RoundNumberAsStr(line.quantity, 5, 0),
                                 line.serial,
                                 WarrantyCardLines::TermCell(line, card.termMonths),
                                 WarrantyCardLines::ExpiryCell(line, card.date.date(), card.termMonths),
                                 line.notes};
        // Column 0, the code, is set by InsertItem, so cells starts at ColName and is indexed
        // column - 1.
        for (int column = ColName; column <= ColNote; ++column)
            m_list->SetItemText(row, column, cells[column - 1]);
    }
    for (const int row : selected)
        if (row < card.lines.size())
            m_list->selectionModel()->select(m_list->model()->index(row, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
    UpdateButtons();
}

void CGKForm::OnLinesHeaderClick(int column, int button) {
    // Only button 0 and the eight known columns are handled; any other click is ignored.
    if (button != 0 || column < ColCode || column > ColNote)
        return;
    // A new column sorts ascending; the same column again flips the direction. With m_sortColumn
    // starting at -1, clicking quantity gives ascending, quantity again descending, then ascending
    // again.
    m_sortAscending = column != m_sortColumn || !m_sortAscending;
    m_sortColumn = column;
    const int type = m_list->GetColumnType(column);
    // The order is worked out from the texts shown in the list, read through the column's sort
    // type; a negated type asks for descending order. ReorderLines then applies that row order to
    // the session's lines.
    const std::vector<int> order = TypedComparer::Order(
        m_list->GetItemCount(), [this, column](int row) { return m_list->GetItemText(row, column); },
        m_sortAscending ? type : -type);
    m_list->clearSelection();
    m_session.ReorderLines(order);
    FillList();
}

QList<int> CGKForm::SelectedRows() const {
    QList<int> rows;
    for (const QModelIndex& index : m_list->selectionModel()->selectedRows())
        rows.append(index.row());
    // Sorted so that rows[0] is the topmost selected row, the one that edit, split and merge act
    // on.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void CGKForm::UpdateButtons() {
    const QList<int> rows = SelectedRows();
    const bool one = rows.size() == 1;
    const bool two = rows.size() == 2;
    // rows[0] and rows[1] are read only after the && has checked the count, so an empty selection
    // is never indexed.
    Control(IdSplit)->setEnabled(one && m_session.SplitCount(rows[0]) > 0);
    Control(IdMerge)->setEnabled(two && m_session.CanMerge(rows[0], rows[1]));
    Control(IdEditLine)->setEnabled(!rows.isEmpty());
    Control(IdDeleteLines)->setEnabled(!rows.isEmpty());
    const WarrantyCard& card = m_session.Card();
    Control(IdSave)->setEnabled(!card.lines.isEmpty());
    // Printing needs a customer, at least one line and a stored card.
    Control(IdPrint)->setEnabled(card.customerId != 0 && !card.lines.isEmpty() && !m_session.IsNew());
}

bool CGKForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_number && event->type() == QEvent::MouseButtonRelease)
        OnNumberLabelClicked();
    // The base class still gets every event, so the label's click is not consumed here.
    return CModuleView::eventFilter(watched, event);
}

void CGKForm::OnNumberLabelClicked() {
    // Stored cards keep their number; a new card's number is edited only after the operator
    // confirms.
    if (!m_session.IsNew() || ShowMessageBox(u"Ръчна корекция на номера на картата?"_s,
                                             mb::YesNo | mb::IconWarning, u"Потвърдете"_s) != mb::IdYes)
        return;
    m_numberBox->setText(GetDocIDAsString(m_session.Card().number, 0));
    m_number->hide();
    m_numberBox->show();
    FocusAndSelectAll(m_numberBox);
    m_numberBox->selectAll();
}

void CGKForm::OnNumberEdited() {
    // The label is updated while hidden, so it shows the typed number when it comes back.
    m_session.SetNumber(ParseDocID(KeepDocumentNumberDigits(m_numberBox)));
    m_number->setText(NumberLabelText());
}

void CGKForm::OnNumberEditDone() {
    // Hiding the focused box moves focus away, which can raise editingFinished a second time; with
    // the box already hidden that second call does nothing.
    if (!m_numberBox->isVisible())
        return;
    m_numberBox->hide();
    m_number->show();
}
