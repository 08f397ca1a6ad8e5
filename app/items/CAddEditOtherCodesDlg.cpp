/*
 * Edits one item's per-partner entries in one of four modes: partner codes, special prices, trade
 * discounts or substitutes. The mode chooses the captions, the list columns and which inputs are
 * shown. The constructor builds the widgets and their wiring, then OnInitDialog shapes them for
 * the mode. The current entry lives in members (m_editedId, m_partnerId, m_partnerName, m_code,
 * m_value, m_withVat). UpdateData(true) copies the controls into them on each edit,
 * UpdateData(false) writes them back, and UpdateControlStates enables the clear button whenever
 * any is set. A partner is chosen through PartnerPickerHook, which needs the partners-module
 * right.
 */
#include "app/items/CAddEditOtherCodesDlg.h"
#include "app/data/UserRight.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_firm_data.h"
#include "app/shell/ModuleNotAvailable.h"
#include "app/shell/PartnerPickerHook.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/FocusAndSelect.h"
#include "app/shell/widgets/NameLabel.h"
#include "app/shell/widgets/TypedComparer.h"
#include "helperfunc/CNumericEdit.h"
#include "platform/MessageBox.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Shown before the chosen partner's name; with no partner the label holds the prefix alone.
const QString PartnerPrefix = u" ИЗБРАН КОНТРАГЕНТ: "_s;

struct ModeTexts {
    QString caption;
    QString heading;
};

// The default branch serves Substitutes and any other mode value. Its heading ends in a colon
// because OnInitDialog appends the item code to it.
ModeTexts TextsOf(int mode) {
    switch (mode) {
    case CAddEditOtherCodesDlg::PartnerCodes:
        return {u"Допълнителни номенклатурни кодове"_s, u"НОМЕНКЛАТУРНИ КОДОВЕ ПО КОНТРАГЕНТИ"_s};
    case CAddEditOtherCodesDlg::SpecialPrices:
        return {u"Специални продажни цени по контрагенти"_s, u"СПЕЦИАЛНИ ПРОДАЖНИ ЦЕНИ ПО КОНТРАГЕНТИ"_s};
    case CAddEditOtherCodesDlg::TradeDiscounts:
        return {u"Търговски отстъпки по контрагенти"_s, u"ТЪРГОВСКИ ОТСТЪПКИ ПО КОНТРАГЕНТИ"_s};
    default:
        return {u"Заместители (взаимозаменяеми артикули)"_s, u"ЗАМЕСТИТЕЛИ НА АРТИКУЛА С КОД: "_s};
    }
}

struct Column {
    QString caption;
    int width;
    Qt::Alignment alignment;
    int type;
};

// Substitutes get two columns. Every other mode starts with id and pid at width 0 plus the partner
// name, then adds its own. PartnerCodes adds one code column and TradeDiscounts one discount
// column, four in all. SpecialPrices adds a price and a VAT column, five in all, so its price sits
// at index 3.
QList<Column> ColumnsOf(int mode) {
    if (mode == CAddEditOtherCodesDlg::Substitutes)
        return {{u"номенклатурен код"_s, 150, Qt::AlignLeft, SortType::Text},
                {u"наименование на артикула"_s, 400, Qt::AlignLeft, SortType::Text}};
    QList<Column> columns{{u"id"_s, 0, Qt::AlignLeft, SortType::WholeNumber},
                          {u"pid"_s, 0, Qt::AlignLeft, SortType::WholeNumber},
                          {u"наименование на контрагента"_s, 340, Qt::AlignLeft, SortType::Text}};
    if (mode == CAddEditOtherCodesDlg::PartnerCodes)
        columns.append({u"код по номенкл. на контрагента"_s, 210, Qt::AlignLeft, SortType::Text});
    else if (mode == CAddEditOtherCodesDlg::SpecialPrices)
        columns.append({{u"цена за контрагента"_s, 140, Qt::AlignRight, SortType::Decimal},
                        {u"вкл. ДДС"_s, 70, Qt::AlignHCenter, SortType::Text}});
    else
        columns.append({u"търговска отстъпка"_s, 210, Qt::AlignRight, SortType::Decimal});
    return columns;
}

} // namespace

