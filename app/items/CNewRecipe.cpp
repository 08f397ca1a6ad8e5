// The recipe card: its controls, its opening in each mode and the rule of which controls are live.
#include "app/items/CNewRecipe.h"
#include "app/data/UserRight.h"
#include "app/items/ItemCellTexts.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/TransactionGuard.h"
#include "app/data/records/st_firm_data.h"
#include "app/items/ItemDescriptionBox.h"
#include "app/items/RecipeSave.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/ListEnterKey.h"
#include "app/shell/widgets/MainWindowParent.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Names every control "c<id>", so that tests and tooltips find it by its resource number.
template <typename Widget> Widget* Named(Widget* widget, int id) {
    widget->setObjectName(u"c%1"_s.arg(id));
    return widget;
}

} // namespace

// A precision of 0 or less falls back to the document's own cost or sale price precision. Only
// controls and shortcuts are built here; nothing is read from the document until DoModal runs
// OnInitDialog.
CNewRecipe::CNewRecipe(CBrinvastelDoc* doc, CardMode mode, st_stock_item* item, QString code,
                       QWidget* /*sourceList*/, int viewOnly, int costPrecision, int sellPrecision,
                       QWidget* parent)
    : QDialog(parent ? parent : MainWindowParent()), m_doc(doc), m_openedCode(std::move(code)), m_mode(mode),
      m_item(item), m_viewOnly(viewOnly),
      m_costPrecision(costPrecision > 0 ? costPrecision : CBrinvastelDoc::GetCostPricePrecision()),
      m_sellPrecision(sellPrecision > 0 ? sellPrecision : CBrinvastelDoc::GetSellPricePrecision()) {
    // In Edit mode the code starts locked and m_unlockCode is the way to change it; the other
    // modes start with the code open for typing.
    m_codeEditable = mode == CardMode::Edit ? 0 : 1;
    BuildControls();
    BuildShortcuts();
    // Single-shot with a 1 ms interval: restarting it before it fires still gives one
    // UpdateControls, run once control is back in the event loop.
    m_selectionTimer = new QTimer(this);
    m_selectionTimer->setSingleShot(true);
    m_selectionTimer->setInterval(1);
    connect(m_selectionTimer, &QTimer::timeout, this, [this] {
        // The flag is cleared before the refresh, so a change made during UpdateControls can ask
        // for another one.
        m_refreshPending = false;
        UpdateControls();
    });
}

CNewRecipe::~CNewRecipe() = default;

QWidget* CNewRecipe::Control(int id) const {
    // Looks a control up by the "c<id>" name that Named gives it, and returns nullptr for an id
    // that no control was given.
    return findChild<QWidget*>(u"c%1"_s.arg(id));
}

int CNewRecipe::DoModal() {
    OnInitDialog();
    // Only an accepted dialog counts as OK; reject, Escape and closing the window all give
    // mb::IdCancel.
    return exec() == QDialog::Accepted ? int(mb::IdOk) : int(mb::IdCancel);
}

