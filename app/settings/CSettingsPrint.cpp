/*
 * Builds the print and other-options page in two columns and moves PrintSettings between the
 * stored settings and its controls. Load and Store go through LoadPrintSettings and
 * StorePrintSettings without the document. ShowValues fills the controls from m_values, and
 * ReadControls starts from m_values, so anything kept only there, such as the printer name,
 * reaches the store. RefreshLogoGroup ties the logo boxes, the pre-printed form box and the height
 * together, and writes the form and height back into m_values. The logo source and the
 * supply-price box only display values and are not read back.
 */
#include "app/settings/CSettingsPrint.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/settings/RadioChoice.h"
#include "app/shell/widgets/BalloonMessages.h"
#include "helperfunc/CNumericEdit.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/PrintJob.h"

#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// These are the object names of controls built directly here, set as decimal text.
constexpr int IdcLogoPath = 1652;
constexpr int IdcChooseLogo = 1653;
constexpr int IdcCodeWidth = 1837;
constexpr int IdcImportEncoding = 1784;
constexpr int IdcExportEncoding = 1785;
// These are the radio values of the logo source; ShowValues maps a non-zero logoFromDbFolder to 1
// and anything else to 0.
constexpr int LogoFromDbFolder = 1;
constexpr int LogoFromFile = 0;
// This is the largest width in millimetres accepted without a warning, matching the label's
// 10-50mm.
constexpr int LargestCodeColumnWidth = 50;

QComboBox* AddEncodingList(QVBoxLayout* layout, int controlId, const QString& label) {
    auto* row = new QHBoxLayout;
    auto* caption = new QLabel(label);
    auto* list = new QComboBox;
    list->setObjectName(QString::number(controlId));
    // The stored encoding is the item data, not the row: 0 for UTF-8 and 1 for CP1251.
    list->addItem(u"Unicode UTF-8"_s, 0);
    list->addItem(u"CP1251"_s, 1);
    caption->setBuddy(list);
    row->addWidget(caption);
    row->addWidget(list, 1);
    layout->addLayout(row);
    return list;
}

void SelectByData(QComboBox* list, int value) {
    // A value with no item makes findData return -1, which becomes row 0. A stored 5 therefore
    // shows as UTF-8 and is read back as 0.
    list->setCurrentIndex(qMax(0, list->findData(value)));
}

} // namespace

CSettingsPrint::CSettingsPrint(CBrinvastelDoc& doc, QWidget* parent) : SettingsValuesPage(doc, parent) {
    LayOutColumns([this](QVBoxLayout* column) { BuildLogoColumn(column); },
                  [this](QVBoxLayout* column) { BuildOptionsColumn(column); });
}

