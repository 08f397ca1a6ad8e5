/*
 * Builds the basic settings page in two columns and moves BasicSettings between the document and
 * its controls. Load reads the values from the document, and ShowValues copies m_values into the
 * controls. ReadControls starts from m_values and overwrites what the page shows, and Store hands
 * the loaded and current values to StoreBasicSettings. The archive handlers write
 * m_values.backupChoice as they go, so a cancelled folder chooser can bring back the last accepted
 * choice. Some groups only display fixed values and are never read back.
 */
#include "app/settings/CSettingsFilteringAndPresentation.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/settings/RadioChoice.h"
#include "helperfunc/CNumericEdit.h"
#include "platform/Folders.h"
#include "platform/MessageBox.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// These are the object names of the folder field and its browse button, set as decimal text.
constexpr int IdcBackupFolder = 1644;
constexpr int IdcBrowse = 1647;

// A radio group that only shows a fixed choice.
void AddFixedChoice(QVBoxLayout* layout, const QList<RadioChoice::Button>& buttons, int checkedValue,
                    QObject* parent) {
    // No pointer is kept: the group is selected, disabled and not read by ReadControls, so these
    // choices do not reach Store.
    auto* choice = new RadioChoice(layout, buttons, parent);
    choice->Select(checkedValue);
    choice->SetEnabled(false);
}

} // namespace

CSettingsFilteringAndPresentation::CSettingsFilteringAndPresentation(CBrinvastelDoc& doc, QWidget* parent)
    : SettingsValuesPage(doc, parent) {
    LayOutColumns([this](QVBoxLayout* column) { BuildFilterColumn(column); },
                  [this](QVBoxLayout* column) { BuildCodesAndArchiveColumn(column); });
}

void CSettingsFilteringAndPresentation::BuildFilterColumn(QVBoxLayout* column) {
    QVBoxLayout* filters = GroupLayout(AddGroup(column, u"филтриране на данни"_s));
    m_showHiddenItems = AddCheck(filters, 1454, u"показвай скритите артикули"_s);
    m_autoHideZero = AddCheck(filters, 1456, u"автоматично скриване на артикулите с нулева наличност"_s);
    // clicked fires only on a user's click, not on setChecked, so ShowValues does not raise the
    // warning.
    connect(m_autoHideZero, &QCheckBox::clicked, this, &CSettingsFilteringAndPresentation::OnAutoHideClicked);
    m_showHiddenPartners = AddCheck(filters, 1455, u"показвай скритите контрагенти"_s);

    QVBoxLayout* search =
        GroupLayout(AddGroup(column, u"режим на търсене при добавяне на артикул към операция"_s));
    // Button values 0, 1 and 2 are what directSearchMode holds; ShowValues and ReadControls pass
    // them through unchanged.
    m_searchMode = new RadioChoice(search,
                                   {{1436, 0, u"изключен (показва се списъка с артикулите)"_s},
                                    {1437, 1, u"включен"_s},
                                    {1438, 2, u"включен при наличие на повече от 100 артикула"_s}},
                                   this);
    m_contragentSearch = AddCheck(search, 1650, u"автоматичен режим на търсене при избор на контрагент"_s);

    QVBoxLayout* period =
        GroupLayout(AddGroup(column, u"филтриране по период при зареждане на списъци с документи"_s));
    m_docListMode = new RadioChoice(period,
                                    {{1646, 0, u"без филтриране (показват се всички документи)"_s},
                                     {1426, 1, u"показвай документите от настоящата година"_s},
                                     {1427, 2, u"показвай документите от настоящия месец"_s}},
                                    this);

    QVBoxLayout* order = GroupLayout(AddGroup(column, u"подреждане на артикулите"_s));
    m_itemSort = new RadioChoice(order,
                                 {{1625, 0, u"подреждане на артикулите по тяхното наименование"_s},
                                  {1626, 1, u"подреждане на артикулите по техния код"_s}},
                                 this);
}

