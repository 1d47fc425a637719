#include "ships/unit_popup.h"

#include <array>
#include <cstddef>

namespace {
constexpr size_t kPopupCount = 64;
std::array<UnitPopup, kPopupCount> gPopups;
std::array<bool, kPopupCount> gPopupInUse{};
}  // namespace

bool Battle_OpenUnitPopup(WorldObject*, uint8_t kind, UnitPopup** slot, const char* fill) {
    Battle_CloseUnitPopup(slot);
    if (!slot || kind == kNoPopup) return false;
    for (size_t i = 0; i < kPopupCount; ++i) {
        if (gPopupInUse[i]) continue;
        gPopupInUse[i] = true;
        gPopups[i] = UnitPopup{kind, fill, 0, nullptr};
        *slot = &gPopups[i];
        return true;
    }
    return false;
}

bool Battle_CloseUnitPopup(UnitPopup** slot) {
    if (!slot || !*slot) return false;
    const size_t index = static_cast<size_t>(*slot - gPopups.data());
    if (index < kPopupCount) gPopupInUse[index] = false;
    *slot = nullptr;
    return false;
}

uint8_t Battle_UnitPopupKind(UnitPopup* const* slot) { return slot && *slot ? (*slot)->kind : kNoPopup; }
