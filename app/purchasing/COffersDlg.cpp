/*
 * Builds and runs the offers view, where one offer or price list is edited with its header, lines,
 * validity, note, discount, VAT switch and totals. The constructor lays out every control.
 * OnInitialUpdate runs once: it configures the edits, takes the next free offer number, the firm's
 * VAT data and the print options, then fills the lists and the controls. The members hold the
 * offer. UpdateData copies them into the controls with signals blocked, or reads the controls back
 * into them, and Header and TakeHeader convert between the members and a stored header. The
 * operator-change signals are connected last, and HandleCommand routes every button, key and menu
 * command id to its handler.
 */
#include "app/purchasing/COffersDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/OptionKeys.h"
#include "app/data/UserRight.h"
#include "app/data/records/st_firm_data.h"
#include "app/shell/CBrinvastelApp.h"
#include "app/shell/PrintOrientation.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/ColumnCatalogue.h"
#include "app/shell/widgets/DateEdits.h"
#include "app/shell/widgets/DocumentHeaderRow.h"
#include "app/shell/widgets/DocumentPartyRow.h"
#include "app/shell/widgets/DocumentTotalsBox.h"
#include "app/shell/widgets/FocusAndSelect.h"
#include "app/shell/widgets/FormBackground.h"
#include "app/shell/widgets/ListColumnLayout.h"
#include "app/shell/widgets/SortedListModel.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"
#include "platform/Profile.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The offer's discount as its box shows it.
QString DiscountText(double percent) {
    // Used both when the box is written and when TakeHeader pairs a loaded discount with its text,
    // so the text kept in m_shownDiscount is the same text the box shows.
    return RoundNumberAsStr(percent, 2, 0);
}

// The totals list's caption and value columns, unscaled.
constexpr int OfferTotalsCaptionWidth = 160;
// InitLists passes both widths through ScaleForDpi before the totals panel uses them.
constexpr int OfferTotalsValueWidth = 100;

// A label known by its object name, with its own style sheet.
QLabel* NewOfferLabel(QWidget* parent, const QString& name, const QString& style) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setStyleSheet(style);
    return label;
}

// The id becomes the object name, as for the other controls. Tab moves focus instead of inserting
// a tab, so the keyboard can pass through the box like through a line edit.
QPlainTextEdit* NewOfferTextBox(QWidget* parent, int id, const QString& cue) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QString::number(id));
    box->setPlaceholderText(cue);
    box->setTabChangesFocus(true);
    return box;
}

} // namespace

// Only the controls and keys are built here. The work that needs the document (number, firm data,
// options) waits for OnInitialUpdate.
COffersDlg::COffersDlg(CBrinvastelDoc& doc, IViewHost& host, QWidget* parent)
    : CModuleView(doc, host, ViewIdOffers, parent) {
    // Gives the header a date before OnInitialUpdate, which sets it again.
    m_offerDate = QDateTime::currentDateTime();
    m_validUntil = QDate::currentDate();
    m_customer.Reset();
    SetPrintOrientation(0);
    BuildControls();
    InstallKeyMap();
}

COffersDlg::~COffersDlg() = default;

// The edit's text rules and prefix are set later, in OnInitialUpdate.
CNumericEdit* COffersDlg::AddEdit(int id) {
    auto* edit = new CNumericEdit(this);
    edit->setObjectName(QString::number(id));
    return edit;
}

