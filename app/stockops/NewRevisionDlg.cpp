/*
 * Collects what a new stock count needs in a modal dialog: its number, its date, which items it
 * lists, whether items counted on the same day are skipped, and a note. Build creates every widget
 * once, from the constructor. Each widget's object name is its numeric id, which is how Control
 * finds it. DoModal runs OnInitDialog on the first run only and on later runs pushes the kept
 * fields back into the widgets. UpdateData copies values between the fields and the widgets in
 * either direction. Choosing groups accepts the dialog with GroupsRequested set, so the caller can
 * show the group filter and then run the same object again.
 */
#include "app/stockops/NewRevisionDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/items/CGroupFilterDlg.h"
#include "app/shell/widgets/DateEdits.h"
#include "app/shell/widgets/DocumentHeaderRow.h"
#include "app/shell/widgets/DocumentNumberBox.h"
#include "app/shell/widgets/FocusAndSelect.h"
#include "app/shell/widgets/ViewKeyMap.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

NewRevisionDlg::NewRevisionDlg(CBrinvastelDoc& doc, CGroupFilterDlg* groups, qint64 number,
                               const QDateTime& date, const QString& notes, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_groups(groups), m_number(number), m_date(date), m_notes(notes) {
    Build();
}

// Looks up a widget by the decimal id that Build stored as its object name. For example,
// Control(1) finds the create button; an id with no widget gives null.
QWidget* NewRevisionDlg::Control(int id) const {
    return findChild<QWidget*>(QString::number(id));
}

void NewRevisionDlg::Build() {
    setWindowTitle(u"Нова ревизия"_s);
    // Stores the id as the object name, so that Control can find the widget later.
    const auto named = [](QWidget* widget, int id) {
        widget->setObjectName(QString::number(id));
        return widget;
    };
    auto* caption = new QLabel(u" РЕВИЗИЯ: "_s, this);
    m_numberLabel = new QLabel(this);
    named(m_numberLabel, IdcNumberLabel);
    // The caption and the number behave alike. A click on either reaches eventFilter, which offers
    // to correct the number by hand.
    for (QLabel* label : {caption, m_numberLabel}) {
        label->setStyleSheet(u"QLabel { color: rgb(255, 0, 0); background: white; font: 10pt Tahoma; }"_s);
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
        MarkClickableLabel(label, IdcNumberLabel);
        label->setToolTip(DocumentNumberToolTip());
    }
    // The key that does what a click on the number does, as in the document views.
    static const ViewKey NumberKeys[] = {{DocumentNumberKey, IdcNumberLabel}};
    // The key runs the same handler as a click; the id it passes is ignored.
    new ViewKeyMap(this, NumberKeys, [this](int) { OnNumberLabelClick(); });
    caption->setObjectName(u"numberCaption"_s);
    // The number edit starts hidden. OnNumberLabelClick swaps it in, and OnNumberEditDone swaps it
    // back out.
    m_numberEdit = new CNumericEdit(this);
    named(m_numberEdit, IdcNumberEdit);
    m_numberEdit->hide();
    m_dateEdit = CreateDateOnlyEdit(this, IdcDate);
    auto* top = new QHBoxLayout;
    top->addWidget(caption);
    top->addWidget(m_numberLabel);
    top->addWidget(m_numberEdit, 1);
    top->addStretch(1);
    top->addWidget(new QLabel(u"Към дата:"_s, this));
    top->addWidget(m_dateEdit);

    const QString fillTexts[3] = {u"Автоматично добавяне на цялата номенклатура на артикулите"_s,
                                  u"Добави само артикулите от избраните групи: "_s,
                                  u"Не добавяй нищо, сам ще въвеждам артикулите"_s};
    auto* fillGroup = new QButtonGroup(this);
    // Relies on FillAll, FillGroups and FillNone being 0, 1 and 2. That lets mode index fillTexts
    // and m_fillRadios, and gives the ids IdcFillAll + mode, which are 1831, 1832 and 1833.
    for (int mode = FillAll; mode <= FillNone; ++mode) {
        m_fillRadios[mode] = new QRadioButton(fillTexts[mode], this);
        named(m_fillRadios[mode], IdcFillAll + mode);
        // The button group keeps the three radios exclusive, each one keyed by its mode.
        fillGroup->addButton(m_fillRadios[mode], mode);
    }
    auto* chooseGroups = new QPushButton(u"Избор на групи..."_s, this);
    named(chooseGroups, IdcChooseGroups);
    chooseGroups->setAutoDefault(false);
    auto* groupsRow = new QHBoxLayout;
    groupsRow->addWidget(m_fillRadios[FillGroups]);
    groupsRow->addWidget(chooseGroups);
    groupsRow->addStretch(1);
    m_skipCheck =
        new QCheckBox(u"Пропусни артикулите, които вече са включени в друга ревизия на същата дата"_s, this);
    named(m_skipCheck, IdcSkipSameDate);
    // This edit takes free text once OnInitDialog configures it.
    m_notesEdit = new CNumericEdit(this);
    named(m_notesEdit, IdcNotes);

    auto* create = new QPushButton(u"Създай ревизията"_s, this);
    named(create, IdcCreate);
    create->setDefault(true);
    auto* cancel = new QPushButton(u"Отказ"_s, this);
    named(cancel, IdcCancel);
    cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(create);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_fillRadios[FillAll]);
    layout->addLayout(groupsRow);
    layout->addWidget(m_fillRadios[FillNone]);
    layout->addWidget(m_skipCheck);
    layout->addWidget(m_notesEdit);
    layout->addLayout(buttons);

    // textEdited fires only on the operator's typing, so the label follows manual edits but not
    // the text that UpdateData sets.
    connect(m_numberEdit, &QLineEdit::textEdited, this, &NewRevisionDlg::OnNumberChange);
    connect(m_numberEdit, &QLineEdit::editingFinished, this, &NewRevisionDlg::OnNumberEditDone);
    connect(m_fillRadios[FillAll], &QRadioButton::clicked, this, [this] { OnFillAllOrNone(FillAll); });
    connect(m_fillRadios[FillNone], &QRadioButton::clicked, this, [this] { OnFillAllOrNone(FillNone); });
    // Clicking the groups radio goes straight to OnChooseGroups, which closes the dialog.
    connect(m_fillRadios[FillGroups], &QRadioButton::clicked, this, &NewRevisionDlg::OnChooseGroups);
    connect(chooseGroups, &QPushButton::clicked, this, &NewRevisionDlg::OnChooseGroups);
    connect(create, &QPushButton::clicked, this, &NewRevisionDlg::OnCreateRevision);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Only the first run initialises. A later run, after a group choice, restores the fields that
// OnChooseGroups saved. The request flag is cleared on every run. Accepting after a group request
// also returns IdOk, so the caller must check GroupsRequested.
int NewRevisionDlg::DoModal() {
    if (!m_initialised) {
        OnInitDialog();
        m_initialised = true;
    } else {
        UpdateData(false);
    }
    m_groupsRequested = false;
    return exec() == QDialog::Accepted ? mb::IdOk : mb::IdCancel;
}

void NewRevisionDlg::OnInitDialog() {
    m_numberEdit->SetAllowNegative(0);
    m_numberEdit->SetAllowText(0, 1);
    m_numberEdit->SetMaxPrecision(1, 0);
    m_numberEdit->SetPrefix(u" РЪЧНО ВЪВЕЖДАНЕ:"_s, 0, 0);
    m_notesEdit->SetAllowText(1, 0);
    m_notesEdit->SetPrefix(u"Тук можете да въведете опционално кратко описание на причините и обхвата на "
                           u"инвентаризацията"_s,
                           1, 0);
    // A zero number proposes the last stored revision id plus one, for example 57 becomes 58.
    // Because DoModal calls this only once, a later run keeps the number.
    if (m_number == 0)
        m_number = m_doc.GetLastRevisionID() + 1;
    UpdateData(false);
}

// With fromControls set, only the date, notes, skip flag and fill mode are read; m_number changes
// only through OnNumberChange. The date's day comes from the widget while its time is kept from
// m_date. If no radio is checked, m_fillMode keeps its value.
void NewRevisionDlg::UpdateData(bool fromControls) {
    if (fromControls) {
        m_date = QDateTime(m_dateEdit->date(), m_date.time());
        m_notes = m_notesEdit->text();
        m_skipSameDate = m_skipCheck->isChecked();
        for (int mode = FillAll; mode <= FillNone; ++mode)
            if (m_fillRadios[mode]->isChecked())
                m_fillMode = mode;
        return;
    }
    {
        // Blocks the edit's signals while its text is set.
        const QSignalBlocker block(m_numberEdit);
        m_numberEdit->setText(GetDocIDAsString(m_number, 0));
    }
    m_dateEdit->setDate(m_date.date());
    m_notesEdit->setText(m_notes);
    m_skipCheck->setChecked(m_skipSameDate);
    // m_fillMode must stay within 0 to 2, because it indexes the radio array.
    m_fillRadios[m_fillMode]->setChecked(true);
    UpdateNumberLabel();
}

void NewRevisionDlg::UpdateNumberLabel() {
    m_numberLabel->setText(GetDocIDAsString(m_number, 0) + u' ');
}

// The filter is installed only on the two labels, so any mouse release on a label here means a
// click on the number. Returning true consumes the event.
bool NewRevisionDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && qobject_cast<QLabel*>(watched) != nullptr) {
        OnNumberLabelClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Only a Yes swaps the label for the edit and selects the whole number for retyping.
void NewRevisionDlg::OnNumberLabelClick() {
    if (ShowMessageBox(u"Ръчна корекция на номера на документа?"_s, mb::YesNo | mb::IconWarning,
                       u"Потвърдете"_s) != mb::IdYes)
        return;
    m_numberLabel->hide();
    m_numberEdit->show();
    FocusAndSelectAll(m_numberEdit);
    m_numberEdit->selectAll();
}

void NewRevisionDlg::OnNumberChange() {
    // Each typed change keeps only the number's digits, parses them and refreshes the label, so
    // the label is current when the edit hides again.
    m_number = ParseDocID(KeepDocumentNumberDigits(m_numberEdit));
    UpdateNumberLabel();
}

void NewRevisionDlg::OnNumberEditDone() {
    // Does nothing while the number is shown as the label.
    if (!m_numberEdit->isVisible())
        return;
    m_numberEdit->hide();
    m_numberLabel->show();
}

void NewRevisionDlg::OnFillAllOrNone(int mode) {
    // The mode is stored first. Without a group filter, or with no active selection, there is
    // nothing to confirm. If the operator answers Yes, the selection is cleared and the new mode
    // stays; if No, group mode and its radio are restored.
    m_fillMode = mode;
    if (m_groups == nullptr || !m_groups->IsFilterActive())
        return;
    if (ShowMessageBox(
            u"Изглежда вече сте направили селекция от групи артикули, които да бъдат въведени "
            u"автоматично в ревизията. Ако продължите, селекцията Ви ще бъде анулирана.\r\n\r\nСигурни "
            u"ли сте, че не желаете програмата автоматично да въведе артикулите от избраните от Вас "
            u"групи?"_s,
            mb::YesNo | mb::IconWarning, u"Избрани групи"_s) == mb::IdYes) {
        m_groups->ClearAll();
        return;
    }
    m_fillMode = FillGroups;
    m_fillRadios[FillGroups]->setChecked(true);
}

void NewRevisionDlg::OnChooseGroups() {
    // Saves what was entered, forces group mode and pushes it back so that the radio matches. It
    // then accepts with GroupsRequested set.
    UpdateData(true);
    m_fillMode = FillGroups;
    m_groupsRequested = true;
    UpdateData(false);
    accept();
}

void NewRevisionDlg::OnCreateRevision() {
    UpdateData(true);
    // Dates are compared by day only, so today passes. The date check runs before the group check,
    // and a failure focuses the date.
    if (m_date.date() > QDate::currentDate()) {
        FocusAndSelectAll(m_dateEdit);
        ShowMessageBox(u"Не е позволено създаването на ревизия с бъдеща дата."_s, mb::Ok | mb::IconError,
                       u"Непозволено действие"_s);
        return;
    }
    // Group mode needs a filter with an active selection.
    if (m_fillMode == FillGroups && (m_groups == nullptr || !m_groups->IsFilterActive())) {
        ShowMessageBox(
            u"Посочили сте, че желаете ревизията да обхваща артикулите от избрани от Вас групи, но "
            u"не сте избрали нито една група.\r\n\r\nПроменете своя избор или изберете поне една група, "
            u"за да създадете ревизия."_s,
            mb::Ok | mb::IconInformation, u"Не са избрани групи"_s);
        return;
    }
    // A cleared flag tells the caller that the dialog ended in a real create, not a group request.
    m_groupsRequested = false;
    accept();
}
