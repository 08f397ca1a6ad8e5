/*
 * Keeps the protocol's orientation in the settings: any nonzero stored value reads as landscape,
 * and Set stores 1 or 0 and also passes that choice to the program's print orientation.
 */
#include "app/stockops/RevisionPrintOrientation.h"

#include "app/data/OptionKeys.h"
#include "app/shell/PrintOrientation.h"
#include "platform/Profile.h"

bool RevisionPrintOrientation::Landscape() {
    const auto& option = OptionKeys::kRevisionPrintOrientation;
    return Profile::GetInt(Profile::Settings, option.key, option.fallback) != 0;
}

void RevisionPrintOrientation::Set(bool landscape) {
    Profile::WriteInt(Profile::Settings, OptionKeys::kRevisionPrintOrientation.key, landscape ? 1 : 0);
    SetPrintOrientation(landscape ? 1 : 0);
}
