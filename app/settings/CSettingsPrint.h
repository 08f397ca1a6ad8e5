#pragma once

#include "app/settings/PrintSettings.h"
#include "app/settings/SettingsPage.h"

#include <QList>

class CNumericEdit;
class QComboBox;
class QPushButton;
class RadioChoice;

// The print and other page of the settings sheet, "Други настройки": the firm's logo, page
// orientation, economic mode, margin, font size, printer and code column width, the CSV options and
// a few options of other modules.
class CSettingsPrint : public SettingsValuesPage<PrintSettings> {
    Q_OBJECT
public:
    CSettingsPrint(CBrinvastelDoc& doc, QWidget* parent);

protected:
    PrintSettings Load() override;
    void ShowValues() override;
    PrintSettings ReadControls() const override;
    void Store(const PrintSettings& loaded, const PrintSettings& now) override;

private:
    void BuildLogoColumn(class QVBoxLayout* column);
    void BuildOptionsColumn(class QVBoxLayout* column);
    // Reads the logo group and enables its parts by the boxes: the height only for a logo on
    // a pre-printed form, the form only for a logo printed on some document.
    void RefreshLogoGroup();
    void OnChooseLogoFile();
    void OnDefaultPrinterClicked(bool checked);
    void OnCodeColumnWidthChanged(const QString& text);

    QList<QCheckBox*> m_printLogo;
    QCheckBox* m_logoOnForm = nullptr;
    RadioChoice* m_logoHeight = nullptr;
    RadioChoice* m_logoSource = nullptr;
    CNumericEdit* m_logoPath = nullptr;
    QCheckBox* m_autoOrientation = nullptr;
    QCheckBox* m_economic = nullptr;
    QCheckBox* m_leftMargin = nullptr;
    QCheckBox* m_defaultPrinter = nullptr;
    CNumericEdit* m_codeWidth = nullptr;
    RadioChoice* m_fontSize = nullptr;
    QCheckBox* m_dbPath = nullptr;
    QCheckBox* m_autoDpi = nullptr;
    QCheckBox* m_autoUpdate = nullptr;
    QCheckBox* m_codesOnOffers = nullptr;
    QCheckBox* m_codesOnPricelists = nullptr;
    QCheckBox* m_noSupplyPrices = nullptr;
    QCheckBox* m_cashAutoSaldo = nullptr;
    RadioChoice* m_csvSeparator = nullptr;
    QCheckBox* m_csvCompatibility = nullptr;
    QComboBox* m_importEncoding = nullptr;
    QComboBox* m_exportEncoding = nullptr;
};