CAddEditOtherCodesDlg::CAddEditOtherCodesDlg(CBrinvastelDoc* doc, st_stock_item item, int mode,
                                             QWidget* parent)
    : QDialog(parent), m_doc(doc), m_item(std::move(item)), m_mode(mode) {
    m_heading = new QLabel(this);
    m_partnerLabel = new NameLabel(this); // a long partner name is cut, whole in the tooltip
    m_choosePartner = new QPushButton(u"ИЗБОР НА КОНТРАГЕНТ"_s, this);
    m_codeEdit = new CNumericEdit(this);
    m_valueEdit = new CNumericEdit(this);
    m_vat = new QCheckBox(u"Цената включва ДДС"_s, this);
    m_clear = new QPushButton(this);
    m_clear->setToolTip(u"Изчисти"_s);
    m_clear->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    m_separator = new QFrame(this);
    m_separator->setFrameShape(QFrame::HLine);
    m_list = new CSortedListCtrl(this);
    m_close = new QPushButton(u"ИЗХОД"_s, this);

    QFont headingFont = m_heading->font();
    headingFont.setBold(true);
    m_heading->setFont(headingFont);

    auto* inputs = new QGridLayout;
    inputs->addWidget(m_partnerLabel, 0, 0, 1, 3);
    inputs->addWidget(m_choosePartner, 0, 3);
    inputs->addWidget(m_codeEdit, 1, 0);
    inputs->addWidget(m_valueEdit, 1, 1);
    inputs->addWidget(m_vat, 1, 2);
    inputs->addWidget(m_clear, 1, 3);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_heading);
    layout->addLayout(inputs);
    layout->addWidget(m_separator);
    layout->addWidget(m_list, 1);
    layout->addLayout(bottom);
    resize(720, 420);

    connect(m_choosePartner, &QPushButton::clicked, this, &CAddEditOtherCodesDlg::OnChoosePartner);
    connect(m_clear, &QPushButton::clicked, this, &CAddEditOtherCodesDlg::OnClear);
    // Esc closes the dialog as "ИЗХОД" does.
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    // Each keystroke in either box copies every control into the members and refreshes the clear
    // button, so the members follow what is typed.
    for (CNumericEdit* edit : {m_codeEdit, m_valueEdit})
        connect(edit, &QLineEdit::textChanged, this, [this] {
            UpdateData(true);
            UpdateControlStates();
        });
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CAddEditOtherCodesDlg::UpdateControlStates);

    OnInitDialog();
}

// Maps an accepted exec, which the exit button gives, to mb::IdOk and a rejected one to
// mb::IdCancel.
int CAddEditOtherCodesDlg::DoModal() {
    return exec() == QDialog::Accepted ? mb::IdOk : mb::IdCancel;
}

void CAddEditOtherCodesDlg::OnInitDialog() {
    const ModeTexts texts = TextsOf(m_mode);
    setWindowTitle(texts.caption);
    m_heading->setText(m_mode == Substitutes ? texts.heading + m_item.code : texts.heading);
    ShowPartnerName();

    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setShowGrid(true);
    m_list->SetTypedSort(1);
    // Columns are inserted in ColumnsOf's order, each with the sort type its values are compared
    // by, so column indexes used below follow that order.
    const QList<Column> columns = ColumnsOf(m_mode);
    for (int i = 0; i < columns.size(); ++i) {
        m_list->InsertColumn(i, columns[i].caption, columns[i].alignment, columns[i].width);
        m_list->SetColumnType(i, columns[i].type);
    }
    // The partner's price is a figure; the trade discount a percent.
    if (m_mode == SpecialPrices)
        m_list->SetFigureColumn(3);

    m_codeEdit->SetAllowText(1, 1);
    m_codeEdit->SetPrefix(u" КОД:"_s, 0, 0);
    m_valueEdit->SetAllowText(0, 1);
    m_valueEdit->SetAllowNegative(0);
    // Setting the text emits textChanged, so the members are filled from the controls, with value
    // 0, before the mode is applied.
    m_valueEdit->setText(u"0"_s);

    switch (m_mode) {
    case PartnerCodes:
        m_valueEdit->hide();
        m_vat->hide();
        break;
    case SpecialPrices: {
        m_codeEdit->hide();
        m_valueEdit->SetPrefix(u" ЕДИНИЧНА ЦЕНА:"_s, 0, 0);
        // The firm is read each time the dialog opens, and the VAT box can be ticked only when the
        // firm is VAT registered.
        st_firm_data firm;
        m_doc->LoadFirmData(&firm);
        m_vat->setEnabled(firm.vat_registered != 0);
        break;
    }
    case TradeDiscounts:
        m_codeEdit->hide();
        m_vat->hide();
        m_valueEdit->SetPrefix(u" ОТСТЪПКА %:"_s, 0, 0);
        m_valueEdit->SetMaxPrecision(1, 2);
        break;
    default:
        // The substitutes list needs no inputs: the list takes their room.
        for (QWidget* w : std::initializer_list<QWidget*>{m_partnerLabel, m_choosePartner, m_codeEdit,
                                                          m_valueEdit, m_vat, m_clear, m_separator})
            w->hide();
        break;
    }
    // Runs once the inputs are shaped, so the clear button starts disabled for an empty entry.
    UpdateControlStates();
    if (m_mode == PartnerCodes)
        FocusAndSelectAll(m_codeEdit);
    else
        FocusAndSelectAll(m_valueEdit);
}