void CSettingsPrint::BuildLogoColumn(QVBoxLayout* column) {
    QVBoxLayout* logo = GroupLayout(AddGroup(column, u"отпечатване на фирмено лого върху документи"_s));
    // In the order of the kinds of document (CBrinvastelDoc::LogoDocument).
    const std::pair<int, QString> documents[] = {{1654, u"върху фактурите и проформа фактурите"_s},
                                                 {1655, u"върху стоковите разписки"_s},
                                                 {1456, u"върху гаранционните карти"_s},
                                                 {1457, u"върху офертите"_s},
                                                 {1458, u"върху заявките"_s}};
    // The boxes go into m_printLogo in array order, and ShowValues and ReadControls index
    // printLogo by that position.
    for (const auto& [id, caption] : documents) {
        QCheckBox* box = AddCheck(logo, id, caption);
        connect(box, &QCheckBox::clicked, this, &CSettingsPrint::RefreshLogoGroup);
        m_printLogo.append(box);
    }
    // Clicks on this box rerun RefreshLogoGroup, like clicks on the document boxes.
    m_logoOnForm = AddCheck(logo, 1649, u"логото е отпечатано върху готова бланка и има височина:"_s);
    connect(m_logoOnForm, &QCheckBox::clicked, this, &CSettingsPrint::RefreshLogoGroup);
    auto* heights = new QHBoxLayout;
    // The values are heights in millimetres, with 0 for none; every pick reruns RefreshLogoGroup.
    m_logoHeight = new RadioChoice(heights,
                                   {{1657, 0, u"не е зададена"_s},
                                    {1656, 20, u"20мм"_s},
                                    {1426, 40, u"40мм"_s},
                                    {1427, 60, u"60мм"_s},
                                    {1428, 80, u"80мм"_s},
                                    {1429, 100, u"100мм"_s}},
                                   this);
    connect(m_logoHeight, &RadioChoice::chosen, this, &CSettingsPrint::RefreshLogoGroup);
    logo->addLayout(heights);
    m_logoSource = new RadioChoice(
        logo,
        {{1485, LogoFromDbFolder, u"логото се зарежда от файла \"logo.bmp\" в директорията на БД"_s},
         {1651, LogoFromFile, u"логото се зарежда от друг графичен файл:"_s}},
        this);
    auto* pathRow = new QHBoxLayout;
    m_logoPath = new CNumericEdit;
    m_logoPath->setObjectName(QString::number(IdcLogoPath));
    m_logoPath->SetAllowText(1, 0);
    // The field is read-only, so the path changes only through the file chooser.
    m_logoPath->setReadOnly(true);
    auto* choose = new QPushButton(u"..."_s);
    choose->setObjectName(QString::number(IdcChooseLogo));
    // Enter stays with the sheet's OK.
    choose->setAutoDefault(false);
    connect(choose, &QPushButton::clicked, this, &CSettingsPrint::OnChooseLogoFile);
    pathRow->addWidget(m_logoPath, 1);
    pathRow->addWidget(choose);
    logo->addLayout(pathRow);

    QVBoxLayout* print = GroupLayout(AddGroup(column, u"опции за печат"_s));
    m_autoOrientation = AddCheck(print, 1658, u"автоматична корекция на ориентацията на листа"_s);
    m_economic = AddCheck(print, 1659, u"отпечатвай документите и справките в икономичен режим"_s);
    m_leftMargin = AddCheck(print, 1660, u"отпечатвай документите с 20мм отстъп вляво"_s);
    m_defaultPrinter = AddCheck(print, 1676, u"печат на принтера по подразбиране на операционната с-ма"_s);
    // Connected to clicked, so the printer dialog opens only on a user's click, not when
    // ShowValues sets the box.
    connect(m_defaultPrinter, &QCheckBox::clicked, this, &CSettingsPrint::OnDefaultPrinterClicked);
    auto* widthRow = new QHBoxLayout;
    auto* widthLabel = new QLabel(u"Макс. размер на колоната за ном. код (0=авт. или 10-50мм):"_s);
    m_codeWidth = new CNumericEdit;
    m_codeWidth->setObjectName(QString::number(IdcCodeWidth));
    m_codeWidth->SetAllowText(0, 1);
    m_codeWidth->SetAllowNegative(0);
    m_codeWidth->SetMaxPrecision(1, 0);
    // At most three characters are allowed, so any value from 100 up is caught by the warning on
    // change.
    m_codeWidth->setMaxLength(3);
    widthLabel->setBuddy(m_codeWidth);
    // This warns while the user types; the text is kept and ReadControls reads it as an integer.
    connect(m_codeWidth, &CNumericEdit::textChanged, this, &CSettingsPrint::OnCodeColumnWidthChanged);
    widthRow->addWidget(widthLabel);
    widthRow->addWidget(m_codeWidth);
    print->addLayout(widthRow);

    QVBoxLayout* font = GroupLayout(AddGroup(column, u"големина на шрифта в документите и справките"_s));
    m_fontSize = new RadioChoice(
        font, {{1661, 0, u"малък шрифт"_s}, {1662, 1, u"нормален шрифт"_s}, {1663, 2, u"голям шрифт"_s}},
        this);
}

