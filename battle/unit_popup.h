#pragma once
// A ship's battle pop-up, as far as the ships' code sees it: its kind. The pop-up windows belong
// to the battle screen, which has not landed; the slot here is opened and closed only.
#include <cstdint>

struct ShipObject;

struct UnitPopup {
    uint8_t kind = 255;  // UnitPopupKind, 255 none
};

// Opens a pop-up of that kind in the ship's slot (replacing an open one); null when none is free.
UnitPopup* Battle_OpenUnitPopup(UnitPopup** slot, uint8_t kind);
// Closes the pop-up in the slot and clears it; safe on an empty slot. Always false.
bool Battle_CloseUnitPopup(UnitPopup** slot);
