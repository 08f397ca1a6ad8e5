/*
 * A modal dialog for one line of a warranty card: its serial number, name, quantity, unit, term in
 * months and a private note, shown beside the item's picture and the date the term runs out. The
 * constructor takes the line's values into members and builds the controls. DoModal runs
 * OnInitDialog, which sets each numeric edit's input rules, fills the unit list, writes the
 * members into the controls and shows the picture and expiry, before running the dialog.
 * ReadControls brings the controls back into the members, which OnOK checks before accepting. The
 * "..." button opens the card of the line's item.
 */
#include "app/stockops/CGKEditItemDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_stock_item.h"
#include "app/items/CNewRecipe.h"
#include "app/items/CNewStockDlg.h"
#include "app/shell/widgets/BalloonMessages.h"
#include "app/shell/widgets/FocusAndSelect.h"
#include "app/shell/widgets/FormBackground.h"
#include "app/shell/widgets/ItemPictureLabel.h"
#include "app/shell/widgets/ItemRowFollowing.h"
#include "app/shell/widgets/MainWindowParent.h"
#include "app/stockops/WarrantyExpiry.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The term box holds at most three digits of months; OnTermChanged enforces it.
constexpr int TermDigits = 3;

} // namespace

CGKEditItemDlg::CGKEditItemDlg(CBrinvastelDoc* doc, QDate cardDate, QString code, QString serial,
                               QString name, double quantity, QString units, int termMonths, QString note,
                               QWidget* parent)
    : QDialog(parent ? parent : MainWindowParent()), m_doc(doc), m_cardDate(cardDate),
      m_code(std::move(code)), m_serial(std::move(serial)), m_name(std::move(name)), m_quantity(quantity),
      m_units(std::move(units)), m_term(termMonths == -1 ? 0 : termMonths), m_note(std::move(note)) {
    setWindowTitle(u"Данни на артикула"_s);
    PaintFormBackground(this);

    m_codeLabel = new QLabel(this);
    m_codeLabel->setStyleSheet(u"QLabel { font-family: Tahoma; font-weight: bold; color: black; "
                               u"background: white; border: 1px solid gray; }"_s);
    m_serialBox = new CNumericEdit(this);
    m_nameBox = new CNumericEdit(this);
    m_quantityBox = new CNumericEdit(this);
    m_unitsBox = new QComboBox(this);
    m_unitsBox->setEditable(true);
    m_unitsBox->setInsertPolicy(QComboBox::NoInsert);
    m_termBox = new CNumericEdit(this);
    m_noteBox = new CNumericEdit(this);
    m_expiry = new QLabel(this);
    auto* viewItem = new QToolButton(this);
    viewItem->setText(u"..."_s);
    viewItem->setToolTip(u"Зарежда и показва данните на артикула в режим на преглед (само за четене)."_s);
    m_termBox->setToolTip(
        u"Попълнете гаранционния срок в месеци, ако се различава от общия гаранционен срок на документа."_s);
    m_noPicture = new QLabel(u"АРТИКУЛЪТ НЯМА СНИМКА"_s, this);
    m_noPicture->setAlignment(Qt::AlignCenter);
    m_noPicture->setStyleSheet(
        u"QLabel { color: red; background: rgb(246, 246, 255); border: 1px solid gray; }"_s);
    m_picture = new QLabel(this);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setMinimumSize(160, 120);
    auto* ok = new QPushButton(u"OK"_s, this);
    // OK is the default button, so Enter in a field goes through OnOK's checks.
    ok->setDefault(true);
    ok->setAutoDefault(true);
    auto* cancel = new QPushButton(u"отказ"_s, this);
    cancel->setAutoDefault(false);

    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(m_codeLabel, 1);
    codeRow->addWidget(viewItem);
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(u"Наименование:"_s, this), 0, 0);
    fields->addWidget(m_nameBox, 0, 1, 1, 3);
    fields->addWidget(new QLabel(u"Сериен номер:"_s, this), 1, 0);
    fields->addWidget(m_serialBox, 1, 1, 1, 3);
    fields->addWidget(new QLabel(u"Количество:"_s, this), 2, 0);
    fields->addWidget(m_quantityBox, 2, 1);
    fields->addWidget(new QLabel(u"Мярка:"_s, this), 2, 2);
    fields->addWidget(m_unitsBox, 2, 3);
    fields->addWidget(new QLabel(u"Гаранционен срок (месеци):"_s, this), 3, 0);
    fields->addWidget(m_termBox, 3, 1);
    fields->addWidget(m_expiry, 3, 2, 1, 2);
    fields->addWidget(m_noteBox, 4, 0, 1, 4);
    auto* pictureBox = new QGridLayout;
    pictureBox->addWidget(m_noPicture, 0, 0);
    // The picture and its placeholder share one grid cell, one over the other.
    pictureBox->addWidget(m_picture, 0, 0);
    auto* body = new QHBoxLayout;
    body->addLayout(fields, 3);
    body->addLayout(pictureBox, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(codeRow);
    layout->addLayout(body);
    layout->addLayout(buttons);
    setMinimumWidth(720);

    // textEdited fires only on the operator's typing and not on setText, so the setText inside
    // OnTermChanged does not call it again.
    connect(m_termBox, &QLineEdit::textEdited, this, &CGKEditItemDlg::OnTermChanged);
    connect(viewItem, &QToolButton::clicked, this, &CGKEditItemDlg::OnViewItem);
    connect(ok, &QPushButton::clicked, this, &CGKEditItemDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    m_controls = {{IdCode, m_codeLabel},       {IdSerial, m_serialBox}, {IdName, m_nameBox},
                  {IdQuantity, m_quantityBox}, {IdUnits, m_unitsBox},   {IdTerm, m_termBox},
                  {IdNote, m_noteBox},         {IdViewItem, viewItem},  {IdPicture, m_picture},
                  {IdNoPicture, m_noPicture},  {IdExpiry, m_expiry},    {IdOk, ok},
                  {IdCancel, cancel}};
}

CGKEditItemDlg::~CGKEditItemDlg() = default;

int CGKEditItemDlg::DoModal() {
    OnInitDialog();
    return exec() == QDialog::Accepted ? int(mb::IdOk) : int(mb::IdCancel);
}

void CGKEditItemDlg::OnInitDialog() {
    m_codeLabel->setText(u" КОД:"_s + m_code + u' ');
    // The input rules are set before WriteControls, which puts the line's values into the boxes.
    m_quantityBox->SetAllowText(0, 1);
    m_quantityBox->SetAllowNegative(0);
    m_quantityBox->SetMaxPrecision(1, 5);
    m_noteBox->SetAllowText(1, 0);
    m_noteBox->SetPrefix(u"Кратка пояснителна забележка към този артикул. Въведеният текст е само за Ваша "
                         u"информация и няма да се отпечата в гаранционната карта."_s,
                         1, 0);
    m_serialBox->SetAllowText(1, 0);
    m_nameBox->SetAllowText(1, 0);
    m_termBox->SetAllowText(0, 1);
    m_termBox->SetAllowNegative(0);
    m_termBox->SetMaxPrecision(1, 0);
    FillUnits();
    WriteControls();
    ShowPicture();
    ShowExpiry();
    FocusAndSelectAll(m_serialBox);
}

void CGKEditItemDlg::FillUnits() {
    // The list is emptied first so that a second call does not list the units twice.
    m_unitsBox->clear();
    QStringList units;
    // A failed read is reported by the document; the unit stays editable as text.
    if (m_doc->GetUnits(&units))
        m_unitsBox->addItems(units);
}

void CGKEditItemDlg::ReadControls() {
    // The unit is the combo box's text, so a unit typed in but missing from the list is taken as
    // well.
    m_serial = m_serialBox->text();
    m_name = m_nameBox->text();
    m_quantity = CNumericEdit::ValueOf(m_quantityBox->text());
    m_units = m_unitsBox->currentText();
    // The term is cut to a whole number of months.
    m_term = static_cast<int>(CNumericEdit::ValueOf(m_termBox->text()));
    m_note = m_noteBox->text();
}

void CGKEditItemDlg::WriteControls() {
    m_serialBox->setText(m_serial);
    m_nameBox->setText(m_name);
    m_quantityBox->setText(RoundNumberAsStr(m_quantity, 5, 0));
    m_unitsBox->setCurrentText(m_units);
    m_termBox->setText(QString::number(m_term));
    m_noteBox->setText(m_note);
}

void CGKEditItemDlg::ShowPicture() {
    QString path;
    // The path comes from the document, with no code given.
    m_doc->GetItemPicturePath(&path);
    ShowPictureOrPlaceholder(path, m_picture, m_noPicture);
}

void CGKEditItemDlg::ShowExpiry() {
    // All the controls are read, not only the term, so the members follow what is typed; the
    // expiry shows only for a term above 0.
    ReadControls();
    m_expiry->setText(m_term > 0 ? u"Срокът изтича на %1 г."_s.arg(WarrantyExpiryText(m_cardDate, m_term))
                                 : QString());
}

void CGKEditItemDlg::OnTermChanged() {
    const QString text = m_termBox->text();
    // Beyond three digits only the last three stay, wherever the digit was typed. A fourth digit
    // after "120" gives "1205" and then "205", selected whole so that the next digit replaces it.
    if (text.size() > TermDigits) {
        m_termBox->setText(text.right(TermDigits));
        m_termBox->selectAll();
        ShowBalloonAtWindow(
            u"Невалиден срок"_s,
            u"Гаранционният срок се посочва в месеци и не може да съдържа повече от 3 цифри."_s, m_termBox);
    }
    // Runs on every edit, so the expiry follows the term as it is typed.
    ShowExpiry();
}

void CGKEditItemDlg::OnViewItem() {
    st_stock_item item;
    item.Reset();
    // The line's item is its row's, under the code the row has now.
    const std::optional<QString> present = PresentCodeOfLine(m_doc->GetDB(1), m_code, m_itemRow);
    if (!present)
        return;
    // A code changed since the line was written is taken up and shown in the code label.
    if (*present != m_code) {
        m_code = *present;
        m_codeLabel->setText(u" КОД:"_s + m_code + u' ');
    }
    // An item without a group (as the CSV import stores them) is still an item: only a code that
    // names no item (or another item than the line's, its own gone) has no card.
    if (m_doc->ItemCodeExists(m_code) == 0) {
        ShowMessageBox(u"В базата данни няма информация за този артикул."_s, mb::Ok | mb::IconInformation,
                       u"Несъществуващ артикул"_s);
        return;
    }
    // A load that answers 0 ends here without a message from this dialog.
    if (m_doc->LoadItem(m_code, &item, 0, -1, -1, -2) == 0)
        return;
    // With a row known, an item loaded under the code from another row is not the line's item and
    // is refused like a missing one.
    if (m_itemRow > 0 && item.rowid != m_itemRow) {
        ShowMessageBox(u"В базата данни няма информация за този артикул."_s, mb::Ok | mb::IconInformation,
                       u"Несъществуващ артикул"_s);
        return;
    }
    // Recipes and plain items have different cards; each opens modally over this dialog.
    if (item.is_recipe != 0) {
        CNewRecipe card(m_doc, CardMode::Edit, &item, m_code, nullptr, 1, -1, -1, this);
        card.DoModal();
    } else {
        CNewStockDlg card(m_doc, CardMode::Edit, &item, m_code, 1, -1, -1, this);
        card.DoModal();
    }
}

void CGKEditItemDlg::OnOK() {
    ReadControls();
    // The code, name and unit must not be empty and the quantity must be above 0; the serial, term
    // and note may stay empty. On a miss the dialog stays open with what was typed.
    if (m_code.isEmpty() || m_name.isEmpty() || m_units.isEmpty() || m_quantity <= 0.0) {
        ShowMessageBox(u"Не сте попълнили всички необходими полета."_s, mb::Ok);
        return;
    }
    accept();
}