void COffersDlg::BuildControls() {
    PaintFormBackground(this);

    // The title, the number and the date, with the document commands.
    const DocumentHeaderRow header = DocumentHeaderRow::Create(this, {.titleId = IdcTitle,
                                                                      .numberId = IdcNumberLabel,
                                                                      .numberEditId = IdcNumberEdit,
                                                                      .dateId = IdcOfferDate,
                                                                      .title = u"ОФЕРТИ И ЦЕНОВИ ЛИСТИ"_s,
                                                                      .withCaption = true,
                                                                      .caption = u" ОФЕРТА: "_s,
                                                                      .dateOnly = true});
    m_titleLabel = header.title;
    m_numberCaption = header.numberCaption;
    m_numberLabel = header.number;
    m_numberEdit = header.numberEdit;
    // The cast relies on the header row making a QDateEdit for its date, since UpdateData calls
    // date and setDate on it.
    m_offerDateEdit = static_cast<QDateEdit*>(header.date);
    QHBoxLayout* top = header.layout;
    top->addWidget(AddButton(IdNewOfferMenu, u"НОВА ОФЕРТА"_s));
    top->addWidget(AddButton(IdLoad, u"ЗАРЕЖДАНЕ"_s));
    top->addWidget(AddButton(IdcHelp, QString()));
    top->addWidget(AddButton(IdOptions, QString()));

    // The customer and the person addressed.
    const DocumentPartyRow customer =
        DocumentPartyRow::Create(this, IdcCustomerLabel, u" КЛИЕНТ: "_s, u"customerCaption"_s);
    m_customerLabel = customer.name;
    m_toPersonEdit = AddEdit(IdcToPerson);
    QHBoxLayout* customerRow = customer.layout;
    customerRow->addWidget(AddButton(IdChooseCustomer, u"ИЗБОР  |  F8"_s));
    customerRow->addWidget(AddButton(IdNewCustomer, u"НОВ КЛИЕНТ"_s));
    customerRow->addSpacing(4);
    customerRow->addWidget(m_toPersonEdit, 1);

    m_introEdit = NewOfferTextBox(this, IdcIntroText,
                                  u"Въведете текст, който желаете да се отпечата в началото на офертата\r\n"
                                  u"(максимум 2000 символа)"_s);
    // The introduction stays a few lines tall, scaled for the screen's DPI.
    m_introEdit->setMaximumHeight(CBrinvastelApp::ScaleForDpi(60, 0));

    // The line commands and the document discount.
    m_discountEdit = AddEdit(IdcDiscount);
    m_discountEdit->setMinimumWidth(CBrinvastelApp::ScaleForDpi(260, 0));
    auto* lineRow = new QHBoxLayout;
    lineRow->setSpacing(4);
    lineRow->addWidget(AddButton(IdAddItems, u"ДОБАВИ АРТИКУЛ | F2"_s));
    lineRow->addWidget(AddButton(IdAddFreeLine, QString()));
    lineRow->addWidget(AddButton(IdAddGroup, u"ДОБАВИ ГРУПА"_s));
    lineRow->addWidget(AddButton(IdEditLine, u"ПРОМЯНА"_s));
    lineRow->addWidget(AddButton(IdDeleteLines, u"ИЗТРИЙ РЕДА"_s));
    lineRow->addWidget(AddButton(IdMoveUp, QString()));
    lineRow->addWidget(AddButton(IdMoveDown, QString()));
    lineRow->addStretch(1);
    lineRow->addWidget(m_discountEdit);

    m_lineList = new CSortedListCtrl(this);
    m_lineList->setObjectName(QString::number(IdcLines));
    // The list keeps no copies of the cells: it asks m_lines for each cell it draws, so a change
    // in m_lines shows after a refresh.
    m_lineList->SetOwnerData([this](int row, int column) { return m_lines.GetCell(row, column); });
    // The figure columns measure only the lines that changed.
    m_lineList->SetRowStore(&m_lines.Rows());
    m_lineList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_lineList->SetForwardHeaderClicks(true);
    // The filter turns Ctrl+Up and Ctrl+Down into the move commands (see eventFilter).
    m_lineList->installEventFilter(this);
    connect(m_lineList, &CSortedListCtrl::headerItemClicked, this, &COffersDlg::OnLinesHeaderClick);
    // Enter on a row and a double click both open the line for editing.
    connect(m_lineList, &CSortedListCtrl::openRequested, this, [this] { HandleCommand(IdEditLine); });
    connect(m_lineList, &QAbstractItemView::doubleClicked, this, [this] { HandleCommand(IdEditLine); });
    // Each selection change re-enables the line buttons for the rows now selected.
    connect(m_lineList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &COffersDlg::UpdateLineButtons);

    // Validity, the compiler, the note; the totals with save and print.
    m_validityRadios[NoValidity] = new QRadioButton(u"Без срок на валидност"_s, this);
    m_validityRadios[ValidUntilDate] = new QRadioButton(u"Валидна до:"_s, this);
    m_validityRadios[OtherValidity] = new QRadioButton(u"Друго условие за валидност:"_s, this);
    auto* validityGroup = new QButtonGroup(this);
    // Listed in Validity order 0, 1, 2, matching the loop index.
    const int radioIds[] = {IdcNoValidity, IdcValidUntilChoice, IdcOtherValidity};
    for (int choice = NoValidity; choice <= OtherValidity; ++choice) {
        m_validityRadios[choice]->setObjectName(QString::number(radioIds[choice]));
        validityGroup->addButton(m_validityRadios[choice], choice);
    }
    connect(validityGroup, &QButtonGroup::idClicked, this, &COffersDlg::OnValidityChosen);
    // Both validity boxes are filtered for FocusIn, so going to them picks their radio.
    m_validUntilEdit = CreateDateOnlyEdit(this, IdcValidUntil);
    m_validUntilEdit->installEventFilter(this);
    m_validityEdit = AddEdit(IdcValidityText);
    m_validityEdit->installEventFilter(this);
    m_compiledByEdit = AddEdit(IdcCompiledBy);
    m_noteEdit =
        NewOfferTextBox(this, IdcNote, u"Въведете кратка забележка към офертата\r\n(максимум 500 символа)"_s);
    // The lines take the height the window gives; the note keeps the introduction's height.
    m_noteEdit->setMaximumHeight(CBrinvastelApp::ScaleForDpi(60, 0));
    auto* validityBox = new QGridLayout;
    validityBox->setVerticalSpacing(2);
    validityBox->addWidget(m_validityRadios[NoValidity], 0, 0, 1, 2);
    validityBox->addWidget(m_validityRadios[ValidUntilDate], 1, 0);
    validityBox->addWidget(m_validUntilEdit, 1, 1, Qt::AlignLeft);
    validityBox->addWidget(m_validityRadios[OtherValidity], 2, 0);
    validityBox->addWidget(m_validityEdit, 2, 1);
    validityBox->addWidget(m_compiledByEdit, 3, 0, 1, 2);
    validityBox->addWidget(m_noteEdit, 4, 0, 1, 2);

    m_lineCountLabel = NewOfferLabel(this, QString::number(IdcLineCount),
                                     u"QLabel { background: white; color: black; font: bold 9pt Tahoma; }"_s);
    const DocumentTotalsBox totals = DocumentTotalsBox::Create(this, IdcTotals);
    m_totalsList = totals.list;
    // Only the VAT row's tick has a handler; ticks on the other rows are ignored.
    connect(m_totalsList->Model(), &SortedListModel::checkToggled, this, [this](int row, bool ticked) {
        if (row == OfferTotals::VatRow)
            OnVatBoxChanged(ticked);
    });
    totals.buttons->addWidget(AddButton(IdSave, u"ЗАПИС  |  F9"_s));
    totals.buttons->addWidget(AddButton(IdPrint, u"ПЕЧАТ"_s));
    // Index 0 puts the line count above the totals list in the totals box.
    totals.box->insertWidget(0, m_lineCountLabel, 0, Qt::AlignRight);

    auto* bottom = new QHBoxLayout;
    bottom->addLayout(validityBox, 1);
    bottom->addLayout(totals.box, 0);

    // Stretch 1 gives the line list all the height the window has left over.
    QVBoxLayout* layout = CreateDocumentViewLayout(this);
    layout->addLayout(header.row);
    layout->addLayout(customerRow);
    layout->addWidget(m_introEdit);
    layout->addLayout(lineRow);
    layout->addWidget(m_lineList, 1);
    layout->addLayout(bottom);
}

