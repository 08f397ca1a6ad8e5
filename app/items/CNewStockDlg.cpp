// The item card: its controls, its opening and the states of its controls. The commands and the
// OK are in CNewStockDlgCommands.cpp; the checks and the stores in ItemCardSave.
#include "app/items/CNewStockDlg.h"
#include "app/data/UserRight.h"
#include "app/items/ItemCellTexts.h"
#include "app/items/ItemDescriptionBox.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/shell/widgets/FocusAndSelect.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Shown as the group name whenever the item has no group (stock_group 0). The constructor also
// starts m_groupName from it, so a new item shows it until a group is chosen, and GetGroupName
// returns it in that case.
const QString NoGroupText = u"не е избрана група"_s;

// Free-text box used for the code, barcode, name and location. The numeric boxes use the same
// CNumericEdit class, set up through NumberBox below.
CNumericEdit* TextBox(QWidget* parent) {
    auto* edit = new CNumericEdit(parent);
    edit->SetAllowText(1, 0);
    edit->SetAllowSingleQuotes(1);
    return edit;
}

// Numeric box that takes no negative values, used for prices, cost and minimum quantity. The
// decimals passed here are only a start: SetUpControls later resets the cost and price boxes to
// the card's own precisions.
CNumericEdit* NumberBox(QWidget* parent, const QString& prefix, int decimals) {
    auto* edit = new CNumericEdit(parent);
    edit->SetAllowText(0, 1);
    edit->SetAllowNegative(0);
    edit->SetMaxPrecision(1, decimals);
    edit->SetPrefix(prefix, 0, 0);
    return edit;
}

// A button shows only its icon unless text is given; with text, the text is placed beside the
// icon.
QToolButton* IconButton(QWidget* parent, QStyle::StandardPixmap icon, const QString& text = {}) {
    auto* button = new QToolButton(parent);
    button->setIcon(parent->style()->standardIcon(icon));
    if (!text.isEmpty()) {
        button->setText(text);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    return button;
}

// Read-only figure display for the quantity and the locked cost: bold, right-aligned, white on
// black. setAutoFillBackground is needed, otherwise the palette's Window colour is not painted
// behind the label.
QLabel* ValueLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    QFont font(u"Tahoma"_s);
    font.setBold(true);
    label->setFont(font);
    label->setFrameShape(QFrame::StyledPanel);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    return label;
}

// Every price the card shows, loaded or zero, goes through this one formatter, so all of them are
// rounded alike at the given decimals.
QString Price(double value, int decimals) {
    return RoundNumberAsStr(value, decimals, 2);
}

} // namespace

