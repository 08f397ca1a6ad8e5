#pragma once

#include "app/stockops/CProductionItem.h"

#include <QDialog>
#include <optional>

class CBrinvastelDoc;
class CNumericEdit;
class CSortedListCtrl;
class QLabel;

// One product line of a production operation: how many are made and, for this operation only,
// which materials go into one unit (added, changed or removed here; the product's stored recipe
// never changes). Mode 1 (new line) starts from the recipe, mode 0 (change) from the line's own
// materials. After OK the view reads m_quantity, m_ownPrice and m_workingLine.
class CNewProduction : public QDialog {
    Q_OBJECT
public:
    enum Control {
        IdcProductCode = 1021,
        IdcProductName = 1020,
        IdcQuantity = 1094,
        IdcMaterials = 1005,
        IdAddMaterial = 1062,
        IdEditMaterial = 1012,
        IdRemoveMaterials = 1013,
        IdOk = 1,
        IdCancel = 2,
        IdProductCard = 1526,
        IdShowMaterialSum = 34137,
    };

    CNewProduction(CBrinvastelDoc* doc, int costPrecision, CProductionItem* source, int mode,
                   QWidget* parent = nullptr);

    // mb::IdOk after OK, else mb::IdCancel.
    int DoModal();

    void OnAddMaterial();
    void OnEditMaterial();
    void OnRemoveMaterials();
    void OnShowMaterialSum();
    void OnShowProductCard();
    void UpdateButtons();
    void accept() override;

    CSortedListCtrl* MaterialList() const { return m_list; }
    CNumericEdit* QuantityEdit() const { return m_quantityEdit; }

    // Results.
    double m_quantity = 0.0;
    double m_ownPrice = 0.0;
    CProductionItem m_workingLine;

private:
    void BuildControls();
    void FillMaterials();
    // Writes a material's quantity, price and sum into the row.
    void SetMaterialCells(int row, const CProductionMaterial& material);
    // The working line's material of the item (by its row; a material that knows no row by its
    // code), or null.
    CProductionMaterial* FindMaterial(const QString& code, qint64 itemRow);
    // The material shown in the list's row, or null.
    CProductionMaterial* MaterialOfRow(int row);
    // The product's code as its item's row has it now (its card may have given it another); nothing
    // after a reported failure.
    std::optional<QString> PresentProductCode();
    bool ShowsCost() const;

    CBrinvastelDoc* m_doc;
    int m_costPrecision;
    CProductionItem* m_source;
    int m_mode;
    QString m_productCode;
    qint64 m_productRow = 0; // the row of the product's item
    QString m_productName;
    QString m_productUnits;
    CSortedListCtrl* m_list = nullptr;
    CNumericEdit* m_quantityEdit = nullptr;
};