void CSettingsPrint::BuildOptionsColumn(QVBoxLayout* column) {
    QVBoxLayout* other = GroupLayout(AddGroup(column, u"други настройки"_s));
    m_dbPath = AddCheck(other, 1665, u"отпечатвай пътя към текущата база данни в справките"_s);
    m_autoDpi = AddCheck(other, 1675, u"широчина на колоните според мащаба на монитора"_s);
    m_autoUpdate = AddCheck(other, 1666, u"автоматична проверка за по-нова версия при стартиране"_s);

    QVBoxLayout* modules = GroupLayout(AddGroup(column, u"настройки на други модули"_s));
    m_codesOnOffers = AddCheck(modules, 1668, u"отпечатвай номенкл. код на артикулите в офертите"_s);
    m_codesOnPricelists =
        AddCheck(modules, 1677, u"отпечатвай номенкл. код на артикулите в ценовите листи"_s);
    // The program does not keep this option: the box only shows it.
    m_noSupplyPrices = AddShownCheck(modules, 1669, u"отпечатвай складовите разписки (доставките) без цени"_s,
                                     CBrinvastelDoc::GetNoSupplyNotePrices() != 0);
    m_cashAutoSaldo =
        AddCheck(modules, 1670, u"авт. преизчисляване на салдата в модул \"Приходи и разходи\""_s);

    QVBoxLayout* csv = GroupLayout(AddGroup(column, u"опции за експорт и импорт в CSV формат"_s));
    csv->addWidget(new QLabel(u"разделител на полетата:"_s));
    // The values come from PrintSettings and are stored as given.
    m_csvSeparator = new RadioChoice(
        csv,
        {{1667, PrintSettings::LocaleSeparator, u"автоматично зададеният в настройките на MS Windows"_s},
         {1671, PrintSettings::Comma, u"запетая (\",\")"_s},
         {1672, PrintSettings::Semicolon, u"точка и запетая (\";\")"_s},
         {1673, PrintSettings::Tab, u"табулация \"{tab}\""_s}},
        this);
    m_csvCompatibility = AddCheck(csv, 1674, u"експорт в режим на съвместимост"_s);
    m_importEncoding = AddEncodingList(csv, IdcImportEncoding, u"Кодировка на знаците при импорт:"_s);
    m_exportEncoding = AddEncodingList(csv, IdcExportEncoding, u"Кодировка на знаците при експорт:"_s);
}

PrintSettings CSettingsPrint::Load() {
    return LoadPrintSettings();
}

void CSettingsPrint::ShowValues() {
    // There is one box per document kind, five in all, and a non-zero stored flag shows as
    // checked.
    for (int kind = 0; kind < int(m_printLogo.size()); ++kind)
        m_printLogo[kind]->setChecked(m_values.printLogo[kind] != 0);
    m_logoOnForm->setChecked(m_values.logoOnForm != 0);
    m_logoHeight->Select(m_values.logoHeight);
    m_logoSource->Select(m_values.logoFromDbFolder != 0 ? LogoFromDbFolder : LogoFromFile);
    // The program keeps no logo source: the buttons only show it.
    m_logoSource->SetEnabled(false);
    m_logoPath->setText(m_values.logoFilePath);
    m_autoOrientation->setChecked(m_values.autoSetPrintOrientation != 0);
    m_economic->setChecked(m_values.economicPrintMode != 0);
    m_leftMargin->setChecked(m_values.leftMarginEnabled != 0);
    m_defaultPrinter->setChecked(m_values.defaultPrinter != 0);
    // A stored 0, the automatic width, shows as the text 0.
    m_codeWidth->setText(QString::number(m_values.codeColumnWidth));
    m_fontSize->Select(m_values.itemsFontSize);
    m_dbPath->setChecked(m_values.printReportDbPath != 0);
    m_autoDpi->setChecked(m_values.autoDpi != 0);
    m_autoUpdate->setChecked(m_values.autoUpdateCheck != 0);
    m_codesOnOffers->setChecked(m_values.codesOnOffers != 0);
    m_codesOnPricelists->setChecked(m_values.codesOnPricelists != 0);
    m_cashAutoSaldo->setChecked(m_values.cashRegisterAutoSaldo != 0);
    m_csvSeparator->Select(m_values.csvSeparator);
    m_csvCompatibility->setChecked(m_values.csvExportCompatibilityMode != 0);
    SelectByData(m_importEncoding, m_values.csvEncodingForImport);
    SelectByData(m_exportEncoding, m_values.csvEncodingForExport);
    // This is applied last so the logo group's enabled states follow the loaded boxes. With no
    // form chosen, it also resets the height to 0.
    RefreshLogoGroup();
}

