/*
 * Runs the firm's whole month as one test by walking a table of named fixture steps in order. Each
 * step is a parameterless MonthFixture member run under a trace of its name, so a failure shows
 * which step it came from. A fatal failure ends the run, because later steps build on earlier
 * ones. The recorder is cleared between steps so that messages() holds only the current step's
 * messages.
 */
#include "tests/acceptance/MonthFixture.h"

// The month from the first start on, each step on what the ones before it left.
TEST_F(MonthFixture, AFirmsMonthThroughTheWindows) {
    // Each entry pairs the trace label with a member-function pointer; the array's order is the
    // run order.
    const std::pair<const char*, void (MonthFixture::*)()> steps[] = {
        {"first start", &MonthFixture::FirstStart},
        {"items", &MonthFixture::CreateItems},
        {"partners", &MonthFixture::CreatePartners},
        {"delivery", &MonthFixture::Deliver},
        {"stock note", &MonthFixture::SellStockNote},
        {"stock count", &MonthFixture::CountStock},
        {"recipe", &MonthFixture::MakeRecipe},
        {"production", &MonthFixture::Produce},
        {"production with more clay", &MonthFixture::ProduceWithMoreClay},
        {"second store", &MonthFixture::OpenSecondStore},
        {"transfer", &MonthFixture::TransferToShop},
        {"transfer back from the shop", &MonthFixture::ReturnFromShop},
        {"production reopened", &MonthFixture::ReopenProduction},
        {"product card", &MonthFixture::ShowProductCard},
        {"invoice for the stock note", &MonthFixture::InvoiceStockNote},
        {"proforma and its invoice", &MonthFixture::InvoiceProforma},
        {"debit note", &MonthFixture::IssueDebitNote},
        {"credit note", &MonthFixture::IssueCreditNote},
        {"returned goods", &MonthFixture::ReopenReturnedGoods},
        {"payments of the documents", &MonthFixture::PayDocuments},
        {"cash income and expense", &MonthFixture::CashIncomeAndExpense},
        {"corrected cash operations", &MonthFixture::CorrectCashOperations},
        {"reopened documents", &MonthFixture::ReopenDocuments},
        {"deletion through the browser", &MonthFixture::DeleteThroughBrowser},
        {"invoice deleted, then its stock note", &MonthFixture::DeleteInvoiceThenItsNote},
        {"availability report", &MonthFixture::ReadAvailabilityReport},
        {"stock card", &MonthFixture::ReadStockCard},
        {"deliveries report", &MonthFixture::ReadDeliveriesReport},
        {"production report", &MonthFixture::ReadProductionReport},
        {"consumption report", &MonthFixture::ReadConsumptionReport},
        {"transfers report", &MonthFixture::ReadTransfersReport},
        {"movement report", &MonthFixture::ReadMovementReport},
        {"invoices list export", &MonthFixture::ExportInvoicesList},
        {"sale of an earlier month", &MonthFixture::SellInAnEarlierMonth},
        {"sales report", &MonthFixture::CheckSalesReport},
        {"turnover by customers", &MonthFixture::CheckTurnoverByCustomers},
        {"yearly pivots", &MonthFixture::CheckYearlyPivots},
        {"income and expenses diagram", &MonthFixture::CheckIncomeExpensesDiagram},
        {"cash register summary", &MonthFixture::CheckCashRegisterSummary},
        {"partner debts", &MonthFixture::CheckPartnerDebtSummaries},
        {"backup and restore", &MonthFixture::BackupAndRestore},
    };
    for (const auto& [name, step] : steps) {
        SCOPED_TRACE(name);
        (this->*step)();
        // True once an ASSERT_* has failed; EXPECT_* failures let the month go on to the next
        // step.
        if (HasFatalFailure())
            return;
        // Without this, a later step's failure output would also carry every earlier step's
        // messages.
        recorder().clear();
    }
}