// Only builds the widgets. Nothing is read from the document or the record here; the item, the
// precisions and the rights are first applied in OnInitDialog, which DoModal runs before the
// dialog is shown.
CNewStockDlg::CNewStockDlg(CBrinvastelDoc* doc, CardMode mode, st_stock_item* item, const QString& code,
                           int viewOnly, int costPrecision, int sellPrecision, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_mode(mode), m_item(item), m_openedCode(code), m_viewOnly(viewOnly),
      m_costPrecision(costPrecision), m_sellPrecision(sellPrecision), m_groupName(NoGroupText) {
    BuildControls();
}

CNewStockDlg::~CNewStockDlg() = default;

// Stores each control under its id so that Control() can find it. Registering an id a second time
// replaces the earlier widget.
QWidget* CNewStockDlg::Register(int id, QWidget* widget) {
    m_controls.insert(id, widget);
    return widget;
}

// An unknown id gives nullptr, and the lookup does not add an entry to the map.
QWidget* CNewStockDlg::Control(int id) const {
    return m_controls.value(id, nullptr);
}

// Creates every control, maps the ids, sets tooltips, builds the layout and wires the signals. No
// item data is used here, so every enabled, read-only and visible state set now is only a default
// that OnInitDialog and UpdateControlStates later replace.
void CNewStockDlg::BuildControls() {
    setWindowIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));

    m_code = TextBox(this);
    m_unlockCode = IconButton(this, QStyle::SP_DialogResetButton);
    m_barcode = TextBox(this);
    m_name = TextBox(this);
    m_material = new QCheckBox(u"материал:"_s, this);
    m_mainMaterial = new QRadioButton(u"основен м-л"_s, this);
    m_auxMaterial = new QRadioButton(u"спомагателен"_s, this);
    m_hidden = new QCheckBox(u"скрит артикул"_s, this);
    m_groupLabel = new QLabel(this);
    m_groupLabel->setFrameShape(QFrame::StyledPanel);
    m_chooseGroup = new QPushButton(u"Избор на група"_s, this);
    m_unit = new QComboBox(this);
    m_unit->setEditable(true);
    m_unit->setInsertPolicy(QComboBox::NoInsert);
    m_description = new ItemDescriptionBox(this);
    m_quantityLabel = ValueLabel(this);
    m_openingQuantity = IconButton(this, QStyle::SP_FileDialogNewFolder);
    m_costEdit = NumberBox(this, u" BGN"_s, 2);
    m_costLabel = ValueLabel(this);
    m_unlockCost = IconButton(this, QStyle::SP_DialogResetButton);
    m_price1 = NumberBox(this, u" ЦЕНА #1:"_s, 2);
    m_price2 = NumberBox(this, u" ЦЕНА #2:"_s, 2);
    m_lastPrice = NumberBox(this, u" BGN"_s, 2);
    // The minimum quantity keeps five decimals, the same count used to show it in OnInitDialog.
    // SetUpControls does not change it.
    m_minQuantity = NumberBox(this, QString(), 5);
    m_location = TextBox(this);
    m_partnerCodes = new QPushButton(u"Допълнителни кодове по контрагенти"_s, this);
    m_specialPrices = new QPushButton(u"Специални цени по клиенти"_s, this);
    m_discounts = new QPushButton(u"Търговски отстъпки по клиенти"_s, this);
    m_substitutes = IconButton(this, QStyle::SP_BrowserReload);
    m_recipesUsing = IconButton(this, QStyle::SP_FileDialogListView);
    m_deliveries = IconButton(this, QStyle::SP_ArrowDown);
    m_sales = IconButton(this, QStyle::SP_ArrowUp);
    m_ok = new QPushButton(u"Съхрани"_s, this);
    m_cancel = new QPushButton(u"Откажи"_s, this);
    // OK is the default button, so Enter in any box triggers accept. Cancel is kept from becoming
    // the default button when it takes focus.
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    m_cancel->setAutoDefault(false);

    // Pairs each control with its id for Register. A control left out of this table cannot be
    // reached through Control().
    const std::pair<int, QWidget*> ids[] = {{IdCode, m_code},
                                            {IdUnlockCode, m_unlockCode},
                                            {IdBarcode, m_barcode},
                                            {IdName, m_name},
                                            {IdMaterial, m_material},
                                            {IdMainMaterial, m_mainMaterial},
                                            {IdAuxMaterial, m_auxMaterial},
                                            {IdHidden, m_hidden},
                                            {IdGroupLabel, m_groupLabel},
                                            {IdChooseGroup, m_chooseGroup},
                                            {IdUnit, m_unit},
                                            {IdDescription, m_description},
                                            {IdQuantity, m_quantityLabel},
                                            {IdOpeningQuantity, m_openingQuantity},
                                            {IdCostEdit, m_costEdit},
                                            {IdCostLabel, m_costLabel},
                                            {IdUnlockCost, m_unlockCost},
                                            {IdPrice1, m_price1},
                                            {IdPrice2, m_price2},
                                            {IdLastPrice, m_lastPrice},
                                            {IdMinQuantity, m_minQuantity},
                                            {IdLocation, m_location},
                                            {IdPartnerCodes, m_partnerCodes},
                                            {IdSpecialPrices, m_specialPrices},
                                            {IdDiscounts, m_discounts},
                                            {IdSubstitutes, m_substitutes},
                                            {IdRecipesUsing, m_recipesUsing},
                                            {IdDeliveries, m_deliveries},
                                            {IdSales, m_sales},
                                            {IdOk, m_ok},
                                            {IdCancel, m_cancel}};
    for (const auto& [id, widget] : ids)
        Register(id, widget);

    // Each tooltip is set once here and is not changed by view-only mode or by the item's state.
    const std::pair<QWidget*, QString> tips[] = {
        {m_material, u"Артикулът участва като материал в разходните норми на изделия или услуги"_s},
        {m_mainMaterial, u"Артикулът се третира като основен материал"_s},
        {m_auxMaterial, u"Артикулът се третира като спомагателен материал"_s},
        {m_unit, u"Основната мерна единица, по която отчитате наличността на артикула в склада"_s},
        {m_hidden, u"Скритите артикули не се показват в списъците с останалите стоки"_s},
        {m_minQuantity,
         u"Критичният минимум, под който не трябва да падат наличните количества за тази стока"_s},
        {m_location,
         u"Ако е необходимо да знаете къде точно в обекта се складира артикула, можете да го укажете тук..."_s},
        {m_substitutes, u"Артикулите, с които тази стока може да бъде заменена в случай на необходимост"_s},
        {m_description, u"Допълнително описание на артикула, по което можете да извършвате търсене и/или да "
                        u"отпечатвате под наименованието на стоката в документите за продажба"_s},
        {m_unlockCode, u"Промяна на номенклатурния код, присвоен на този артикул"_s},
        {m_chooseGroup, u"(F5) Промяна на групата на артикула"_s},
        {m_openingQuantity, u"Еднократно въвеждане на начална наличност в текущия обект"_s},
        {m_unlockCost, u"Промяна на единичната себестойност на наличните количества от този артикул"_s},
        {m_recipesUsing,
         u"Показва списък с рецептите (разходните норми), в чийто състав артикулът участва като "
         u"материал..."_s},
        {m_deliveries, u"Показва бърза справка за доставките на този артикул за определен период..."_s},
        {m_sales, u"Показва бърза справка за продажбите на този артикул за определен период..."_s}};
    for (const auto& [widget, tip] : tips)
        widget->setToolTip(tip);

    // The left grid uses four columns. Full-width rows span all four; each labelled figure puts
    // its label in column 0, its value in column 1 and the button that acts on it in column 2.
    auto* grid = new QGridLayout;
    int row = 0;
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(m_code, 1);
    codeRow->addWidget(m_unlockCode);
    codeRow->addWidget(m_barcode, 1);
    grid->addLayout(codeRow, row++, 0, 1, 4);
    grid->addWidget(new QLabel(u"Наименование на артикула:"_s, this), row++, 0, 1, 4);
    grid->addWidget(m_name, row++, 0, 1, 4);
    auto* flags = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{m_material, m_mainMaterial, m_auxMaterial, m_hidden})
        flags->addWidget(w);
    flags->addStretch(1);
    grid->addLayout(flags, row++, 0, 1, 4);
    auto* groupRow = new QHBoxLayout;
    groupRow->addWidget(m_groupLabel, 1);
    groupRow->addWidget(m_chooseGroup);
    grid->addLayout(groupRow, row++, 0, 1, 4);
    grid->addWidget(new QLabel(u"Основна мерна единица:"_s, this), row, 0);
    grid->addWidget(m_unit, row++, 1);
    grid->addWidget(new QLabel(u"допълнително описание:"_s, this), row++, 0, 1, 4);
    grid->addWidget(m_description, row++, 0, 1, 4);

    grid->addWidget(new QLabel(u"Наличност в обекта:"_s, this), row, 0);
    grid->addWidget(m_quantityLabel, row, 1);
    grid->addWidget(m_openingQuantity, row++, 2);
    grid->addWidget(new QLabel(u"Единична себестойност:"_s, this), row, 0);
    // The cost label and the cost edit share one cell. UpdateControlStates shows only one of them
    // at a time: the label while the cost is locked, the edit once it is unlocked.
    auto* costStack = new QHBoxLayout;
    costStack->addWidget(m_costLabel, 1);
    costStack->addWidget(m_costEdit, 1);
    grid->addLayout(costStack, row, 1);
    grid->addWidget(m_unlockCost, row++, 2);
    grid->addWidget(new QLabel(u"продажна цена #1 без ДДС"_s, this), row, 0);
    grid->addWidget(m_price1, row++, 1);
    grid->addWidget(new QLabel(u"продажна цена #2 без ДДС"_s, this), row, 0);
    grid->addWidget(m_price2, row++, 1);
    grid->addWidget(new QLabel(u"Последна доставна цена:"_s, this), row, 0);
    grid->addWidget(m_lastPrice, row++, 1);
    grid->addWidget(new QLabel(u"Минимална наличност:"_s, this), row, 0);
    grid->addWidget(m_minQuantity, row++, 1);
    grid->addWidget(new QLabel(u"локация:"_s, this), row, 0);
    grid->addWidget(m_location, row++, 1);

    // Fixed placeholder; nothing in this file ever replaces its text with a picture.
    auto* picture = new QLabel(u"АРТИКУЛЪТ НЯМА СНИМКА"_s, this);
    picture->setAlignment(Qt::AlignCenter);
    picture->setFrameShape(QFrame::StyledPanel);
    picture->setMinimumSize(180, 180);
    auto* side = new QVBoxLayout;
    side->addWidget(picture);
    side->addWidget(m_partnerCodes);
    side->addWidget(m_specialPrices);
    side->addWidget(m_discounts);
    auto* related = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{m_substitutes, m_recipesUsing, m_deliveries, m_sales})
        related->addWidget(w);
    related->addStretch(1);
    side->addLayout(related);
    side->addStretch(1);

    auto* body = new QHBoxLayout;
    body->addLayout(grid, 1);
    body->addLayout(side);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    // OK goes to the card's own accept override, so it runs the checks and the store instead of
    // closing the dialog directly.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ok, &QPushButton::clicked, this, &CNewStockDlg::accept);
    connect(m_material, &QCheckBox::clicked, this, &CNewStockDlg::OnMaterialClicked);
    connect(m_hidden, &QCheckBox::clicked, this, &CNewStockDlg::OnHiddenClicked);
    connect(m_chooseGroup, &QPushButton::clicked, this, &CNewStockDlg::OnChooseGroup);
    // F5 reaches the same handler as the group button, as that button's tooltip says.
    connect(new QShortcut(Qt::Key_F5, this), &QShortcut::activated, this, &CNewStockDlg::OnChooseGroup);
    connect(m_unlockCode, &QToolButton::clicked, this, &CNewStockDlg::OnUnlockCode);
    connect(m_unlockCost, &QToolButton::clicked, this, &CNewStockDlg::OnUnlockCost);
    connect(m_openingQuantity, &QToolButton::clicked, this, &CNewStockDlg::OnOpeningQuantity);
    // OnOtherList tells the lists apart by kind: 0 is partner codes, 1 special prices, 2 discounts
    // and 3 substitutes.
    connect(m_partnerCodes, &QPushButton::clicked, this, [this] { OnOtherList(0); });
    connect(m_specialPrices, &QPushButton::clicked, this, [this] { OnOtherList(1); });
    connect(m_discounts, &QPushButton::clicked, this, [this] { OnOtherList(2); });
    connect(m_substitutes, &QToolButton::clicked, this, [this] { OnOtherList(3); });
    connect(m_recipesUsing, &QToolButton::clicked, this, &CNewStockDlg::OnRecipesUsing);
    // Deliveries and sales share one handler. Each passes its report mode (21 or 20) and the user
    // right that report requires.
    connect(m_deliveries, &QToolButton::clicked, this,
            [this] { OnDocumentsOfItem(21, UserRight::DeliveriesReport); });
    connect(m_sales, &QToolButton::clicked, this,
            [this] { OnDocumentsOfItem(20, UserRight::SalesByItemFromStockNotes); });
}

