/*
 * Shows a CSV file as a table and lets the user give file columns to the caller's import fields
 * and choose the line range, separator and encoding. DoModal runs OnInitDialog, which reads the
 * defaults, loads the file and tries other separators, all before the dialog shows. Each load
 * reads the lines, resets the range and every association, rebuilds the column lists and hands one
 * shared table to the preview and the caller's list. MembersToControls and UpdateControls keep
 * members and controls in step, and m_writing keeps the slots quiet while code writes. Install
 * registers the factory that copies fields in and results out.
 */
#include "app/settings/CCsvImportDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/UiWait.h"
#include "app/settings/CCsvAssocDlg.h"
#include "app/settings/CsvTextFile.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/CWaitBoxDlg.h"
#include "app/shell/widgets/FocusAndSelect.h"
#include "app/shell/widgets/KeyboardConventions.h"
#include "app/shell/widgets/ListEnterKey.h"
#include "helperfunc/CNumericEdit.h"
#include "platform/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <iterator>

using namespace Qt::StringLiterals;

namespace {

// These values are the encoding list's item data and are compared with the document's default
// import encoding. LoadFile reads any value other than CP1251 as UTF-8.
constexpr int EncodingUtf8 = 0;
constexpr int EncodingCp1251 = 1;

// The encodings of the list, by their value: the list shows each as "КОДИРАНЕ: " and its name.
struct EncodingChoice {
    int value;
    QStringView name;
};
constexpr EncodingChoice EncodingChoices[] = {{EncodingUtf8, u"UNICODE UTF-8"}, {EncodingCp1251, u"CP1251"}};

// An unknown value gives an empty name.
QString EncodingName(int value) {
    for (const EncodingChoice& choice : EncodingChoices) {
        if (choice.value == value)
            return choice.name.toString();
    }
    return {};
}

// Column 3 gives " колона #3", leading space included. The same text names the free-column entry
// and the list header.
QString ColumnCaption(int column) {
    return u" колона #%1"_s.arg(column);
}

// Text that is not a whole number, an empty box included, reads as 0.
int ReadNumber(const CNumericEdit* box) {
    return box->text().trimmed().toInt();
}

// The list boxes' entries carry their file column.
int ColumnOf(const QListWidgetItem* entry) {
    return entry->data(Qt::UserRole).toInt();
}

} // namespace

// The caller's list is emptied at once, before any file is read. It may be null; the loops that
// add columns or rows then skip it.
CCsvImportDlg::CCsvImportDlg(CBrinvastelDoc* document, const QString& filePath, CSortedListCtrl* targetList,
                             QWidget* parent)
    : QDialog(parent), m_document(document), m_filePath(filePath), m_targetList(targetList),
      m_table(std::make_shared<CsvTable>()) {
    if (m_targetList != nullptr)
        m_targetList->DeleteAllItems();
    BuildControls();
}

// The wait box exists only once OnInitDialog has run; ShowWait and HideWait do nothing before
// that.
CCsvImportDlg::~CCsvImportDlg() {
    delete m_waitBox;
}

// A field whose id is already present is dropped, so the first one added wins.
void CCsvImportDlg::AddField(const CCsvField& field) {
    if (FindField(field.id) == nullptr)
        m_fields.append(field);
}

// The pointer points into m_fields, so adding a field afterwards may move the list and leave it
// dangling.
CCsvField* CCsvImportDlg::FindField(int id) {
    for (CCsvField& field : m_fields) {
        if (field.id == id)
            return &field;
    }
    return nullptr;
}

// OnInitDialog must run before exec: the file is read and the lists are filled while the dialog is
// still hidden.
int CCsvImportDlg::DoModal() {
    OnInitDialog();
    return exec();
}

