#pragma once

class CBrinvastelDoc;
class QString;

// The rights of a user: each is a 1-based position in the user's permissions text (`st_user`), in
// the numbering of the users register. A heading right (a module) is followed by the rights under it.
enum class UserRight : int {
    FirmData = 1,         // change the firm's data
    BankAccounts = 2,     // add and edit bank accounts
    GroupsEditor = 3,     // the groups editor, new groups
    CostPrices = 4,       // see (and change) cost and delivery prices
    AllStoresReports = 5, // summary reports over all stores
    ItemsModule = 10,     // the items module
    CreateItems = 11,     // create (and copy) items
    ChangeItems = 12,     // change items; without it cards open read-only
    DeleteItems = 13,     // delete items
    PrintItems = 14,      // print and export the items list
    PrintRecipes = 15,    // print recipes
    OpeningQuantity = 16, // enter an opening quantity
    PartnersModule = 20,  // the partners module and the partner lists
    CreatePartners = 21,
    ChangePartners = 22,
    DeletePartners = 23,
    PrintPartners = 24, // print and export the partners list
    StoresModule = 26,  // the stores module
    CreateStores = 27,
    ChangeStores = 28,
    DeleteStores = 29,
    DeliveriesModule = 30, // the deliveries module
    CreateDeliveries = 31, // create and print new deliveries
    LoadDeliveries = 32,   // load and print stored deliveries
    EditDeliveries = 33,
    DeleteDeliveries = 34,
    PrintDeliveriesList = 35,
    ProductionModule = 40,  // the production module
    CreateProductions = 41, // create and print new operations
    LoadProductions = 42,   // load and print stored operations
    EditProductions = 43,
    DeleteProductions = 44,
    PrintProductionsList = 45,
    ChangeProductionMaterials = 46,
    SalesModule = 50,      // the sales module
    CreateStockNotes = 51, // create and print stock notes
    CreateInvoices = 52,   // create and print invoices and notes
    CreateProformas = 54,
    EditStockNotes = 55,
    EditInvoices = 56,
    EditProformas = 58,
    DeleteStockNotes = 59,
    DeleteInvoices = 60,
    DeleteProformas = 62,
    LoadStockNotes = 63, // load and print stored stock notes
    LoadInvoices = 64,   // load and print stored invoices and notes
    LoadProformas = 66,
    SellAtPrice1 = 67,
    SellAtPrice2 = 68,
    SellAtSpecialPrice = 69,
    SellAtCostPrice = 70,
    SellAtLastDeliveryPrice = 71,
    SellAtOtherPrice = 72,
    PrintStockNotesList = 73,
    PrintInvoicesList = 74,
    PrintProformasList = 76,
    AnnulInvoices = 77,
    ReturnWithStockNote = 78,
    SellAtLastSellPrice = 79,
    OffersModule = 80, // the offers module
    CreateOffers = 81,
    LoadOffers = 82,
    EditOffers = 83,
    DeleteOffers = 84,
    PrintOffersList = 85,
    RequestsModule = 90, // the requests module
    CreateRequestsWithoutPrices = 91,
    CreateRequestsWithPrices = 92,
    LoadRequests = 93,
    EditRequests = 94,
    DeleteRequests = 95,
    PrintRequestsList = 96,
    CashModule = 100, // the income and expenses module
    CreateCashOperations = 101,
    EditCashOperations = 102,
    DeleteCashOperations = 103,
    PrintCashReport = 104,
    StockCountsModule = 110, // the stock counts module
    CreateStockCounts = 111,
    LoadStockCounts = 112, // load and print stored stock counts
    EditStockCounts = 113,
    DeleteStockCounts = 114,
    PrintStockCountsList = 115,
    WarrantyModule = 120, // the warranty cards module
    CreateWarrantyCards = 121,
    LoadWarrantyCards = 122,
    EditWarrantyCards = 123,
    DeleteWarrantyCards = 124,
    PrintWarrantyCardsList = 125,
    QuantitiesReport = 130, // the reports, one right each
    DeliveriesReport = 131,
    ProductionReport = 132,
    ConsumablesReport = 133,
    StockMovementReport = 134,
    SalesByItemFromStockNotes = 135,
    SalesByItemFromInvoices = 136,
    TurnoverByMonthsAndItems = 137,
    TurnoverByCustomer = 138,
    TurnoverByMonthsAndCustomers = 139,
    ProfitByMonthsAndItems = 140,
    ProfitByMonthsAndCustomers = 141,
    IncomeExpensesDiagram = 142,
    TransfersReport = 143,
    StockCardReport = 144,
    TransfersModule = 160, // the transfers module
    CreateTransfers = 161, // create and print new transfers
    LoadTransfers = 162,
    EditTransfers = 163,
    DeleteTransfers = 164,
    PrintTransfersList = 165,
};

// True when the session user holds the right (an administrator holds every right).
bool HasRight(CBrinvastelDoc& doc, UserRight right);

// The one refusal text of a command the session user has no right to.
QString NoRightMessage();

// Tests the session user's right; when it is not held, shows NoRightMessage() (error icon, OK)
// through the message service and answers true.
bool RefuseWithoutRight(CBrinvastelDoc& doc, UserRight right);