// OnInitDialog must run before exec so the controls already hold the item when the card appears.
// The Qt result is turned into the mb codes callers compare against; reject, Cancel or closing the
// window all give IdCancel.
int CNewStockDlg::DoModal() {
    OnInitDialog();
    return exec() == QDialog::Accepted ? mb::IdOk : mb::IdCancel;
}

// Called after OnInitDialog has replaced 0 or -1 with the settings, so the boxes get the final
// decimal counts. For example, a cost precision of 4 lets the cost box take four decimals while
// both sale prices follow m_sellPrecision.
void CNewStockDlg::SetUpControls() {
    m_code->SetPrefix(u" КОД:"_s, 0, 0);
    m_barcode->SetPrefix(u"  Въведи баркод на артикула"_s, 1, 0);
    m_barcode->SetIcon(style()->standardIcon(QStyle::SP_FileIcon), 16, 16, 0);
    m_costEdit->SetMaxPrecision(1, m_costPrecision);
    m_price1->SetMaxPrecision(1, m_sellPrecision);
    m_price2->SetMaxPrecision(1, m_sellPrecision);
    // Typing follows the sale prices; OK rounds to the cost decimals.
    m_lastPrice->SetMaxPrecision(1, m_sellPrecision);
}

// The order matters here. Precisions are settled before SetUpControls and before any price text is
// made. The item is loaded before m_loaded is copied, and that copy is taken before any control is
// filled.
void CNewStockDlg::OnInitDialog() {
    if (m_hideQuantityButton)
        m_openingQuantity->hide();
    // Both 0 and -1 mean "take the setting"; any other value from the caller is kept as given.
    if (m_costPrecision == 0 || m_costPrecision == -1)
        m_costPrecision = CBrinvastelDoc::GetCostPricePrecision();
    if (m_sellPrecision == 0 || m_sellPrecision == -1)
        m_sellPrecision = CBrinvastelDoc::GetSellPricePrecision();
    // The lists and reports of an item need a stored item.
    if (m_mode != CardMode::Edit)
        for (QWidget* w :
             std::initializer_list<QWidget*>{m_partnerCodes, m_specialPrices, m_discounts, m_substitutes,
                                             m_recipesUsing, m_deliveries, m_sales})
            w->setEnabled(false);
    // The OK button is hidden only when a stored item is viewed. UpdateControlStates makes the
    // fields read-only whenever m_viewOnly is 1, whatever the mode.
    if (m_mode == CardMode::Edit && m_viewOnly == 1) {
        m_ok->setEnabled(false);
        m_ok->hide();
        m_cancel->setText(u"Затвори"_s);
    }
    SetUpControls();
    FillUnits();

    // A new item starts with the unit used last. Because the combo is editable, setCurrentText can
    // show that unit even when it is not among the loaded units.
    if (m_mode == CardMode::New) {
        m_unit->setCurrentText(CBrinvastelDoc::GetLastUsedUnit());
    } else {
        // Loaded at the stored five decimals, so that an unchanged cost, last price or sale price is
        // kept as it was; the boxes show them at the card's decimals. The item's own row is read
        // whole and the store quantity apart: a store without a row of the item would otherwise
        // give a blank record that OK would write over the item.
        m_doc->LoadItem(m_openedCode, m_item, 0, 5, 5, -1);
        // A negative id means there is no active store; the record then keeps whatever quantity
        // LoadItem gave it. The minimum returned here is discarded, so the card shows the
        // min_quantity read by LoadItem.
        const int storeId = m_doc->GetActiveStore().id;
        if (storeId >= 0) {
            double minimum = 0.0;
            m_item->quantity = m_doc->GetItemQuantity(m_openedCode, &minimum, storeId);
        }
    }
    // The record as loaded: the save writes only the fields the operator changed from it.
    m_loaded = *m_item;
    // In copy mode the snapshot keeps the code found in the record. In edit mode it is set to the
    // code the card was opened with.
    if (m_mode == CardMode::Edit)
        m_loaded.code = m_openedCode;
    m_loadedName = m_item->stock_name;
    m_loadedGroup = m_item->stock_group;
    // is_material 1 gives kind 0 (main material), 2 gives kind 1 (auxiliary), and 0 gives -1, so
    // that neither radio button is checked.
    m_materialKind = m_item->is_material - 1;
    // New and copied items start with nothing on hand, so the quantity label shows only an opening
    // quantity entered in this card.
    m_loadedQuantity = m_mode == CardMode::Edit ? m_item->quantity : 0.0;

    switch (m_mode) {
    case CardMode::New:
        m_code->setText(m_doc->GetNextItemCode());
        // A delivery that creates the item for a scanned barcode passes it in the record.
        m_barcode->setText(m_item->barcode);
        // Code and cost start unlocked for new and copied items. An edited item keeps both locked
        // until their unlock buttons are used.
        m_codeEditable = m_costEditable = true;
        setWindowTitle(u"Създаване на артикул"_s);
        break;
    case CardMode::Edit:
        m_code->setText(m_item->code);
        setWindowTitle(m_viewOnly == 1 ? u"Преглед на артикул"_s : u"Промяна на артикул"_s);
        break;
    // Every mode other than New and Edit is handled here as a copy.
    default: {
        const QString next = m_doc->GetNextItemCode();
        // If the document gives no next code, the copy shows the source item's code instead.
        m_code->setText(next.isEmpty() ? m_item->code : next);
        m_codeEditable = m_costEditable = true;
        setWindowTitle(u"Дублиране на артикул"_s);
        break;
    }
    }
    // Edit and copy show the loaded fields. A new item only gets zero in its number boxes; its
    // barcode was set above, and its name, location and description start empty.
    if (m_mode != CardMode::New) {
        m_name->setText(m_item->stock_name);
        m_groupName = m_item->stock_group == 0 ? NoGroupText : m_doc->GetGroupName(m_item->stock_group);
        m_minQuantity->setText(RoundNumberAsStr(m_item->min_quantity, 5, 0));
        m_price1->setText(Price(m_item->price_1, m_sellPrecision));
        m_price2->setText(Price(m_item->price_2, m_sellPrecision));
        // ShownFigure keeps the stored value together with the text its box first showed. For
        // example, a price of 1.23456 shown as "1.23" at two decimals can still be stored as
        // 1.23456 if the box is left as it was.
        m_shownMinQuantity = ShownFigure(m_item->min_quantity, m_minQuantity->text());
        m_shownPrice1 = ShownFigure(m_item->price_1, m_price1->text());
        m_shownPrice2 = ShownFigure(m_item->price_2, m_price2->text());
        m_material->setChecked(m_item->is_material != 0);
        m_hidden->setChecked(m_item->is_hidden != 0);
        m_unit->setCurrentText(m_item->units);
        m_barcode->setText(m_item->barcode);
        m_location->setText(m_item->location);
        m_description->setPlainText(m_item->description);
    } else {
        m_minQuantity->setText(u"0"_s);
        m_price1->setText(Price(0.0, m_sellPrecision));
        m_price2->setText(Price(0.0, m_sellPrecision));
    }
    // With kind -1 both radio buttons stay unchecked.
    m_mainMaterial->setChecked(m_materialKind == 0);
    m_auxMaterial->setChecked(m_materialKind == 1);
    ShowGroupName();
    ShowQuantity();

    // The right is checked once, when the card opens. Without it, both cost figures carry the
    // hidden-price text, so the real values never reach the boxes.
    m_canSeeCost = HasRight(*m_doc, UserRight::CostPrices);
    const auto shown = [this](double stored) {
        return ShownFigure(stored, m_canSeeCost ? Price(stored, m_costPrecision) : HiddenPriceText());
    };
    m_shownLastPrice = shown(m_item->last_price);
    m_shownCost = shown(m_item->cost_price);
    // Without the right, the boxes are read-only and accept text so they can hold the hidden-price
    // text. UpdateControlStates then also shows only the label and keeps the unlock button
    // disabled.
    if (!m_canSeeCost) {
        m_unlockCost->setEnabled(false);
        m_lastPrice->setReadOnly(true);
        m_costEdit->setReadOnly(true);
        m_lastPrice->SetAllowText(1, 0);
        m_costEdit->SetAllowText(1, 0);
    }
    m_lastPrice->setText(m_shownLastPrice.shown());
    m_costEdit->setText(m_shownCost.shown());
    // The label has no prefix of its own, so the currency and the padding are added to its text
    // here.
    m_costLabel->setText(u" BGN "_s + m_shownCost.shown() + u' ');

    // Must come last, after m_canSeeCost, the editable flags and the check boxes are set, because
    // every enabled and read-only state below is derived from them.
    UpdateControlStates();
    FocusAndSelectAll(m_code);
}

