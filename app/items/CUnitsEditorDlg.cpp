/*
 * Builds the units editor as a name field with Save above a list of units with Edit, Delete,
 * Refresh and Exit. Two fields link the commands. m_editedUnit makes Save rename rather than add:
 * Edit sets it, and Save, Delete and Refresh clear it. m_unitToDelete keeps a used unit between
 * the first and second press of Delete. After every command that writes, the list is read again
 * from UnitsData and the buttons are re-enabled to match.
 */
#include "app/items/CUnitsEditorDlg.h"

#include "app/items/UnitsData.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/FocusAndSelect.h"
#include "app/shell/widgets/ListEnterKey.h"
#include "app/shell/widgets/StorableTextCheck.h"
#include "helperfunc/CNumericEdit.h"
#include "platform/MessageBox.h"
#include "platform/WaitCursor.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int TextSortType = 2;

} // namespace

CUnitsEditorDlg::CUnitsEditorDlg(CBrinvastelDoc* document, QWidget* parent)
    : QDialog(parent), m_doc(document), m_unitEdit(new CNumericEdit(this)),
      m_save(new QPushButton(u"Съхрани"_s, this)), m_list(new CSortedListCtrl(this)),
      m_edit(new QPushButton(u"Редактирай"_s, this)), m_delete(new QPushButton(u"Изтрий"_s, this)),
      m_refresh(new QPushButton(u"Опресни"_s, this)), m_exit(new QPushButton(u"Изход"_s, this)) {
    setWindowTitle(u"мерни единици"_s);

    auto* nameBox = new QGroupBox(this);
    auto* nameRow = new QHBoxLayout(nameBox);
    nameRow->addWidget(m_unitEdit, 1);
    nameRow->addWidget(m_save);

    auto* listBox = new QGroupBox(u"мерни единици"_s, this);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {m_edit, m_delete, m_refresh})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(m_exit);
    auto* listRow = new QHBoxLayout(listBox);
    listRow->addWidget(m_list, 1);
    listRow->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(nameBox);
    layout->addWidget(listBox, 1);
    resize(300, 360);

    // A quotation mark in place of the apostrophe keeps the names clear of the statements' quoting.
    m_unitEdit->SetAllowText(1, 1);
    m_unitEdit->SetAllowSingleQuotes(0);
    m_save->setDefault(true);

    m_list->setShowGrid(true);
    m_list->InsertColumn(0, u"мярка"_s, Qt::AlignLeft, 110);
    m_list->SetTypedSort(1);
    m_list->SetColumnType(0, TextSortType);

    connect(m_save, &QPushButton::clicked, this, &CUnitsEditorDlg::OnSave);
    connect(m_edit, &QPushButton::clicked, this, &CUnitsEditorDlg::OnEdit);
    connect(m_delete, &QPushButton::clicked, this, &CUnitsEditorDlg::OnDelete);
    connect(m_refresh, &QPushButton::clicked, this, &CUnitsEditorDlg::OnRefresh);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::accept);
    // Enter on a list row works as the Edit button does.
    ListEnterKey::ActOnEntry(m_list, [this] { OnEdit(); });
    // Save follows the typed name; Edit and Delete follow the list selection.
    connect(m_unitEdit, &QLineEdit::textChanged, this, &CUnitsEditorDlg::UpdateButtons);
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CUnitsEditorDlg::UpdateButtons);

    LoadUnits();
    // The list starts with nothing selected, so Edit and Delete start disabled.
    UpdateButtons();
}

// Only the buttons are mapped; IdcUnitName, IdcList and unknown ids answer null.
QPushButton* CUnitsEditorDlg::Button(int id) const {
    switch (id) {
    case IdcSave:
        return m_save;
    case IdcEdit:
        return m_edit;
    case IdcDelete:
        return m_delete;
    case IdcRefresh:
        return m_refresh;
    case IdcExit:
        return m_exit;
    default:
        return nullptr;
    }
}

void CUnitsEditorDlg::LoadUnits() {
    // The list is cleared before the read, so an early return after a failed load leaves it empty.
    m_list->DeleteAllItems();
    QStringList units;
    {
        // The wait cursor covers only the database read; filling the list happens after it is
        // restored.
        const WaitCursor wait;
        if (!UnitsData::Load(*m_doc, &units))
            return;
    }
    for (const QString& unit : std::as_const(units))
        m_list->InsertItem(m_list->GetItemCount(), unit);
}

void CUnitsEditorDlg::UpdateButtons() {
    // A name of blanks alone trims to empty, so Save stays disabled for it.
    m_save->setEnabled(!EnteredName().isEmpty());
    const bool selected = m_list->GetFirstSelectedItem() >= 0;
    m_edit->setEnabled(selected);
    m_delete->setEnabled(selected);
}

int CUnitsEditorDlg::IsUnitUsed(const QString& unit) {
    const WaitCursor wait;
    // UnitsData::Use::CheckFailed leaves the switch and answers -1, as any value outside the three
    // cases would.
    switch (UnitsData::CheckUse(*m_doc, unit)) {
    case UnitsData::Use::Used:
        return 1;
    case UnitsData::Use::NotUsed:
        return 0;
    case UnitsData::Use::CheckFailed:
        break;
    }
    return -1;
}

QString CUnitsEditorDlg::SelectedUnit() const {
    const int row = m_list->GetFirstSelectedItem();
    return row < 0 ? QString() : m_list->GetItemText(row, 0);
}