// The view may be updated again; the guard keeps the setup from running twice and resetting an
// offer in progress.
void COffersDlg::OnInitialUpdate() {
    if (m_initialised)
        return;
    m_initialised = true;
    window()->setWindowTitle(u"Brinvastel - ОФЕРТИ"_s);

    // The edits' modes and prefixes are set before the first UpdateData(false) writes their texts.
    m_numberEdit->SetAllowText(0, 0);
    m_numberEdit->SetPrefix(u" №"_s, 0, 0);
    m_discountEdit->SetPrefix(u" ТЪРГОВСКА ОТСТЪПКА (%):"_s, 0, 0);
    m_discountEdit->SetAllowNegative(0);
    m_discountEdit->SetMaxPrecision(1, 2);
    m_discountEdit->SetAllowText(0, 1);
    m_toPersonEdit->SetAllowText(1, 0);
    m_toPersonEdit->SetPrefix(u" НА ВНИМАНИЕТО НА:"_s, 0, 0);
    m_validityEdit->SetAllowText(1, 0);
    m_validityEdit->SetPrefix(u"Максимум 50 символа"_s, 1, 1);
    m_compiledByEdit->SetAllowText(1, 0);
    m_compiledByEdit->SetPrefix(u" СЪСТАВИЛ:"_s, 0, 0);

    // The largest stored number plus one: with 41 stored the view starts at 42. With none stored,
    // or after a failed read, GetMaxOfferNumber answers 0 and the view starts at 1.
    m_offerNumber = GetMaxOfferNumber() + 1;
    m_numberText = GetDocIDAsString(m_offerNumber, 0);
    m_offerDate = QDateTime::currentDateTime();
    SetButtonIcons();

    m_pricePrecision = CBrinvastelDoc::GetSellPricePrecision();
    st_firm_data firm;
    firm.Reset();
    m_doc.LoadFirmData(&firm);
    m_firmName = firm.firm_name;
    // VAT starts charged exactly when the firm is VAT-registered. For an unregistered firm both
    // are 0, and ShowVatBox hides the tick.
    m_vatCharged = m_firmVatRegistered = firm.vat_registered;
    m_vatRate = firm.vat_value;

    m_compiledBy = CBrinvastelDoc::GetLastAutoCompleteCompName(4);
    m_printPictures = Profile::GetInt(Profile::Settings, OptionKeys::kPrintImagesInOffers.key,
                                      OptionKeys::kPrintImagesInOffers.fallback);
    m_printSupplierName = Profile::GetInt(Profile::Settings, OptionKeys::kPrintSupplierNameInOffers.key,
                                          OptionKeys::kPrintSupplierNameInOffers.fallback);
    SetToolTips();

    // The order matters. The controls are written before the lists exist, and the remembered
    // widths need the columns InitLists inserts. The totals need their rows, and the change
    // signals are connected last so that none of this setup counts as an operator's change.
    UpdateData(false);
    InitLists();
    LineColumnLayout().ApplyRememberedWidths();
    RecalcTotals();
    UpdateLineButtons();
    RefreshNumberLabel();
    RefreshCustomerLabel();
    ShowVatBox();
    ConnectOperatorChanges();
    m_lineList->setFocus();
}