// The checks run in this order and the first refusal is returned; an empty string means accept.
// With 10 lines read, a range of 5 to 3 fails the first check and 1 to 12 fails the second. A
// range of 1 to 10 passes unless a field with required 1 still has column -1.
QString CCsvImportDlg::CheckChoice(int firstRow, int lastRow, int totalRows, const QList<CCsvField>& fields) {
    if (firstRow > lastRow)
        return u"Задали сте невалиден диапазон. Номерът на началния ред е по-висок от крайния."_s;
    // There is no lower bound: a first row of 0 takes the lines from the first.
    if (firstRow > totalRows || lastRow > totalRows)
        return u"Задали сте невалиден диапазон. Номерът на началния и/или на крайния ред надвишават общия "
               u"брой "
               u"прочетени редове от файла."_s;
    for (const CCsvField& field : fields) {
        if (field.required == 1 && field.column == -1)
            return u"Не сте асоциирали всички задължителни полета с колони от CSV файла. Моля, направете "
                   u"необходимите асоцииации за да продължите."_s;
    }
    return {};
}

void CCsvImportDlg::accept() {
    // Reads the boxes into the members first, so the checks see what the dialog shows.
    UpdateControls();
    const QString refusal = CheckChoice(m_firstRow, m_lastRow, m_totalRows, m_fields);
    if (!refusal.isEmpty()) {
        ShowMessageBox(refusal, mb::Ok | mb::IconError);
        return;
    }
    QDialog::accept();
}

