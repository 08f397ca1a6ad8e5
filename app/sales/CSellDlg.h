#pragma once

#include "app/data/records/st_bank_account.h"
#include "app/data/records/st_firm_data.h"
#include "app/data/records/st_partner.h"
#include "app/data/records/st_stock_note_info.h"
#include "app/sales/SaleLineBuilder.h"
#include "app/sales/SaleLineStore.h"
#include "app/sales/SaleTotals.h"
#include "app/shell/CModuleView.h"

#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>

class CGenericSellDoc;
class CNumericEdit;
class CSortedListCtrl;
class ListColumnLayout;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QTimer;
struct SaleNewDocumentValues;
struct SaleSaveInput;
struct SaleLoadedDocument;
enum class NewSaleCommand;

// The sale view: one sale document at a time (stock note, invoice with its stock note, proforma,
// debit or credit note, returned goods) with its header, client, payment, lines and totals, worked
// from the keyboard. The line commands live in CSellDlgLines.cpp, the new-document commands in
// CSellDlgKinds.cpp, the header and client in CSellDlgHeader.cpp, the keys, menus and tooltips in
// CSellDlgKeys.cpp.
class CSellDlg : public CModuleView {
    Q_OBJECT
public:
    static constexpr int ViewIdSales = 6;
    // Control and command ids; the objects carry them as their object names.
    enum ControlId {
        IdcLines = 1005,
        IdcTotals = 1160,
        IdcStats = 1161,
        IdcClientLabel = 1086,
        IdcTitle = 1448,
        IdcNumberLabel = 1392,
        IdcNumberEdit = 1080,
        IdcDocDate = 1078,
        IdcPayDate = 1081,
        IdcTaxEventDate = 1090,
        IdcDiscount = 1139,
        IdcCompiledBy = 1082,
        IdcReceivedBy = 1083,
        IdcPaidAmount = 1429,
        IdcTransporter = 1084,
        IdcBank = 1822,
        IdcIsPaid = 1574,
        IdcPayCash = 1244,
        IdcPayCard = 1245,
        IdcPayBankTransfer = 1437,
        IdcPayCashOnDelivery = 1250,
        IdcSettings = 1115,
        IdcHelp = 1117,
    };
    enum Command {
        IdAddItem = 32896,
        IdChangeLine = 1012,
        IdSave = 1079,
        IdChooseClient = 1075,
        IdNewOperationMenu = 1129,
        IdLoadMenu = 1481,
        IdNewClient = 1077,
        IdShiftF8 = 1076,
        IdPrint = 1128,
        IdDeleteLines = 1013,
        IdDetails = 1071,
        IdAddByBarcode = 33463,
        IdAddFreeLine = 32897,
        IdNewItemLine = 33464,
        IdMoveUp = 1733,
        IdMoveDown = 1734,
        IdNewStockNoteSale = 32931,
        IdNewInvoiceSale = 32932,
        IdInvoiceForStockNote = 32933,
        IdInvoiceForProforma = 32934,
        IdNewProforma = 32937,
        IdDebitNote = 33257,
        IdCreditNote = 33259,
        IdPrintOriginal = 33060,
        IdPrintCopy = 33061,
        IdPrintBoth = 33703,
        IdSaveCtrlF9 = 33059,
        IdLoadStockNote = 32951,
        IdLoadInvoice = 32952,
        IdLoadProforma = 32953,
        IdLoadDebitNote = 33285,
        IdLoadCreditNote = 33287,
    };
    // The payment methods of m_payBy (and a partner's partner_prefer_payment).
    enum PayBy { PayCash = 0, PayBankTransfer = 1, PayCashOnDelivery = 2, PayCard = 3 };
    // The list id under which the line list's column widths are remembered.
    static constexpr int LinesListId = 23;

    CSellDlg(CBrinvastelDoc& doc, IViewHost& host, QWidget* parent = nullptr);
    ~CSellDlg() override;

    void OnInitialUpdate() override;
    bool HandleCommand(int commandId) override;
    // True while a new document holds at least one line.
    bool HasUnsavedData() const override;

