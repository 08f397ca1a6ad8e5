/*
 * A partner card that edits an st_partner in place. It also opens the partner's further data, item
 * discounts, special prices and document reports. The constructor builds the form and the
 * price-level menu, fills the transporter list from the database, loads the controls from the
 * partner and sets which buttons are enabled. In view-only mode it then locks the inputs. The
 * further data are edited in a separate dialog and held in m_moreData until OK. OnOK runs its
 * checks in a fixed order, stopping at the first refusal. Only after all checks pass does it write
 * every field into *m_partner and accept; Cancel leaves the partner untouched.
 */
#include "app/partners/CNewContragentDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "app/partners/CPartnerLatDataDlg.h"
#include "app/partners/PartnerItemDataCommand.h"
#include "app/partners/TextBox.h"
#include "app/shell/widgets/BalloonMessages.h"
#include "app/shell/widgets/FocusAndSelect.h"
#include "app/shell/widgets/FormBackground.h"
#include "app/shell/widgets/PageScroller.h"
#include "app/shell/widgets/ScreenRoom.h"
#include "app/shell/widgets/StorableTextCheck.h"
#include "helperfunc/Bulstat.h"
#include "helperfunc/CNumericEdit.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "platform/WaitCursor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The price levels: code, caption of the button, item of the menu. The menu lists them in this
// order, a separator before each group.
struct PriceLevel {
    int code;
    const char16_t* caption;
    const char16_t* menuItem;
    bool separatorBefore;
};
// Table order is the menu order, and code is the value stored in the partner's default_price. The
// codes do not follow the rows, so code 0 sits in the seventh row. Each caption carries a line
// break for the two-line button text.
constexpr PriceLevel kPriceLevels[] = {
    {1, u"Продажна цена #1", u"Продажна цена #1", false},
    {2, u"Продажна цена #2", u"Продажна цена #2", false},
    {5, u"Специална цена\r\n(или по ПЦ #1)", u"Специална цена (ако не е зададена - по продажна цена #1)",
     true},
    {6, u"Специална цена\r\n(или по ПЦ #2)", u"Специална цена (ако не е зададена - по продажна цена #2)",
     false},
    {7, u"Последна продажна цена\r\n(или по ПЦ #1)", u"Последна продажна цена (ако няма - по цена #1)", true},
    {8, u"Последна продажна цена\r\n(или по ПЦ #2)", u"Последна продажна цена (ако няма - по цена #2)",
     false},
    {0, u"Себестойност", u"Себестойност", true},
    {4, u"Последна доставна цена", u"Последна доставна", false},
    {3, u"Цената се въвежда ръчно", u"Въведена ръчно при продажба", true},
};

// The identifier as it is checked: without any blanks.
QString BlanksRemoved(const QString& text) {
    // Only the plain space character is removed, so "BG 123 456 789" is checked as "BG123456789".
    QString result = text;
    result.remove(u' ');
    return result;
}

// A number box that shows "0" when emptied.
CNumericEdit* NewNumberBox(QWidget* parent, const QString& prefix, bool fraction) {
    // fraction selects the precision passed on: (1, 2) for the discount percentage and (0, 0) for
    // the whole number of days.
    auto* edit = new CNumericEdit(parent);
    edit->SetAllowText(0, 1);
    edit->SetMaxPrecision(fraction ? 1 : 0, fraction ? 2 : 0);
    edit->SetPrefix(prefix, 0, 0);
    return edit;
}

// A text box under its caption.
QWidget* Labelled(const QString& caption, QWidget* field, QWidget* parent) {
    // The caption is a label placed right above the field, with no margins and 2 pixels between
    // them, so that a long card stays compact.
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(new QLabel(caption, box));
    layout->addWidget(field);
    return box;
}

// One invoice requisite: the box to point at, whether it is missing now, and the balloon's title
// and text. The box is stored const and cast back when focus is moved to it.
struct Requisite {
    const QWidget* box;
    bool missing;
    const char16_t* title;
    const char16_t* text;
};

} // namespace

