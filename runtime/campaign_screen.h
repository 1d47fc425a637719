#pragma once
// Leaving a screen on the player's word: the target, reason and value wait here while the
// current screen's confirmation window asks. Also the state one campaign screen leaves for
// another.
#include <cstdint>

extern int32_t gScreenChangeTarget;
extern int32_t gScreenChangeReason;
extern uint8_t gScreenChangeValue;

// 1 once the prize court of the present port visit has been held; the sea map's entry clears it.
extern uint8_t gPrizeCourtHeld;
// 1 once the prize court has reckoned the loot: it does not sit again until a letter of marque is
// granted or the sea map's entry clears it.
extern int32_t gPortCourtExempt;

// Stores the three values and opens the current screen's confirmation window centred; false,
// with the values stored, when the screen has no such window.
bool Screen_OpenLeavingConfirm(int32_t target, int32_t reason, uint8_t value);