// Creates every control, lays them out and connects their signals. Loading data and setting the
// rules of each box is left to OnInitDialog, so this must run first, from the constructor.
void CNewRecipe::BuildControls() {
    auto edit = [this](int id) { return Named(new CNumericEdit(this), id); };
    auto button = [this](int id, const QString& text) {
        auto* b = Named(new QPushButton(text, this), id);
        // Without auto-default, a button that has focus does not take the Enter key, which keeps
        // Enter for the default Save button.
        b->setAutoDefault(false);
        return b;
    };
    auto label = [this](int id) { return Named(new QLabel(this), id); };

    m_code = edit(IDC_CODE);
    m_unlockCode = button(IDC_UNLOCK_CODE, u"…"_s);
    m_barcode = edit(IDC_BARCODE);
    m_name = edit(IDC_NAME);
    m_product = Named(new QRadioButton(u"Изделие"_s, this), IDC_PRODUCT);
    m_service = Named(new QRadioButton(u"Услуга"_s, this), IDC_SERVICE);
    m_hidden = Named(new QCheckBox(u"скрит артикул"_s, this), IDC_HIDDEN);
    m_groupLabel = label(IDC_GROUP_LABEL);
    m_groupButton = button(IDC_GROUP, u"Избор на група"_s);
    m_units = Named(new QComboBox(this), IDC_UNITS);
    m_units->setEditable(true);
    m_description = Named(new ItemDescriptionBox(this), IDC_DESCRIPTION);
    m_quantityLabel = label(IDC_QUANTITY_LABEL);
    m_initialQuantity = button(IDC_INITIAL_QUANTITY, u"+"_s);
    m_unitCost = edit(IDC_UNIT_COST);
    m_unitCostLabel = label(IDC_UNIT_COST_LABEL);
    m_unlockCost = button(IDC_UNLOCK_COST, u"…"_s);
    m_minQuantity = edit(IDC_MIN_QUANTITY);
    m_price1 = edit(IDC_PRICE1);
    m_price2 = edit(IDC_PRICE2);
    m_price1Vat = Named(new QCheckBox(u"с ДДС"_s, this), IDC_PRICE1_VAT);
    m_price2Vat = Named(new QCheckBox(u"с ДДС"_s, this), IDC_PRICE2_VAT);
    m_partnerCodes = button(IDC_PARTNER_CODES, u"Специални кодове по контрагенти"_s);
    m_partnerPrices = button(IDC_PARTNER_PRICES, u"Специални цени по клиенти"_s);
    m_partnerDiscounts = button(IDC_PARTNER_DISCOUNTS, u"Търговски отстъпки по клиенти"_s);
    m_saleSum1 = label(IDC_SALE_SUM1);
    m_saleSum2 = label(IDC_SALE_SUM2);
    m_location = edit(IDC_LOCATION);
    m_weight = edit(1032);
    m_substitutes = button(IDC_SUBSTITUTES, u"Заместители"_s);
    m_recipesUsing = button(IDC_RECIPES_USING, u"Рецепти"_s);
    m_sales = button(IDC_SALES, u"Продажби"_s);
    m_productions = button(IDC_PRODUCTIONS, u"Производство"_s);
    m_tabs = Named(new QTabBar(this), IDC_TABS);
    m_grid = Named(new CSortedListCtrl(this), IDC_GRID);
    m_add = button(IDC_ADD, u"ДОБАВИ МАТЕРИАЛ"_s);
    m_change = button(IDC_CHANGE, u"ПРОМЯНА"_s);
    m_delete = button(IDC_DELETE, u"ИЗТРИЙ РЕДА"_s);
    m_showMaterial = button(IDC_SHOW_MATERIAL, u"?"_s);
    m_mainSum = label(IDC_MAIN_SUM);
    m_auxSum = label(IDC_AUX_SUM);
    m_allSum = label(IDC_ALL_SUM);
    m_workCostsBox = edit(IDC_WORK_COSTS);
    m_productionCostLabel = label(IDC_PRODUCTION_COST);
    // Built without the button helper so that it keeps auto-default and becomes the dialog's
    // default button.
    m_ok = Named(new QPushButton(u"Съхрани"_s, this), IDOK_BUTTON);
    m_ok->setDefault(true);
    m_cancel = button(IDCANCEL_BUTTON, u"Откажи"_s);
    auto* noPicture = new QLabel(u"АРТИКУЛЪТ НЯМА СНИМКА"_s, this);
    noPicture->setAlignment(Qt::AlignCenter);

    auto* top = new QGridLayout;
    int row = 0;
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(m_code, 1);
    codeRow->addWidget(m_unlockCode);
    codeRow->addWidget(m_barcode, 1);
    top->addLayout(codeRow, row++, 0, 1, 4);
    top->addWidget(new QLabel(u"Наименование на артикула:"_s, this), row, 0);
    top->addWidget(m_name, row++, 1, 1, 3);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(m_product);
    typeRow->addWidget(m_service);
    typeRow->addWidget(m_hidden);
    typeRow->addStretch(1);
    top->addLayout(typeRow, row++, 0, 1, 4);
    top->addWidget(m_groupLabel, row, 0, 1, 3);
    top->addWidget(m_groupButton, row++, 3);
    top->addWidget(new QLabel(u"Мерна единица:"_s, this), row, 0);
    top->addWidget(m_units, row, 1);
    top->addWidget(new QLabel(u"локация:"_s, this), row, 2);
    top->addWidget(m_location, row++, 3);
    top->addWidget(m_description, row++, 0, 1, 4);
    top->addWidget(new QLabel(u"Налично количество в обекта:"_s, this), row, 0);
    auto* quantityRow = new QHBoxLayout;
    quantityRow->addWidget(m_quantityLabel, 1);
    quantityRow->addWidget(m_initialQuantity);
    top->addLayout(quantityRow, row, 1);
    top->addWidget(new QLabel(u"Ед. себестойност на наличните:"_s, this), row, 2);
    auto* costRow = new QHBoxLayout;
    costRow->addWidget(m_unitCostLabel, 1);
    costRow->addWidget(m_unitCost, 1);
    costRow->addWidget(m_unlockCost);
    top->addLayout(costRow, row++, 3);
    top->addWidget(m_minQuantity, row, 0, 1, 2);
    top->addWidget(m_weight, row++, 2, 1, 2);
    top->addWidget(Named(new QLabel(u"продажна цена #1 без ДДС"_s, this), 1800), row, 0);
    top->addWidget(m_price1, row, 1);
    top->addWidget(m_price1Vat, row, 2);
    top->addWidget(m_saleSum1, row++, 3);
    top->addWidget(Named(new QLabel(u"продажна цена #2 без ДДС"_s, this), 1801), row, 0);
    top->addWidget(m_price2, row, 1);
    top->addWidget(m_price2Vat, row, 2);
    top->addWidget(m_saleSum2, row++, 3);
    // Two rows of buttons, so that the card fits the width of a small laptop screen.
    auto* listsRows = new QGridLayout;
    QWidget* const lists[] = {m_partnerCodes, m_partnerPrices, m_partnerDiscounts, noPicture, m_substitutes,
                              m_recipesUsing, m_sales,         m_productions};
    for (int i = 0; i < int(std::size(lists)); ++i)
        listsRows->addWidget(lists[i], i / 4, i % 4);
    top->addLayout(listsRows, row++, 0, 1, 4);

    auto* gridButtons = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(m_add), static_cast<QWidget*>(m_change),
                       static_cast<QWidget*>(m_delete), static_cast<QWidget*>(m_showMaterial)})
        gridButtons->addWidget(w);
    gridButtons->addStretch(1);
    gridButtons->addWidget(m_ok);
    gridButtons->addWidget(m_cancel);
    auto* sums = new QHBoxLayout;
    for (QWidget* w :
         {static_cast<QWidget*>(m_mainSum), static_cast<QWidget*>(m_auxSum), static_cast<QWidget*>(m_allSum),
          static_cast<QWidget*>(m_workCostsBox), static_cast<QWidget*>(m_productionCostLabel)})
        sums->addWidget(w, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_tabs);
    layout->addWidget(m_grid, 1); // the grid takes the height the window gains
    layout->addLayout(sums);
    layout->addLayout(gridButtons);
    resize(980, 720);

    connect(m_ok, &QPushButton::clicked, this, &CNewRecipe::OnOK);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_unlockCode, &QPushButton::clicked, this, &CNewRecipe::OnUnlockCode);
    connect(m_unlockCost, &QPushButton::clicked, this, &CNewRecipe::OnUnlockCost);
    connect(m_groupButton, &QPushButton::clicked, this, &CNewRecipe::OnChooseGroup);
    connect(m_product, &QRadioButton::clicked, this, &CNewRecipe::OnTypeProduct);
    connect(m_service, &QRadioButton::clicked, this, &CNewRecipe::OnTypeService);
    connect(m_initialQuantity, &QPushButton::clicked, this, &CNewRecipe::OnInitialQuantity);
    connect(m_partnerCodes, &QPushButton::clicked, this, [this] { OnExtraList(IDC_PARTNER_CODES); });
    connect(m_partnerPrices, &QPushButton::clicked, this, [this] { OnExtraList(IDC_PARTNER_PRICES); });
    connect(m_partnerDiscounts, &QPushButton::clicked, this, [this] { OnExtraList(IDC_PARTNER_DISCOUNTS); });
    connect(m_substitutes, &QPushButton::clicked, this, [this] { OnExtraList(IDC_SUBSTITUTES); });
    connect(m_recipesUsing, &QPushButton::clicked, this, &CNewRecipe::OnRecipesUsing);
    connect(m_sales, &QPushButton::clicked, this, [this] { OnDocumentList(IDC_SALES); });
    connect(m_productions, &QPushButton::clicked, this, [this] { OnDocumentList(IDC_PRODUCTIONS); });
    connect(m_showMaterial, &QPushButton::clicked, this, &CNewRecipe::OnShowMaterial);
    connect(m_add, &QPushButton::clicked, this, &CNewRecipe::OnAddMaterial);
    connect(m_change, &QPushButton::clicked, this, &CNewRecipe::OnChangeMaterial);
    connect(m_delete, &QPushButton::clicked, this, &CNewRecipe::OnDeleteMaterials);
    connect(m_workCostsBox, &QLineEdit::textEdited, this, &CNewRecipe::OnWorkCostsChanged);
    connect(m_tabs, &QTabBar::currentChanged, this, &CNewRecipe::OnTabChanged);
    ListEnterKey::ActOnEntry(m_grid, [this] { OnChangeMaterial(); });
    // A click refreshes the controls at once. Selection changes go through OnGridSelectionChanged
    // instead.
    connect(m_grid, &QAbstractItemView::clicked, this, &CNewRecipe::UpdateControls);
    connect(m_grid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CNewRecipe::OnGridSelectionChanged);
    m_grid->installEventFilter(this);
}