    // Enables, disables and locks the controls from the kind, the new/saved state, the selection
    // and the rights; with recalcTotals 1 it ends with UpdateTotals(totalsArg).
    void UpdateControlStates(int recalcTotals, int totalsArg);
    // Writes the heading and the number caption from the kind and the numbers.
    void UpdateTitle();
    // Recomputes the totals and statistics panels from the lines.
    void UpdateTotals(int totalsArg);
    // Shows the lines of m_lines in the list after lines were added, removed, changed or moved.
    void RefreshLines();
    // A scanned item with the line dialog's values: added to the item's line when the document
    // has one (its price and discount stay), else a new line with the item's name; the line is
    // selected alone and the totals recomputed. Answers the line's row.
    int AddScannedLine(const struct st_stock_item& item, SaleItemLineValues values);
    // 1 for the invoice kinds 2 and 7 to 13, 2 for the proforma kinds 5, 16, 17 and 19, else 0.
    int GetPrintDocClass() const;
    // The totals panel's figures as shown (2 decimals), which the save stores (CSellDlgTotals.cpp).
    double GetSum() const { return m_totals.GetSum(); }
    double GetDiscount() const { return m_totals.GetDiscount(); }
    double GetTaxBase() const { return m_totals.GetTaxBase(); }
    double GetVAT() const { return m_totals.GetVAT(); }
    double GetTotal() const { return m_totals.GetTotal(); }
    // The sum and the discount with VAT at the document's rate, for the printed totals.
    double GetSumWithVAT() const { return m_totals.GetSumWithVAT(); }
    double GetDiscountWithVAT() const { return m_totals.GetDiscountWithVAT(); }
    // Whether a command of the keys, buttons and menus is enabled now (the print commands follow
    // the shown document; the others are always enabled here and refuse by themselves).
    bool IsCommandEnabled(int commandId) const;

    // Data exchange: the members from the controls (true) or the controls from the members (false).
    void UpdateData(bool fromControls);

    // ---- Header and client (CSellDlgHeader.cpp) ----
    // Brings the values of the chosen client m_partner into the document.
    void ApplyPartnerDefaults();
    // Loads the remembered customer of "AutoSelectLastCustomer" into a new document.
    void AutoSelectLastCustomer();
    void FillBankCombo();
    void SelectBankInCombo();
    void FillTransporterCombo();
    // Shows the client's name (or only the caption without a client).
    void ShowClient();
    // 1 when some line carries a discount of its own.
    int HasLineDiscounts() const;

    // ---- Kinds, rights and numbers (CSellDlgKinds.cpp) ----
    // 1 when the current user may save the document in its kind and state, else 0 after the
    // refusal message.
    int CheckDocumentPermission();
    // Clears the header for a new document of the current kind (the caller has set the kind and
    // the new state and emptied the lines).
    void ResetForNewDocument();
    // The last numbers of the sequences (the caller adds one); 0 after a reported failure.
    qint64 GetLastStockNoteNumber() const;
    qint64 GetLastProformaNumber() const;
    qint64 GetLastInvoiceNumber() const;
    qint64 GetMaxInvoiceNumber() const;
    // The three commands that start a new document: stock note, invoice, proforma.
    void OnNewStockNoteSale();
    void OnNewInvoiceSale();
    void OnNewProforma();

    // ---- Loading stored documents (CSellDlgLoad.cpp) ----
    // Shows the stored document of that number, of the kind in m_docType, as a saved document;
    // true when it was read. A document that cannot be read leaves a new empty document (the
    // failure was reported).
    bool LoadDocument(qint64 number);
    // 1 + the largest line number in the list; 1 for an empty list.
    int GetNextLineSeqId() const { return m_lines.GetNextLineSeqId(); }

    // ---- Conversions (CSellDlgConvert.cpp) ----
    // When the given firm data of a converted document differ from the firm's current data, asks
    // whether to apply the current ones: 1 when they are equal or were applied, 0 when the
    // document keeps its own.
    int ConfirmFirmDataChange(st_firm_data& firm);

    // ---- Printing (CSellDlgPrint.cpp) ----
    // The document as it prints now: the view's header, lines, totals and the printing options.
    struct SalePrintDocument PrintDocument() const;

    // ---- Validation (CSellDlgValidation.cpp) ----
    // Rebuilds m_pSellDoc from the header and the lines and runs the checks a save or a print
    // needs: 1 may go on, 0 stopped (the operator was told, or declined a question).
    int ValidateDocument();
    // Whether a document of the sequence already carries the typed number; false and *ok false
    // after a reported failure.
    bool IsInvoiceNumberTaken(const QString& number, bool* ok = nullptr);
    bool IsStockNoteNumberTaken(const QString& number, bool* ok = nullptr);
    bool IsProformaNumberTaken(const QString& number, bool* ok = nullptr);
    // Whether the active store holds the materials a service line of the quantity consumes.
    bool HasMaterialsForService(const QString& code, double lineQuantity, bool* ok = nullptr);

