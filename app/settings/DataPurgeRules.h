#pragma once

#include "app/settings/DataPurgeChoice.h"

#include <array>

// Which of the data purge dialog's choices may be changed, and which of them hold together.
namespace DataPurgeRules {

// The controls of the choice that the operator may change now.
struct Enabled {
    bool allDates = false;
    bool upToDate = false;
    bool cutDate = false;
    bool inPeriod = false;
    bool period = false; // the period's two days and its button
    std::array<bool, DataPurgeChoice::DocumentCount> documents{};
    std::array<bool, DataPurgeChoice::RegisterCount> registers{};
    bool zeroStock = false;
};

// The choices a purge mode starts with: its date mode and which kinds and registers are ticked;
// the archive is asked for again, zeroStock stays as it was.
void ApplyModePreset(DataPurgeChoice* choice);

// Clears the registers that the chosen documents and dates do not allow, and the zeroing of the
// stock where it is not allowed; answers what the operator may change.
Enabled ApplyControlRules(DataPurgeChoice* choice);

} // namespace DataPurgeRules