// The order matters. The grid columns and tabs come first, then the box rules, units, VAT data and
// the components' context, all before LoadForMode fills anything. m_opened turns true only after
// loading, so ReadControls does not read the still-empty boxes.
void CNewRecipe::OnInitDialog() {
    m_groupLabel->setText(u" Изберете артикулна група"_s);
    SetupComponentGrid();
    for (const QString& tab : {u"Всички материали"_s, u"Основни материали"_s, u"Спомагателни материали"_s})
        m_tabs->addTab(tab);
    m_tabs->setCurrentIndex(0);
    m_currentTab = 0;
    // Lists about the item exist only for an item already stored.
    if (m_mode != CardMode::Edit) {
        for (QWidget* w : {static_cast<QWidget*>(m_partnerCodes), static_cast<QWidget*>(m_partnerPrices),
                           static_cast<QWidget*>(m_partnerDiscounts), static_cast<QWidget*>(m_substitutes),
                           static_cast<QWidget*>(m_recipesUsing), static_cast<QWidget*>(m_sales),
                           static_cast<QWidget*>(m_productions)})
            w->setEnabled(false);
    }

    // These four boxes take free text; the lambda below sets up the figure boxes instead.
    for (CNumericEdit* text : {m_code, m_barcode, m_name, m_location})
        text->SetAllowText(1, 0);
    m_code->SetPrefix(u" КОД:"_s, 0, 0);
    m_barcode->SetPrefix(u"  Въведи баркод на артикула"_s, 1, 0);
    // Gives each figure box the same numeric rules and its own prefix and decimals: 5 for the
    // minimum quantity, 3 for the weight, the sale precision for the prices and the cost precision
    // for the other costs.
    auto number = [](CNumericEdit* box, const QString& prefix, int decimals) {
        box->SetAllowText(0, 1);
        box->SetAllowNegative(0);
        box->SetPrefix(prefix, 0, 0);
        box->SetMaxPrecision(1, decimals);
    };
    number(m_unitCost, u" BGN:"_s, m_costPrecision);
    number(m_minQuantity, u" МИНИМАЛНО К-ВО:"_s, 5);
    number(m_price1, u" ПР. ЦЕНА #1:"_s, m_sellPrecision);
    number(m_price2, u" ПР. ЦЕНА #2:"_s, m_sellPrecision);
    number(m_weight, u" ТЕГЛО НА АРТИКУЛА В КГ:"_s, 3);
    number(m_workCostsBox, u" ДРУГИ РАЗХОДИ:"_s, m_costPrecision);
    // The unit cost box stays hidden, and the cost shows through m_unitCostLabel. Its read-only
    // state is set again by UpdateControls from m_costEditable.
    m_weight->setReadOnly(true);
    m_unitCost->setReadOnly(true);
    m_unitCost->hide();
    // The VAT flags are only shown on this card; they cannot be changed here.
    m_price1Vat->setEnabled(false);
    m_price2Vat->setEnabled(false);

    LoadUnits();
    st_firm_data firm;
    m_doc->LoadFirmData(&firm);
    // The firm's VAT registration and rate are read once. They are handed to m_components with
    // both precisions and the location setting, and this must happen before LoadForMode loads the
    // components.
    m_vatRegistered = firm.vat_registered;
    m_vatRate = firm.vat_value;
    // Reads the session setting, which is 0 when it is absent.
    m_showLocation = Profile::GetInt(Profile::SessionData, u"AddMaterialLocationToRecipe"_s, 0);
    m_components.SetContext({m_costPrecision, m_sellPrecision, m_vatRegistered, m_vatRate, m_showLocation});

    // Rights are applied after the first UpdateControls, so WriteControls runs once more to show
    // or hide the cost by the user's actual right.
    LoadForMode();
    AttachTooltips();
    m_opened = true;
    UpdateControls();
    ApplyCostRights();
    WriteControls();
    RecalcTotals();
    // Moves the dialog so that its centre meets the centre of the screen's available area; nothing
    // moves when the dialog has no screen.
    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void CNewRecipe::LoadForMode() {
    // Opening stores nothing: what loading computes on the way (the cost of a stale recipe or
    // component) is undone when this scope ends.
    TransactionGuard readOnly(m_doc->GetDB(1));
    if (m_mode == CardMode::New) {
        // A new recipe starts with the unit used last. Every other mode loads the stored item for
        // the active store instead.
        m_units->setCurrentText(CBrinvastelDoc::GetLastUsedUnit());
    } else {
        m_doc->LoadItem(m_openedCode, m_item, 1, m_costPrecision, m_sellPrecision,
                        m_doc->GetActiveStore().id);
        m_storedCostPrice = RecipeSave::StoredCostPrice(*m_doc, m_openedCode, nullptr);
        if (m_mode == CardMode::Edit)
            RecipeSave::Open(*m_doc, m_openedCode, &m_openedRecipe);
    }
    // A failed component load only warns: the grid is still filled, possibly empty, and the card
    // opens.
    if (LoadComponents() == 0)
        ShowMessageBox(u"Не мога да извлека списъка с материалите за тази разходна норма"_s);
    FillComponentGrid();
    // Undoes the loading's writes here, before the card's fields are filled from the loaded item.
    readOnly.Rollback();

    // In New mode this is the name of the item as it was passed in, since nothing is loaded into
    // it.
    m_openedName = m_item->stock_name;
    if (m_mode == CardMode::New) {
        setWindowTitle(u"Създаване на рецепта"_s);
        m_code->setText(m_doc->GetNextItemCode());
        // A type of -1 leaves both type buttons cleared and keeps the initial-quantity button
        // disabled until a type is chosen.
        m_type = -1;
        m_stockQuantity = 0.0;
        return;
    }
    m_item->is_material = 0; // a recipe is never a material
    m_name->setText(m_item->stock_name);
    m_groupLabel->setText(u" ГРУПА: "_s + m_doc->GetGroupName(m_item->stock_group));
    // Up to 5 decimals, with none forced: a whole quantity of 2 shows as "2".
    m_minQuantity->setText(RoundNumberAsStr(m_item->min_quantity, 5, 0));
    // Prices show every decimal of the sale-price precision: "8.50", not "8.5".
    m_price1->setText(RoundNumberAsStr(m_item->price_1, m_sellPrecision, m_sellPrecision));
    m_price2->setText(RoundNumberAsStr(m_item->price_2, m_sellPrecision, m_sellPrecision));
    m_productionCost = m_item->last_price;
    m_hidden->setChecked(m_item->is_hidden == 1);
    m_units->setCurrentText(m_item->units);
    // Any is_service value other than 1 counts as a product.
    m_type = m_item->is_service == 1 ? 1 : 0;
    m_workCosts = m_item->work_costs;
    m_workCostsBox->setText(RoundNumberAsStr(m_workCosts, m_costPrecision, 0));
    m_location->setText(m_item->location);
    m_barcode->setText(m_item->barcode);
    m_price1Vat->setChecked(m_item->price1_vat == 1);
    m_price2Vat->setChecked(m_item->price2_vat == 1);
    m_description->setPlainText(m_item->description);
    // An opened recipe's figures as stored, shown at the card's decimals.
    const st_stock_item& stored = m_mode == CardMode::Edit ? m_openedRecipe.item : *m_item;
    m_shownMinQuantity = ShownFigure(stored.min_quantity, m_minQuantity->text());
    m_shownPrice1 = ShownFigure(stored.price_1, m_price1->text());
    m_shownPrice2 = ShownFigure(stored.price_2, m_price2->text());
    m_shownWorkCosts = ShownFigure(stored.work_costs, m_workCostsBox->text());
    // Stock counts only for an edited product. A service or a duplicate starts with a quantity and
    // cost of 0, so a duplicate can still become a service.
    const bool stock = m_mode == CardMode::Edit && m_type == 0;
    m_stockQuantity = stock ? m_item->quantity : 0.0;
    m_stockCostPrice = stock ? m_item->cost_price : 0.0;
    if (m_mode == CardMode::Edit) {
        m_code->setText(m_openedCode);
        setWindowTitle(m_viewOnly == 1 ? u"Преглед на рецепта"_s : u"Промяна на рецепта"_s);
        // View-only hides Save and renames Cancel to Close. UpdateControls disables the rest.
        if (m_viewOnly == 1) {
            m_ok->setEnabled(false);
            m_ok->hide();
            m_cancel->setText(u"Затвори"_s);
        }
    } else {
        setWindowTitle(u"Дублиране на рецепта"_s);
        const QString next = m_doc->GetNextItemCode();
        // The copy gets the next free code, or keeps the opened code when the document gives none.
        // Its last price and stored cost are cleared so that they are not carried over.
        m_code->setText(next.isEmpty() ? m_openedCode : next);
        m_item->last_price = 0.0;
        m_storedCostPrice = 0.0;
    }
}

void CNewRecipe::ApplyCostRights() {
    // Without the cost-price right, the other-costs box is read-only and the cost cannot be
    // unlocked. WriteControls then shows HiddenPriceText in place of the cost.
    m_costRights = HasRight(*m_doc, UserRight::CostPrices);
    if (!m_costRights) {
        m_workCostsBox->setReadOnly(true);
        m_unlockCost->setEnabled(false);
    }
}

void CNewRecipe::ReadControls() {
    // Does nothing before OnInitDialog has loaded the card, so empty boxes never overwrite the
    // loaded figures.
    if (!m_opened)
        return;
    m_workCosts = m_shownWorkCosts.From(m_workCostsBox->text(), m_costPrecision);
    // The stock cost is read only while it is unlocked and the user holds the right. It is read at
    // 5 decimals, even though it is shown at the cost precision.
    if (m_costEditable == 1 && m_costRights)
        m_stockCostPrice = m_shownStockCost.From(m_unitCost->text(), 5);
}

void CNewRecipe::WriteControls() {
    // Exclusive radio buttons cannot both be cleared, and a new card starts with neither set.
    m_product->setAutoExclusive(false);
    m_service->setAutoExclusive(false);
    // 0 checks Product, 1 checks Service, and -1 (a new card) checks neither.
    m_product->setChecked(m_type == 0);
    m_service->setChecked(m_type == 1);
    m_product->setAutoExclusive(true);
    m_service->setAutoExclusive(true);
    ShowQuantity();
    const QString cost =
        m_costRights ? RoundNumberAsStr(m_stockCostPrice, m_costPrecision, 0) : HiddenPriceText();
    m_unitCostLabel->setText(m_costRights ? u" BGN "_s + cost : HiddenPriceText());
    // While the cost is unlocked the box is left alone, so each refresh does not overwrite what
    // the user is typing. m_shownStockCost keeps the pair from the last locked write.
    if (m_costEditable == 0) {
        m_unitCost->setText(m_costRights ? cost : QString());
        m_shownStockCost = ShownFigure(m_stockCostPrice, m_unitCost->text());
    }
}

void CNewRecipe::ShowQuantity() {
    // The stored stock plus the quantity entered on this card but not yet saved: 3 in stock and 2
    // entered show as "5".
    const QString shown = RoundNumberAsStr(m_stockQuantity + m_pendingQuantity, 5, 0);
    m_quantityLabel->setText(u" НАЛИЧНИ: "_s + shown + u" "_s);
}

void CNewRecipe::UpdateControls() {
    // Reads the typed figures first, because WriteControls at the end of this method rewrites the
    // boxes from the member values.
    ReadControls();
    m_code->setReadOnly(m_codeEditable == 0);
    m_unlockCode->setEnabled(m_codeEditable == 0);
    m_unitCost->setReadOnly(m_costEditable == 0);
    // Unlocking is offered only while the cost is locked, the item is not a service and the user
    // holds the cost right.
    m_unlockCost->setEnabled(m_costEditable == 0 && m_type != 1 && m_costRights);
    // An initial quantity needs a product and an active store with an id of 0 or more.
    m_initialQuantity->setEnabled(m_type == 0 && m_doc->GetActiveStore().id >= 0);
    const QList<int> selected = SelectedRows();
    m_delete->setEnabled(!selected.isEmpty());
    m_change->setEnabled(!selected.isEmpty());
    // Change and Delete work on one or more selected rows; showing a material needs exactly one.
    m_showMaterial->setEnabled(selected.size() == 1);
    m_minQuantity->setReadOnly(m_type == 1);
    // A product with stock cannot become a service.
    m_service->setEnabled(!(m_type == 0 && m_stockQuantity > 0.0));
    WriteControls();
    // Applied after the normal rules on every refresh, so view-only overrides any control those
    // rules have just enabled.
    if (m_viewOnly == 1) {
        for (QWidget* w : {static_cast<QWidget*>(m_unlockCode), static_cast<QWidget*>(m_unlockCost),
                           static_cast<QWidget*>(m_groupButton), static_cast<QWidget*>(m_partnerCodes),
                           static_cast<QWidget*>(m_partnerPrices), static_cast<QWidget*>(m_partnerDiscounts),
                           static_cast<QWidget*>(m_substitutes), static_cast<QWidget*>(m_add),
                           static_cast<QWidget*>(m_change), static_cast<QWidget*>(m_delete),
                           static_cast<QWidget*>(m_price1Vat), static_cast<QWidget*>(m_price2Vat),
                           static_cast<QWidget*>(m_product), static_cast<QWidget*>(m_service),
                           static_cast<QWidget*>(m_hidden), static_cast<QWidget*>(m_initialQuantity),
                           static_cast<QWidget*>(m_units)})
            w->setEnabled(false);
        for (CNumericEdit* box : {m_code, m_name, m_weight, m_minQuantity, m_barcode, m_price1, m_price2,
                                  m_workCostsBox, m_location})
            box->setReadOnly(true);
        m_description->setReadOnly(true);
    }
}

void CNewRecipe::LoadUnits() {
    QStringList units;
    // When the units cannot be read, the list stays empty, but the editable combo still takes a
    // unit typed by hand.
    if (!m_doc->GetUnits(&units))
        return;
    // Repainting is paused while all units are added in one batch.
    m_units->setUpdatesEnabled(false);
    m_units->addItems(units);
    m_units->setUpdatesEnabled(true);
}

// Pairs each control id with its tooltip text. An id that matches no named control is skipped,
// because Control returns nullptr for it.
void CNewRecipe::AttachTooltips() {
    const std::pair<int, const char16_t*> tips[] = {
        {IDC_UNITS, u"Основната мерна единица, по която отчитате наличността на артикула в склада"},
        {IDC_HIDDEN, u"Скритите артикули не се показват в списъците с останалите стоки"},
        {IDC_SUBSTITUTES, u"Артикулите, с които тази стока може да бъде заменена в случай на необходимост"},
        {IDC_DESCRIPTION,
         u"Допълнително описание на артикула, по което можете да извършвате търсене и/или да "
         u"отпечатвате под наименованието на стоката в документите за продажба"},
        {IDC_PRODUCT, u"Артикулът е изделие, което ще произвеждате и ще държите в наличност (материалите се "
                      u"изписват при производството)"},
        {IDC_SERVICE,
         u"Артикулът е услуга, която няма да наличност в склада и директно ще се продава на клиенти "
         u"(материалите се изписват при продажбата)"},
        {IDC_UNLOCK_CODE, u"Промяна на номенклатурния код, присвоен на този артикул"},
        {IDC_GROUP, u"(F5) Промяна на групата на артикула"},
        {IDC_GROUP_LABEL, u"(F5) Показва стоковата група, към която принадлежи артикулът"},
        {IDC_INITIAL_QUANTITY, u"Въвеждане на начална наличност в текущия обект"},
        {IDC_UNLOCK_COST, u"Промяна на единичната себестойност на наличните количества от този артикул"},
        {IDC_ADD, u"Добавя материал нов материал към рецептата"},
        {IDC_CHANGE, u"Променя количеството но избрания материал"},
        {IDC_DELETE, u"Премахва избрания ред от списъка с материали"},
        {IDC_SHOW_MATERIAL, u"Показва избрания материал в режим на преглед"},
        {IDOK_BUTTON, u"Съхранява промените и излиза от екрана"},
        {IDCANCEL_BUTTON, u"Изход без запис на промените"},
        {IDC_CODE, u"Номенклатурен код на артикула"},
        {IDC_PRICE1, u"Продажна цена #1 на артикула"},
        {IDC_PRICE2, u"Продажна цена #2 на артикула"},
        {1032,
         u"Въведете теглото на артикула. Помага при планиране на транспорта на артикулите към клиенти."},
        {IDC_SALE_SUM1, u"Показва сумата от нетните продажни цени #1 на материалите в рецептата"},
        {IDC_SALE_SUM2, u"Показва сумата от нетните продажни цени #2 на материалите в рецептата"},
        {IDC_RECIPES_USING, u"Показва списък с рецептите, в които артикулът участва като материал"},
        {IDC_PRODUCTIONS, u"Показва списък на производствените операции с този артикул"},
        {IDC_SALES, u"Показва списък с продажбите на този артикул"},
        {IDC_MIN_QUANTITY,
         u"Критичният минимум, под който не трябва да падат наличните количества за тази стока"},
        {IDC_QUANTITY_LABEL, u"Показва количеството, което е налично в избрания складов обект към момента"},
        {IDC_UNIT_COST, u"Показва единичната себестойност на наличните изделия от този вид"},
        {IDC_UNIT_COST_LABEL, u"Показва единичната себестойност на наличните изделия от този вид"},
        {IDC_MAIN_SUM, u"Показва сумата от себестойностите на основните материали в тази рецепта"},
        {IDC_AUX_SUM, u"Показва сумата от себестойностите на допълнителните материали в тази рецепта"},
        {IDC_ALL_SUM, u"Показва сумата от себестойностите на всички материали в тази рецепта"},
        {IDC_PRODUCTION_COST, u"Показва крайната себестойност за бъдещо производство, формирана от сумата на "
                              u"себестойностите на всички материали + допълнителните разходи."},
        {IDC_WORK_COSTS,
         u"Въведете сумата в лева, която желаете да се добави към стойността на материалите, за "
         u"да се формира крайната себестойност"},
    };
    for (const auto& [id, text] : tips) {
        if (QWidget* w = Control(id))
            w->setToolTip(QString::fromUtf16(text));
    }
}
