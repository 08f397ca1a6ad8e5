/*
 * Shows and confirms one sale line: quantity, unit price and its kind, discount, printed name and
 * additional description. The constructor copies the entry and builds the widgets and the price
 * menu once. DoModal then runs OnInitDialog, which loads the item from the active store, gets a
 * proposed price from SalePriceProposal and fills the boxes. It then either closes at once in
 * quick mode or shows the dialog. ReadControls moves the box contents into the members and
 * UpdatePriceCaption redisplays the price and caption for the current kind. OnOK validates, turns
 * a VAT-inclusive price into one without VAT, and accepts.
 */
#include "app/sales/CSellNewStockDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/UserRight.h"
#include "app/data/records/st_store.h"
#include "app/sales/SalePriceProposal.h"
#include "app/sales/st_sell_line_cells.h"
#include "app/shell/widgets/BalloonMessages.h"
#include "app/shell/widgets/CommandMenu.h"
#include "app/shell/widgets/FocusAndSelect.h"
#include "app/shell/widgets/MainWindowParent.h"
#include "app/shell/widgets/StorableTextCheck.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The background of the dialog and of the picture's label.
const QColor kDialogBackground(246, 246, 255);
// The longest additional description a document prints.
constexpr int kPrintedDescriptionLength = st_sell_line_cells::PrintedDescriptionLength;

// A palette's Window colour is painted only when the widget fills its own background, hence
// setAutoFillBackground.
void SetBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

// A null parent falls back to MainWindowParent. The entry is copied into m_entry, so the caller's
// struct is not read after construction.
CSellNewStockDlg::CSellNewStockDlg(CBrinvastelDoc* doc, const st_sell_item_entry* entry, QWidget* parent)
    : QDialog(parent ? parent : MainWindowParent()), m_doc(doc), m_entry(*entry) {
    setWindowTitle(u"Количество и продажна цена"_s);
    BuildControls();
}

CSellNewStockDlg::~CSellNewStockDlg() = default;

