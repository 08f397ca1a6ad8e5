#pragma once

#include "app/data/ShownFigure.h"
#include "app/data/records/st_partner.h"
#include "app/purchasing/OfferLineStore.h"
#include "app/purchasing/OfferPrintDocument.h"
#include "app/purchasing/OfferSave.h"
#include "app/purchasing/OfferTotals.h"
#include "app/purchasing/st_offer_header.h"
#include "app/purchasing/st_offer_line.h"
#include "app/shell/CModuleView.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMenu>
#include <QPointer>
#include <QString>

class CNumericEdit;
class CSortedListCtrl;
class ListColumnLayout;
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QRadioButton;

// The offers and price lists view: one offer to a customer (or price list) with its header, its
// item and free-text lines, the document discount, the VAT switch and the totals, worked from the
// keyboard. The line list lives in COffersDlgLines.cpp, adding lines
// in COffersDlgAddItems.cpp, totals and discounts in COffersDlgTotals.cpp, the customer in
// COffersDlgCustomer.cpp, keys and tooltips in COffersDlgKeys.cpp, the options menu in
// COffersDlgOptions.cpp, a new offer and the number in COffersDlgNumber.cpp; loading, saving and
// printing in COffersDlgStorage.cpp.
class COffersDlg : public CModuleView {
    Q_OBJECT
public:
    static constexpr int ViewIdOffers = 16;
    // Control ids; the controls carry them as their object names.
    enum ControlId {
        IdcLines = 1005,
        IdcNumberEdit = 1148,
        IdcOfferDate = 1078,
        IdcValidUntil = 1819,
        IdcToPerson = 1447,
        IdcIntroText = 1150,
        IdcCompiledBy = 1451,
        IdcValidityText = 1449,
        IdcNote = 1046,
        IdcDiscount = 1139,
        IdcTotals = 1160,
        IdcTitle = 1448,
        IdcCustomerLabel = 1086,
        IdcNumberLabel = 1392,
        IdcLineCount = 1390,
        IdcNoValidity = 1820,
        IdcValidUntilChoice = 1821,
        IdcOtherValidity = 1822,
        IdcHelp = 1117,
    };
    // Command ids of the buttons, keys and menus.
    enum Command {
        IdAddItems = 32896,
        IdAddFreeLine = 32897,
        IdEditLine = 1012,
        IdDeleteLines = 1013,
        IdAddGroup = 1014,
        IdChooseCustomer = 1075,
        IdNewCustomer = 1077,
        IdMoveUp = 1733,
        IdMoveDown = 1734,
        IdOptions = 1115,
        IdPrintSupplierName = 34271,
        IdPricelistCodes = 34272,
        IdOfferCodes = 34273,
        IdPricelistGrossPrices = 34278,
        IdColumnChooser = 33922,
        IdDefaultColumnWidths = 33923,
        IdNewOfferMenu = 1345,
        IdNewOffer = 33998,
        IdLoad = 1346,
        IdSave = 1079,
        IdPrint = 1128,
    };
    // The validity choices of the radio group 1820-1822.
    enum Validity { NoValidity = 0, ValidUntilDate = 1, OtherValidity = 2 };

    COffersDlg(CBrinvastelDoc& doc, IViewHost& host, QWidget* parent = nullptr);
    ~COffersDlg() override;

    void OnInitialUpdate() override;
    bool HandleCommand(int commandId) override;
    // The offer has changes the operator made since it was started, loaded or saved.
    bool HasUnsavedData() const override { return m_modified == 1; }

    // Data exchange: the members from the controls (true) or the controls from the members (false).
    // Writing the controls never counts as an operator's change.
    void UpdateData(bool fromControls);
    // Recomputes the totals from the lines, the document discount and the VAT flag, and shows them
    // with the line count.
    void RecalcTotals();
    // Enables the line buttons by the selection.
    void UpdateLineButtons();
    // The number label from the number and the new/stored state.
    void RefreshNumberLabel();
    // The customer label from m_customer.
    void RefreshCustomerLabel();
    // The VAT box of the totals list from m_vatCharged (shown only for a VAT-registered firm).
    void ShowVatBox();
    // An operator changed the offer.
    void SetModified() { m_modified = 1; }
    // The stored fields of the offer from the members (read the controls first) and back (write the
    // controls afterwards); the customer becomes the header's id and name only.
    st_offer_header Header() const;
    void TakeHeader(const st_offer_header& header);

    // ---- Lines (COffersDlgLines.cpp) ----
    // Appends the line as it stands and shows it; answers its row.
    int InsertLine(const st_offer_line& line);
    // Removes every line.
    void DeleteAllLines();
    // Shows m_lines after they were changed directly.
    void RefreshLines();
    // Each line taken from an item shows the code the item's row has now.
    void FollowItemRows();
    int NextLineKey() const { return m_lines.NextLineKey(); }
    int HasLineDiscounts() const { return m_lines.HasLineDiscounts() ? 1 : 0; }
    void RenumberLines() { m_lines.RenumberLines(); }
    void ClearLineSelection();
    // Makes the row the only selected row, the current one, scrolled into view.
    void SelectLine(int row);
    // The selected rows, ascending.
    QList<int> SelectedLines() const;
    void OnEditLine();
    void OnDeleteLines();
    void MoveSelectedLines(bool up);
    void OnDefaultColumnWidths();
    void OnColumnChooser();

    // ---- Adding lines (COffersDlgAddItems.cpp) ----
    void OnAddItems();
    void OnAddFreeLine();
    void OnAddGroup();

