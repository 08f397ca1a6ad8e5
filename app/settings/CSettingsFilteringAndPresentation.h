#pragma once

#include "app/settings/BasicSettings.h"
#include "app/settings/SettingsPage.h"

class CNumericEdit;
class QPushButton;
class RadioChoice;

// The basic page of the settings sheet, "Основни настройки": list filters, the item search mode,
// the period filter of document lists, item order and code kind, the fixed price precisions, the
// archive options and selling without stock.
class CSettingsFilteringAndPresentation : public SettingsValuesPage<BasicSettings> {
    Q_OBJECT
public:
    CSettingsFilteringAndPresentation(CBrinvastelDoc& doc, QWidget* parent);

protected:
    BasicSettings Load() override;
    void ShowValues() override;
    BasicSettings ReadControls() const override;
    void Store(const BasicSettings& loaded, const BasicSettings& now) override;

private:
    void BuildFilterColumn(class QVBoxLayout* column);
    void BuildCodesAndArchiveColumn(class QVBoxLayout* column);
    // The "..." button works only while the archives go to another folder.
    void RefreshControls();
    void OnAutoHideClicked(bool checked);
    void OnBackupChoice(int choice);
    void OnBrowseBackupFolder();

    QCheckBox* m_showHiddenItems = nullptr;
    QCheckBox* m_autoHideZero = nullptr;
    QCheckBox* m_showHiddenPartners = nullptr;
    RadioChoice* m_searchMode = nullptr;
    QCheckBox* m_contragentSearch = nullptr;
    RadioChoice* m_docListMode = nullptr;
    RadioChoice* m_itemSort = nullptr;
    RadioChoice* m_itemCodes = nullptr;
    RadioChoice* m_backupType = nullptr;
    RadioChoice* m_backupChoice = nullptr;
    CNumericEdit* m_backupFolder = nullptr;
    QPushButton* m_browse = nullptr;
    QCheckBox* m_archivePrompt = nullptr;
    QCheckBox* m_autoVerify = nullptr;
    QCheckBox* m_sellsOnZero = nullptr;
};