void CSettingsFilteringAndPresentation::BuildCodesAndArchiveColumn(QVBoxLayout* column) {
    // This is wrapped in a lambda so that AllowAdministratorChange runs each time a guard is
    // called, rather than once while the page is built.
    const auto administrator = [this] { return AllowAdministratorChange(); };

    QVBoxLayout* codes = GroupLayout(AddGroup(column, u"номенклатурни кодове на артикулите са:"_s));
    m_itemCodes = new RadioChoice(
        codes, {{1627, 0, u"буквено-цифрови кодове"_s}, {1628, 1, u"цифрови кодове"_s}}, this);
    m_itemCodes->SetGuard(administrator);

    // The precisions are fixed at two decimals; the page only shows them.
    AddFixedChoice(
        GroupLayout(AddGroup(column, u"точност при изчисление на доставните цени и себестойностите"_s)),
        {{1629, 2, u"0.00"_s}}, 2, this);
    AddFixedChoice(GroupLayout(AddGroup(column, u"точност при изчисление на продажните цени"_s)),
                   {{1633, 2, u"0.00"_s}}, 2, this);
    // The item picker shows sale prices without VAT.
    AddFixedChoice(
        GroupLayout(AddGroup(column, u"в екрана за избор на артикули продажните цени се показват:"_s)),
        {{1637, 0, u"без ДДС"_s}, {1638, 1, u"с влючен ДДС"_s}}, 0, this);

    QVBoxLayout* compression = GroupLayout(AddGroup(column, u"компресия на архивите"_s));
    m_backupType =
        new RadioChoice(compression,
                        {{1639, 0, u"ZLib (*.Z): по-бързо архивиране, но файловете са по-големи"_s},
                         {1640, 1, u"BZip2 (*.BZ2) - по-малки файлове, по-бавно архивиране"_s}},
                        this);
    m_backupType->SetGuard(administrator);

    QVBoxLayout* archives = GroupLayout(AddGroup(column, u"създаване и съхранение на архивите"_s));
    // The values are the BasicSettings constants that OnBackupChoice and RefreshControls compare
    // against.
    m_backupChoice = new RadioChoice(
        archives,
        {{1641, BasicSettings::DocumentsFolder, u"в директорията с документи на потребителя"_s},
         {1642, BasicSettings::DatabaseFolder, u"в директорията на базата данни"_s},
         {1643, BasicSettings::OtherFolder, u"в друга директория, избрана от потребителя"_s}},
        this);
    connect(m_backupChoice, &RadioChoice::chosen, this, &CSettingsFilteringAndPresentation::OnBackupChoice);
    auto* folderRow = new QHBoxLayout;
    // The field is read-only, so the path changes only through the radio group and the browse
    // button.
    m_backupFolder = new CNumericEdit;
    m_backupFolder->setObjectName(QString::number(IdcBackupFolder));
    m_backupFolder->SetAllowText(1, 0);
    m_backupFolder->setReadOnly(true);
    m_browse = new QPushButton(u"..."_s);
    m_browse->setObjectName(QString::number(IdcBrowse));
    // Enter stays with the sheet's OK.
    m_browse->setAutoDefault(false);
    connect(m_browse, &QPushButton::clicked, this, &CSettingsFilteringAndPresentation::OnBrowseBackupFolder);
    folderRow->addWidget(m_backupFolder, 1);
    folderRow->addWidget(m_browse);
    archives->addLayout(folderRow);
    m_archivePrompt = AddAdministratorCheck(archives, 1645, u"предлагай създаване на нов архив всеки ден"_s);
    m_autoVerify = AddCheck(archives, 1648, u"автоматично проверявай валидността на създадените архиви"_s);

    // This box is added to the column itself, outside any group.
    m_sellsOnZero =
        AddAdministratorCheck(column, 1649, u"изписването на артикули без наличност е разрешено"_s);
}

// Reads from the document this page was built with.
BasicSettings CSettingsFilteringAndPresentation::Load() {
    return LoadBasicSettings(Doc());
}

void CSettingsFilteringAndPresentation::ShowValues() {
    // Stored flags are integers, and any non-zero value shows as checked.
    m_showHiddenItems->setChecked(m_values.showHiddenItems != 0);
    m_autoHideZero->setChecked(m_values.autoHideZeroQttyItems != 0);
    m_showHiddenPartners->setChecked(m_values.showHiddenPartners != 0);
    m_searchMode->Select(m_values.directSearchMode);
    m_contragentSearch->setChecked(m_values.contragentSearch != 0);
    m_docListMode->Select(m_values.docListShowMode);
    m_itemSort->Select(m_values.itemSortMode);
    m_itemCodes->Select(m_values.itemCodesMode);
    m_backupType->Select(m_values.backupType);
    m_backupChoice->Select(m_values.backupChoice);
    // The folder text is shown as stored, whatever the choice; only OnBackupChoice and the browse
    // button replace it.
    m_backupFolder->setText(m_values.backupFolder);
    m_archivePrompt->setChecked(m_values.archiveAutoPrompt != 0);
    m_autoVerify->setChecked(m_values.autoVerifyBackup != 0);
    m_sellsOnZero->setChecked(m_values.sellsOnZero != 0);
    // This runs after the values are in, so the browse button matches the loaded choice.
    RefreshControls();
}

