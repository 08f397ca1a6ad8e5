#pragma once

// Ids of the program's string resources that code refers to by number.
namespace ProgramString {
constexpr unsigned NeedsActiveStore = 2;
constexpr unsigned UnsavedDataWillBeLost = 3;
constexpr unsigned OperationNotPossibleNow = 4;
constexpr unsigned DeleteThisRecord = 6;
constexpr unsigned SwitchToOperationsMode = 13;
constexpr unsigned ProfitByMonthsAndCustomersTitle = 17;
constexpr unsigned TurnoverByMonthsAndItemsTitle = 18;
constexpr unsigned ProfitByMonthsAndItemsTitle = 19;
constexpr unsigned UnknownError = 22;
constexpr unsigned PrintOriginalKey = 28;
constexpr unsigned PrintCopyKey = 29;
constexpr unsigned PrintOriginalAndCopy = 30;
constexpr unsigned PrintAsOffer = 38;
constexpr unsigned PrintAsPriceList = 39;
constexpr unsigned PrintAsPriceListWithQuantities = 40;
constexpr unsigned PrintGoodsReceipt = 45;
constexpr unsigned StartNewDelivery = 46;
constexpr unsigned PrintDocumentOnPrinter = 47;
constexpr unsigned StartNewSale = 48;
} // namespace ProgramString

// Registers the program's string resources with the string table; safe to call again.
void RegisterProgramStrings();