// Runs once from OnInitialUpdate and inserts the columns and totals rows. Calling it again would
// insert them a second time.
void COffersDlg::InitLists() {
    const QFont listFont(u"Arial"_s, 10);
    for (CSortedListCtrl* list : {m_lineList, m_totalsList}) {
        list->setFont(listFont);
        list->setSelectionBehavior(QAbstractItemView::SelectRows);
        list->setShowGrid(true);
        list->SetHeaderTextColour();
    }
    for (int column = 0; column < st_offer_line::Count; ++column) {
        // Unit is centred, code, name and description are left-aligned, and the figure columns are
        // right-aligned.
        const Qt::Alignment alignment = column == st_offer_line::Unit ? Qt::AlignHCenter
                                        : column == st_offer_line::Code || column == st_offer_line::Name ||
                                                column == st_offer_line::Description
                                            ? Qt::AlignLeft
                                            : Qt::AlignRight;
        m_lineList->InsertColumn(column, ColumnCatalogue::Caption(ListId::OfferLines, column), alignment,
                                 ColumnCatalogue::DefaultWidth(ListId::OfferLines, column));
        // Each column sorts by the type OfferLineStore gives it, so figures sort as numbers rather
        // than as text.
        m_lineList->SetColumnType(column, OfferLineStore::ColumnSortType(column));
    }
    m_lineList->SetTypedSort(1);

    m_totalsList->SetUpValuePanel(Qt::AlignRight, CBrinvastelApp::ScaleForDpi(OfferTotalsCaptionWidth, 0),
                                  CBrinvastelApp::ScaleForDpi(OfferTotalsValueWidth, 0));
    // The totals start from zero. Their captions take the VAT rate, so with a rate of 20 the VAT
    // row's caption is built from 20.
    m_totals.Reset();
    for (int row = 0; row < OfferTotals::RowCount; ++row) {
        m_totalsList->InsertItem(row, OfferTotals::Caption(row, m_vatRate));
        m_totalsList->SetItemText(row, 1, m_totals.ValueText(row));
    }
    // The totals list is sized to exactly its rows.
    m_totalsList->FitHeightToRows();
}

