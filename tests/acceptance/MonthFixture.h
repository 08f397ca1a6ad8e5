#pragma once

#include "tests/app/shell/FrameFixture.h"
#include "tests/support/DialogDriving.h"

#include <QByteArray>
#include <QKeyCombination>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class CModuleView;
class CReportFilterPanel;
class CSellDlg;

// A small firm's month in the program: the main frame with every module the program has, started
// on an empty folder, and worked by keys through the real windows. Each step of the month is one
// function, so a test may run the month whole or replay it; after each step the invariants are
// checked with the test's own SQL.
class MonthFixture : public FrameFixture {
public:
    // --- the steps of the month, in their order ---
    // First start on a folder without a database: the welcome is accepted and the startup wizard
    // filled by keys.
    void FirstStart();
    // Two goods and a material through the items register's card.
    void CreateItems();
    // A customer and a supplier through the partners register's card.
    void CreatePartners();
    // A delivery of the goods and the material from the supplier, by the delivery view's keys.
    void Deliver();
    // A stock note selling goods to the customer, by the sale view's keys.
    void SellStockNote();
    // A count of the main store finding one glass less, by the stock count view's keys.
    void CountStock();
    // --- recipe, production, second store and transfer (MonthStepsProduction.cpp,
    // MonthStepsTransfer.cpp) ---
    // A product with a recipe of the material and a glass through the items register's recipe card.
    void MakeRecipe();
    // A production of the product by the production view's keys: materials out, products in at cost.
    void Produce();
    // A second production of fewer sets with more clay for this operation only: the sets' cost averaged.
    void ProduceWithMoreClay();
    // The second production reopened through the document browser, its producer changed by F9.
    void ReopenProduction();
    // The set's card opened from the items register by F6: its stock and costs after the month's work.
    void ShowProductCard();
    // A shop as the firm's second store through the stores register.
    void OpenSecondStore();
    // A transfer of glasses and products from the main store to the shop by the transfer view's keys.
    void TransferToShop();
    // A set sent back from the shop, its clerk working in the shop chosen in the frame's store list;
    // the main store is the active one again afterwards.
    void ReturnFromShop();

    // --- sales with conversions (MonthStepsInvoicing.cpp, MonthStepsCorrections.cpp) ---
    // The month's stock note invoiced by the sale view's invoice for an issued stock note.
    void InvoiceStockNote();
    // A proforma with a document discount, then its invoice with stock note by the conversion.
    void InvoiceProforma();
    // A debit note on the proforma's invoice: one more glass sold.
    void IssueDebitNote();
    // A credit note on the stock note's invoice: part of the goods come back to the store.
    void IssueCreditNote();
    // The goods returned by the credit note, opened in the sale view as their stock note.
    void ReopenReturnedGoods();
    // The sale view's answer after an invoice, a debit or a credit note was saved.
    static constexpr const char* kInvoiceSavedText =
        "Фактурата беше съхранена успешно. Как желаете да продължите?";
    // The sale view opened by Ctrl+F5 (MonthSaleDriving.cpp).
    CSellDlg* openSaleView();
    // Lines added by F2: each item (code, quantity) chosen in the picker, its quantity typed in the
    // line dialog.
    void addSaleLines(const std::vector<std::pair<QString, QString>>& lines);
    // An entry of the sale view's F7 menu (its text without the key), reached by the arrows, Enter.
    void runNewSaleOperation(const QString& entry);
    // The sale view's totals panel as shown: sum|discount|tax base|VAT|total.
    std::string saleTotalsShown(CSellDlg* view);
    // The sale view's lines as shown: code|quantity|price|discount %|value, one a line.
    std::string saleLinesShown(CSellDlg* view);
    // The quantity of the item in the active store, as the program keeps it.
    double storeQuantity(const char* code);

    // --- payments and cash operations (MonthStepsCash.cpp, MonthInvariantsDebts.cpp) ---
    // The customer pays part of his stock note and the firm the delivery, in the cash register.
    void PayDocuments();
    // A cash income settled at once and an expense to a carrier made in the partner picker.
    void CashIncomeAndExpense();
    // The carrier's operation corrected by F6 and an operation entered twice deleted by Delete.
    void CorrectCashOperations();
    // Invariant: each partner's debts by the test's SQL equal what the program answers for him.
    void CheckPartnerDebts();
    // The test's figures of a partner's debts: "owed by the firm|owed to the firm|balance".
    std::string expectedDebts(int partnerId);
    // The id of the partner of that name; 0 unless exactly one has it.
    int partnerId(const QString& name);
    friend struct CashSteps; // the cash steps' helpers

    // --- e2ebrowse: the document browser, the backup and the restore ---
    // The month's first stock note and first delivery reopened from the browser by their views'
    // load keys: the view shows the document's lines and totals.
    void ReopenDocuments();
    // A stock note and a delivery of this step, each deleted by the frame's deletion command through
    // the browser: the stock, the average costs and the partner's debts are as before the document.
    void DeleteThroughBrowser();
    // An invoice made for a stock note of this step, deleted through the browser with the note kept
    // (no longer invoiced); then the note deleted, its goods back.
    void DeleteInvoiceThenItsNote();
    // At the end of the month: a backup by F11, a sale after it, the restore of the archive from the
    // frame's menu; the database is the archived one and the program works on.
    void BackupAndRestore();
    // Keys in a stock note to the customer in the sale view (item codes and quantities) and saves it
    // with F9, staying in the view.
    void KeyInStockNote(const QString& customer, const std::vector<std::pair<QString, QString>>& lines,
                        const QString& receivedBy);
    // Keys in a delivery from the supplier in the delivery view (item code, quantity, unit price)
    // and saves it with F9, staying in the view.
    void KeyInDelivery(const QString& supplier, const std::vector<std::array<QString, 3>>& lines,
                       const QString& givenBy);