    // ---- Save (CSellDlgSave.cpp) ----
    // F9 and Ctrl+F9: numbers the lines, takes the save lock (waiting with a box the operator may
    // cancel), saves, lets the lock go and offers the next step.
    void OnSave();
    // Checks, validates and stores the document in one transaction: 1 committed, 0 stopped (the
    // operator was told) or failed. Called while the save lock is held.
    int SaveDocument();
    // After an invoice for an issued stock note was stored: shows it as the saved invoice.
    void ReloadSavedInvoice(qint64 number);
    // Each line taken from an item shows the code the item's row has now.
    void FollowItemRows();
    // The view's values as the save's statement builders take them.
    SaleSaveInput SaveInput() const;
    // Keeps the document as loaded or just saved, for the next save again (SaleLoadedDocument).
    void KeepLoadedDocument(const SaleSaveInput& values);

    // ---- Widgets, for tests ----
    CSortedListCtrl* LineList() const { return m_lineList; }
    CSortedListCtrl* TotalsList() const { return m_totalsList; }
    CSortedListCtrl* StatsList() const { return m_statsList; }
    QLabel* TitleLabel() const { return m_titleLabel; }
    QLabel* NumberLabel() const { return m_numberLabel; }
    QLabel* ClientLabel() const { return m_clientLabel; }
    // The command menus as built for F7 and F6 (the caller owns them).
    QMenu* BuildNewOperationMenu();
    QMenu* BuildLoadMenu();

    // ---- The document's state (shared by every part of the view) ----
    int m_docType = 1;
    int m_isNew = 1;
    qint64 m_docId = 0;
    QString m_docNumberText;
    QDateTime m_docDate;
    QDateTime m_payDate;
    QDateTime m_taxEventDate;
    QDateTime m_recvDate;
    qint64 m_toInvoiceId = 0;
    QDateTime m_toInvoiceDate;
    bool m_toInvoiceTypedByHand = false; // a credit note's invoice typed by hand, not chosen from the list
    qint64 m_stockNoteInvoiceId = 0;
    st_stock_note_info m_noteInfo;
    double m_discountPercent = 0;
    double m_paidAmount = 0;
    int m_isPaid = 1;
    int m_payBy = PayCash;
    QString m_givenBy;
    QString m_receivedBy;
    QString m_compiledBy;
    QString m_transportedBy;
    QString m_place;
    QString m_object;
    QString m_osnovanie;
    QString m_vatReason;
    QString m_newVehicle;
    QString m_notes;
    QString m_amountInWords;
    double m_allSum = 0;
    double m_vatSum = 0;
    double m_totalSum = 0;
    double m_taxBase = 0;
    st_partner m_partner;
    st_firm_data m_firm;
    st_firm_data m_firmCurrent;
    st_bank_account m_bankAccount;
    std::unique_ptr<CGenericSellDoc> m_pSellDoc;
    // The stored document as loaded or last saved: what a save again writes over.
    std::unique_ptr<SaleLoadedDocument> m_loaded;
    // The lines (the cells and row index of each line, and the line counter of a new document).
    SaleLineStore m_lines;
    // The totals and statistics of the lines (CSellDlgTotals.cpp).
    SaleTotals m_totals;
    int m_sortAscending = 1;
    int m_sortColumn = -1;
    int m_canceled = 0;
    int m_isStockNoteInvoice = 0;
    int m_negativeLines = 0;
    int m_pricePrecision = 2;
    int m_costPrecision = 2;
    int m_warnBelowCost = 0;
    int m_sellsOnZero = 0;
    int m_saleDocTitleMode = 0;
    int m_printMode = 1;
    // Copies still to print after the job running now.
    int m_printCopiesLeft = 0;
    int m_selTimerPending = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The header values the validation reads, as the members hold them.
    struct SaleValidationInput ValidationInput() const;
    void BuildControls();
    void InitLists();
    // The number of lines of the document.
    int LineCount() const;
    // Rows selected in the line list.
    int SelectedLineCount() const;
    // Whether the session user holds the rights the document kind needs (new or saved).
    bool HasKindRights() const;
    void OnLineSelectionChanged();
    void OnSelectionTimer();