// doc and partner are used through the pointers and are not owned by the dialog; *partner is
// overwritten on OK. Only the value 1 of viewOnly and of checkInvoiceData switches anything on.
CNewContragentDlg::CNewContragentDlg(CBrinvastelDoc* doc, st_partner* partner, int viewOnly,
                                     int checkInvoiceData, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_partner(partner), m_viewOnly(viewOnly),
      m_checkInvoiceData(checkInvoiceData), m_name(NewTextBox(this)),
      m_customer(new QCheckBox(u"клиент"_s, this)), m_supplier(new QCheckBox(u"доставчик"_s, this)),
      m_vatRegistered(new QCheckBox(u"регистрирана по ЗДДС"_s, this)), m_city(NewTextBox(this)),
      m_address(NewTextBox(this)), m_mol(NewTextBox(this)), m_taxId(NewTextBox(this)),
      m_vatNumber(NewTextBox(this)), m_payment(new QButtonGroup(this)), m_phones(NewTextBox(this)),
      m_fax(NewTextBox(this)), m_email(NewTextBox(this)), m_notes(new QPlainTextEdit(this)),
      m_discount(NewNumberBox(this, u" ОТСТЪПКА (%):"_s, true)),
      m_deferral(NewNumberBox(this, u" ОТСРОЧКА В ДНИ:"_s, false)), m_contact(NewTextBox(this)),
      m_hidden(new QCheckBox(u"не показвай в списъците"_s, this)), m_transporter(new QComboBox(this)),
      m_priceLevelButton(new QPushButton(u"Продажна цена #1"_s, this)), m_priceLevelMenu(new QMenu(this)),
      m_moreDataButton(new QPushButton(u"Допълнителни данни"_s, this)),
      m_itemDiscounts(new QPushButton(u"Отстъпки по артикули"_s, this)),
      m_itemPrices(new QPushButton(u"Специални цени по артикули"_s, this)), m_sales(new QPushButton(this)),
      m_deliveries(new QPushButton(this)), m_ok(new QPushButton(u"OK"_s, this)),
      m_cancel(new QPushButton(u"Откажи"_s, this)) {
    PaintFormBackground(this);
    // A partner_id other than zero means a stored partner: id 42 gives the title ending in "№ 42".
    // Zero means a new one.
    setWindowTitle(m_partner->partner_id != 0
                       ? u"Редактиране на контрагент № "_s + QString::number(m_partner->partner_id)
                       : u"Създаване на контрагент"_s);

    m_taxId->SetPrefix(u" ЕИК/ЕГН:"_s, 0, 0);
    m_vatNumber->SetPrefix(u" ИН по ЗДДС:"_s, 0, 0);
    // The operator may type a transporter that is not in the list. NoInsert keeps Enter from
    // adding it to the list, and OnOK stores whatever text the combo shows.
    m_transporter->setEditable(true);
    m_transporter->setInsertPolicy(QComboBox::NoInsert);
    ScreenRoom::KeepNamesBoxNarrow(m_transporter);
    m_notes->setTabChangesFocus(true);
    // With Tab moving focus, the notes box behaves like the other fields. The event filter takes
    // over Return and Enter in it.
    m_notes->installEventFilter(this);
    m_notes->setFixedHeight(60);

    const QString payments[] = {u"В брой"_s, u"С платежно нареждане"_s, u"Наложен платеж с ППП"_s,
                                u"С карта"_s};
    const QString paymentTips[] = {
        u"Избери, ако разплащанията с този контрагент обикновено са в брой."_s,
        u"Избери, ако разплащанията с този контрагент обикновено са по банков път."_s,
        u"Избери, ако разплащанията с този контрагент обикновено са чрез наложен платеж с пощенски "
        u"паричен превод."_s,
        u"Избери, ако разплащанията с този контрагент обикновено са чрез банкова карта"_s};
    auto* paymentBox = new QGroupBox(u"предпочитан начин на плащане:"_s, this);
    auto* paymentLayout = new QVBoxLayout(paymentBox);
    // The button ids 0 to 3 are the values stored in partner_prefer_payment, so LoadControls and
    // OnOK map between them directly.
    for (int i = 0; i < 4; ++i) {
        auto* radio = new QRadioButton(payments[i], paymentBox);
        radio->setToolTip(paymentTips[i]);
        m_payment->addButton(radio, i);
        paymentLayout->addWidget(radio);
    }

    m_customer->setToolTip(u"Постави отметка, ако контрагентът е клиент и желаеш да се появява като такъв в "
                           u"списъците и справките."_s);
    m_supplier->setToolTip(u"Постави отметка, ако контрагентът е доставчик и желаеш да се появява като такъв "
                           u"в списъците и справките."_s);
    m_hidden->setToolTip(u"Постави отметка, ако вече не желаеш контрагентът да се появява в списъците с "
                         u"клиентите и доставчиците."_s);
    m_discount->setToolTip(u"Въведи процентна отстъпка, която да се прилага за този клиент автоматично."_s);
    m_deferral->setToolTip(u"Въведи срок (като брой дни), чрез който програмата автоматично да изчислява "
                           u"падежа за плащане при продажби към този клиент. Остави 0, ако клиентът плаща "
                           u"на деня на продажбата."_s);
    m_priceLevelButton->setToolTip(
        u"Натисни за избор на тип продажна цена, която да се прилага за този клиент автоматично."_s);

    // Each action keeps its code in its data, which lets OnPriceLevelButton put the check mark on
    // the current level. The lambda captures the code by value, so each action reports its own
    // code.
    for (const PriceLevel& level : kPriceLevels) {
        if (level.separatorBefore)
            m_priceLevelMenu->addSeparator();
        QAction* item = m_priceLevelMenu->addAction(QString::fromUtf16(level.menuItem));
        item->setCheckable(true);
        item->setData(level.code);
        connect(item, &QAction::triggered, this, [this, code = level.code] { OnPriceLevelChosen(code); });
    }

    auto* kinds = new QHBoxLayout;
    kinds->addWidget(m_customer);
    kinds->addWidget(m_supplier);
    kinds->addStretch(1);

    auto* grid = new QGridLayout;
    grid->addWidget(Labelled(u"Наименование на фирмата или лицето:"_s, m_name, this), 0, 0, 1, 2);
    grid->addLayout(kinds, 1, 0, 1, 2);
    grid->addWidget(Labelled(u"Населено място:"_s, m_city, this), 2, 0);
    grid->addWidget(Labelled(u"Данъчен адрес:"_s, m_address, this), 2, 1);
    grid->addWidget(Labelled(u"Идент. номер:"_s, m_taxId, this), 3, 0);
    auto* vat = new QVBoxLayout;
    vat->addWidget(m_vatRegistered);
    vat->addWidget(m_vatNumber);
    grid->addLayout(vat, 3, 1);
    grid->addWidget(Labelled(u"МОЛ:"_s, m_mol, this), 4, 0);
    grid->addWidget(Labelled(u"Лице за контакт:"_s, m_contact, this), 4, 1);
    grid->addWidget(Labelled(u"Телефони за контакт:"_s, m_phones, this), 5, 0);
    grid->addWidget(Labelled(u"Факс:"_s, m_fax, this), 5, 1);
    grid->addWidget(Labelled(u"Имейл адреси:"_s, m_email, this), 6, 0, 1, 2);
    grid->addWidget(Labelled(u"Забележка (Ctrl+Enter вмъква нов ред):"_s, m_notes, this), 7, 0, 1, 2);
    // The payment box spans rows 8 to 10 of the left column, next to the discount, deferral and
    // price-level fields.
    grid->addWidget(paymentBox, 8, 0, 3, 1);
    grid->addWidget(Labelled(u"Договорена търговска отстъпка:"_s, m_discount, this), 8, 1);
    grid->addWidget(Labelled(u"Срок за отложено плащане:"_s, m_deferral, this), 9, 1);
    grid->addWidget(Labelled(u"Тип цена, по която купува\nкато клиент:"_s, m_priceLevelButton, this), 10, 1);
    grid->addWidget(Labelled(u"Превозвач до клиента:"_s, m_transporter, this), 11, 0, 1, 2);
    grid->addWidget(m_hidden, 12, 0, 1, 2);

    // The partner's further data on a row of their own, so that the card keeps its width.
    auto* moreData = new QHBoxLayout;
    moreData->addWidget(m_moreDataButton);
    moreData->addWidget(m_itemDiscounts);
    moreData->addWidget(m_itemPrices);
    moreData->addStretch(1);
    // The partner's documents: sales to the customer and deliveries from the supplier.
    m_sales->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    m_sales->setToolTip(u"Показва бърза справка за продажбите към този клиент за определен период..."_s);
    m_deliveries->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    m_deliveries->setToolTip(
        u"Показва бърза справка за доставките от този доставчик за определен период..."_s);
    moreData->addWidget(m_sales);
    moreData->addWidget(m_deliveries);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    // The card's data scroll on a small screen; OK and Cancel stay in view.
    auto* data = new QVBoxLayout;
    data->addLayout(grid);
    data->addLayout(moreData);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageScroller::OfLayout(data));
    layout->addLayout(buttons);
    setMinimumWidth(560);
    // Tab order is set only after every widget exists and has been laid out.
    SetTabOrder();

    m_ok->setDefault(true);
    // setText in LoadControls also fires textChanged and so calls UpdateControls early. The
    // explicit call after LoadControls covers the check boxes and price level set after the name.
    // clicked fires only on the operator's clicks, not on setChecked.
    connect(m_name, &QLineEdit::textChanged, this, &CNewContragentDlg::UpdateControls);
    connect(m_customer, &QCheckBox::clicked, this, &CNewContragentDlg::UpdateControls);
    connect(m_supplier, &QCheckBox::clicked, this, &CNewContragentDlg::UpdateControls);
    connect(m_vatRegistered, &QCheckBox::clicked, this, &CNewContragentDlg::OnVatRegisteredClick);
    connect(m_taxId, &QLineEdit::textEdited, this, &CNewContragentDlg::OnIdNumberChange);
    connect(m_moreDataButton, &QPushButton::clicked, this, &CNewContragentDlg::OnMoreData);
    connect(m_priceLevelButton, &QPushButton::clicked, this, &CNewContragentDlg::OnPriceLevelButton);
    connect(m_itemDiscounts, &QPushButton::clicked, this, [this] { OnItemData(1); });
    connect(m_itemPrices, &QPushButton::clicked, this, [this] { OnItemData(2); });
    connect(m_sales, &QPushButton::clicked, this,
            [this] { OnPartnerDocuments(PartnerReportCommands::Documents::Sales); });
    connect(m_deliveries, &QPushButton::clicked, this,
            [this] { OnPartnerDocuments(PartnerReportCommands::Documents::Deliveries); });
    connect(m_ok, &QPushButton::clicked, this, &CNewContragentDlg::OnOK);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    // FillTransporters clears the list before filling it. LoadControls then sets the combo's edit
    // text, which shows the stored transporter whether or not it is in the list.
    FillTransporters();
    LoadControls();
    UpdateControls();
    if (m_viewOnly == 1) {
        SetViewOnly();
    } else {
        // The keyboard starts in the name: the card's data sit in a scroller built after the
        // buttons, so the window's own first choice would be a button.
        m_name->setFocus();
        // The balloon is only noted here and shown from showEvent. It needs a stored partner (id
        // above zero) and an invoice check that was asked for.
        m_invoiceBalloonPending = m_checkInvoiceData == 1 && m_partner->partner_id > 0;
    }
}

