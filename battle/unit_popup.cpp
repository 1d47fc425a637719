/*
 * Keeps a fixed pool of 64 pop-up records, each with an in-use flag. Opening first frees whatever
 * the caller's slot already held, then claims the lowest free record into the slot, or returns
 * null when all are taken. Closing finds the record by its index in the pool, frees it and empties
 * the slot, and returns false in every case.
 */
#include "battle/unit_popup.h"

#include <array>
#include <cstddef>

namespace {
constexpr size_t kPopupCount = 64;
std::array<UnitPopup, kPopupCount> gPopups;
std::array<bool, kPopupCount> gPopupInUse{};
}  // namespace

UnitPopup* Battle_OpenUnitPopup(UnitPopup** slot, uint8_t kind) {
    Battle_CloseUnitPopup(slot);
    for (size_t i = 0; i < kPopupCount; ++i) {
        if (gPopupInUse[i]) continue;
        gPopupInUse[i] = true;
        gPopups[i].kind = kind;
        *slot = &gPopups[i];
        return *slot;
    }
    return nullptr;
}

bool Battle_CloseUnitPopup(UnitPopup** slot) {
    if (!slot || !*slot) return false;
    const size_t index = static_cast<size_t>(*slot - gPopups.data());
    if (index < kPopupCount) gPopupInUse[index] = false;
    *slot = nullptr;
    return false;
}
