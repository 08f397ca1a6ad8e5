#pragma once

#include "app/reports/stock/CReportFilterPanel.h"

#include <QtGlobal>

class QCheckBox;
class QLabel;
class QRadioButton;

// The stock movement report's filter panel "филтър - обобщена справка": the period, the kinds of
// items, the item groups, whether only items that moved in the period are listed, and where the
// opening balance comes from: the current quantities, or a stock count chosen in the document
// browser, whose date then starts the period. The view reads the choices when it builds its load.
class CFilterSummaryReportDlg : public CReportFilterPanel {
    Q_OBJECT
public:
    enum Control {
        IdcPeriodButton = 1498,
        IdcGoods = 1063,
        IdcProducts = 1064,
        IdcServices = 1065,
        IdcMovementOnly = 1723,
        IdcFromCurrentQuantity = 1436,
        IdcFromRevision = 1437,
        IdcRevisions = 3,
        IdcRevisionLabel = 1395,
        IdcRevisionLastOfDay = 1835,
    };
    // Where the opening balance comes from.
    enum OpeningFrom { FromCurrentQuantity = 0, FromRevision = 1 };

    CFilterSummaryReportDlg(CBrinvastelDoc& doc, QWidget* ownerView);
    ~CFilterSummaryReportDlg() override;

    // The choices as last applied.
    int IncludesGoods() const { return m_applied.goods ? 1 : 0; }
    int IncludesProducts() const { return m_applied.products ? 1 : 0; }
    int IncludesServices() const { return m_applied.services ? 1 : 0; }
    int IsMovementOnly() const { return m_applied.movementOnly ? 1 : 0; }
    int IsRevisionLastOfDay() const { return m_applied.revisionLastOfDay ? 1 : 0; }
    // The chosen stock count's number; 0 when none is chosen (always 0 with the current-quantity
    // start).
    qint64 GetRevisionDocId() const { return m_applied.revisionDocId; }
    // The chosen stock count as its label shows it: "number / date " or empty.
    QString GetRevisionText() const { return m_applied.revisionText; }

    // "Ревизии" and a click on the revision's label: the stock count is chosen in the document
    // browser; its date starts the period.
    void PickRevision();

protected:
    void UpdateData(bool fromControls) override;
    void TakeApplyValues() override;
    bool RefusesApply() override;
    void AfterApply() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void OnRadioCurrentQuantity();
    void OnRadioRevision();
    void UpdateControlStates();
    void ShowRevision();

    // The panel's choices: as shown (m_choices) and as the view last had them (m_applied).
    struct Choices {
        bool goods = true;
        bool products = true;
        bool services = true;
        bool movementOnly = false;
        bool revisionLastOfDay = false;
        qint64 revisionDocId = 0;
        QString revisionText;
    };
    Choices m_choices;
    Choices m_applied;
    int m_openingFrom = FromCurrentQuantity;

    QCheckBox* m_goodsCheck = nullptr;
    QCheckBox* m_productsCheck = nullptr;
    QCheckBox* m_servicesCheck = nullptr;
    QCheckBox* m_movementOnlyCheck = nullptr;
    QRadioButton* m_currentQuantityRadio = nullptr;
    QRadioButton* m_revisionRadio = nullptr;
    QPushButton* m_revisionsButton = nullptr;
    QLabel* m_revisionLabel = nullptr;
    QCheckBox* m_lastOfDayCheck = nullptr;
};