    // ---- Header and client (CSellDlgHeader.cpp) ----
    void ConnectHeaderControls();
    void OnNumberLabelClick();
    void OnDocNumberChange();
    void OnDocNumberKillFocus();
    // Replaces a typed invoice number outside the active store's range by the next number.
    void CheckTypedInvoiceNumber();
    void OnChooseClient();
    void OnNewClient();
    void EditClientCard();
    void OnDiscountChange();
    void OnPayMethodChange(int payBy);
    void OnBankAccountSelect();
    // Refuses (message shown, true) when the store, or the rights of the kind, are missing.
    bool RefuseClientCommand() const;

    // ---- Keys, menus, tooltips (CSellDlgKeys.cpp) ----
    void InstallKeyMap();
    void SetToolTips();
    void SetButtonIcons();
    void OnNewOperationMenu();
    void OnLoadMenu();
    void OnHelp();

    // ---- Line commands (CSellDlgLines.cpp, CSellDlgLineList.cpp) ----
    // False for a command that is not a line command.
    bool HandleLineCommand(int commandId);
    // Row drawing, type-ahead and header sorting of the line list.
    void ConnectLineList();
    void OnAddItem();
    void OnAddByBarcode();
    void OnNewItemLine();
    void OnAddFreeLine();
    void OnChangeLine();
    void OnDeleteLines();
    // Moves the selected lines one row up (up 1) or down (up 0) and renumbers the lines.
    void MoveSelectedLines(int up);
    void OnLinesHeaderClick(int column, int button);
    // The checks before a line changes, each with its message: an active store, a document that
    // is not annulled; the warning of a collective invoice. True when the command must end.
    bool RefuseLineChange() const;
    bool RefuseWithoutStore() const;
    bool RefuseCanceledDocument() const;
    void WarnCollectiveInvoice() const;
    SaleLineBuilder LineBuilder() const;
    // The number of a new line: the counter of a new document, else after the largest one.
    int TakeLineNumber();
    // The client's own code of the item, for cell 7.
    QString ClientItemCode(const QString& itemCode);
    // What the line dialog starts from for a new line of the item.
    struct st_sell_item_entry MakeLineEntry(const QString& code, double quantity, int quick) const;
    // Runs the line dialog; false on Cancel.
    bool RunLineDialog(const struct st_sell_item_entry& entry, SaleItemLineValues* values);
    // Runs the line dialog for a new line of the item and appends the line; false on Cancel.
    bool AddItemLine(const struct st_stock_item& item, const struct st_sell_item_entry& entry);
    // The item picker filtered by the barcode (partial: containing it); false on Cancel.
    bool PickItemByBarcode(const QString& barcode, bool partial, struct st_stock_item* item);
    // The selected rows, top to bottom.
    QList<int> SelectedLines() const;
    // Selects exactly these rows and makes `current` the focused row, scrolled into view.
    void ShowLines(const QList<int>& selected, int current);
    // After a line was added or changed: it alone selected and shown, the totals recomputed, the
    // focus in the list.
    void ShowChangedLine(int row);

    // ---- New-document commands and numbering (CSellDlgKinds.cpp) ----
    bool HandleKindCommand(int commandId);
    // The next number of the kind m_docType in the active store.
    qint64 NextDocumentNumber() const;
    void StartNewDocument(NewSaleCommand command);
    // The new empty document of the command, without its checks and questions.
    void BeginNewDocument(NewSaleCommand command);
    void ApplyNewDocumentValues(const SaleNewDocumentValues& values);
    // The line list's column commands: the chooser and the default widths.
    ListColumnLayout& LineColumnLayout();
    void OnShowHideColumns();
    void OnDefaultColumnWidths();
    ListColumnLayout* m_lineColumnLayout = nullptr;

    // ---- Loading stored documents (CSellDlgLoad.cpp) ----
    // False for a command that is not a loading command.
    bool HandleLoadCommand(int commandId);
    void RunLoadCommand(const struct SaleLoadCommand& command);
    // The kind a chosen document opens as; nothing after a reported failure.
    std::optional<int> LoadedKind(const struct SaleLoadCommand& command, const struct ChosenDocument& chosen);
    // After a failed load: a new empty document of the family of m_docType.
    void StartEmptyDocumentAfterFailedLoad();

