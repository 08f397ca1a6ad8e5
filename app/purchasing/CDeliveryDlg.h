#pragma once

#include "app/data/records/st_firm_data.h"
#include "app/data/records/st_partner.h"
#include "app/data/records/st_stock_item.h"
#include "app/purchasing/DeliveryLineStore.h"
#include "app/purchasing/DeliveryPrintDocument.h"
#include "app/purchasing/DeliveryTotals.h"
#include "app/purchasing/st_supply_line_values.h"
#include "app/shell/CModuleView.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <memory>

class CGenericSellDoc;
struct DeliveryLoadedDocument;
struct DeliverySaveInput;
class CNumericEdit;
class CSortedListCtrl;
class ListColumnLayout;
class QCheckBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The delivery view: goods taken into the active store from a supplier, or returned to one, with
// the header, the supplier, the lines and the totals, worked from the keyboard. The line list, the
// totals and the enable rules live here and in CDeliveryDlgLines.cpp, CDeliveryDlgTotals.cpp and
// CDeliveryDlgHeader.cpp; the keys and tooltips in CDeliveryDlgKeys.cpp; the line dialog is run
// from CDeliveryDlgLineDialog.cpp.
class CDeliveryDlg : public CModuleView {
    Q_OBJECT
public:
    static constexpr int ViewIdDeliveries = 4;
    // Control ids; the controls carry them as their object names.
    enum ControlId {
        IdcTitle = 1448,
        IdcNumberLabel = 1395,
        IdcNumberEdit = 1080,
        IdcDeliveryDate = 1078,
        IdcSupplierLabel = 1392,
        IdcInvoiceNumber = 4,
        IdcCarrier = 1140,
        IdcTransportCosts = 1141,
        IdcLines = 1005,
        IdcDiscount = 1139,
        IdcVatRate = 1391,
        IdcTotals = 1160,
        IdcSummary = 1161,
        IdcGivenBy = 1076,
        IdcReceivedBy = 1077,
        IdcIsPaid = 1625,
        IdcPayDate = 1326,
        IdcPayCash = 1244,
        IdcPayBank = 1437,
        IdcPaidAmount = 1429,
        IdcHelp = 1117,
    };
    // Command ids of the buttons, keys and menus.
    enum Command {
        IdNewOperationMenu = 1085,
        IdLoad = 1359,
        IdChooseSupplier = 1393,
        IdNewSupplier = 1361,
        IdNewDelivery = 33716,
        IdNewReturn = 33884,
        IdAddItem = 33731,
        IdBarcode = 33463,
        IdNewItem = 33464,
        IdEditLine = 1012,
        IdDeleteLines = 1013,
        IdSave = 1079,
        IdPrint = 1081,
        IdShowQuantitySum = 34006,
        IdColumnChooser = 33922,
        IdDefaultColumnWidths = 33923,
    };
    // The payment methods of the radio group.
    enum PayMethod { PayCash = 0, PayBank = 1 };

    CDeliveryDlg(CBrinvastelDoc& doc, IViewHost& host, QWidget* parent = nullptr);
    ~CDeliveryDlg() override;

    void OnInitialUpdate() override;
    bool HandleCommand(int commandId) override;
    // A new document with at least one line.
    bool HasUnsavedData() const override;

    // Data exchange: the members from the controls (true) or the controls from the members (false).
    void UpdateData(bool fromControls);
    // Reads the controls, sets what is enabled and writable and, with recalc, recomputes the totals.
    // Every operation that changes the lines, the supplier or a rate calls it.
    void UpdateControls(bool recalc);
    // Recomputes the totals, the paid amount and the summary from the lines.
    void RecalcTotals();
    // The number label and the title strip from the number, the new/loaded state and the kind.
    void UpdateTitle();
    bool HasLineDiscount() const { return m_lines.HasLineDiscount(); }
    int GetNextSeqID() const { return m_lines.GetNextSeqID(); }
    // The line of the item: the one taken from its row, whatever code it shows.
    int FindLineByCode(const st_stock_item& item) const { return m_lines.FindLineOfItem(item.rowid); }
    // VAT applies to the lines: the supplier is VAT-registered or none is chosen yet.
    bool VatAppliesToLines() const;

    // ---- Lines (CDeliveryDlgLines.cpp) ----
    // Appends the line with the next sequence number in column 0 (the line counter's next in a new
    // document, GetNextSeqID in a loaded one) and shows it; answers its row.
    int AppendLine(st_supply_line_cells line);
    // Shows the lines of m_lines after they were changed directly.
    void RefreshLines();
    // Each line taken from an item shows the code the item's row has now.
    void FollowItemRows();
    // Makes the row the only selected row, the current one, scrolled into view.
    void SelectLine(int row);
    // The selected rows, ascending.
    QList<int> SelectedLines() const;
    // Command 1012 (F3, Enter, double click): the selected line in the line dialog.
    void OnEditLine();
    // Command 1013 (F4, Delete): deletes the selected lines after a question.
    void OnDeleteLines();
    // Command 34006 (Ctrl+S): the sum of the quantities in a message.
    void OnShowQuantitySum();
    // The header menu's commands.
    void OnDefaultColumnWidths();
    void OnColumnChooser();

    // ---- The line dialog (implemented with the dialog) ----
    // Opens the line dialog for the item, mode 0 new line or 1 edit, with the values (quantity,
    // prices, discount, secondary unit) the caller set; on OK the values take the dialog's and the
    // answer is true.
    bool RunLineDialog(const QString& code, int mode, st_supply_line_values& values);