void CCsvImportDlg::BuildControls() {
    setWindowTitle(u"Импорт на данни от CSV файл..."_s);
    setWindowIcon(QIcon(u":/shell/program.png"_s));
    resize(900, 600);

    auto* data = new QGroupBox(u"данни"_s, this);
    m_preview = new CSortedListCtrl(data);
    m_preview->setObjectName(QString::number(IdcPreview));
    m_preview->setSelectionMode(QAbstractItemView::SingleSelection);
    m_preview->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_preview->DisableSorting();
    auto* dataLayout = new QVBoxLayout(data);
    dataLayout->addWidget(m_preview);

    auto* columns = new QGroupBox(u"колони във файла"_s, this);
    m_freeColumns = new QListWidget(columns);
    m_freeColumns->setObjectName(QString::number(IdcFreeColumns));
    m_associations = new QListWidget(columns);
    m_associations->setObjectName(QString::number(IdcAssociations));
    m_associate = new QPushButton(u">>"_s, columns);
    m_associate->setObjectName(QString::number(IdAssociate));
    m_associate->setAutoDefault(false);
    m_remove = new QPushButton(u"<<"_s, columns);
    m_remove->setObjectName(QString::number(IdRemoveAssociation));
    m_remove->setAutoDefault(false);
    auto* arrows = new QVBoxLayout;
    arrows->addStretch();
    arrows->addWidget(m_associate);
    arrows->addWidget(m_remove);
    arrows->addStretch();

    // The three row boxes share one setup; only their id and prefix differ.
    const auto numberBox = [columns](int id, const QString& prefix) {
        auto* box = new CNumericEdit(columns);
        box->setObjectName(QString::number(id));
        box->SetPrefix(prefix, 0, 0);
        box->SetAllowText(0, 1);
        box->SetAllowNegative(0);
        box->SetMaxPrecision(1, 0);
        return box;
    };
    m_fromStartBox = new QCheckBox(u"от началото на файла"_s, columns);
    m_fromStartBox->setObjectName(QString::number(IdcFromStart));
    m_firstRowBox = numberBox(IdcFirstRow, u"ОТ РЕД:"_s);
    m_toEndBox = new QCheckBox(u"до края на файла"_s, columns);
    m_toEndBox->setObjectName(QString::number(IdcToEnd));
    m_lastRowBox = numberBox(IdcLastRow, u"ДО РЕД:"_s);
    m_totalRowsBox = numberBox(IdcTotalRows, u"ОБЩО РЕДОВЕ:"_s);
    // The total comes from the file, so the box only shows it.
    m_totalRowsBox->setReadOnly(true);
    m_defaultSeparatorBox = new QCheckBox(u"разделител по подразбиране"_s, columns);
    m_defaultSeparatorBox->setObjectName(QString::number(IdcDefaultSeparator));
    m_separatorList = new QComboBox(columns);
    m_separatorList->setObjectName(QString::number(IdcSeparator));
    // MembersToControls selects among these entries by the separator their text begins with.
    m_separatorList->addItems(CsvTable::SeparatorChoices());
    m_encodingList = new QComboBox(columns);
    m_encodingList->setObjectName(QString::number(IdcEncoding));
    // The item data is the encoding value that LoadFile reads back.
    for (const EncodingChoice& choice : EncodingChoices)
        m_encodingList->addItem(u"КОДИРАНЕ: "_s + choice.name.toString(), choice.value);

    auto* options = new QGridLayout;
    options->addWidget(m_fromStartBox, 0, 0);
    options->addWidget(m_firstRowBox, 1, 0);
    options->addWidget(m_toEndBox, 2, 0);
    options->addWidget(m_lastRowBox, 3, 0);
    options->addWidget(m_totalRowsBox, 4, 0);
    options->addWidget(m_defaultSeparatorBox, 5, 0);
    options->addWidget(m_separatorList, 6, 0);
    options->addWidget(m_encodingList, 7, 0);
    options->setRowStretch(8, 1);

    auto* columnsLayout = new QHBoxLayout(columns);
    columnsLayout->addWidget(m_freeColumns, 2);
    columnsLayout->addLayout(arrows);
    columnsLayout->addWidget(m_associations, 3);
    columnsLayout->addLayout(options, 2);

    auto* ok = new QPushButton(u"OK"_s, this);
    ok->setObjectName(u"1"_s);
    ok->setDefault(true);
    auto* cancel = new QPushButton(u"Cancel"_s, this);
    cancel->setObjectName(u"2"_s);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(data, 3);
    layout->addWidget(columns, 2);
    layout->addLayout(buttons);

    connect(m_associate, &QPushButton::clicked, this, &CCsvImportDlg::OnAssociate);
    connect(m_freeColumns, &QListWidget::itemDoubleClicked, this, &CCsvImportDlg::OnAssociate);
    connect(m_remove, &QPushButton::clicked, this, &CCsvImportDlg::OnRemoveAssociation);
    connect(m_associations, &QListWidget::itemDoubleClicked, this, &CCsvImportDlg::OnRemoveAssociation);
    // Clearing or moving entries in code also fires this signal; m_writing is set around those
    // edits, so the controls are not read halfway through.
    connect(m_freeColumns, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_writing)
            UpdateControls();
    });
    connect(m_associations, &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_writing)
            UpdateControls();
    });
    connect(m_fromStartBox, &QCheckBox::clicked, this, &CCsvImportDlg::OnFromStart);
    connect(m_toEndBox, &QCheckBox::clicked, this, &CCsvImportDlg::OnToEnd);
    connect(m_defaultSeparatorBox, &QCheckBox::clicked, this, &CCsvImportDlg::OnDefaultSeparator);
    // textEdited fires only for typing, not for the setText calls in MembersToControls.
    connect(m_firstRowBox, &QLineEdit::textEdited, this, &CCsvImportDlg::UpdateControls);
    connect(m_lastRowBox, &QLineEdit::textEdited, this, &CCsvImportDlg::UpdateControls);
    // activated fires only for a user's choice, so setCurrentIndex in MembersToControls does not
    // reload the file.
    connect(m_separatorList, &QComboBox::activated, this, &CCsvImportDlg::OnSeparatorChanged);
    connect(m_encodingList, &QComboBox::activated, this, &CCsvImportDlg::OnEncodingChanged);
    connect(m_preview, &QAbstractItemView::doubleClicked, this, &CCsvImportDlg::OnPreviewDblClk);
    // Enter acts on the list it is pressed in, as a double click does; it never reaches OK.
    connect(m_preview, &CSortedListCtrl::openRequested, this, &CCsvImportDlg::OnPreviewDblClk);
    ListEnterKey::Install(m_freeColumns, [this] { OnAssociate(); });
    ListEnterKey::Install(m_associations, [this] { OnRemoveAssociation(); });
    m_preview->setToolTip(u"Enter или двукратно щракване: избраният ред става начален"_s);
    m_freeColumns->setToolTip(u"Enter или двукратно щракване: асоцииране на избраната колона с поле"_s);
    m_associations->setToolTip(u"Enter или двукратно щракване: премахване на избраната асоциация"_s);

    // Each arrow button follows the list it acts on.
    QWidget* const order[] = {m_preview,
                              m_freeColumns,
                              m_associate,
                              m_associations,
                              m_remove,
                              m_fromStartBox,
                              m_firstRowBox,
                              m_toEndBox,
                              m_lastRowBox,
                              m_totalRowsBox,
                              m_defaultSeparatorBox,
                              m_separatorList,
                              m_encodingList,
                              ok,
                              cancel};
    // Chains each control to the next in the array, from the preview to Cancel.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    KeyboardConventions::KeepOwnTabOrder(this);
}