// Made on first use and kept. Its menu commands come back through HandleCommand, like the view's
// own.
ListColumnLayout& COffersDlg::LineColumnLayout() {
    if (m_lineColumnLayout == nullptr) {
        m_lineColumnLayout = new ListColumnLayout(m_lineList, ListId::OfferLines);
        m_lineColumnLayout->SetCommandHandler([this](int commandId) { HandleCommand(commandId); });
    }
    return *m_lineColumnLayout;
}

void COffersDlg::UpdateData(bool fromControls) {
    if (fromControls) {
        m_numberText = m_numberEdit->text();
        // Only the date comes from the box; the time the member already held is kept.
        m_offerDate = QDateTime(m_offerDateEdit->date(), m_offerDate.time());
        m_validUntil = m_validUntilEdit->date();
        m_toPerson = m_toPersonEdit->text();
        m_introText = m_introEdit->toPlainText();
        m_compiledBy = m_compiledByEdit->text();
        m_validityText = m_validityEdit->text();
        m_note = m_noteEdit->toPlainText();
        // The discount is read through m_shownDiscount, which holds the stored discount with the
        // text shown for it.
        m_discountPercent = m_shownDiscount.From(m_discountEdit->text(), 2);
        // The last checked radio wins. If none is checked, m_validity keeps its value.
        for (int choice = NoValidity; choice <= OtherValidity; ++choice)
            if (m_validityRadios[choice]->isChecked())
                m_validity = choice;
        // Reading changes nothing in the controls, so no blocking is needed.
        return;
    }
    // Every control written here is blocked: writing is not an operator's change, and a change
    // handler reading the controls back would take the old values of those not written yet.
    const QSignalBlocker blocks[] = {
        QSignalBlocker(m_numberEdit),        QSignalBlocker(m_offerDateEdit),
        QSignalBlocker(m_validUntilEdit),    QSignalBlocker(m_toPersonEdit),
        QSignalBlocker(m_introEdit),         QSignalBlocker(m_compiledByEdit),
        QSignalBlocker(m_validityEdit),      QSignalBlocker(m_noteEdit),
        QSignalBlocker(m_discountEdit),      QSignalBlocker(m_validityRadios[0]),
        QSignalBlocker(m_validityRadios[1]), QSignalBlocker(m_validityRadios[2]),
    };
    m_numberEdit->setText(m_numberText);
    m_offerDateEdit->setDate(m_offerDate.date());
    m_validUntilEdit->setDate(m_validUntil);
    m_toPersonEdit->setText(m_toPerson);
    // The plain texts are rewritten only when they differ, since setPlainText moves the cursor to
    // the start and clears the box's undo history.
    if (m_introEdit->toPlainText() != m_introText)
        m_introEdit->setPlainText(m_introText);
    m_compiledByEdit->setText(m_compiledBy);
    m_validityEdit->setText(m_validityText);
    if (m_noteEdit->toPlainText() != m_note)
        m_noteEdit->setPlainText(m_note);
    m_discountEdit->setText(DiscountText(m_discountPercent));
    // A stored validity outside 0..2 is clamped before indexing the array. For example, 5 checks
    // "other validity" and -1 checks "no validity".
    m_validityRadios[std::clamp(m_validity, int(NoValidity), int(OtherValidity))]->setChecked(true);
}

