#pragma once

#include "app/cash/CashListFilter.h"
#include "app/shell/widgets/PartnerChoice.h"

#include <QDateTime>
#include <QDialog>

class CBrinvastelDoc;
class CDatePeriodsBtn;
class PartnerCheckList;
class QCheckBox;
class QDateEdit;
class QRadioButton;

// The cash register's filter panel "филтър - приходи и разходи": the period, the status, the type
// and the payment methods of the operations listed, and a choice of partners with its search.
// Modeless; "Приложи" and "Приложи и затвори" tell the view (applied) that the conditions
// changed.
class CCaseFilterDlg : public QDialog {
    Q_OBJECT
public:
    // Control ids; the controls carry them as their object names.
    enum Control {
        IdcFrom = 1283,
        IdcTo = 1284,
        IdcPeriodButton = 1498,
        IdcStatusAll = 1419,
        IdcStatusPaid = 1422,
        IdcStatusUnpaid = 1423,
        IdcTypeAll = 1420,
        IdcTypeIncome = 1425,
        IdcTypeExpense = 1426,
        IdcCash = 1661,
        IdcTransfer = 1662,
        IdcCashOnDelivery = 1663,
        IdcCard = 1664,
        IdcSearch = 1768,
        // The partner list's counter; its other buttons: PartnerCheckList::Control.
        IdcShowChosen = 1762,
        IdcKindTabs = 1509,
        IdcPartners = 1160,
        IdcApplyAndClose = 1,
        IdcApply = 1721,
    };

    CCaseFilterDlg(CBrinvastelDoc& doc, QWidget* owner);
    ~CCaseFilterDlg() override;

    // The panel as it stands now, applied or not (the view reads Conditions() instead).
    // The period's days at 00:00:00.
    QDateTime GetDateFrom() const;
    QDateTime GetDateTo() const;
    // 1 when partners are chosen.
    int IsPartnerFilterActive() const;
    // The chosen partners' ids ascending, joined by ", "; empty when none is chosen.
    QString GetSelectedPartnerIds() const;
    // The conditions as last applied, the initial ones before the first apply: what the view loads,
    // sums and prints. A refused apply and controls changed without an apply leave them as they were.
    CashListFilter Conditions() const;
    const PartnerChoice& Choice() const;

    // "Приложи": takes the controls; refused with a message when the period ends before it starts
    // or no payment method is ticked.
    // True when the view was told.
    bool OnApply();
    // "Приложи и затвори": the same, and the panel hides.
    void OnApplyAndClose();

    // The period, public as the view reads it.
    QDateTime m_dateFrom;
    QDateTime m_dateTo;

signals:
    // The conditions changed: the view reloads.
    void applied();

protected:
    // Escape and the window's close box hide the panel; the view shows it again with F2.
    void reject() override;

private:
    void BuildControls();
    QWidget* BuildConditions();
    PartnerCheckList* BuildPartnerBox();
    void UpdateData(bool fromControls);
    void SetToolTips();
    // The conditions the controls hold now.
    CashListFilter ControlConditions() const;

    CBrinvastelDoc& m_doc;
    CashListFilter m_applied;
    int m_status = CashListFilter::AllOperations;
    int m_type = CashListFilter::AllTypes;
    std::array<bool, 4> m_methods{true, true, true, true};

    QDateEdit* m_fromEdit = nullptr;
    QDateEdit* m_toEdit = nullptr;
    CDatePeriodsBtn* m_periodButton = nullptr;
    std::array<QRadioButton*, 3> m_statusButtons{};
    std::array<QRadioButton*, 3> m_typeButtons{};
    std::array<QCheckBox*, 4> m_methodChecks{};
    PartnerCheckList* m_partners = nullptr;
};
