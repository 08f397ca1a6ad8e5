#include "legacy/UpgradeStepRegistry.h"

#include <array>

namespace {

// The steps by the version they start at; the library's steps start at 1 to 21.
constexpr int kFirstStep = 1;
constexpr int kLastStep = 21;

std::array<UpgradeStepFunc, kLastStep + 1>& Steps() {
    static std::array<UpgradeStepFunc, kLastStep + 1> steps{};
    return steps;
}

} // namespace

UpgradeStepRegistration::UpgradeStepRegistration(int fromVersion, UpgradeStepFunc step) {
    if (fromVersion >= kFirstStep && fromVersion <= kLastStep)
        Steps()[static_cast<size_t>(fromVersion)] = step;
}

UpgradeStepFunc FindUpgradeStep(int fromVersion) {
    if (fromVersion < kFirstStep || fromVersion > kLastStep)
        return nullptr;
    return Steps()[static_cast<size_t>(fromVersion)];
}
