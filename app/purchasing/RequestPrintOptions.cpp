/*
 * Reads and writes the request printout's options in the profile's Settings section, using each
 * option key's name and fallback.
 */
#include "app/purchasing/RequestPrintOptions.h"

#include "app/data/OptionKeys.h"
#include "platform/Profile.h"

int RequestPrintOptions::GetOrdersIsPrintingVAT() {
    return Profile::GetInt(Profile::Settings, OptionKeys::kOrdersIsPrintingVAT.key,
                           OptionKeys::kOrdersIsPrintingVAT.fallback);
}

void RequestPrintOptions::SetOrdersIsPrintingVAT(int on) {
    // Any nonzero value is stored as 1, so the profile holds only 0 or 1.
    Profile::WriteInt(Profile::Settings, OptionKeys::kOrdersIsPrintingVAT.key, on != 0 ? 1 : 0);
}

int RequestPrintOptions::GetRequestPrintLanguage() {
    // Returns 0 without reading the profile, so the value SetOrdersPrintLanguage writes does not
    // reach this getter.
    return 0;
}

void RequestPrintOptions::SetOrdersPrintLanguage(int language) {
    Profile::WriteInt(Profile::Settings, OptionKeys::kOrdersPrnLang.key, language);
}
