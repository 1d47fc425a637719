#pragma once
// How long a provision lasts the fleet, in the three words the player reads.
#include <cstdint>
#include <string_view>

// "Bas" when the stock lasts the men under 7 days at the daily rate (1/2048 ton a man), "Moyen"
// under 14 days, else "Haut"; a rate of 0, or no men, is "Haut".
std::string_view Provision_LevelWord(double tons, int32_t men, uint8_t rate);