    // ---- Conversions (CSellDlgConvert.cpp) ----
    // False for a command that is not a conversion.
    bool HandleConvertCommand(int commandId);
    void OnInvoiceForProforma();
    void OnInvoiceForStockNote();
    void OnDebitNote();
    void OnCreditNote();
    // What the loaders of a source document take from the view.
    struct SaleSourceSettings SourceSettings() const;
    // A chosen source the command does not take: the message, and no source.
    void RefuseSource(const QString& text);
    // The firm data and bank account the source was stored with.
    void TakeSourceFirmAndBank(const struct SaleSourceDocument& source);
    // Replaces the lines by the converted ones; lines added later are numbered after them.
    void ShowConvertedLines(const QList<st_sell_line_cells>& lines);
    // A new debit or credit note (the kind) for the invoice: the header of a new invoice, no client.
    void BeginCorrectionNote(int kind, const struct ChosenDocument& invoice, bool typedByHand = false);
    // The corrected invoice's client (of the invoice-family kind docType as chosen, -1 for a number
    // alone) as its current record, with the receiver, payment method and bank account it brings.
    void TakeInvoiceClient(int docType);
    // The stock note info refreshed, the controls filled, the heading renewed, the focus on the lines.
    void ShowConvertedDocument();
    // ConfirmFirmDataChange on the document's firm data, the totals following a changed VAT rate.
    void AskFirmDataChange();
    void FocusFirstLine();

    // ---- Printing (CSellDlgPrint.cpp) ----
    // False for a command that is not a print command.
    bool HandlePrintCommand(int commandId);
    void OnPrintChoice();
    // The original (1) or a copy (0), to the printer or the preview as "DirectPrint" says.
    void OnPrintOne(int original);
    void OnPrintOriginalAndCopies();
    // The print the next-step question offers after a save: the original, then for an invoice its
    // "SellsPrintMode" copies, to the printer or the preview as "DirectPrint" says; no choice asked.
    void PrintSavedDocument();
    // The active store a print needs; false (the operator told) when the print must not start.
    bool MayPrint();
    // Asks once per document class whether item codes are left off the printouts.
    void AskPrintCodes();
    // One job of the document as m_printMode says, to the printer (direct) or the preview; a job
    // that printed is followed by the m_printCopiesLeft copies, straight to the printer.
    void RunPrintJob(bool direct);
    bool PrintDirect();

    // ---- Save (CSellDlgSave.cpp, CSellDlgSavedLock.cpp) ----
    bool HandleSaveCommand(int commandId);
    // Asks the next step after a save: print, a new sale, or nothing.
    void OfferNextStep();
    void StartNextSale();
    // A saved document keeps its lines, amounts and discount: its line commands refuse (told in a
    // balloon on the line list, true) and their buttons are disabled.
    bool RefuseSavedDocumentLineChange(int commandId);
    void DisableLineCommandsOfSavedDocument();

    // ---- Details (CSellDlgDetails.cpp) ----
    // F5: the details dialog on the view's values; after OK they come back into the view, the
    // totals following a changed VAT rate.
    void OnDetails();
    struct SaleDetailsValues DetailsValues() const;
    void ApplyDetails(const struct SaleDetailsValues& values);

    bool m_initialised = false;
    bool m_fillingBankCombo = false;
    QTimer* m_selTimer = nullptr;

    CSortedListCtrl* m_lineList = nullptr;
    CSortedListCtrl* m_totalsList = nullptr;
    CSortedListCtrl* m_statsList = nullptr;
    QLabel* m_clientLabel = nullptr;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_numberLabel = nullptr;
    CNumericEdit* m_docNumberEdit = nullptr;
    CNumericEdit* m_discountEdit = nullptr;
    CNumericEdit* m_compiledByEdit = nullptr;
    CNumericEdit* m_receivedByEdit = nullptr;
    CNumericEdit* m_paidAmountEdit = nullptr;
    QComboBox* m_transporterCombo = nullptr;
    QComboBox* m_bankCombo = nullptr;
    QDateTimeEdit* m_docDateEdit = nullptr;
    QDateTimeEdit* m_payDateEdit = nullptr;
    QDateTimeEdit* m_taxEventDateEdit = nullptr;
    QCheckBox* m_isPaidCheck = nullptr;
    QRadioButton* m_payRadios[4] = {};
};
