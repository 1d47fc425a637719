#include "economy/deposed_governors.h"

#include <array>
#include <string>

namespace {
std::array<std::string, kDeposedGovernorSlots> gDeposedRing;
int gDeposedNext = 0;
}  // namespace

void Gov_RecordDeposed(std::string_view name) {
    gDeposedRing[gDeposedNext] = std::string(name.substr(0, kDeposedGovernorNameLength - 1));
    gDeposedNext = (gDeposedNext + 1) % kDeposedGovernorSlots;
}

bool Gov_IsDeposed(std::string_view name) {
    for (const std::string& entry : gDeposedRing) {
        if (!entry.empty() && entry == name) {
            return true;
        }
    }
    return false;
}

void Gov_ClearDeposed() {
    gDeposedRing = {};
    gDeposedNext = 0;
}
