#pragma once
// How long the fleet's provisions last, as the crew page and the town information word it.
#include <cstdint>

// Provisions in the order of the crew's consumption table: rations, fruit, cattle, rum.
constexpr int kProvisionKinds = 4;

// "Bas" for a stock lasting under 7 days at the men's daily consumption of the provision, "Moyen"
// under 14, else "Haut"; nothing eaten (no men, a rate of 0, a provision off the table) is "Haut".
const char* Provision_LevelWord(int32_t provision, float tons, int32_t men);