// Linear search by code. A code missing from the table gives an empty string.
QString CNewContragentDlg::PriceLevelCaption(int code) {
    for (const PriceLevel& level : kPriceLevels) {
        if (level.code == code)
            return QString::fromUtf16(level.caption);
    }
    return {};
}

// Maps a control id to its text or number box. Any other id gives nullptr.
CNumericEdit* CNewContragentDlg::Field(int id) const {
    switch (id) {
    case IdcName:
        return m_name;
    case IdcCity:
        return m_city;
    case IdcAddress:
        return m_address;
    case IdcMol:
        return m_mol;
    case IdcTaxId:
        return m_taxId;
    case IdcVatNumber:
        return m_vatNumber;
    case IdcPhones:
        return m_phones;
    case IdcFax:
        return m_fax;
    case IdcEmail:
        return m_email;
    case IdcDiscount:
        return m_discount;
    case IdcDeferral:
        return m_deferral;
    case IdcContact:
        return m_contact;
    default:
        return nullptr;
    }
}

// Maps a control id to its check box. Any other id gives nullptr.
QCheckBox* CNewContragentDlg::Check(int id) const {
    switch (id) {
    case IdcCustomer:
        return m_customer;
    case IdcSupplier:
        return m_supplier;
    case IdcVatRegistered:
        return m_vatRegistered;
    case IdcHidden:
        return m_hidden;
    default:
        return nullptr;
    }
}