void CSellNewStockDlg::BuildControls() {
    setWindowIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    SetBackground(this, kDialogBackground);

    m_nameBox = new CNumericEdit(this);
    m_descriptionBox = new QPlainTextEdit(this);
    // Tab moves focus instead of being typed. Enter in the description is taken by eventFilter,
    // installed on the next line.
    m_descriptionBox->setTabChangesFocus(true);
    m_descriptionBox->installEventFilter(this);
    m_descriptionBox->setFixedHeight(72);
    m_quantityBox = new CNumericEdit(this);
    m_unitLabel = new QLabel(this);
    m_availableLabel = new QLabel(this);
    m_priceCaption = new QLabel(this);
    m_priceBox = new CNumericEdit(this);
    m_withVat = new QCheckBox(u"с ДДС"_s, this);
    m_priceMenuButton = new QToolButton(this);
    m_priceMenuButton->setText(u"ИЗБЕРИ ДРУГА ЦЕНА  |  F1"_s);
    m_priceMenuButton->setPopupMode(QToolButton::MenuButtonPopup);
    m_priceMenuButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_discountBox = new CNumericEdit(this);
    m_picture = new QLabel(this);
    m_picture->setFixedSize(180, 135);
    m_picture->setAlignment(Qt::AlignCenter);
    m_noPicture = new QLabel(u"АРТИКУЛЪТ НЯМА СНИМКА"_s, this);
    m_noPicture->setFixedSize(180, 135);
    m_noPicture->setAlignment(Qt::AlignCenter);
    m_noPicture->setWordWrap(true);
    m_noPicture->setFrameShape(QFrame::StyledPanel);
    m_itemCardButton = new QToolButton(this);
    m_itemCardButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    m_itemCardButton->setIconSize(QSize(16, 16));
    // OK is the default button and Cancel is not auto-default, so Enter in a plain box presses OK.
    auto* ok = new QPushButton(u"OK"_s, this);
    ok->setDefault(true);
    ok->setAutoDefault(true);
    auto* cancel = new QPushButton(u"отказ"_s, this);
    cancel->setAutoDefault(false);

    // The picture, or the label behind it when there is none.
    auto* pictureArea = new QGridLayout;
    // Both labels occupy the same grid cell, so whichever is visible fills the picture area. The
    // stretch in row 1 keeps the cell at the top.
    pictureArea->addWidget(m_noPicture, 0, 0);
    pictureArea->addWidget(m_picture, 0, 0);
    pictureArea->setRowStretch(1, 1);

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(m_nameBox, 1);
    nameRow->addWidget(m_itemCardButton);
    auto* quantityRow = new QHBoxLayout;
    quantityRow->addWidget(m_quantityBox, 1);
    quantityRow->addWidget(m_unitLabel);
    quantityRow->addWidget(m_availableLabel);
    auto* priceRow = new QHBoxLayout;
    priceRow->addWidget(m_priceCaption);
    priceRow->addWidget(m_priceBox, 1);
    priceRow->addWidget(m_withVat);
    priceRow->addWidget(m_priceMenuButton);
    auto* fields = new QVBoxLayout;
    fields->addLayout(nameRow);
    fields->addWidget(m_descriptionBox);
    fields->addLayout(quantityRow);
    fields->addLayout(priceRow);
    fields->addWidget(m_discountBox);
    auto* top = new QHBoxLayout;
    top->addLayout(fields, 1);
    top->addLayout(pictureArea);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    setMinimumWidth(720);

    m_priceMenu = new QMenu(this);
    // One table gives each command its id, menu text and handler. The menu actions, their handlers
    // and m_commands are built from it together.
    const struct {
        int id;
        const char16_t* text;
        void (CSellNewStockDlg::*handler)();
    } commands[] = {
        {CmdSalePrice1, u"Продажна цена #1", &CSellNewStockDlg::OnSalePrice1},
        {CmdSalePrice2, u"Продажна цена #2", &CSellNewStockDlg::OnSalePrice2},
        {CmdCostPrice, u"Себестойност", &CSellNewStockDlg::OnCostPrice},
        {CmdLastDeliveryPrice, u"Последна доставна", &CSellNewStockDlg::OnLastDeliveryPrice},
        {CmdManualPrice, u"Въведена ръчно при продажба", &CSellNewStockDlg::OnManualPrice},
    };
    for (const auto& command : commands) {
        QAction* action = m_priceMenu->addAction(QString::fromUtf16(command.text));
        // The member-function pointer is captured by value, so each action keeps its own handler
        // after the loop variable is gone.
        CommandMenu::OnChosen(action, this, [this, handler = command.handler] { (this->*handler)(); });
        m_commands.insert(command.id, action);
    }
    // Passes the Sale price #1 action to CommandMenu::SetDefault as the menu's default entry.
    CommandMenu::SetDefault(m_priceMenu, m_commands.value(CmdSalePrice1));
    m_priceMenuButton->setMenu(m_priceMenu);
    // The drop-down arrow opens the same menu, refreshed first.
    connect(m_priceMenu, &QMenu::aboutToShow, this, [this] {
        // Runs every time the menu is about to open. Each action is enabled only when
        // SalePriceProposal::IsOffered accepts the mapped kind for m_item as it is then.
        for (auto it = m_commands.cbegin(); it != m_commands.cend(); ++it) {
            const int kind = it.key() == CmdSalePrice1          ? SalePriceKind::SalePrice1
                             : it.key() == CmdSalePrice2        ? SalePriceKind::SalePrice2
                             : it.key() == CmdLastDeliveryPrice ? SalePriceKind::LastDeliveryPrice
                                                                : SalePriceKind::Manual;
            it.value()->setEnabled(SalePriceProposal::IsOffered(kind, m_item));
        }
    });
    // The button itself and F1 anywhere in the window both pop up the same menu through
    // OnPriceMenu.
    connect(m_priceMenuButton, &QToolButton::clicked, this, &CSellNewStockDlg::OnPriceMenu);
    auto* priceMenuKey = new QShortcut(QKeySequence(Qt::Key_F1), this);
    priceMenuKey->setContext(Qt::WindowShortcut);
    connect(priceMenuKey, &QShortcut::activated, this, &CSellNewStockDlg::OnPriceMenu);
    connect(m_itemCardButton, &QToolButton::clicked, this, &CSellNewStockDlg::OnItemCard);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The id-to-widget map behind Control(). Cancel and OK are kept here because they are locals
    // and have no members.
    m_controls = {{IdName, m_nameBox},
                  {IdDescription, m_descriptionBox},
                  {IdQuantity, m_quantityBox},
                  {IdUnit, m_unitLabel},
                  {IdAvailable, m_availableLabel},
                  {IdPriceCaption, m_priceCaption},
                  {IdPrice, m_priceBox},
                  {IdWithVat, m_withVat},
                  {IdPriceMenu, m_priceMenuButton},
                  {IdDiscount, m_discountBox},
                  {IdPicture, m_picture},
                  {IdNoPicture, m_noPicture},
                  {IdItemCard, m_itemCardButton},
                  {IdOk, ok},
                  {IdCancel, cancel}};
}

