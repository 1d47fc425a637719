#pragma once
// The governors the player has deposed, remembered by name (the last 64). The governor audience
// that deposes them has not landed; the economy asks by name at the turn of each year.
#include <string_view>

constexpr int kDeposedGovernorSlots = 64;
constexpr int kDeposedGovernorNameLength = 64;

void Gov_RecordDeposed(std::string_view name);
bool Gov_IsDeposed(std::string_view name);
void Gov_ClearDeposed();
