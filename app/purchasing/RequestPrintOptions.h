#pragma once

// The options of the request printout kept in the profile ("Settings").
namespace RequestPrintOptions {

// "OrdersIsPrintingVAT": 1 prints the VAT and the total under the net of a request with prices.
int GetOrdersIsPrintingVAT();
void SetOrdersIsPrintingVAT(int on);
// The language requests are printed in: always 0 (Bulgarian).
int GetRequestPrintLanguage();
// "OrdersPrnLang": the language chosen in the menu; the printout does not read it.
void SetOrdersPrintLanguage(int language);

} // namespace RequestPrintOptions