    // --- the stock reports of the "Справки" menu, each checked against the documents' lines ---
    // The availability report: every item's quantity, value and the two totals.
    void ReadAvailabilityReport();
    // The stock card of the glass: its movements and its opening, period and closing balance.
    void ReadStockCard();
    // The deliveries report: quantities per item and the totals of the deliveries' documents.
    void ReadDeliveriesReport();
    // The production report: what was made per item, with its quantity and value totals.
    void ReadProductionReport();
    // The consumption report: the materials used by production and by sold products.
    void ReadConsumptionReport();
    // The transfers report: the lines moved out of and into the active store.
    void ReadTransfersReport();
    // The stock movement report of each store and of the whole firm: per item the opening, each
    // kind of movement and the closing.
    void ReadMovementReport();
    // The invoices list exported to a CSV file: each invoice and note of the month with its amounts.
    void ExportInvoicesList();
    // --- the sales reports, opened from the frame's "Справки" menu and checked against the documents ---
    // A second customer and a stock note to him dated in the month before this one, so that the
    // reports hold two customers and two months (MonthStepsEarlierSale.cpp).
    void SellInAnEarlierMonth();
    // The sales report by item of this month, summary tab: rows and totals.
    void CheckSalesReport();
    // The turnover by customers of the current month: rows and totals.
    void CheckTurnoverByCustomers();
    // The four yearly pivots (turnover and profit by months and customers / items): every month
    // against the documents, months adding up to the year.
    void CheckYearlyPivots();
    // The income and expenses diagram of the year: its monthly sums and bars.
    void CheckIncomeExpensesDiagram();
    // The cash register's summary of the month (documents, payments, debts) from "Операции".
    void CheckCashRegisterSummary();
    // Each of the month's partners' quick debt summary from the partners register.
    void CheckPartnerDebtSummaries();

    MonthFixture();

    // --- keeping the month for a look (MonthKeep.cpp) ---
    // With BV_MONTH_KEEP=<folder> set, the month's database folder and profile are copied into that
    // folder (profile under "profile/") when the test ends, whatever its result.
    void TearDown() override;

    // --- invariants, checked after each step ---
    // Per store and for the firm, the stock the program keeps equals the sum of the documents;
    // the database passes its integrity check. `step` names the step for the failure.
    void CheckInvariants(const char* step);

    // --- working the frame ---
    // Presses a key combination as the operator does (FrameFixture::press).
    using FrameFixture::press;
    // The active view, once it is of the type.
    template <typename View> View* activeView() { return dynamic_cast<View*>(frame().ActiveView()); }
    // Runs `actions` on the next modal dialog, then presses `key`; the dialog is cancelled when
    // the actions left it open (a test failure).
    void withNextDialog(QKeyCombination key, const std::function<void(QWidget*)>& actions);
    // Replaces the text of a line edit (or an editable combo box) by typing.
    // Acts on the next modal dialog of the type (WhenDialog); a dialog the actions left open, as a
    // failed assertion does, is cancelled with a test failure, so that the month never hangs.
    template <typename Dialog> static void drive(std::function<void(Dialog*)> actions) {
        WhenDialog<Dialog>([actions](Dialog* dialog) {
            actions(dialog);
            if (dialog->isVisible()) {
                ADD_FAILURE() << dialog->metaObject()->className() << " stayed open";
                dialog->reject();
            }
        });
    }
    static void type(QWidget* box, const QString& text);
    static void click(QWidget* button);
    // Ticks a radio button or check box by the space bar.
    static void choose(class QAbstractButton* button);
    // The rows of a query, one a line with their cells joined by "|", for readable comparisons.
    std::string table(const QByteArray& sql);
    // The id of the month's customer, "Клиент Алфа ЕООД", as digits for a statement.
    QByteArray monthCustomerId();
    // Every message of the step so far, for failure output.
    std::string messages();

    // --- the report views (MonthStepsStockReports.cpp) ---
    // Waits until the report's load has ended (its seconds in the status bar); false after 30 s.
    bool waitForReport(CModuleView* view);
    // Applies the conditions of the report's filter panel by Enter, after `choose` set them, and
    // waits for the load; null when the panel did not open.
    CReportFilterPanel* applyFilterPanel(CModuleView* view,
                                         const std::function<void(CReportFilterPanel*)>& choose = {});
    // The stock movement report of the active store, against its documents' lines.
    void readMovementReportOfActiveStore();

    // --- working the sales reports (MonthStepsSalesReports.cpp) ---
    // The view the item of the "Справки" menu opens, run by the menu's letters; the status bar's
    // seconds are emptied for waitForReport.
    CModuleView* openReportFromMenu(const QString& item);
};
