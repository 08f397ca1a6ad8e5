#pragma once

#include "app/items/PartnerItemData.h"

#include <QDialog>
#include <QString>
#include <map>

class CBrinvastelDoc;
class CSortedListCtrl;
class QLabel;
class QPushButton;
class QTimer;

// The item data kept per partner, for one partner or for every partner: the partner's own codes
// of items (mode 0), trade discounts (mode 1) or special prices (mode 2). The operator switches the
// partner, filters by a search text, changes the value of a listed item and gives further items a
// value; every change is stored at once.
class CReportItemsAndContragentsDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 397;
    enum Mode { PartnerCodes = 0, TradeDiscounts = 1, SpecialPrices = 2 };
    enum Control {
        IdcList = 1005,
        IdcPartnerLabel = 1300,
        IdcHeading = 1169,
        IdcChoosePartner = 1116,
        IdcAllPartners = 1115,
        IdcAddItem = 1062,
        IdcChange = 1012,
        IdcSearch = 1016,
        IdcClearSearch = 1014,
        IdExit = 1
    };

    // partnerId 0 lists every partner's data. The fourth argument is not used: the dialog belongs
    // to the main window.
    CReportItemsAndContragentsDlg(CBrinvastelDoc* doc, int mode, int partnerId, QWidget* unused = nullptr);

    // Runs the dialog; the changes are already stored when it returns (mb::IdOk or mb::IdCancel).
    int DoModal();

    // The controls and state, for tests that drive the dialog.
    CSortedListCtrl* List() const { return m_list; }
    QPushButton* Button(int id) const;
    QLabel* Heading() const { return m_heading; }
    QLabel* PartnerLabel() const { return m_partnerLabel; }
    int PartnerId() const { return m_partnerId; }

private:
    void OnInitDialog();
    void BuildColumns();
    void FillList();
    int AppendRow(const PartnerItemData::Row& row);
    // The record the list's row shows, as it was read (null for none).
    const PartnerItemData::Row* ListedRow(int row) const;
    void UpdateButtons();
    void OnSelectionChanged();
    bool ShowsVatColumn() const { return m_mode == SpecialPrices && m_vatRegistered != 0; }
    int PartnerNameColumn() const { return ShowsVatColumn() ? 4 : 3; }
    void SetPartner(int partnerId, const QString& label);
    void OnChoosePartner();
    void OnAllPartners();
    void OnDoubleClick();
    void OnSearch();
    void OnClearSearch();
    void OnEdit();
    void OnAddItem();
    // Asks for the value that replaces `current` (the list's text; empty for a new item); false
    // when there is nothing to store.
    bool AskValue(const QString& current, double stored, PartnerItemData::Value* value);
    void ShowValue(int row, const PartnerItemData::Value& value);

    CBrinvastelDoc* m_doc;
    int m_mode;
    int m_partnerId;
    QString m_search;
    // The records the list shows, by their row id (each list row's data), as they were read: an
    // edit writes over the record it shows, from the value it shows.
    std::map<qint64, PartnerItemData::Row> m_rows;
    int m_vatRegistered = 0;
    bool m_buttonsPending = false;

    QLabel* m_heading;
    QLabel* m_partnerLabel;
    QPushButton* m_choosePartner;
    QPushButton* m_allPartners;
    CSortedListCtrl* m_list;
    QPushButton* m_addItem;
    QPushButton* m_change;
    QPushButton* m_searchButton;
    QPushButton* m_clearSearch;
    QPushButton* m_exit;
    QTimer* m_buttonsTimer;
};
