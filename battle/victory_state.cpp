/*
 * Holds the victory screen's single shared record, its window slots and its sprite bank, and the
 * helpers that read and trim the capture list. A lookup resolves the stored ObjRef on every call,
 * so a ship destroyed meanwhile reads as null. Removal shifts the ship list and every loot row's
 * columns together, so a column index always matches its ship's list index.
 */
#include "battle/victory_state.h"

#include <algorithm>

#include "engine/ui/ui_windows.h"
#include "runtime/world_object.h"
#include "ships/ship_object.h"

VictoryState gVictory{};
std::array<UiWindow*, VW_COUNT> gVictoryWindows{};
SpriteBank* gVictoryBank = nullptr;

void Pillage_ResetState() { gVictory = VictoryState{}; }

ShipObject* Pillage_CapturedShip(int32_t index) {
    // The count is clamped to kCaptureMax, so even an oversized count never indexes past the
    // array.
    if (index < 0 || index >= std::min(gVictory.captureCount, kCaptureMax)) return nullptr;
    WorldObject* object = Obj_Resolve(gVictory.captured[static_cast<size_t>(index)]);
    return object && object->type == OBJ_SHIP ? Ship_From(object) : nullptr;
}

ShipObject* Pillage_SelectedShip() { return Pillage_CapturedShip(gVictory.selected); }

bool Pillage_ActsOnSelection() { return (gVictory.singleShip & 1) != 0 || gVictory.captureCount == 1; }

namespace {
template <typename T>
void RemoveAt(std::array<T, kCaptureMax>& column, size_t index) {
    std::move(column.begin() + static_cast<std::ptrdiff_t>(index) + 1, column.end(),
              column.begin() + static_cast<std::ptrdiff_t>(index));
    // After the shift the last slot still holds a moved-from copy of the old last element.
    // Resetting it keeps the freed column at zero. For example, removing index 2 moves 3..63 down
    // to 2..62 and clears 63.
    column.back() = T{};
}
}  // namespace

void Pillage_RemoveCaptured(int32_t index) {
    if (index < 0 || index >= std::min(gVictory.captureCount, kCaptureMax)) return;
    const auto at = static_cast<size_t>(index);
    RemoveAt(gVictory.captured, at);
    // Only the first rowCount rows are touched, since later rows hold no live columns.
    for (int32_t r = 0; r < gVictory.rowCount; ++r) {
        LootRow& row = gVictory.rows[static_cast<size_t>(r)];
        RemoveAt(row.amount, at);
        RemoveAt(row.taken, at);
    }
    --gVictory.captureCount;
}

void Pillage_OpenCentred(VictoryWindow window) {
    if (UiWindow* w = gVictoryWindows[window]) Ui_OpenWindow(w, PLACE_SCREEN_CENTRE);
}