// The separator and encoding must be set before LoadFile reads with them. The wait box must exist
// before the load so that ShowWait can show it.
void CCsvImportDlg::OnInitDialog() {
    CBrinvastelDoc::GetCsvSeparator(&m_separator, 0);
    m_defaultSeparator = CBrinvastelDoc::IsCsvSeparatorFromWindows();
    const int encoding = CBrinvastelDoc::GetDefaultCsvEncodingForImport();
    // findData gives -1 for an encoding not in the list, so the first entry, UTF-8, is chosen
    // then.
    m_encodingList->setCurrentIndex(std::max(0, m_encodingList->findData(encoding)));
    MembersToControls();
    UpdateControls();

    m_waitBox = new CWaitBoxDlg;
    m_waitBox->Create(nullptr);
    m_waitBox->SetText(u"Програмата обработва данните от файла..."_s);
    m_waitBox->hide();

    LoadFile();
    DetectSeparator();
}

// Column 0 of the table is the line number, so an empty cell 0,2 means the first line gave no
// second column. In that case ";", "," and "{tab}" are tried in turn, skipping the one in use and
// reloading each time. The search stops at the first that yields a second column; if none does,
// the last one tried stays.
void CCsvImportDlg::DetectSeparator() {
    if (!m_table->Cell(0, 2).isEmpty())
        return;
    const QString inUse = m_separator;
    for (const QString& candidate : {u";"_s, u","_s, u"{tab}"_s}) {
        if (candidate == inUse)
            continue;
        // A file refused for its encoding reads no better with another separator.
        if (m_notInEncoding)
            break;
        m_separator = candidate;
        MembersToControls();
        LoadFile();
        if (!m_table->Cell(0, 2).isEmpty())
            break;
    }
    // Once a search has run, the default-separator box is cleared, whichever separator stayed.
    m_defaultSeparator = 0;
    MembersToControls();
    UpdateControls();
}

