#pragma once
// The victory screen: its life cycle, the right-hand window "RightSide", the loot table's building
// and the transfer of the marked loot at exit.
#include <array>
#include <cstdint>

struct CampaignDate;
struct UiEvent;

void Pillage_ScreenInit();
void Pillage_ScreenFrame();
void Pillage_ScreenRestore();
void Pillage_ScreenExit();

int Pillage_RightSideHandler(UiEvent* event);
// "RightSide" back from the ship panel to the town panels, as its "VILLE" button does.
void Pillage_BackToTownPanels();

void Pillage_BuildLootTable();
void Pillage_ApplyLootTransfers();
void Pillage_ZeroInt(int32_t* value);

// The days the exit's clock runs, which the clock lowers at each new day; null while the screen
// is not running.
int32_t* Pillage_DaysToPass();
// The date a week after the given one, as the campaign's no-arrest date keeps it (year, month,
// day).
std::array<uint16_t, 3> Pillage_NoArrestDate(const CampaignDate& today);