// Quick mode tries to close without showing the dialog when the entry skips the price, or when the
// proposal found a nonzero price of a non-manual kind. For example, quick = 1, skip_price = 0 and
// a proposed Sale price #1 of 12.50 calls OnOK at once. If OnOK refuses, the dialog is shown as
// usual.
int CSellNewStockDlg::DoModal() {
    OnInitDialog();
    const bool quickClose = m_entry.quick == 1 &&
                            (m_entry.skip_price == 1 || (m_price != 0.0 && m_kind != SalePriceKind::Manual));
    if (quickClose && OnOK())
        return mb::IdOk;
    return exec() == QDialog::Accepted ? int(mb::IdOk) : int(mb::IdCancel);
}

void CSellNewStockDlg::OnInitDialog() {
    m_withVat->hide();
    // Read once here. ForChangedLine and ForNewLine receive it as an argument.
    m_seesCostPrices = HasRight(*m_doc, UserRight::CostPrices);
    // A precision of -1 in the entry means the application's sell or cost price precision.
    m_pricePrecision =
        m_entry.price_precision == -1 ? CBrinvastelDoc::GetSellPricePrecision() : m_entry.price_precision;
    m_costPrecision =
        m_entry.cost_precision == -1 ? CBrinvastelDoc::GetCostPricePrecision() : m_entry.cost_precision;

    // An item that cannot be read leaves empty item data: nothing available, no price.
    m_item.Reset();
    // A failed load resets the item again, so it holds only the entry's code. Nothing is
    // available, there is no price, and the code is still there for the item card.
    if (!m_doc->LoadItem(m_entry.code, &m_item, 1, m_costPrecision, m_pricePrecision,
                         m_doc->GetActiveStore().id)) {
        m_item.Reset();
        m_item.code = m_entry.code;
    }
    // An empty name in the entry falls back to the item's stock name.
    m_name = m_entry.name.isEmpty() ? m_item.stock_name : m_entry.name;
    m_description = m_entry.description;
    m_quantity = m_entry.quantity;
    m_discount = m_entry.discount;

    QFont bold = font();
    bold.setBold(true);
    m_noPicture->setFont(bold);
    QPalette red = m_noPicture->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    m_noPicture->setPalette(red);
    SetBackground(m_noPicture, kDialogBackground);

    m_nameBox->SetAllowText(1, 0);
    m_discountBox->SetPrefix(u" ОТСТЪПКА %:"_s, 0, 0);
    m_discountBox->SetAllowNegative(0);
    m_discountBox->SetMaxPrecision(1, 2);
    // No line discount beside a document discount.
    m_discountBox->setReadOnly(m_entry.doc_discount > 0.0);
    // With mode 0 and discount_mode 0 or 1, a positive application item discount replaces the
    // entry's discount. It also reopens the box, even when a document discount made it read-only
    // just above.
    if (m_entry.mode == 0 && (m_entry.discount_mode == 0 || m_entry.discount_mode == 1)) {
        const double proposed = CBrinvastelDoc::GetItemDiscountPercent();
        if (proposed > 0.0) {
            m_discountBox->setReadOnly(false);
            m_discount = proposed;
        }
    }

    m_quantityBox->SetPrefix(u" КОЛИЧЕСТВО:"_s, 0, 0);
    m_quantityBox->SetMaxPrecision(1, 5);
    m_availableLabel->setFont(bold);
    SetBackground(m_availableLabel, Qt::white);
    // Shows the available quantity with up to five decimals, padded with spaces inside the white
    // bold label.
    m_availableLabel->setText(u" НАЛИЧНИ: "_s + RoundNumberAsStr(m_item.quantity, 5, 0) + u' ');
    m_unitLabel->setText(u"Мерна единица: "_s + m_item.units);
    m_priceBox->SetPrefix(u" ЕД. ЦЕНА:"_s, 0, 0);
    // The price box is read-only until the kind becomes manual; SwitchToManualEntry and
    // UpdatePriceCaption open it again.
    m_priceBox->setReadOnly(true);
    m_priceBox->SetAllowNegative(1);
    m_priceBox->SetMaxPrecision(1, m_pricePrecision);
    m_descriptionBox->setPlaceholderText(u"Въведете опционално допълнително описание (до 500 символа), което "
                                         u"ще се отпечата непосредствено под "
                                         "наименованието на артикула"_s);

    // A kind outside the table is a price typed by hand.
    const int kind =
        SalePriceProposal::RightOf(m_entry.price_kind) ? m_entry.price_kind : SalePriceKind::Manual;
    // Mode 1 re-proposes the entry's own price under its kind. Any other mode builds a new
    // proposal from the item and the prices loaded for this partner and kind. The proposal decides
    // the final kind, price and VAT flag.
    const SalePrice proposed =
        m_entry.mode == 1 ? SalePriceProposal::ForChangedLine(kind, m_entry.price, m_seesCostPrices)
                          : SalePriceProposal::ForNewLine(kind, m_item,
                                                          SalePriceProposal::LoadClientPrices(
                                                              *m_doc, kind, m_item.code, m_entry.partner_id),
                                                          m_seesCostPrices, m_pricePrecision);
    m_kind = proposed.kind;
    m_price = proposed.price;
    m_kindIncludesVat = proposed.includesVat;
    // A manual proposal shows the VAT check box, and only for a VAT-registered firm.
    if (m_kind == SalePriceKind::Manual)
        ShowVatCheck();

    m_nameBox->setText(m_name);
    m_descriptionBox->setPlainText(m_description);
    m_quantityBox->setText(RoundNumberAsStr(m_quantity, 5, 0));
    m_discountBox->setText(RoundNumberAsStr(m_discount, 2, 0));
    // The caption's refresh reads a price typed by hand back from the box: it must hold the line's.
    m_priceBox->setText(RoundNumberAsStr(m_price, m_pricePrecision, 0));
    // Sets the caption for the kind and opens or locks the price box to match.
    UpdatePriceCaption();
    FocusAndSelectAll(m_quantityBox);
    m_quantityBox->selectAll();
    // A non-manual kind with a zero price means the proposal found no price. The dialog switches
    // to manual entry under the no-price caption so the operator must type one.
    if (m_kind != SalePriceKind::Manual && m_price == 0.0)
        SwitchToManualEntry(SalePriceProposal::NoPriceCaption());

    // Runs after the focus is set, so loading the picture does not change which box has focus.
    ShowItemPicture();
    SetToolTips();
}

