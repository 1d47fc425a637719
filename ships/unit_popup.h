#pragma once
// A ship's battle pop-up, as far as the ships' code sees it: its kind, the fill routine that
// fills its elements, a hidden button and the text of a pop-up without fill routine. The pop-up
// windows belong to the battle screen, which has not landed; the slot here is opened and closed.
#include <cstdint>

struct WorldObject;

constexpr uint8_t kNoPopup = 255;

struct UnitPopup {
    uint8_t kind = kNoPopup;     // UnitPopupKind
    const char* fill = nullptr;  // the fill routine's name, null for none
    int32_t hiddenElement = 0;   // an element hidden in this pop-up, 0 for none
    const char* text = nullptr;  // element 5001's text of a pop-up without fill routine
};

// Opens a pop-up of that kind above the object in its slot (replacing an open one) with the fill
// routine named; false when none could be built (no free pop-up, kind 255).
bool Battle_OpenUnitPopup(WorldObject* object, uint8_t kind, UnitPopup** slot, const char* fill);
// Closes the pop-up in the slot and clears it; safe on an empty slot. Always false.
bool Battle_CloseUnitPopup(UnitPopup** slot);
// The kind of the pop-up open in the slot, 255 when none is open.
uint8_t Battle_UnitPopupKind(UnitPopup* const* slot);
