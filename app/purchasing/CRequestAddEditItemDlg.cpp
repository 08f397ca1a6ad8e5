/*
 * Edits one line of a supplier request in memory. The constructor copies the item, quantity,
 * price, price source, note and supplier code into members and builds the widgets, and DoModal
 * fills them through OnInitDialog before running the dialog. WriteControls and ReadControls move
 * values between members and widgets, and each handler that changes a value reads first, changes
 * the members, writes back and then calls UpdateControlStates. OnOK checks the quantity and
 * accepts, and the caller then takes the results from the getters.
 */
#include "app/purchasing/CRequestAddEditItemDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/items/CNewRecipe.h"
#include "app/items/CNewStockDlg.h"
#include "app/purchasing/RequestLineSources.h"
#include "app/shell/widgets/BalloonMessages.h"
#include "app/shell/widgets/CommandMenu.h"
#include "app/shell/widgets/FocusAndSelect.h"
#include "app/shell/widgets/FormBackground.h"
#include "app/shell/widgets/ItemPictureLabel.h"
#include "app/shell/widgets/ItemRowFollowing.h"
#include "app/shell/widgets/MainWindowParent.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

using namespace Qt::StringLiterals;

using RequestSource = RequestLineSources::PriceSource;

// With no parent, the dialog is parented to MainWindowParent(). The name starts as the item's
// stock name, and a null currency leaves m_currency empty, so the price prefix is then a single
// space.
CRequestAddEditItemDlg::CRequestAddEditItemDlg(CBrinvastelDoc* doc, int partnerId, st_stock_item item,
                                               QString supplierCode, double quantity, int priceSource,
                                               double price, QString note, const QString* currency,
                                               QWidget* parent)
    : QDialog(parent ? parent : MainWindowParent()), m_doc(doc), m_partnerId(partnerId),
      m_item(std::move(item)), m_name(m_item.stock_name), m_supplierCode(std::move(supplierCode)),
      m_quantity(quantity), m_priceSource(priceSource), m_price(price), m_note(std::move(note)),
      m_currency(currency != nullptr ? *currency : QString()) {
    setWindowTitle(u"Количество и цена"_s);
    PaintFormBackground(this);

    m_nameBox = new CNumericEdit(this);
    m_codeLabel = new QLabel(this);
    m_codeLabel->setStyleSheet(
        u"QLabel { background: white; color: black; font: bold 10pt Tahoma; border: 1px solid gray; }"_s);
    m_quantityBox = new CNumericEdit(this);
    m_priceBox = new CNumericEdit(this);
    m_priceMenuButton = new QToolButton(this);
    m_priceMenuButton->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    m_useSupplierCodeBox = new QCheckBox(u"ползвай кода на доставчика:"_s, this);
    m_supplierCodeBox = new QComboBox(this);
    m_noteBox = new QPlainTextEdit(this);
    m_noteBox->setPlaceholderText(
        u"Кратка пояснителна забележка към този ред от документа, която да се отпечата "
        u"на принтер.\r\n\r\nCtrl+Enter вмъква нов ред."_s);
    // The filter sends the note's key presses to eventFilter, where Enter and Ctrl+Enter are
    // split.
    m_noteBox->installEventFilter(this);
    m_picture = new QLabel(this);
    m_picture->setMinimumSize(160, 120);
    m_noPicture = new QLabel(u"АРТИКУЛЪТ НЯМА СНИМКА"_s, this);
    m_noPicture->setAlignment(Qt::AlignCenter);
    m_noPicture->setStyleSheet(
        u"QLabel { color: red; background: rgb(246, 246, 255); border: 1px solid gray; }"_s);
    auto* itemCard = new QToolButton(this);
    itemCard->setIcon(style()->standardIcon(QStyle::SP_FileDialogInfoView));
    auto* ok = new QPushButton(u"OK"_s, this);
    ok->setDefault(true);
    auto* cancel = new QPushButton(u"отказ"_s, this);
    cancel->setAutoDefault(false);

    auto* priceRow = new QHBoxLayout;
    priceRow->addWidget(m_priceBox, 1);
    priceRow->addWidget(m_priceMenuButton);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(m_useSupplierCodeBox);
    codeRow->addWidget(m_supplierCodeBox, 1);
    auto* fields = new QVBoxLayout;
    fields->addWidget(new QLabel(u"Наименование на артикула:"_s, this));
    fields->addWidget(m_nameBox);
    fields->addWidget(m_codeLabel);
    fields->addWidget(m_quantityBox);
    fields->addWidget(new QLabel(u"Единична цена:"_s, this));
    fields->addLayout(priceRow);
    fields->addLayout(codeRow);
    fields->addWidget(m_noteBox, 1);
    auto* pictureBox = new QGridLayout;
    // Both picture labels sit in the same grid cell, one over the other. Which of them shows is
    // left to ShowPictureOrPlaceholder.
    pictureBox->addWidget(m_noPicture, 0, 0);
    pictureBox->addWidget(m_picture, 0, 0);
    pictureBox->addWidget(itemCard, 1, 0, Qt::AlignRight);
    auto* body = new QHBoxLayout;
    body->addLayout(fields, 2);
    body->addLayout(pictureBox, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(buttons);
    setMinimumWidth(640);

    connect(m_priceMenuButton, &QToolButton::clicked, this, &CRequestAddEditItemDlg::OnPriceMenu);
    connect(m_useSupplierCodeBox, &QCheckBox::clicked, this,
            &CRequestAddEditItemDlg::OnUseSupplierCodeClicked);
    connect(m_supplierCodeBox, &QComboBox::activated, this, &CRequestAddEditItemDlg::OnSupplierCodeSelected);
    connect(itemCard, &QToolButton::clicked, this, &CRequestAddEditItemDlg::OnViewItemCard);
    connect(ok, &QPushButton::clicked, this, &CRequestAddEditItemDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Maps each Control id to its widget so Control(id) can reach it. For example, Control(IdOk)
    // gives the OK button, and any id not listed gives null.
    m_controls = {{IdName, m_nameBox},
                  {IdCodeLabel, m_codeLabel},
                  {IdQuantity, m_quantityBox},
                  {IdPrice, m_priceBox},
                  {IdPriceMenu, m_priceMenuButton},
                  {IdUseSupplierCode, m_useSupplierCodeBox},
                  {IdSupplierCode, m_supplierCodeBox},
                  {IdNote, m_noteBox},
                  {IdPicture, m_picture},
                  {IdNoPicture, m_noPicture},
                  {IdItemCard, itemCard},
                  {IdOk, ok},
                  {IdCancel, cancel}};
}

CRequestAddEditItemDlg::~CRequestAddEditItemDlg() = default;

// OnInitDialog must run before exec, because it fills the controls and sets their states. Only an
// accepted dialog maps to mb::IdOk, and rejecting or closing it gives mb::IdCancel.
int CRequestAddEditItemDlg::DoModal() {
    OnInitDialog();
    return exec() == QDialog::Accepted ? int(mb::IdOk) : int(mb::IdCancel);
}

void CRequestAddEditItemDlg::OnInitDialog() {
    m_nameBox->SetAllowText(1, 0);
    m_nameBox->SetAllowSingleQuotes(0);
    m_codeLabel->setText(u" КОД: "_s + m_item.code);
    m_quantityBox->SetAllowText(0, 1);
    m_quantityBox->SetAllowNegative(0);
    m_quantityBox->SetMaxPrecision(1, 5);
    m_quantityBox->SetPrefix(u" КОЛИЧЕСТВО:"_s, 0, 0);
    m_priceBox->SetAllowText(0, 1);
    m_priceBox->SetMaxPrecision(1, CBrinvastelDoc::GetCostPricePrecision());
    m_priceBox->SetPrefix(u" "_s + m_currency, 0, 0);

    // The combo lists the codes this partner has for this item.
    bool ok = false;
    const QStringList codes = RequestLineSources::SupplierCodes(*m_doc, m_item.code, m_partnerId, &ok);
    m_supplierCodeBox->addItems(codes);
    m_useSupplierCodeBox->setChecked(!m_supplierCode.isEmpty());
    m_supplierCodeBox->setCurrentText(m_supplierCode);
    // A stored code that the query did not return cannot be selected by setCurrentText. It is
    // appended as the last entry and then selected, so the line keeps its code.
    if (!m_supplierCode.isEmpty() && m_supplierCodeBox->currentText() != m_supplierCode) {
        m_supplierCodeBox->addItem(m_supplierCode);
        m_supplierCodeBox->setCurrentText(m_supplierCode);
    }
    // With no stored code, the combo shows no selection rather than its first code.
    if (m_supplierCode.isEmpty())
        m_supplierCodeBox->setCurrentIndex(-1);

    WriteControls();
    // The quantity gets focus with its text selected, so typing replaces the shown quantity.
    FocusAndSelectAll(m_quantityBox);
    m_quantityBox->selectAll();
    ShowItemPicture();
    UpdateControlStates();
}

// Overwrites every edit box from the members. Any caller that must keep the operator's typing runs
// ReadControls first.
void CRequestAddEditItemDlg::WriteControls() {
    m_nameBox->setText(m_name);
    m_quantityBox->setText(RoundNumberAsStr(m_quantity, 5, 0));
    m_priceBox->setText(RoundNumberAsStr(m_price, 2, 2));
    m_noteBox->setPlainText(m_note);
}

void CRequestAddEditItemDlg::ReadControls() {
    m_name = m_nameBox->text();
    m_quantity = CNumericEdit::ValueOf(m_quantityBox->text());
    m_price = CNumericEdit::ValueOf(m_priceBox->text());
    m_note = m_noteBox->toPlainText();
    // The supplier code is read even when the box is unticked. The caller tells from
    // GetUseSupplierCode whether to apply it.
    m_useSupplierCode = m_useSupplierCodeBox->isChecked() ? 1 : 0;
    m_supplierCode = m_supplierCodeBox->currentText();
}

void CRequestAddEditItemDlg::UpdateControlStates() {
    // The supplier-code controls need at least one code. The combo also needs the box ticked.
    const bool hasCodes = m_supplierCodeBox->count() > 0;
    m_useSupplierCodeBox->setEnabled(hasCodes);
    m_supplierCodeBox->setEnabled(hasCodes && m_useSupplierCodeBox->isChecked());
    // A request without prices disables the price box and its menu. Every source except Manual
    // shows the computed price read-only.
    const bool withPrices = m_priceSource != RequestSource::NoPrices;
    m_priceBox->setEnabled(withPrices);
    m_priceMenuButton->setEnabled(withPrices);
    m_priceBox->setReadOnly(m_priceSource != RequestSource::Manual);
}

// Builds the price-source menu from the table: an entry with null text becomes a separator, and
// each other entry calls OnPriceCommand with its id. The menu opens just below the button.
void CRequestAddEditItemDlg::OnPriceMenu() {
    QMenu menu(this);
    const struct {
        int id;
        const char16_t* text;
    } entries[] = {{IdSalePrice1, u"Продажна цена #1"},
                   {IdSalePrice2, u"Продажна цена #2"},
                   {0, nullptr},
                   {IdCostPrice, u"Себестойност"},
                   {IdLastDelivery, u"Последна доставна"},
                   {0, nullptr},
                   {IdManualPrice, u"Въведена ръчно при продажба"}};
    for (const auto& entry : entries) {
        if (entry.text == nullptr) {
            menu.addSeparator();
            continue;
        }
        const int id = entry.id;
        CommandMenu::OnChosen(menu.addAction(QString::fromUtf16(entry.text)), this,
                              [this, id] { OnPriceCommand(id); });
    }
    menu.exec(m_priceMenuButton->mapToGlobal(QPoint(0, m_priceMenuButton->height())));
}

void CRequestAddEditItemDlg::OnPriceCommand(int commandId) {
    static const QHash<int, int> sources = {{IdSalePrice1, RequestSource::SalePrice1},
                                            {IdSalePrice2, RequestSource::SalePrice2},
                                            {IdCostPrice, RequestSource::CostPrice},
                                            {IdLastDelivery, RequestSource::LastDelivery},
                                            {IdManualPrice, RequestSource::Manual}};
    // Unknown ids are ignored, and so is any choice in a request without prices, where the price
    // must stay 0.
    if (!sources.contains(commandId) || m_priceSource == RequestSource::NoPrices)
        return;
    // Reads the controls first, so the name, quantity and note typed so far survive the
    // WriteControls below.
    ReadControls();
    m_priceSource = sources.value(commandId);
    // The new price comes from the chosen source for this item, with the document's VAT rate
    // passed in.
    m_price = RequestLineSources::PriceFor(m_priceSource, m_item, m_doc->GetVATRate());
    WriteControls();
    UpdateControlStates();
    // For Manual, the price box becomes editable through UpdateControlStates and takes focus, so
    // the operator can type the price at once.
    if (m_priceSource == RequestSource::Manual) {
        FocusAndSelectAll(m_priceBox);
        m_priceBox->selectAll();
    }
}

void CRequestAddEditItemDlg::OnUseSupplierCodeClicked() {
    // The combo follows the tick alone. Without codes, UpdateControlStates has already disabled
    // the box itself.
    m_supplierCodeBox->setEnabled(m_useSupplierCodeBox->isChecked());
}

void CRequestAddEditItemDlg::OnSupplierCodeSelected() {
    // Choosing a non-empty code ticks the box, so the choice takes effect without a second click.
    if (!m_supplierCodeBox->currentText().isEmpty())
        m_useSupplierCodeBox->setChecked(true);
}

void CRequestAddEditItemDlg::OnViewItemCard() {
    // The line's item is its row's, under the code the row has now.
    const std::optional<QString> present = PresentCodeOfLine(m_doc->GetDB(1), m_item.code, m_item.rowid);
    // If the row yields no code, no card opens.
    if (!present)
        return;
    // A changed code is kept in m_item, so the label and GetItemCode give the code the row has
    // now.
    if (*present != m_item.code) {
        m_item.code = *present;
        m_codeLabel->setText(u" КОД: "_s + m_item.code);
    }
    // The record is cleared before loading, so the card gets the item as stored now rather than
    // the copy the dialog was given.
    st_stock_item item;
    item.Reset();
    m_doc->LoadItem(m_item.code, &item, 0, -1, -1, -2);
    // A recipe opens in the recipe card and any other item in the stock card, both in edit mode.
    if (item.is_recipe != 0) {
        CNewRecipe card(m_doc, CardMode::Edit, &item, m_item.code, nullptr, 1, -1, -1, this);
        card.DoModal();
    } else {
        CNewStockDlg card(m_doc, CardMode::Edit, &item, m_item.code, 1, -1, -1, this);
        card.DoModal();
    }
}

void CRequestAddEditItemDlg::ShowItemPicture() {
    QString path;
    m_doc->GetItemPicturePath(&path);
    ShowPictureOrPlaceholder(path, m_picture, m_noPicture);
}

bool CRequestAddEditItemDlg::eventFilter(QObject* watched, QEvent* event) {
    // In the note Ctrl+Enter starts a new line; Enter alone is the dialog's OK.
    if (watched == m_noteBox && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & Qt::ControlModifier)
                m_noteBox->insertPlainText(u"\n"_s);
            else
                OnOK();
            // Returning true consumes the key. The note box then inserts no newline of its own,
            // and the dialog does not handle the same Enter a second time. Other keys and widgets
            // go to QDialog.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CRequestAddEditItemDlg::OnOK() {
    ReadControls();
    // Negative quantities are already refused by the box, and zero is refused here. The balloon
    // and focus stay on the quantity, and the dialog stays open.
    if (m_quantity <= 0.0) {
        ShowBalloonAtWindow(u"Въведете количество"_s,
                            u"Количеството трябва да бъде стойност, различна от 0."_s, m_quantityBox);
        FocusAndSelectAll(m_quantityBox);
        return;
    }
    // In a request without prices, the caller always gets a price of 0, whatever the box showed.
    if (m_priceSource == RequestSource::NoPrices)
        m_price = 0.0;
    accept();
}
