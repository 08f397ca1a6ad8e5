#pragma once

#include "app/settings/SalesSettings.h"
#include "app/settings/SettingsPage.h"

class QComboBox;
class RadioChoice;

// The sales page of the settings sheet, "Продажби и фактуриране": the default kind of sale, how
// invoices and stock notes are printed, the last customer, equal lines and the settling of debts.
class CSettingsSales : public SettingsValuesPage<SalesSettings> {
    Q_OBJECT
public:
    CSettingsSales(CBrinvastelDoc& doc, QWidget* parent);

protected:
    SalesSettings Load() override;
    void ShowValues() override;
    SalesSettings ReadControls() const override;
    void Store(const SalesSettings& loaded, const SalesSettings& now) override;

private:
    void BuildPrintColumn(class QVBoxLayout* column);
    void BuildOptionsColumn(class QVBoxLayout* column);
    // The two dependent boxes work only while old debts are settled.
    void RefreshDebtBoxes();
    void OnTitleChosen(int index);

    RadioChoice* m_sellOp = nullptr;
    QCheckBox* m_codesOnInvoices = nullptr;
    QCheckBox* m_paymentDate = nullptr;
    QCheckBox* m_stockNoteNumber = nullptr;
    QComboBox* m_copies = nullptr;
    QCheckBox* m_codesOnStockNotes = nullptr;
    QCheckBox* m_noPrices = nullptr;
    QCheckBox* m_partnerFullData = nullptr;
    QComboBox* m_title = nullptr;
    QCheckBox* m_directPrint = nullptr;
    QCheckBox* m_condensedPrint = nullptr;
    QCheckBox* m_lastCustomer = nullptr;
    QCheckBox* m_joinEqual = nullptr;
    QCheckBox* m_lastItemType = nullptr;
    QCheckBox* m_coverCustomer = nullptr;
    QCheckBox* m_coverOur = nullptr;
    QCheckBox* m_coverPrompt = nullptr;
};