// Called once, after the controls were first written. Connecting it a second time would run every
// handler twice.
void COffersDlg::ConnectOperatorChanges() {
    // Only what the operator does counts: the edits' textEdited and the plain texts' changes (their
    // programmatic writes are blocked in UpdateData).
    for (CNumericEdit* edit : {m_toPersonEdit, m_compiledByEdit, m_validityEdit, m_numberEdit})
        connect(edit, &QLineEdit::textEdited, this, &COffersDlg::SetModified);
    for (QPlainTextEdit* box : {m_introEdit, m_noteEdit})
        connect(box, &QPlainTextEdit::textChanged, this, &COffersDlg::SetModified);
    // Typing into the validity text picks "other validity"; changing the valid-until date picks
    // the date choice.
    connect(m_validityEdit, &QLineEdit::textEdited, this, [this] { ChooseValidityOfBox(OtherValidity); });
    connect(m_validUntilEdit, &QDateEdit::dateChanged, this, [this] { ChooseValidityOfBox(ValidUntilDate); });
    // A date change marks the offer changed and reads every control back, so the members follow
    // the date at once.
    for (QDateEdit* edit : {m_offerDateEdit, m_validUntilEdit})
        connect(edit, &QDateEdit::dateChanged, this, [this] {
            SetModified();
            UpdateData(true);
        });
    connect(m_discountEdit, &QLineEdit::textEdited, this, &COffersDlg::SetModified);
    // Every text change, including the one UpdateData makes while unblocked, would recompute the
    // discount. Only typing marks the offer changed.
    connect(m_discountEdit, &QLineEdit::textChanged, this, &COffersDlg::OnDocumentDiscountChange);
    connect(m_numberEdit, &QLineEdit::textEdited, this, &COffersDlg::OnNumberChange);
    connect(m_numberEdit, &QLineEdit::editingFinished, this, &COffersDlg::OnNumberKillFocus);
}

// Read the controls first (UpdateData(true)); the header is built from the members only.
st_offer_header COffersDlg::Header() const {
    st_offer_header header;
    header.number = m_offerNumber;
    header.date = m_offerDate;
    header.toPerson = m_toPerson;
    header.subtitle = m_introText;
    header.note = m_note;
    header.validity = m_validity;
    // The valid-until date is stored at 00:00:01. TakeHeader keeps only the date part.
    header.validUntil = QDateTime(m_validUntil, QTime(0, 0, 1));
    header.otherValidity = m_validityText;
    header.signedBy = m_compiledBy;
    header.vatUsed = m_vatCharged;
    header.discount = m_discountPercent;
    header.customerId = m_customer.partner_id;
    header.customerName = m_customer.partner_name;
    return header;
}

// Only the members are set. The caller writes the controls afterwards with UpdateData(false).
void COffersDlg::TakeHeader(const st_offer_header& header) {
    m_offerNumber = header.number;
    m_numberText = GetDocIDAsString(m_offerNumber, 0);
    m_offerDate = header.date;
    m_toPerson = header.toPerson;
    m_introText = header.subtitle;
    m_note = header.note;
    m_validity = header.validity;
    m_validUntil = header.validUntil.date();
    m_validityText = header.otherValidity;
    m_compiledBy = header.signedBy;
    m_vatCharged = header.vatUsed;
    m_discountPercent = header.discount;
    // The loaded discount is paired with the text its box will show, so an unchanged box reads
    // back the stored value.
    m_shownDiscount = ShownFigure(header.discount, DiscountText(header.discount));
    // The customer is reset first, so every partner field except the stored id and name starts out
    // at its default.
    m_customer.Reset();
    m_customer.partner_id = header.customerId;
    m_customer.partner_name = header.customerName;
}

// True when the operator may edit: the create right is checked for a new offer and the edit right
// for a stored one.
bool COffersDlg::RequireEditRight() {
    return !RefuseWithoutRight(m_doc, m_isNewOffer == 1 ? UserRight::CreateOffers : UserRight::EditOffers);
}

void COffersDlg::RefreshCustomerLabel() {
    m_customerLabel->setText(m_customer.partner_name);
}

void COffersDlg::RefreshNumberLabel() {
    // The number is shown with a trailing space. The new/stored state and the colour go to
    // PaintDocumentNumber.
    m_numberLabel->setText(GetDocIDAsString(m_offerNumber, 0) + u' ');
    PaintDocumentNumber(m_numberCaption, m_numberLabel, m_isNewOffer == 1, u"red"_s);
}

// Tri-state tick: -1 for a firm that is not VAT-registered, otherwise 1 when VAT is charged and 0
// when it is not.
void COffersDlg::ShowVatBox() {
    m_totalsList->Model()->SetRowCheck(OfferTotals::VatRow,
                                       m_firmVatRegistered == 1 ? (m_vatCharged == 1 ? 1 : 0) : -1);
}

