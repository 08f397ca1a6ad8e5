/*
 * Commands are plain int constants, grouped as the main menu groups them, so a view can match them
 * in HandleCommand without any enum or registry.
 */
#pragma once

// Command ids of the main menu, the toolbars and the accelerators. Views, dialogs and tests refer
// to commands by these numbers.
namespace cmd {
// "Система"
inline constexpr int DatabaseCheck = 34195;
// The backup and restore commands are separate ids from the database check above them.
inline constexpr int Backup = 32808;
inline constexpr int Restore = 34194;
inline constexpr int Exit = 57665;
// "Номенклатури"
inline constexpr int Groups = 32776;
inline constexpr int Items = 34183;
// The accelerator has its own id, so a view sees the menu entry and the key as different commands
// and must match both to treat them alike.
inline constexpr int ItemsAccelerator = 32777;
inline constexpr int Partners = 32787;
inline constexpr int BankAccounts = 34192;
inline constexpr int Stores = 33459;
inline constexpr int Units = 32982;
inline constexpr int FirmData = 32818;
// "Операции"
inline constexpr int Deliveries = 32797;
// Each operation that opens a module has its own id here.
inline constexpr int Sales = 32799;
inline constexpr int Production = 32871;
inline constexpr int Transfers = 34185;
inline constexpr int CashRegister = 34193;
inline constexpr int StockCounts = 32800;
inline constexpr int Requests = 34196;
inline constexpr int Offers = 34187;
inline constexpr int WarrantyCards = 34198;
inline constexpr int DeleteRequests = 34197;
// Each document kind has its own delete command, so removing one kind never reaches another
// through a shared id.
inline constexpr int DeleteDeliveries = 34188;
inline constexpr int DeleteProductions = 34191;
inline constexpr int DeleteTransfers = 34206;
inline constexpr int DeleteStockCounts = 34207;
inline constexpr int DeleteStockNotes = 34189;
inline constexpr int DeleteInvoices = 34190;
inline constexpr int DeleteDebitNotes = 34202;
inline constexpr int DeleteCreditNotes = 34203;
inline constexpr int DeleteProformas = 34204;
inline constexpr int DeleteWarrantyCards = 34199;
inline constexpr int DeleteOffers = 34200;
// Annulling an invoice is its own command, apart from DeleteInvoices.
inline constexpr int AnnulInvoice = 34205;
inline constexpr int PartnerItemCodes = 34132;
inline constexpr int PartnerPrices = 34133;
inline constexpr int PartnerDiscounts = 34134;
// "Справки"
inline constexpr int ReportQuantities = 32823;
// Each report has its own id, not a shared one with a parameter.
inline constexpr int ReportStockCard = 34208;
inline constexpr int ReportDeliveries = 32826;
inline constexpr int ReportProduction = 32898;
inline constexpr int ReportConsumables = 32840;
inline constexpr int ReportTransfers = 33667;
inline constexpr int ReportStockMovement = 32899;
inline constexpr int ReportSalesByItem = 32824;
inline constexpr int ReportTurnoverByMonthsAndItems = 33053;
inline constexpr int ReportTurnoverByCustomer = 33041;
inline constexpr int ReportTurnoverByMonthsAndCustomers = 33054;
inline constexpr int ReportProfitByMonthsAndItems = 33069;
inline constexpr int ReportProfitByMonthsAndCustomers = 33068;
inline constexpr int ExportInvoicesList = 34123;
inline constexpr int ReportIncomeExpensesDiagram = 32835;
// "Администриране"
inline constexpr int Users = 34186;
// Data purge sits under administration beside the users command.
inline constexpr int DataPurge = 32854;
// "Инструменти"
inline constexpr int IdentifierCheck = 34209;
inline constexpr int Calculator = 34184;
// "Настройки"
inline constexpr int Settings = 33066;
inline constexpr int PrintSetup = 57606;
// The startup wizard can be rerun from the settings menu by this id.
inline constexpr int StartupWizard = 34178;
// "Помощ"
inline constexpr int Manual = 32814;
inline constexpr int CheckForNewerVersion = 34201;
inline constexpr int About = 57664;
// The ids under help, like the rest, are compared only by value.
inline constexpr int MakerSite = 32771;
// Toolbars
inline constexpr int ReportsPopup = 148;
// The two popup ids belong to toolbar drop-downs, not to menu entries.
inline constexpr int MoreOperationsPopup = 178;
// CModuleView::HandleCommand acts only on this id, switching to view 1. Its F10 shortcut delivers
// it queued, so a view may be destroyed by the switch it starts.
inline constexpr int Back = 34211;
} // namespace cmd