// Each load starts from nothing: the lines, the table and the lists' rows are released, and
// AnalyzeStructure then drops every association. Changing the separator or the encoding therefore
// loses the columns already given.
void CCsvImportDlg::LoadFile() {
    const int codePage =
        m_encodingList->currentData().toInt() == EncodingCp1251 ? CsvTextFile::Cp1251 : CsvTextFile::Utf8;
    m_lines.Clear();
    ReleaseRows();
    ShowWait(u"Програмата чете информацията от файла. Моля, почакайте..."_s);
    // A file that cannot be read shows as a file without lines; one that is not in the chosen
    // encoding is refused, naming the encoding.
    m_notInEncoding =
        CsvTextFile::ReadLines(m_filePath, codePage, CsvTable::SeparatorChar(m_separator), &m_lines,
                               &UiWait::PumpWaitingEvents) == CsvTextFile::Reading::NotInEncoding;
    if (m_notInEncoding) {
        HideWait();
        ShowMessageBox(u"Файлът не може да бъде прочетен с избраното кодиране „%1“. Изберете в списъка "
                       u"кодирането, в което е записан файлът."_s.arg(
                           EncodingName(m_encodingList->currentData().toInt())),
                       mb::Ok | mb::IconError);
    }
    // With 10 lines, the range becomes 1 to 10. With no lines, the first row becomes 0 and the
    // last row is left as it was.
    m_totalRows = int(m_lines.Count());
    if (m_totalRows > 0) {
        m_firstRow = 1;
        m_lastRow = m_totalRows;
    } else {
        m_firstRow = 0;
    }
    MembersToControls();
    UiWait::PumpWaitingEvents();
    AnalyzeStructure();
    UpdateControls();
}

// The column count comes from the first line alone. If it splits into 3, the free list gets
// entries for columns 1 to 3. Each list gets a "№" column of width 45 at position 0, then columns
// 1 to 3 of width 150. Every field's column is reset, because the old column numbers may not exist
// in the new structure.
void CCsvImportDlg::AnalyzeStructure() {
    ShowWait(u"Програмата анализира структурата на данните..."_s);
    m_writing = true;
    m_freeColumns->clear();
    m_associations->clear();
    m_writing = false;
    for (CCsvField& field : m_fields)
        field.column = -1;
    ReleaseRows();
    CSortedListCtrl* const lists[] = {m_preview, m_targetList};
    // A file without lines gets no columns and no rows, and the association lists stay empty.
    if (m_lines.IsEmpty()) {
        HideWait();
        return;
    }
    const int columnCount = CsvTable::ColumnCountOf(m_lines.Line(0), CsvTable::SeparatorChar(m_separator));
    for (int column = 1; column <= columnCount; ++column) {
        auto* entry = new QListWidgetItem(ColumnCaption(column), m_freeColumns);
        entry->setData(Qt::UserRole, column);
        for (CSortedListCtrl* list : lists) {
            if (list == nullptr)
                continue;
            if (column == 1)
                list->InsertColumn(0, u"№"_s, Qt::AlignLeft, 45);
            list->InsertColumn(column, ColumnCaption(column), Qt::AlignLeft, 150);
        }
    }
    UiWait::PumpWaitingEvents();
    FillRows();
}

// Both lists let go of their rows before the shared table they read from is emptied.
void CCsvImportDlg::ReleaseRows() {
    for (CSortedListCtrl* list : {m_preview, m_targetList})
        ReleaseCsvRows(list);
    m_table->Clear();
}

void CCsvImportDlg::FillRows() {
    ShowWait(u"Програмата визуализира прочетените структурирани данни..."_s);
    UiWait::PumpWaitingEvents();
    // The table is built from the lines with the current separator; every list cell is then read
    // from it on demand through the callback.
    m_table->Build(m_lines, CsvTable::SeparatorChar(m_separator));
    // Both lists read the one table; the caller's list keeps it after the dialog has gone.
    const std::shared_ptr<const CsvTable> table = m_table;
    for (CSortedListCtrl* list : {m_preview, m_targetList}) {
        if (list == nullptr)
            continue;
        list->SetOwnerData([table](int row, int column) { return table->Cell(row, column); });
        // The row count tells each list how many rows to ask the callback for.
        list->SetItemCount(table->RowCount());
    }
    HideWait();
}