PrintSettings CSettingsPrint::ReadControls() const {
    PrintSettings values = m_values;
    for (int kind = 0; kind < int(m_printLogo.size()); ++kind)
        values.printLogo[kind] = CheckValue(m_printLogo[kind]);
    values.logoOnForm = CheckValue(m_logoOnForm);
    // A height counts only with the pre-printed form: with the form off and 40 selected, the
    // stored height is 0.
    values.logoHeight = values.logoOnForm != 0 ? m_logoHeight->Value() : 0;
    values.logoFilePath = m_logoPath->text();
    values.autoSetPrintOrientation = CheckValue(m_autoOrientation);
    values.economicPrintMode = CheckValue(m_economic);
    values.leftMarginEnabled = CheckValue(m_leftMargin);
    values.defaultPrinter = CheckValue(m_defaultPrinter);
    // Empty text reads as 0, the automatic width.
    values.codeColumnWidth = m_codeWidth->text().toInt();
    values.itemsFontSize = m_fontSize->Value();
    values.printReportDbPath = CheckValue(m_dbPath);
    values.autoDpi = CheckValue(m_autoDpi);
    values.autoUpdateCheck = CheckValue(m_autoUpdate);
    values.codesOnOffers = CheckValue(m_codesOnOffers);
    values.codesOnPricelists = CheckValue(m_codesOnPricelists);
    values.cashRegisterAutoSaldo = CheckValue(m_cashAutoSaldo);
    values.csvSeparator = m_csvSeparator->Value();
    values.csvExportCompatibilityMode = CheckValue(m_csvCompatibility);
    // Encodings are taken from the item data, matching what SelectByData looks up.
    values.csvEncodingForImport = m_importEncoding->currentData().toInt();
    values.csvEncodingForExport = m_exportEncoding->currentData().toInt();
    return values;
}

void CSettingsPrint::RefreshLogoGroup() {
    // The form box matters only if a logo goes on at least one document kind.
    const bool anyDocument = std::any_of(m_printLogo.begin(), m_printLogo.end(),
                                         [](const QCheckBox* box) { return box->isChecked(); });
    EnableOrClear(m_logoOnForm, anyDocument);
    // This is read after EnableOrClear so it sees the box as that call left it.
    const bool onForm = m_logoOnForm->isChecked();
    if (!onForm)
        m_logoHeight->Select(0);
    m_logoHeight->SetEnabled(onForm);
    // Keeps the form and height in m_values matching the controls after every change in the group.
    m_values.logoOnForm = onForm ? 1 : 0;
    m_values.logoHeight = onForm ? m_logoHeight->Value() : 0;
}

void CSettingsPrint::OnChooseLogoFile() {
    // The dialog starts from the current path; a cancelled dialog returns empty and changes
    // nothing.
    const QString chosen = FileDialog::GetOpenFileName(
        u"Избор на лого..."_s, m_logoPath->text(),
        u"Графични файлове (*.bmp; *.jpg; *.png; *.tif)|*.bmp; *.jpg; *.png; *.tif||"_s);
    if (chosen.isEmpty())
        return;
    static const QStringList extensions{u".bmp"_s, u".jpg"_s, u".png"_s, u".tif"_s};
    // Only the last four characters, lower-cased, are checked: LOGO.PNG passes as .png, and
    // photo.jpeg fails as jpeg.
    if (!extensions.contains(chosen.right(4).toLower())) {
        ShowMessageBox(
            u"Форматът на избрания файл не отговаря на графичните формати, поддържани от програмата. "
            u"Моля, изберете файл с разширение BMP, JPG, PNG или TIF."_s,
            mb::Ok | mb::IconError);
        return;
    }
    // The absolute path is shown and the file source is selected, even though the source buttons
    // are disabled.
    m_logoPath->setText(QFileInfo(chosen).absoluteFilePath());
    m_logoSource->Select(LogoFromFile);
}

void CSettingsPrint::OnDefaultPrinterClicked(bool checked) {
    // Checking the box clears the printer name and leaves printing to the system's default
    // printer.
    if (checked) {
        m_values.printerName.clear();
        return;
    }
    QPrinter printer;
    // Unchecking the box asks for a printer. A cancelled dialog, or one that gives no printer
    // name, checks the box again, so unchecking only sticks once a name is chosen.
    if (PrintJob::RunPrintDialog(printer, this) != QDialog::Accepted || printer.printerName().isEmpty()) {
        m_defaultPrinter->setChecked(true);
        return;
    }
    // The name is kept only in m_values, and ReadControls copies it from there.
    m_values.printerName = printer.printerName();
}

void CSettingsPrint::OnCodeColumnWidthChanged(const QString& text) {
    // Only values above 50 raise the balloon: 75 does, while 0 and 30 pass.
    if (text.toInt() > LargestCodeColumnWidth)
        ShowBalloonAtWindow(u"Невалидна стойност"_s,
                            u"Допустимата широчина е 0 (автоматично) или от 10 до 50мм."_s, m_codeWidth);
}

// Hands both the loaded and the current values on; this page compares nothing itself.
void CSettingsPrint::Store(const PrintSettings& loaded, const PrintSettings& now) {
    StorePrintSettings(loaded, now);
}