// Maps a control id to its button. Any other id gives nullptr.
QPushButton* CNewContragentDlg::Button(int id) const {
    switch (id) {
    case IdcPriceLevel:
        return m_priceLevelButton;
    case IdcMoreData:
        return m_moreDataButton;
    case IdcItemDiscounts:
        return m_itemDiscounts;
    case IdcItemPrices:
        return m_itemPrices;
    case IdcSales:
        return m_sales;
    case IdcDeliveries:
        return m_deliveries;
    case IdOk:
        return m_ok;
    case IdCancel:
        return m_cancel;
    default:
        return nullptr;
    }
}

// The wait cursor covers only the query. Rows of the result are read from 1 up to rows(), in
// column 0, in the order the query sorts them.
void CNewContragentDlg::FillTransporters() {
    m_transporter->clear();
    SqlTable table;
    {
        const WaitCursor wait;
        // A failure is reported by the query and leaves the list empty; the card goes on.
        if (!SqlGateway::Query(m_doc->GetDB(1),
                               "SELECT transporter FROM transporters ORDER BY transporter ASC;", &table))
            return;
    }
    for (int row = 1; row <= table.rows(); ++row)
        m_transporter->addItem(table.text(row, 0));
}

void CNewContragentDlg::LoadControls() {
    const st_partner& p = *m_partner;
    m_name->setText(p.partner_name);
    m_customer->setChecked(p.partner_is_customer != 0);
    m_supplier->setChecked(p.partner_is_supplier != 0);
    m_vatRegistered->setChecked(p.partner_vat_registered != 0);
    m_city->setText(p.partner_city);
    m_address->setText(p.partner_address);
    m_mol->setText(p.partner_mol);
    m_taxId->setText(p.partner_tax_id);
    m_vatNumber->setText(p.partner_bulstat);
    // button() gives nullptr for an id outside 0 to 3, and then no radio is checked. OnOK later
    // turns the resulting checkedId of -1 into 0.
    if (QAbstractButton* payment = m_payment->button(p.partner_prefer_payment))
        payment->setChecked(true);
    m_phones->setText(p.partner_phone);
    m_fax->setText(p.partner_fax);
    m_email->setText(p.partner_email);
    m_notes->setPlainText(p.partner_notes);
    m_priceLevel = p.default_price;
    // Shown with two decimals, so 5 appears as "5.00". m_shownDiscount keeps the stored value next
    // to that text, and OnOK turns the box's text back into a value through it.
    m_discount->setText(QString::number(p.default_discount, 'f', 2));
    m_shownDiscount = ShownFigure(p.default_discount, m_discount->text());
    m_deferral->setText(QString::number(p.defer_payment));
    m_contact->setText(p.responsible_person);
    m_hidden->setChecked(p.is_hidden != 0);
    m_transporter->setCurrentText(p.transporter);
}