QString CUnitsEditorDlg::EnteredName() const {
    // Blanks around a name would make a second unit that reads like the first one.
    return m_unitEdit->text().trimmed();
}

void CUnitsEditorDlg::ClearEditing() {
    m_editedUnit.clear();
    m_unitEdit->clear();
}

void CUnitsEditorDlg::OnSave() {
    const QString name = EnteredName();
    // On refusal the typed name and the rename state stay, so the operator can correct the name
    // and press Save again.
    if (name.isEmpty() || !CheckStorableTexts({{m_unitEdit, name}}))
        return;
    {
        const WaitCursor wait;
        // A failure has been reported; the list shows what the database holds either way.
        if (m_editedUnit.isEmpty())
            UnitsData::Add(*m_doc, name);
        else
            UnitsData::Rename(*m_doc, m_editedUnit, name);
    }
    // The field is cleared and the list reloaded whether or not the store succeeded.
    ClearEditing();
    LoadUnits();
    UpdateButtons();
}

void CUnitsEditorDlg::OnEdit() {
    // Pressing Edit drops a deletion that is waiting for its replacement.
    m_unitToDelete.clear();
    const QString unit = SelectedUnit();
    if (unit.isEmpty())
        return;
    m_unitEdit->setText(unit);
    m_editedUnit = unit;
    FocusAndSelectAll(m_unitEdit);
    UpdateButtons();
}

void CUnitsEditorDlg::OnDelete() {
    // Delete always ends a rename in progress before it acts.
    ClearEditing();
    UpdateButtons();
    const QString selected = SelectedUnit();
    if (selected.isEmpty())
        return;
    // Example: "кг" is used, so the first Delete leaves it pending. The operator selects "бр" and
    // presses Delete again, and FinishDeletion("бр") writes "бр" into the items.
    if (m_unitToDelete.isEmpty())
        StartDeletion(selected);
    else
        FinishDeletion(selected);
}

void CUnitsEditorDlg::StartDeletion(const QString& unit) {
    // The unit stays pending only on the two "used" paths; every other path below clears it again.
    m_unitToDelete = unit;
    if (ShowMessageBox(u"Мерната единица '%1' ще бъде изтрита от номенклатурата на мерните единици.\n"
                       u"Сигурни ли сте, че желаете това?"_s.arg(unit),
                       mb::YesNo | mb::IconQuestion, u"Потвърждение"_s) != mb::IdYes) {
        m_unitToDelete.clear();
        return;
    }
    // The unit waits until the operator has marked its replacement and pressed Delete again.
    const auto askReplacement = [&unit] {
        ShowMessageBox(
            u"Избраната мерна единица се използва от някои артикули в склада.\nМоля, маркирайте една "
            u"мерна единица от списъка, с която желаете да бъде заместена '%1'\nи натиснете бутона "
            u"'Изтрий' повторно.\n\n(за да откажете изтриването, натиснете бутона 'Опресни')"_s.arg(unit),
            mb::Ok | mb::IconQuestion, u"Изберете"_s);
    };
    // This check is an early answer only; UnitsData::Delete checks the use again when it deletes.
    switch (IsUnitUsed(unit)) {
    case 1:
        askReplacement();
        return;
    case 0: {
        // Deleted and Failed both end at the reload below, so the list always shows the database
        // afterwards.
        UnitsData::Deletion deletion = UnitsData::Deletion::Failed;
        {
            const WaitCursor wait;
            deletion = UnitsData::Delete(*m_doc, unit);
        }
        // An item stored meanwhile with the unit: it is used after all.
        if (deletion == UnitsData::Deletion::Used) {
            askReplacement();
            return;
        }
        break;
    }
    default:
        // Not knowing whether items use it, the unit stays (the failure has been reported).
        m_unitToDelete.clear();
        return;
    }
    m_unitToDelete.clear();
    LoadUnits();
    UpdateButtons();
}

void CUnitsEditorDlg::FinishDeletion(const QString& replacement) {
    // Picking the pending unit as its own replacement ends the procedure; OnRefresh clears both
    // the pending unit and any rename.
    if (replacement == m_unitToDelete) {
        ShowMessageBox(
            u"Не можете да използвате същата мерна единица. Моля, започнете процедурата отначало."_s);
        OnRefresh();
        return;
    }
    if (ShowMessageBox(
            u"Вие избрахте да изтриете мерната единица '%1' и да я замените с '%2' в артикулите,\nв "
            u"които тя е била използвана.\n\nПотвърждавате ли изтриването?"_s.arg(m_unitToDelete,
                                                                                  replacement),
            mb::YesNo | mb::IconWarning, u"Потвърждение"_s) != mb::IdYes) {
        // After a "No", the next Delete starts again from the beginning with whatever row is
        // selected.
        m_unitToDelete.clear();
        return;
    }
    {
        const WaitCursor wait;
        UnitsData::Replace(*m_doc, m_unitToDelete, replacement);
    }
    // Whatever Replace comes to, the pending unit is cleared and the list shows what the database
    // now holds.
    m_unitToDelete.clear();
    LoadUnits();
    UpdateButtons();
}

// This is the cancel path the replacement message names: it drops the pending deletion and the
// rename, then reloads.
void CUnitsEditorDlg::OnRefresh() {
    m_unitToDelete.clear();
    ClearEditing();
    LoadUnits();
    UpdateButtons();
}