// Writes the members into the controls with m_writing set. UpdateControls returns while it is set,
// so it never reads half-written controls back.
void CCsvImportDlg::MembersToControls() {
    m_writing = true;
    m_fromStartBox->setChecked(m_fromStart == 1);
    m_toEndBox->setChecked(m_toEnd == 1);
    m_defaultSeparatorBox->setChecked(m_defaultSeparator == 1);
    m_firstRowBox->setText(QString::number(m_firstRow));
    m_lastRowBox->setText(QString::number(m_lastRow));
    m_totalRowsBox->setText(QString::number(m_totalRows));
    // An empty separator (one that no entry begins) selects none: taken as the first entry, it would
    // keep the detection from trying ",".
    int separatorIndex = -1;
    // The first entry whose text begins with the separator, case aside, is chosen.
    for (int index = 0; !m_separator.isEmpty() && index < m_separatorList->count(); ++index) {
        if (m_separatorList->itemText(index).startsWith(m_separator, Qt::CaseInsensitive)) {
            separatorIndex = index;
            break;
        }
    }
    m_separatorList->setCurrentIndex(separatorIndex);
    m_writing = false;
}

// The inverse of MembersToControls: afterwards the members hold what the controls show. A box with
// no number reads as 0, and no chosen separator entry gives an empty separator. Each arrow button
// is enabled only when its list's current entry is also selected.
void CCsvImportDlg::UpdateControls() {
    if (m_writing)
        return;
    m_fromStart = m_fromStartBox->isChecked() ? 1 : 0;
    m_toEnd = m_toEndBox->isChecked() ? 1 : 0;
    m_defaultSeparator = m_defaultSeparatorBox->isChecked() ? 1 : 0;
    m_firstRow = ReadNumber(m_firstRowBox);
    m_lastRow = ReadNumber(m_lastRowBox);
    m_totalRows = ReadNumber(m_totalRowsBox);
    m_separator = m_separatorList->currentIndex() >= 0 ? m_separatorList->currentText() : QString();
    m_firstRowBox->setReadOnly(m_fromStart == 1);
    m_lastRowBox->setReadOnly(m_toEnd == 1);
    m_separatorList->setEnabled(m_defaultSeparator == 0);
    m_associate->setEnabled(m_freeColumns->currentItem() != nullptr &&
                            m_freeColumns->currentItem()->isSelected());
    m_remove->setEnabled(m_associations->currentItem() != nullptr &&
                         m_associations->currentItem()->isSelected());
}

// Pumps waiting events so the box paints before the blocking work that follows.
void CCsvImportDlg::ShowWait(const QString& text) {
    if (m_waitBox == nullptr)
        return;
    m_waitBox->SetText(text);
    m_waitBox->show();
    UiWait::PumpWaitingEvents();
}

void CCsvImportDlg::HideWait() {
    if (m_waitBox != nullptr)
        m_waitBox->hide();
}

// The number of associations is capped at the number of fields: with 4 fields and 4 associations,
// 4 + 1 > 4 refuses another. CCsvAssocDlg writes the column into the chosen field itself. Here
// only the entry moves to the associations list, with its text joined to the field caption by " ->
// ".
void CCsvImportDlg::OnAssociate() {
    QListWidgetItem* entry = m_freeColumns->currentItem();
    if (entry == nullptr || !entry->isSelected())
        return;
    if (m_associations->count() + 1 > m_fields.size()) {
        ShowMessageBox(u"Вече сте избрали максималния брой полета за импорт."_s, mb::Ok | mb::IconError);
        return;
    }
    const int column = ColumnOf(entry);
    CCsvAssocDlg association(this, column);
    if (association.exec() != QDialog::Accepted)
        return;
    auto* joined = new QListWidgetItem(entry->text() + u" -> "_s + association.ChosenCaption());
    joined->setData(Qt::UserRole, column);
    m_writing = true;
    m_associations->addItem(joined);
    // takeItem hands the entry over, so it is deleted here.
    delete m_freeColumns->takeItem(m_freeColumns->row(entry));
    m_writing = false;
    UpdateControls();
}