// The wait cursor is set and then restored on every path. If GetUnits fails, the list stays empty,
// but the editable combo still takes a typed unit.
void CNewStockDlg::FillUnits() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QStringList units;
    if (m_doc->GetUnits(&units))
        m_unit->addItems(units);
    QApplication::restoreOverrideCursor();
}

void CNewStockDlg::ShowGroupName() {
    m_groupLabel->setText(u" ГРУПА: "_s + m_groupName);
}

// Shows stock on hand plus the opening quantity entered in this card, at five decimals. For
// example, 12.5 on hand plus an opening 3 shows 15.5.
void CNewStockDlg::ShowQuantity() {
    m_quantityLabel->setText(u" НАЛИЧНИ: "_s + RoundNumberAsStr(m_loadedQuantity + m_initialQuantity, 5, 0) +
                             u' ');
}

// Recomputes every state from the flags each time it is called. Code and cost each toggle as a
// pair: an editable box with its unlock button disabled, or a read-only box with its unlock button
// enabled.
void CNewStockDlg::UpdateControlStates() {
    m_code->setReadOnly(!m_codeEditable);
    m_unlockCode->setEnabled(!m_codeEditable);
    if (m_canSeeCost) {
        m_costEdit->setReadOnly(!m_costEditable);
        m_unlockCost->setEnabled(!m_costEditable);
        m_costLabel->setVisible(!m_costEditable);
        m_costEdit->setVisible(m_costEditable);
    } else {
        m_costLabel->setVisible(true);
        m_costEdit->setVisible(false);
    }
    // The radio buttons follow the material check box, so they are enabled only while the item is
    // marked as a material.
    m_mainMaterial->setEnabled(m_material->isChecked());
    m_auxMaterial->setEnabled(m_material->isChecked());
    // An opening quantity needs an active store (id >= 0), the same condition OnInitDialog uses
    // when reading the store quantity.
    m_openingQuantity->setEnabled(m_doc->GetActiveStore().id >= 0);
    // Runs after the states above, so view-only mode overrides them and leaves the listed controls
    // disabled or read-only.
    if (m_viewOnly == 1) {
        for (QWidget* w : std::initializer_list<QWidget*>{
                 m_unlockCode, m_unlockCost, m_chooseGroup, m_partnerCodes, m_specialPrices, m_discounts,
                 m_openingQuantity, m_unit, m_material, m_mainMaterial, m_auxMaterial, m_hidden})
            w->setEnabled(false);
        for (CNumericEdit* e :
             {m_code, m_name, m_lastPrice, m_barcode, m_minQuantity, m_price1, m_price2, m_location})
            e->setReadOnly(true);
        m_description->setReadOnly(true);
    }
}
