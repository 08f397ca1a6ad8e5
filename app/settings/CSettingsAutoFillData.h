#pragma once

#include "app/settings/AutoFillSettings.h"
#include "app/settings/RadioChoice.h"
#include "app/settings/SettingsPage.h"

class QComboBox;
class QVBoxLayout;

// The auto-fill page of the settings sheet, "Автоматично попълване на данни": which texts of a new
// document are filled in, the warnings about missing names, the numbering of new item codes and
// the shortcuts for adding several items at once.
class CSettingsAutoFillData : public SettingsValuesPage<AutoFillSettings> {
    Q_OBJECT
public:
    CSettingsAutoFillData(CBrinvastelDoc& doc, QWidget* parent);

protected:
    AutoFillSettings Load() override;
    void ShowValues() override;
    AutoFillSettings ReadControls() const override;
    void Store(const AutoFillSettings& loaded, const AutoFillSettings& now) override;

private:
    // The columns: the names and places filled in a document; the other options.
    void BuildNamesColumn(QVBoxLayout* left);
    void BuildOptionsColumn(QVBoxLayout* right);
    // A radio group of one fill mode: "не попълвай" and "попълвай последната въведена стойност"
    // and the choices the program does not offer (shown disabled).
    RadioChoice* AddModeGroup(class QBoxLayout* column, const QString& caption,
                              const QList<RadioChoice::Button>& buttons);
    void OnNumberingClicked(bool checked);
    void OnLengthChosen(int index);
    // Selects the list's item of the length, "без разрядност" when it has none.
    void SelectLength(int length);

    RadioChoice* m_nameMode = nullptr;
    QCheckBox* m_warnSupply = nullptr;
    QCheckBox* m_warnSell = nullptr;
    RadioChoice* m_compNameMode = nullptr;
    RadioChoice* m_placeMode = nullptr;
    RadioChoice* m_storeNameMode = nullptr;
    RadioChoice* m_osnovanieMode = nullptr;
    QCheckBox* m_vatReason = nullptr;
    QCheckBox* m_partnerCodes = nullptr;
    QCheckBox* m_numbering = nullptr;
    QComboBox* m_length = nullptr;
    QCheckBox* m_descriptions = nullptr;
    QCheckBox* m_skipQtty = nullptr;
    QCheckBox* m_skipPrice = nullptr;
};