// The controls are read first so other unsaved edits survive. Any choice but "other" empties the
// validity text, with the box's signals blocked while it is cleared.
void COffersDlg::OnValidityChosen(int choice) {
    UpdateData(true);
    if (choice != OtherValidity) {
        m_validityText.clear();
        const QSignalBlocker block(m_validityEdit);
        m_validityEdit->clear();
    }
    m_validity = choice;
    SetModified();
    // Focus then goes to the chosen box, which is already checked, so ChooseValidityOfBox does
    // nothing more.
    if (choice == ValidUntilDate)
        FocusAndSelectAll(m_validUntilEdit);
    else if (choice == OtherValidity)
        FocusAndSelectAll(m_validityEdit);
    UpdateLineButtons();
}

// An already chosen validity returns early, so each keystroke or focus does not set the flag
// again. setChecked does not emit idClicked, so OnValidityChosen does not run.
void COffersDlg::ChooseValidityOfBox(int choice) {
    if (m_validityRadios[choice]->isChecked())
        return;
    m_validityRadios[choice]->setChecked(true);
    m_validity = choice;
    SetModified();
}

bool COffersDlg::eventFilter(QObject* watched, QEvent* event) {
    // A left-button release on the number or its caption opens the number and is consumed.
    if ((watched == m_numberLabel || watched == m_numberCaption) &&
        event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        OnNumberLabelClick();
        return true;
    }
    // Ctrl+Up and Ctrl+Down on the line list move the selected lines and are consumed, so the list
    // does not also move its current row.
    if (watched == m_lineList && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::ControlModifier &&
            (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            HandleCommand(key->key() == Qt::Key_Up ? IdMoveUp : IdMoveDown);
            return true;
        }
    }
    // Going to a validity box to fill it (a click, the program) chooses its validity; Tab passing
    // through changes nothing, and the box chooses when the operator types into it.
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Tab and Backtab focus reasons are left out on purpose. The event is not consumed, so the
        // box still gets its focus.
        if (reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason ||
            reason == Qt::OtherFocusReason) {
            if (watched == m_validUntilEdit)
                ChooseValidityOfBox(ValidUntilDate);
            else if (watched == m_validityEdit)
                ChooseValidityOfBox(OtherValidity);
        }
    }
    return CModuleView::eventFilter(watched, event);
}

// Each known id runs its handler and answers true. The four print-option ids share OnOptionChosen,
// and every other id goes to CModuleView.
bool COffersDlg::HandleCommand(int commandId) {
    switch (commandId) {
    case IdcNumberLabel:
        OnNumberLabelClick();
        return true;
    case IdAddItems:
        OnAddItems();
        return true;
    case IdAddFreeLine:
        OnAddFreeLine();
        return true;
    case IdEditLine:
        OnEditLine();
        return true;
    case IdDeleteLines:
        OnDeleteLines();
        return true;
    case IdAddGroup:
        OnAddGroup();
        return true;
    case IdChooseCustomer:
        OnChooseCustomer();
        return true;
    case IdNewCustomer:
        OnNewCustomer();
        return true;
    case IdMoveUp:
        MoveSelectedLines(true);
        return true;
    case IdMoveDown:
        MoveSelectedLines(false);
        return true;
    case IdOptions:
        OnOptionsMenu();
        return true;
    case IdPrintSupplierName:
    case IdPricelistCodes:
    case IdOfferCodes:
    case IdPricelistGrossPrices:
        OnOptionChosen(commandId);
        return true;
    case IdColumnChooser:
        OnColumnChooser();
        return true;
    case IdDefaultColumnWidths:
        OnDefaultColumnWidths();
        return true;
    case IdNewOfferMenu:
        OnNewOfferMenu();
        return true;
    case IdNewOffer:
        OnNewOffer();
        return true;
    case IdLoad:
        OnLoadOffer();
        return true;
    case IdSave:
        OnSave();
        return true;
    case IdPrint:
        OnPrint();
        return true;
    case IdcHelp:
        OnHelp();
        return true;
    default:
        return CModuleView::HandleCommand(commandId);
    }
}