void CSellNewStockDlg::SetToolTips() {
    m_descriptionBox->setToolTip(
        u"Допълнително описание на артикула, което се отпечатва непосредствено под нейното наименование"_s);
    m_quantityBox->setToolTip(u"Въведете количество от този артикул, което искате да продадете"_s);
    m_priceBox->setToolTip(u"Единичната продажна цена (без ДДС, освен ако не е указано друго)"_s);
    m_itemCardButton->setToolTip(u"Показва пълните данни на артикула в режим само за четене"_s);
    m_withVat->setToolTip(u"Позволява да укажете, че въведената цена е с ДДС"_s);
    m_nameBox->setToolTip(
        u"Ако желаете можете да измените или допълните наименованието на артикула само за целите на тази продажба"_s);
    m_priceMenuButton->setToolTip(u"Бърз избор на друг тип продажна цена"_s);
    m_availableLabel->setToolTip(u"Показва информация за количеството, с което разполагате в този склад"_s);
}

// IsVATRegistered is an int; only the value 1 shows the box.
void CSellNewStockDlg::ShowVatCheck() {
    m_withVat->setVisible(m_doc->IsVATRegistered() == 1);
}

// The kind's VAT flag is cleared because a typed price takes its VAT from the check box instead;
// see PriceIncludesVat.
void CSellNewStockDlg::SwitchToManualEntry(const QString& caption) {
    m_kind = SalePriceKind::Manual;
    m_kindIncludesVat = 0;
    m_priceBox->setReadOnly(false);
    m_priceCaption->setText(caption);
    ShowVatCheck();
    FocusAndSelectAll(m_priceBox);
    m_priceBox->selectAll();
}

// A hidden check box counts as unchecked. So for a firm that is not VAT-registered, a manual price
// never includes VAT.
int CSellNewStockDlg::PriceIncludesVat() const {
    if (m_kind == SalePriceKind::Manual)
        return m_withVat->isVisible() && m_withVat->isChecked() ? 1 : 0;
    return m_kindIncludesVat;
}

// ReadControls runs first so that a typed manual price is kept. The box is then rewritten with
// m_price at m_pricePrecision digits, and the caption reflects the kind and its VAT flag.
void CSellNewStockDlg::UpdatePriceCaption() {
    ReadControls();
    m_priceBox->setText(RoundNumberAsStr(m_price, m_pricePrecision, 0));
    m_priceCaption->setText(SalePriceProposal::Caption(m_kind, PriceIncludesVat()));
    if (m_kind == SalePriceKind::Manual) {
        m_priceBox->setReadOnly(false);
        FocusAndSelectAll(m_priceBox);
        m_priceBox->selectAll();
    } else {
        m_priceBox->setReadOnly(true);
    }
}