void CAddEditOtherCodesDlg::UpdateData(bool fromControls) {
    if (fromControls) {
        m_code = m_codeEdit->text();
        m_value = CNumericEdit::ValueOf(m_valueEdit->text());
        m_withVat = m_vat->isChecked();
        return;
    }
    // The blockers stop textChanged while the boxes are rewritten, so the lambda does not copy
    // half-written texts back into the members.
    const QSignalBlocker codeBlocker(m_codeEdit);
    const QSignalBlocker valueBlocker(m_valueEdit);
    m_codeEdit->setText(m_code);
    // Zero is shown as "0" and any other value with two decimals, so 12.5 becomes "12.50".
    m_valueEdit->setText(QString::number(m_value, 'f', m_value == 0.0 ? 0 : 2));
    m_vat->setChecked(m_withVat);
}

void CAddEditOtherCodesDlg::UpdateControlStates() {
    // Empty means no edited entry, no partner id and no partner name, plus, by mode, no code or a
    // zero value. A chosen partner with value 0 therefore still counts as set and enables the
    // clear button.
    bool empty = m_editedId <= 0 && m_partnerId <= 0 && m_partnerName.isEmpty();
    if (m_mode == PartnerCodes)
        empty = empty && m_code.isEmpty();
    else
        empty = empty && m_value == 0.0;
    m_clear->setEnabled(!empty);
}

void CAddEditOtherCodesDlg::ShowPartnerName() {
    m_partnerLabel->setText(PartnerPrefix + m_partnerName);
}

void CAddEditOtherCodesDlg::OnChoosePartner() {
    // Without the partners-module right the picker is never opened and the entry stays as it is.
    if (!HasRight(*m_doc, UserRight::PartnersModule)) {
        ShowMessageBox(NoRightMessage(), mb::Ok | mb::IconError);
        return;
    }
    // Saves what is typed into the members first, because SetPartner rewrites the controls from
    // them and would otherwise lose it.
    UpdateData(true);
    // The partner picker belongs to the partners module; a build without it says so.
    if (!PartnerPickerHook::IsInstalled()) {
        ShowModuleNotAvailable(u"Избор на контрагент"_s);
        return;
    }
    int partnerId = m_partnerId;
    QString partnerName;
    // The picker starts from the current partner; when Choose returns false, members and controls
    // stay unchanged.
    if (PartnerPickerHook::Choose(*m_doc, this, 0, 0, &partnerId, &partnerName))
        SetPartner(partnerId, partnerName);
}

void CAddEditOtherCodesDlg::SetPartner(int id, const QString& name) {
    m_partnerId = id;
    m_partnerName = name;
    ShowPartnerName();
    // Rewrites the boxes from the members, which also reformats the value, so a typed 5 shows as
    // 5.00.
    UpdateData(false);
    UpdateControlStates();
    if (m_mode == PartnerCodes)
        FocusAndSelectAll(m_codeEdit);
    else
        FocusAndSelectAll(m_valueEdit);
}

void CAddEditOtherCodesDlg::OnClear() {
    // Forgets the edited entry and the partner along with the values, so UpdateControlStates then
    // finds everything empty and disables the clear button.
    m_editedId = 0;
    m_partnerId = 0;
    m_value = 0.0;
    m_code.clear();
    m_partnerName.clear();
    m_withVat = false;
    ShowPartnerName();
    UpdateData(false);
    UpdateControlStates();
}