    // ---- Commands ----
    void OnNewDelivery();
    void OnNewReturn();
    void OnNewOperationMenu();
    void OnLoadDelivery();
    void OnChooseSupplier();
    void OnNewSupplier();
    void OnAddItem();
    void OnBarcode();
    void OnNewItem();
    void OnPrintCommand();
    void OnNumberLabelClicked();
    // Command 1080: the typed number, kept to its last 10 digits, becomes the document's number.
    void OnNumberChanged();
    void OnHelp();
    // What the goods receipt note prints: the view's header, lines and totals and the built document.
    DeliveryPrintDocument PrintDocument() const;
    // ---- Save ----
    void OnSave();
    int SaveDelivery();
    // The in-memory delivery from the view; `forSave` of a stored delivery: its lines are not
    // written, so their items are not read (a printout reads them all).
    int BuildDocument(bool forSave = false);
    // Keeps the delivery as just saved, for the next save again.
    void KeepSavedDelivery(const DeliverySaveInput& input);
    // The largest stored delivery number; 0 for none and after a reported failure.
    qint64 GetMaxDeliveryNumber();

    // ---- For tests and the other parts ----
    const DeliveryLineStore& Lines() const { return m_lines; }
    const DeliveryTotals& Totals() const { return m_totals; }
    CSortedListCtrl* LineList() const { return m_lineList; }
    QLabel* TitleLabel() const { return m_titleLabel; }
    QLabel* NumberLabel() const { return m_numberLabel; }
    bool IsNewDocument() const { return m_isNewDocument != 0; }
    bool IsReturn() const { return m_isReturn != 0; }

    // ---- State (the names the other parts use) ----
    int m_isNewDocument = 1;
    int m_isReturn = 0;
    int m_vatCharged = 1;
    int m_pricePrecision = 2;
    qint64 m_docId = 0;
    QString m_docNumberText;
    QDateTime m_deliveryDate;
    QDateTime m_payDate;
    int m_isPaid = 0;
    double m_paidAmount = 0.0;
    int m_payMethod = PayCash;
    double m_discountPercent = 0.0;
    double m_vatRate = 20.0;
    QString m_vatRateText;
    double m_transportCosts = 0.0;
    QString m_carrier;
    QString m_invoiceNumber;
    QString m_givenBy;
    QString m_receivedBy;
    st_partner m_supplier;
    st_firm_data m_firmData;
    st_stock_item m_currentItem;
    QString m_barcodeToAssign;
    DeliveryLineStore m_lines;
    DeliveryTotals m_totals;
    std::unique_ptr<CGenericSellDoc> m_document;
    // The stored delivery as loaded or last saved, for the next save again.
    std::unique_ptr<DeliveryLoadedDocument> m_loaded;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void InitLists();
    void InstallKeyMap();
    void SetToolTips();
    void SetButtonIcons();
    CNumericEdit* AddEdit(int id);
    ListColumnLayout& LineColumnLayout();
    // The line list's column widths before the remembered ones: the catalogue's, widened to fit
    // each caption.
    QMap<int, int> LineCreationWidths() const;
    void ShowTotals();
    void OnLinesHeaderClick(int column, int button);
    void ConnectHeaderControls();
    void OnDiscountChanged();
    void OnVatRateChanged();
    void OnReceivedByChanged();
    // Whether the header may be edited: a new document with right 31 or a loaded one with 33.
    bool HeaderEditable() const;
    // The store check of the line commands: false after the message when no store is active.
    bool RequireActiveStore();
    // ---- Commands (CDeliveryDlgCommands.cpp, CDeliveryDlgAddItems.cpp) ----
    void StartNewDocument(bool isReturn);
    // The line dialog for m_currentItem; after OK a row with the signed quantity is appended.
    bool AddLineFromDialog();
    bool PickItemByBarcode(const QString& barcode, int partial);
    // True (after the message) when the quantity would mix delivered and returned quantities.
    bool RefuseMixedSigns(double quantity);
    void ShowAddedLines();
    // The chosen or new m_supplier shown, with the VAT rate, given-by and payment method it brings.
    void TakeSupplier();
    // The number edit lost the focus (or Enter ended it): the label shows the number again.
    void OnNumberEditDone();

    bool m_initialised = false;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_numberCaption = nullptr;
    QLabel* m_numberLabel = nullptr;
    CNumericEdit* m_numberEdit = nullptr;
    QDateTimeEdit* m_deliveryDateEdit = nullptr;
    QLabel* m_supplierLabel = nullptr;
    CNumericEdit* m_invoiceNumberEdit = nullptr;
    QLineEdit* m_carrierEdit = nullptr;
    CNumericEdit* m_transportEdit = nullptr;
    CSortedListCtrl* m_lineList = nullptr;
    CNumericEdit* m_discountEdit = nullptr;
    CNumericEdit* m_vatRateEdit = nullptr;
    CSortedListCtrl* m_totalsList = nullptr;
    CSortedListCtrl* m_summaryList = nullptr;
    CNumericEdit* m_givenByEdit = nullptr;
    CNumericEdit* m_receivedByEdit = nullptr;
    QCheckBox* m_isPaidCheck = nullptr;
    QDateTimeEdit* m_payDateEdit = nullptr;
    QRadioButton* m_payCashRadio = nullptr;
    QRadioButton* m_payBankRadio = nullptr;
    CNumericEdit* m_paidAmountEdit = nullptr;
    ListColumnLayout* m_lineColumnLayout = nullptr;
    int m_sortColumn = -1;
    bool m_sortAscending = true;
};