// The price is read back only for a manual kind. For any other kind the box is read-only and
// m_price keeps the proposed value.
void CSellNewStockDlg::ReadControls() {
    m_name = m_nameBox->text();
    m_description = m_descriptionBox->toPlainText();
    m_quantity = CNumericEdit::ValueOf(m_quantityBox->text());
    m_discount = CNumericEdit::ValueOf(m_discountBox->text());
    if (m_kind == SalePriceKind::Manual)
        m_price = CNumericEdit::ValueOf(m_priceBox->text());
}

// Uses the document's VAT rate and the price precision. The price is passed through as it stands
// when PriceIncludesVat is 0.
double CSellNewStockDlg::PriceWithoutVat() const {
    return SalePriceProposal::WithoutVat(m_price, PriceIncludesVat(), m_doc->GetVATRate(), m_pricePrecision);
}

// The checks run in order: name, storable numbers, the kind's right, the below-cost warning, the
// description length. The first refusal returns false and leaves the dialog open.
bool CSellNewStockDlg::OnOK() {
    ReadControls();
    // An empty printed name is refused, with a balloon on the name box.
    if (m_name.isEmpty()) {
        ShowBalloonAtWindow(
            u"Въведете наименование"_s,
            u"Въведете наименованието на артикула така, както искате да се показва в документа."_s,
            m_nameBox);
        FocusAndSelectAll(m_nameBox);
        return false;
    }
    // Each of quantity, price and discount is checked against its box.
    if (!CheckStorableNumbers(
            {{m_quantityBox, m_quantity, 2}, {m_priceBox, m_price, 2}, {m_discountBox, m_discount, 2}}))
        return false;
    // The right tied to the current kind is checked here whichever way the kind was set: by the
    // entry, the proposal or the menu. Quick mode reaches this check too.
    if (const auto right = SalePriceProposal::RightOf(m_kind); right && RefuseWithoutRight(*m_doc, *right))
        return false;
    const double withoutVat = PriceWithoutVat();
    // Only when the entry asks for it. The price compared to the item's cost price is the one
    // without VAT.
    if (m_entry.warn_below_cost == 1 && SalePriceProposal::IsBelowCost(withoutVat, m_item.cost_price) &&
        ShowMessageBox(u"Продажната цена е по-ниска от себестойността на този артикул.\n\nПродължавате ли "
                       "въпреки това?"_s,
                       mb::YesNo | mb::IconWarning, u"Внимание"_s) != mb::IdYes)
        return false;
    // The description is kept whole; a document prints its first 500 characters.
    if (m_description.size() > kPrintedDescriptionLength &&
        ShowMessageBox(
            u"Въведеното допълнително описание надхвърля ограничението от 500 знака, които могат да "
            "бъдат оптечатани в документа.\n\nАко продължите описанието ще бъде съхранено по начина, по "
            "който текстът е въведен от Вас, но ще бъдат отпечатани само броя знаци, влизащи в "
            "ограничението.\n\nСигурни ли сте, че желаете до продължите?"_s,
            mb::YesNo | mb::IconWarning, u"Надхвълнено ограничение"_s) != mb::IdYes) {
        // Returns the operator to the description so it can be shortened.
        m_descriptionBox->setFocus();
        return false;
    }
    // Divided only once every check passed, so that a refused OK never divides a price twice.
    if (PriceIncludesVat()) {
        // Both VAT flags and the check box are cleared, so PriceIncludesVat gives 0 and GetPrice
        // returns the price without VAT.
        m_price = withoutVat;
        m_kindIncludesVat = 0;
        m_withVat->setChecked(false);
        m_priceBox->setText(RoundNumberAsStr(m_price, m_pricePrecision, 0));
    }
    accept();
    return true;
}

bool CSellNewStockDlg::eventFilter(QObject* watched, QEvent* event) {
    // In the description Enter closes the dialog as in any other box; Ctrl+Enter breaks the line.
    if (watched == m_descriptionBox && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & Qt::ControlModifier)
                m_descriptionBox->insertPlainText(u"\n"_s);
            else
                OnOK();
            // Returning true consumes the key, so the plain text edit never inserts a newline of
            // its own for Enter.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
