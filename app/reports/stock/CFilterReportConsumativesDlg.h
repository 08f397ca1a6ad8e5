#pragma once

#include "app/reports/stock/CReportFilterPanel.h"

#include <QStringList>
#include <memory>

class CNomenclatureSelectionDlg;
class QCheckBox;

// The consumption report's filter panel "филтър - вложени материали": the period, the report type,
// which data sets are reported (materials of sold recipe items, materials consumed in production),
// the products and services whose materials are wanted (marked in the item picker), the item groups
// and the customers the sold materials are limited to.
class CFilterReportConsumativesDlg : public CReportFilterPanel {
    Q_OBJECT
public:
    enum Control {
        IdcPeriodButton = 1498,
        IdcSoldMaterials = 1065,
        IdcProductionMaterials = 1175,
        IdcSearch = 1761,
        IdcCustomers = 1160,
        IdcDropShown = 9,
        IdcChooseRecipes = 7,
        IdcNoRecipeFilter = 8,
    };
    // The report number its report type is remembered under.
    static constexpr int ReportNumber = 4;

    CFilterReportConsumativesDlg(CBrinvastelDoc& doc, QWidget* ownerView);
    ~CFilterReportConsumativesDlg() override;

    // The data sets as last applied.
    int IncludesSoldMaterials() const { return m_appliedSold ? 1 : 0; }
    int IncludesProductionMaterials() const { return m_appliedProduction ? 1 : 0; }
    // The codes of the products and services marked in the item picker at the last apply, in
    // marking order; empty when none was marked.
    QStringList GetSelectedParentCodes() const { return m_appliedRecipeCodes; }
    // The item picker in which the products and services are marked.
    CNomenclatureSelectionDlg* Picker() const { return m_picker.get(); }

    // "Избор на изделия или услуги": the item picker, where the operator marks the items.
    void OnChooseRecipes();
    // "Без филтър" of the recipes: the marks of the items listed in the picker go.
    void OnNoRecipeFilter();

protected:
    void UpdateData(bool fromControls) override;
    bool RefusesApply() override;
    void AfterApply() override;

private:
    void BuildControls();
    void OnSoldMaterialsClicked();
    // The customer list serves only the sold materials.
    void EnableCustomers();

    bool m_soldMaterials = true;
    bool m_productionMaterials = true;
    bool m_appliedSold = true;
    bool m_appliedProduction = true;
    QStringList m_appliedRecipeCodes;
    QCheckBox* m_soldCheck = nullptr;
    QCheckBox* m_productionCheck = nullptr;
    PartnerCheckList* m_customers = nullptr;
    std::unique_ptr<CNomenclatureSelectionDlg> m_picker;
};