void CNewContragentDlg::UpdateControls() {
    // OK needs a name and at least one of customer or supplier. The item, sales and deliveries
    // buttons need a partner id above zero.
    m_ok->setEnabled(!m_name->text().isEmpty() && (m_customer->isChecked() || m_supplier->isChecked()));
    // A partner's item data need the stored partner.
    m_itemDiscounts->setEnabled(m_partner->partner_id > 0);
    m_itemPrices->setEnabled(m_partner->partner_id > 0);
    m_sales->setEnabled(m_partner->partner_id > 0);
    m_deliveries->setEnabled(m_partner->partner_id > 0);
    // A code without a caption of its own leaves the button as it stands.
    const QString caption = PriceLevelCaption(m_priceLevel);
    if (!caption.isEmpty())
        m_priceLevelButton->setText(caption);
}

// Text boxes are made read-only rather than disabled, so their text can still be selected and
// copied. The item data, sales and deliveries buttons are not in the lists below and keep the
// state UpdateControls gave them.
void CNewContragentDlg::SetViewOnly() {
    setWindowTitle(u"Преглед на данните за контрагента"_s);
    for (CNumericEdit* edit : {m_name, m_city, m_address, m_mol, m_taxId, m_vatNumber, m_phones, m_fax,
                               m_email, m_discount, m_deferral, m_contact})
        edit->setReadOnly(true);
    m_notes->setReadOnly(true);
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_customer, m_supplier, m_vatRegistered, m_hidden,
                                         m_priceLevelButton, m_moreDataButton, m_transporter})
        control->setEnabled(false);
    for (QAbstractButton* radio : m_payment->buttons())
        radio->setEnabled(false);
    m_ok->setText(u"ПРОМЯНА"_s);
    m_cancel->setText(u"ИЗХОД"_s);
    m_ok->setDefault(false);
    m_cancel->setDefault(true);
    m_cancel->setFocus();
}

void CNewContragentDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Focus is set again once the window is shown, so the card opens with Cancel focused.
    if (m_viewOnly == 1)
        m_cancel->setFocus();
    if (m_invoiceBalloonPending) {
        m_invoiceBalloonPending = false;
        // The flag is cleared first, so a later show does not repeat the balloon. The 10 ms single
        // shot lets the window appear before the balloon is placed over it.
        QTimer::singleShot(10, this, &CNewContragentDlg::ShowMissingInvoiceData);
    }
}

bool CNewContragentDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_notes && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Return and Enter are consumed in the notes box either way. Ctrl+Enter inserts a line
        // break unless the box is read-only. A plain Enter clicks OK, or Cancel in view-only mode,
        // but only when that button is enabled.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & Qt::ControlModifier) {
                if (!m_notes->isReadOnly())
                    m_notes->insertPlainText(u"\n"_s);
            } else if (QPushButton* button = m_viewOnly == 1 ? m_cancel : m_ok; button->isEnabled()) {
                button->click();
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Checking fills an empty VAT number from the tax id as "BG" plus that id. Unchecking clears the
// number only after a Yes. On No the number stays, and OnOK later offers to mark the partner
// registered.
void CNewContragentDlg::OnVatRegisteredClick() {
    if (m_vatRegistered->isChecked()) {
        if (!m_taxId->text().isEmpty() && m_vatNumber->text().isEmpty())
            m_vatNumber->setText(u"BG"_s + m_taxId->text());
    } else if (!m_vatNumber->text().isEmpty() &&
               ShowMessageBox(u"Желаете ли програмата да изтрие идентификационния номер по ДДС на този "
                              u"контрагент?"_s,
                              mb::YesNo | mb::IconQuestion, u"Потвърдете"_s) == mb::IdYes) {
        m_vatNumber->clear();
    }
    UpdateControls();
}

// textEdited fires only on typing. While registered, the VAT number is rewritten from the tax id
// on every keystroke, and an empty tax id empties it.
void CNewContragentDlg::OnIdNumberChange() {
    if (!m_vatRegistered->isChecked())
        return;
    const QString taxId = m_taxId->text();
    m_vatNumber->setText(taxId.isEmpty() ? QString() : u"BG"_s + taxId);
}

void CNewContragentDlg::OnMoreData() {
    // The dialog opens on the further data as last confirmed, which are not yet the caller's.
    CPartnerLatDataDlg more(m_moreData ? *m_moreData : *m_partner, this);
    if (more.exec() != QDialog::Accepted)
        return;
    // The accepted data are copied onto a copy of the partner, so *m_partner stays unchanged until
    // OK. Cancelling the further data leaves m_moreData as it was.
    st_partner data = m_moreData ? *m_moreData : *m_partner;
    more.CopyInto(data);
    m_moreData = data;
}

// mode is 1 for item discounts and 2 for special prices, as the buttons connect them, and it
// always uses the stored partner id.
void CNewContragentDlg::OnItemData(int mode) {
    OpenPartnerItemData(*m_doc, mode, m_partner->partner_id, this);
}

void CNewContragentDlg::OnPartnerDocuments(PartnerReportCommands::Documents kind) {
    PartnerReportCommands::ShowDocuments(*m_doc, kind, m_partner->partner_id, m_partner->partner_name, this);
}

// Each neighbouring pair is chained with setTabOrder. The payment radio buttons follow in the
// group's order, between the notes and the discount.
void CNewContragentDlg::SetTabOrder() {
    QList<QWidget*> order{m_name,      m_customer, m_supplier, m_city,   m_address, m_taxId, m_vatRegistered,
                          m_vatNumber, m_mol,      m_contact,  m_phones, m_fax,     m_email, m_notes};
    for (QAbstractButton* radio : m_payment->buttons())
        order.append(radio);
    order.append({m_discount, m_deferral, m_priceLevelButton, m_transporter, m_hidden, m_moreDataButton,
                  m_itemDiscounts, m_itemPrices, m_sales, m_deliveries, m_ok, m_cancel});
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void CNewContragentDlg::OnPriceLevelButton() {
    // The card's price level carries the check mark; the menu opens under the button.
    for (QAction* item : m_priceLevelMenu->actions())
        item->setChecked(!item->isSeparator() && item->data().toInt() == m_priceLevel);
    // popup does not block, so a choice reaches OnPriceLevelChosen through the action's triggered
    // signal. The menu opens at the button's bottom-left corner.
    m_priceLevelMenu->popup(m_priceLevelButton->mapToGlobal(QPoint(0, m_priceLevelButton->height())));
}

void CNewContragentDlg::OnPriceLevelChosen(int code) {
    m_priceLevel = code;
    UpdateControls();
}

// The requisites are checked in table order, and only the first missing one gets a balloon and
// focus. The VAT number counts as missing only when the partner is marked VAT registered. Returns
// true when something is missing.
bool CNewContragentDlg::PointAtMissingInvoiceData() {
    const Requisite requisites[] = {
        {m_city, m_city->text().isEmpty(), u"Въведете населено място",
         u"Издаването на фактура изисква да въведете населеното място на лицето."},
        {m_address, m_address->text().isEmpty(), u"Въведете адрес",
         u"Издаването на фактура изисква да въведете адреса на лицето."},
        {m_taxId, m_taxId->text().isEmpty(), u"Въведете БУЛСТАТ или ЕГН",
         u"Издаването на фактура изисква да въведете идентификационния номер (ЕИК по БУЛСТАТ) или ЕГН на "
         u"лицето."},
        {m_vatNumber, m_vatRegistered->isChecked() && m_vatNumber->text().isEmpty(), u"Въведете ДДС номер",
         u"Въведете валиден ДДС номер или изключете опцията за регистрация по ДДС на този клиент."},
    };
    for (const Requisite& requisite : requisites) {
        if (!requisite.missing)
            continue;
        QWidget* box = const_cast<QWidget*>(requisite.box);
        ShowBalloonAtWindow(QString::fromUtf16(requisite.title), QString::fromUtf16(requisite.text), box);
        FocusAndSelectAll(box);
        return true;
    }
    return false;
}

// A void wrapper so the single-shot timer can call the check; whether something was missing does
// not matter here.
void CNewContragentDlg::ShowMissingInvoiceData() {
    PointAtMissingInvoiceData();
}

void CNewContragentDlg::OnOK() {
    if (m_name->text().isEmpty()) {
        ShowBalloonAtWindow(u"Въведете име на фирма или на физическо лице"_s,
                            u"Въвеждането на името на контрагента е задължително."_s, m_name);
        FocusAndSelectAll(m_name);
        return;
    }
    if (!m_customer->isChecked() && !m_supplier->isChecked()) {
        ShowMessageBox(u"Необходимо е да укажете, дали контрагентът е клиент или доставчик."_s, mb::Ok);
        return;
    }
    if (m_checkInvoiceData == 1 && PointAtMissingInvoiceData())
        return;
    // The key defaults to 1, so the identifier check runs when the setting is absent. An empty
    // identifier is skipped, and a result of 0 counts as invalid. After No, focus returns to the
    // offending box and the save stops.
    if (Profile::GetInt(u"Settings"_s, u"AutoCheckBULSTAT"_s, 1) == 1) {
        const QString taxId = BlanksRemoved(m_taxId->text());
        if (!taxId.isEmpty() && IsValidBulstat(taxId, 0) == 0 &&
            ShowMessageBox(u"Въвели сте невалиден български ЕИК или ЕГН.\r\nПродължавате ли въпреки това?"_s,
                           mb::YesNo | mb::IconWarning, u"Невалиден ИН"_s) != mb::IdYes) {
            FocusAndSelectAll(m_taxId);
            return;
        }
        const QString vatNumber = BlanksRemoved(m_vatNumber->text());
        if (!vatNumber.isEmpty() && IsValidBulstat(vatNumber, 1) == 0 &&
            ShowMessageBox(u"Въвели сте невалиден български ИН по ЗДДС.\r\nПродължавате ли въпреки това?"_s,
                           mb::YesNo | mb::IconWarning, u"Невалиден ИН по ЗДДС"_s) != mb::IdYes) {
            FocusAndSelectAll(m_vatNumber);
            return;
        }
    }
    // A text the database cannot hold is pointed at while the operator can still correct it.
    if (!CheckStorableTexts({{m_name, m_name->text()},
                             {m_city, m_city->text()},
                             {m_address, m_address->text()},
                             {m_taxId, m_taxId->text()},
                             {m_vatNumber, m_vatNumber->text()},
                             {m_mol, m_mol->text()},
                             {m_contact, m_contact->text()},
                             {m_phones, m_phones->text()},
                             {m_fax, m_fax->text()},
                             {m_email, m_email->text()},
                             {m_notes, m_notes->toPlainText()},
                             {m_transporter, m_transporter->currentText()}}) ||
        !CheckStorableNumbers({{m_discount, CNumericEdit::ValueOf(m_discount->text()), 2}}))
        return;
    // On Yes the partner is saved as registered. On No it is saved unregistered but keeps the VAT
    // number.
    if (!m_vatRegistered->isChecked() && !m_vatNumber->text().isEmpty() &&
        ShowMessageBox(
            u"Въвели сте ИН по ЗДДС, но не сте указали изрично, че контрагентът е лице, което е "
            u"регистрирано по този закон.\r\n\r\nЖелаете ли да го запишете като регистриран по ЗДДС?"_s,
            mb::YesNo | mb::IconWarning) == mb::IdYes)
        m_vatRegistered->setChecked(true);

    st_partner& p = *m_partner;
    // The further data replace the partner's own fields only when the operator confirmed the
    // further data dialog; otherwise those fields stay as loaded.
    if (m_moreData) {
        p.partner_name_lat = m_moreData->partner_name_lat;
        p.partner_city_lat = m_moreData->partner_city_lat;
        p.partner_address_lat = m_moreData->partner_address_lat;
        p.partner_mol_lat = m_moreData->partner_mol_lat;
        p.partner_bank_name = m_moreData->partner_bank_name;
        p.partner_bank_code = m_moreData->partner_bank_code;
        p.partner_bank_acc = m_moreData->partner_bank_acc;
        p.partner_bank_branch = m_moreData->partner_bank_branch;
        p.partner_url = m_moreData->partner_url;
    }
    p.partner_name = m_name->text();
    p.partner_is_customer = m_customer->isChecked() ? 1 : 0;
    p.partner_is_supplier = m_supplier->isChecked() ? 1 : 0;
    p.partner_vat_registered = m_vatRegistered->isChecked() ? 1 : 0;
    p.partner_city = m_city->text();
    p.partner_address = m_address->text();
    p.partner_mol = m_mol->text();
    p.partner_tax_id = m_taxId->text();
    p.partner_bulstat = m_vatNumber->text();
    // checkedId is -1 when no radio is checked, which is stored as 0.
    p.partner_prefer_payment = std::max(0, m_payment->checkedId());
    p.default_price = m_priceLevel;
    p.partner_phone = m_phones->text();
    p.partner_fax = m_fax->text();
    p.partner_email = m_email->text();
    p.partner_notes = m_notes->toPlainText();
    p.default_discount = m_shownDiscount.From(m_discount->text(), 2);
    // The deferral box takes no decimals, so its value converts to whole days: "30" becomes 30.
    p.defer_payment = int(CNumericEdit::ValueOf(m_deferral->text()));
    p.responsible_person = m_contact->text();
    p.is_hidden = m_hidden->isChecked() ? 1 : 0;
    p.transporter = m_transporter->currentText();
    // Accepted only after every field has been written into *m_partner.
    accept();
}