    // ---- Totals and discounts (COffersDlgTotals.cpp) ----
    void OnDocumentDiscountChange();
    // The document discount becomes the discount of every line without one; the document's is 0.
    void SpreadDocumentDiscount();

    // ---- Customer (COffersDlgCustomer.cpp) ----
    void OnChooseCustomer();
    void OnNewCustomer();
    void ApplyCustomerDiscount();

    // ---- Options (COffersDlgOptions.cpp) ----
    void OnOptionsMenu();
    // Commands 34271, 34272, 34273 and 34278: each toggles its print option.
    void OnOptionChosen(int id);
    void OnHelp();

    // ---- New offer and number (COffersDlgNumber.cpp) ----
    void OnNewOffer();
    void OnNewOfferMenu();
    // Clears the view to a new offer with the next free number (no right or question asked).
    void StartNewOffer();
    void OnNumberLabelClick();
    void OnNumberChange();
    void OnNumberKillFocus();

    // ---- Stored offers (COffersDlgStorage.cpp) ----
    // The largest stored offer number; 0 for none and after a reported failure.
    qint64 GetMaxOfferNumber();
    void OnLoadOffer();
    void OnSave();
    // The print command (COffersDlgPrint.cpp): a saved offer as an offer or a price list.
    void OnPrint();
    // The offer as it prints in the mode (OfferPrintDocument::Mode), from the members.
    OfferPrintDocument PrintDocument(int mode) const;

    // ---- For tests and the other parts ----
    const OfferLineStore& Lines() const { return m_lines; }
    OfferLineStore& Lines() { return m_lines; }
    const OfferTotals& Totals() const { return m_totals; }
    CSortedListCtrl* LineList() const { return m_lineList; }
    CSortedListCtrl* TotalsList() const { return m_totalsList; }
    QLabel* NumberLabel() const { return m_numberLabel; }
    QLabel* CustomerLabel() const { return m_customerLabel; }
    QLabel* LineCountLabel() const { return m_lineCountLabel; }
    CNumericEdit* NumberEdit() const { return m_numberEdit; }
    QMenu* OptionsMenu() const { return m_optionsMenu.data(); }
    // Whether the editing commands may run: right 81 for a new offer, 83 for a stored one; a refusal
    // shows the access message.
    bool RequireEditRight();

    // ---- State (the names the other parts use) ----
    int m_isNewOffer = 1;
    qint64 m_offerNumber = 0;
    QString m_numberText; // box 1148
    QDateTime m_offerDate;
    QDate m_validUntil;
    int m_validity = NoValidity;
    QString m_toPerson;
    QString m_introText;
    QString m_compiledBy;
    QString m_validityText;
    QString m_note;
    double m_discountPercent = 0.0;
    ShownFigure m_shownDiscount; // the stored offer's discount and the text its box shows for it
    int m_vatCharged = 1;
    int m_pricePrecision = 2;
    int m_modified = 0;
    st_partner m_customer;
    double m_vatRate = 20.0;
    int m_firmVatRegistered = 1;
    QString m_firmName;
    int m_printSupplierName = 1;
    int m_printPictures = 0;
    OfferLineStore m_lines;
    OfferTotals m_totals;
    // A stored offer as it was loaded or last saved: what a save again writes over.
    OfferLoaded m_loaded;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ---- Stored offers ----
    // Asks before unsaved changes are dropped; true when there are none or the operator agrees.
    bool MayDropUnsavedData();

    void BuildControls();
    void InitLists();
    void InstallKeyMap();
    void SetToolTips();
    void SetButtonIcons();
    void ConnectOperatorChanges();
    CNumericEdit* AddEdit(int id);
    ListColumnLayout& LineColumnLayout();
    void OnLinesHeaderClick(int column, int button);
    void OnValidityChosen(int choice);
    // The operator went to the box of a validity to fill it in: that validity is chosen (its text
    // or date kept).
    void ChooseValidityOfBox(int choice);
    void OnVatBoxChanged(bool ticked);
    // Adds one picked item through the sale line dialog; false when the operator cancelled.
    bool AddItemLine(const QString& code, double quantity, int oneOfSeveral, int priceKind, int skipPrice);
    // The customer's default price kind when it is 1 to 8, else 0.
    int CustomerPriceKind() const;
    // Selects and shows the last line, focuses the list and recomputes after lines were added.
    void ShowAddedLines();

    bool m_initialised = false;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_numberCaption = nullptr;
    QLabel* m_numberLabel = nullptr;
    CNumericEdit* m_numberEdit = nullptr;
    QDateEdit* m_offerDateEdit = nullptr;
    QLabel* m_customerLabel = nullptr;
    CNumericEdit* m_toPersonEdit = nullptr;
    QPlainTextEdit* m_introEdit = nullptr;
    CNumericEdit* m_compiledByEdit = nullptr;
    QRadioButton* m_validityRadios[3] = {nullptr, nullptr, nullptr};
    QDateEdit* m_validUntilEdit = nullptr;
    CNumericEdit* m_validityEdit = nullptr;
    QPlainTextEdit* m_noteEdit = nullptr;
    CNumericEdit* m_discountEdit = nullptr;
    CSortedListCtrl* m_lineList = nullptr;
    CSortedListCtrl* m_totalsList = nullptr;
    QLabel* m_lineCountLabel = nullptr;
    // The options menu while it is open (it deletes itself when it closes).
    QPointer<QMenu> m_optionsMenu;
    ListColumnLayout* m_lineColumnLayout = nullptr;
    int m_sortColumn = -1;
    bool m_sortAscending = true;
};
