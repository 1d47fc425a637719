#pragma once
// The governors the player has deposed, remembered by name (the last 64) in the campaign's ring,
// which a saved game carries. The economy asks by name at the turn of each year.
#include <string_view>

#include "runtime/campaign.h"

constexpr int kDeposedGovernorSlots = kDeposedGovernorCount;

// Writes the name (cut to the slot) at the ring's next slot and moves the ring on.
void Gov_RecordDeposed(std::string_view name);
// Whether the name equals, byte for byte, one of the ring's 64 entries as saved; an empty name
// equals an entry never written.
bool GovTalk_IsDeposedGovernor(std::string_view name);
void Gov_ClearDeposed();