// The free-list entry is rebuilt from the text before " -> " and added at the end of that list,
// not at its old place. Only the first field holding this column is cleared.
void CCsvImportDlg::OnRemoveAssociation() {
    QListWidgetItem* entry = m_associations->currentItem();
    if (entry == nullptr || !entry->isSelected())
        return;
    const QString text = entry->text();
    const int column = ColumnOf(entry);
    m_writing = true;
    delete m_associations->takeItem(m_associations->row(entry));
    const qsizetype arrow = text.indexOf(u" -> "_s);
    auto* returned = new QListWidgetItem(arrow >= 0 ? text.left(arrow) : text);
    returned->setData(Qt::UserRole, column);
    m_freeColumns->addItem(returned);
    m_writing = false;
    for (CCsvField& field : m_fields) {
        if (field.column == column) {
            field.column = -1;
            break;
        }
    }
    UpdateControls();
}

// UpdateControls runs first, so m_fromStart reflects the box just clicked. A ticked box sets the
// first row to 1; an unticked one puts the cursor in the row box for typing.
void CCsvImportDlg::OnFromStart() {
    UpdateControls();
    if (m_fromStart == 1) {
        m_firstRow = 1;
        MembersToControls();
    } else {
        FocusAndSelectAll(m_firstRowBox);
    }
}

// Works like OnFromStart, for the last row, which becomes the total line count.
void CCsvImportDlg::OnToEnd() {
    UpdateControls();
    if (m_toEnd == 1) {
        m_lastRow = m_totalRows;
        MembersToControls();
    } else {
        FocusAndSelectAll(m_lastRowBox);
    }
}

// The row number is read from the "№" column of the selected row: a row showing 7 makes 7 the
// first row. The from-start box is cleared, so the row box becomes editable again.
void CCsvImportDlg::OnPreviewDblClk() {
    const int row = m_preview->GetFirstSelectedItem();
    if (row < 0)
        return;
    if (ShowMessageBox(u"Желаете ли това да е началния ред?"_s, mb::YesNo | mb::IconQuestion) != mb::IdYes)
        return;
    m_fromStart = 0;
    m_firstRow = m_preview->GetItemText(row, 0).toInt();
    MembersToControls();
    UpdateControls();
}

// Only a ticked box fetches a separator. It is shown in the list, and the file is read again only
// through OnSeparatorChanged.
void CCsvImportDlg::OnDefaultSeparator() {
    UpdateControls();
    if (m_defaultSeparator == 1) {
        CBrinvastelDoc::GetCsvSeparator(&m_separator, 1);
        MembersToControls();
    }
}

// UpdateControls runs before the load so that m_separator takes the entry just chosen.
void CCsvImportDlg::OnSeparatorChanged() {
    UpdateControls();
    LoadFile();
}

// LoadFile takes the encoding from the list itself, so nothing needs reading first.
void CCsvImportDlg::OnEncodingChanged() {
    LoadFile();
}

// The registered factory copies the caller's fields in and runs the dialog. On cancel it returns 0
// and leaves the fields untouched. On OK each caller field gets the column of the dialog field
// with its id. When asked for, the range gets the first and last row and a test that keeps the
// shared table alive after the dialog has gone.
void CCsvImportDlg::Install() {
    SetCsvImportDialog([](CBrinvastelDoc& doc, const QString& path, QList<CCsvField>& fields,
                          CSortedListCtrl* targetList, CsvRowRange* rows, QWidget* parent) {
        CCsvImportDlg dialog(&doc, path, targetList, parent);
        // Columns the caller passes in do not survive, because every load resets them to -1.
        for (const CCsvField& field : fields)
            dialog.AddField(field);
        if (dialog.DoModal() != QDialog::Accepted)
            return 0;
        for (CCsvField& field : fields) {
            if (const CCsvField* chosen = dialog.FindField(field.id))
                field.column = chosen->column;
        }
        if (rows != nullptr) {
            rows->first = dialog.FirstRow();
            rows->last = dialog.LastRow();
            rows->fits = [table = dialog.Table()](int row) { return table->Fits(row); };
        }
        return 1;
    });
}
