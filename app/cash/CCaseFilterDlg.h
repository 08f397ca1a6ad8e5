#pragma once

#include "app/cash/CashListFilter.h"
#include "app/cash/CashPartnerChoice.h"

#include <QDateTime>
#include <QDialog>

class CBrinvastelDoc;
class CDatePeriodsBtn;
class CNumericEdit;
class QCheckBox;
class QDateEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTimer;

// The cash register's filter panel "филтър - приходи и разходи": the period, the status, the type
// and the payment methods of the operations listed, and a choice of partners with its search.
// Modeless; "Приложи" and "Приложи и затвори" tell the view (applied) that the conditions
// changed. The partner list's controls are in CCaseFilterDlgPartners.cpp.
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
        IdcClearSearch = 5,
        IdcChooseShown = 6,
        IdcDropShown = 7,
        IdcNoFilter = 3,
        IdcKeepChoice = 1775,
        IdcShowChosen = 1762,
        IdcKindTabs = 1509,
        IdcPartners = 1160,
        IdcApplyAndClose = 1,
        IdcApply = 1721,
    };

    CCaseFilterDlg(CBrinvastelDoc& doc, QWidget* owner);
    ~CCaseFilterDlg() override;

    // The period's days at 00:00:00.
    QDateTime GetDateFrom() const;
    QDateTime GetDateTo() const;
    // 1 when partners are chosen.
    int IsPartnerFilterActive() const { return m_choice.ChosenCount() > 0 ? 1 : 0; }
    // The chosen partners' ids ascending, joined by ", "; empty when none is chosen.
    QString GetSelectedPartnerIds() const { return m_choice.SelectedIdsText(); }
    // The conditions as last applied (and as the controls show them after the first update).
    CashListFilter Conditions() const;
    const CashPartnerChoice& Choice() const { return m_choice; }

    // "Приложи": takes the controls; refused with a message when no payment method is ticked.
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
    QWidget* BuildPartnerBox();
    void UpdateData(bool fromControls);
    void SetToolTips();

    // Partner list (CCaseFilterDlgPartners.cpp).
    void ConnectPartnerControls();
    void FillPartnerList();
    void FilterPartnerList();
    void ShowPartners(const QList<CashPartnerChoice::Partner>& partners);
    void OnSearchChanged(const QString& text);
    void OnClearSearch();
    void OnNoFilter();
    void OnChooseShown(bool choose);
    void OnShowSelected();
    void OnKindTab(int tab);
    void OnItemChanged(QListWidgetItem* item);
    void ShowCount();

    CBrinvastelDoc& m_doc;
    CashPartnerChoice m_choice;
    int m_status = CashListFilter::AllOperations;
    int m_type = CashListFilter::AllTypes;
    std::array<bool, 4> m_methods{true, true, true, true};
    int m_partnerKind = CashPartnerChoice::AllPartners;
    QString m_searchText;
    bool m_filling = false;

    QDateEdit* m_fromEdit = nullptr;
    QDateEdit* m_toEdit = nullptr;
    CDatePeriodsBtn* m_periodButton = nullptr;
    std::array<QRadioButton*, 3> m_statusButtons{};
    std::array<QRadioButton*, 3> m_typeButtons{};
    std::array<QCheckBox*, 4> m_methodChecks{};
    CNumericEdit* m_search = nullptr;
    QPushButton* m_clearSearch = nullptr;
    QCheckBox* m_keepChoice = nullptr;
    QPushButton* m_showChosen = nullptr;
    QTabBar* m_kindTabs = nullptr;
    QListWidget* m_partnerList = nullptr;
    QTimer* m_searchTimer = nullptr;
};