BasicSettings CSettingsFilteringAndPresentation::ReadControls() const {
    // Starting from m_values keeps unchanged any field that this page has no control for.
    BasicSettings values = m_values;
    values.showHiddenItems = CheckValue(m_showHiddenItems);
    values.autoHideZeroQttyItems = CheckValue(m_autoHideZero);
    values.showHiddenPartners = CheckValue(m_showHiddenPartners);
    values.directSearchMode = m_searchMode->Value();
    values.contragentSearch = CheckValue(m_contragentSearch);
    values.docListShowMode = m_docListMode->Value();
    values.itemSortMode = m_itemSort->Value();
    values.itemCodesMode = m_itemCodes->Value();
    values.backupType = m_backupType->Value();
    values.backupChoice = m_backupChoice->Value();
    values.backupFolder = m_backupFolder->text();
    values.archiveAutoPrompt = CheckValue(m_archivePrompt);
    values.autoVerifyBackup = CheckValue(m_autoVerify);
    values.sellsOnZero = CheckValue(m_sellsOnZero);
    return values;
}

void CSettingsFilteringAndPresentation::RefreshControls() {
    // The button is enabled only for OtherFolder. With the documents or database folder chosen,
    // the program sets the path.
    m_browse->setEnabled(m_backupChoice->Value() == BasicSettings::OtherFolder);
}

void CSettingsFilteringAndPresentation::OnAutoHideClicked(bool checked) {
    // Only turning the option on asks for confirmation; any answer but Yes unchecks the box again.
    if (!checked)
        return;
    if (ShowMessageBox(u"Внимание! При активиране на тази опция, всички артикули с нулева наличност ще бъдат "
                       u"скривани автоматично от програмата, докато не разрешите показването им. Сигурни ли "
                       u"сте, че желаете това?"_s,
                       mb::YesNo | mb::IconWarning) != mb::IdYes)
        m_autoHideZero->setChecked(false);
}

// The two fixed choices fill in their folder directly, and only the third opens a chooser. The
// field ends up matching the choice, or the old choice returns.
void CSettingsFilteringAndPresentation::OnBackupChoice(int choice) {
    if (choice == BasicSettings::DocumentsFolder) {
        m_backupFolder->setText(Folders::Documents());
    } else if (choice == BasicSettings::DatabaseFolder) {
        m_backupFolder->setText(CBrinvastelDoc::GetDBFolder(0));
    } else {
        // The chooser opens on the way to another folder; cancelled, the previous choice comes back.
        const QString folder = CBrinvastelDoc::BrowseForFolder(1);
        if (folder.isEmpty())
            m_backupChoice->Select(m_values.backupChoice);
        else
            m_backupFolder->setText(folder);
    }
    // Records the choice now shown as the one to fall back to. For example, with the database
    // folder stored, choosing another folder and cancelling reselects the database folder, and
    // m_values stays at it.
    m_values.backupChoice = m_backupChoice->Value();
    RefreshControls();
}

void CSettingsFilteringAndPresentation::OnBrowseBackupFolder() {
    // An empty field gets the database folder first, so it is not blank even when the chooser is
    // then cancelled.
    if (m_backupFolder->text().isEmpty())
        m_backupFolder->setText(CBrinvastelDoc::GetDBFolder(0));
    const QString folder = CBrinvastelDoc::BrowseForFolder(1);
    if (folder.isEmpty())
        return;
    m_backupFolder->setText(folder);
    // A picked folder means the third choice, both in the group and in m_values.
    m_backupChoice->Select(BasicSettings::OtherFolder);
    m_values.backupChoice = BasicSettings::OtherFolder;
    RefreshControls();
}

// Passes both snapshots on; this page does no comparing of its own.
void CSettingsFilteringAndPresentation::Store(const BasicSettings& loaded, const BasicSettings& now) {
    StoreBasicSettings(Doc(), loaded, now);
}
