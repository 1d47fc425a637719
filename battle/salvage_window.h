#pragma once
// The salvage window's pieces shared by its two copies (after the fight, and on leaving the
// screen): the room check, the texts and sliders, the sliders' buttons, and the settling steps.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "ships/fleet_ring.h"
#include "ships/ship_object.h"

struct SpoilsPool;
struct UiElement;
struct UiEvent;
struct UiWindow;

// How near a beaten ship or an enemy counts as part of this fight, in world units.
constexpr int32_t kSalvageReach = 81920;
constexpr int32_t kSalvageOk = 20;

// Calls fn on each ship of the flagship's fleet, from the leader, as many as the leader counts.
template <typename Fn>
void Salvage_ForEachFleetShip(ShipObject* flagship, Fn fn) {
    ShipObject* leader = flagship ? Fleet_LeaderOf(flagship) : nullptr;
    ShipObject* ship = leader;
    for (int32_t i = 0; leader && i < leader->memberCount && ship; ++i, ship = ship->nextInFleet) fn(ship);
}

// Writes the UTF-8 text into the element in the player's encoding.
void Salvage_SetText(UiWindow* window, int32_t id, const std::string& utf8);
// Tons as the battle screen shows them: one decimal, the hundredths rounded up from 0.05.
std::string Salvage_FormatTons(double tons);

// The counts of the three kinds of captive a salvage window offers: sailors, troops, gunners.
using SalvageCounts = std::array<int32_t*, 3>;
// Gives a kind's fresh slider its pictures (kind 0..2 in the order above).
using SalvageSliderDress = void (*)(UiElement* slider, size_t kind);

// The men the fleet has room for, in the man weight, each ship's load recomputed; boats add none.
int64_t Salvage_FleetRoom(ShipObject* flagship);
// Takes one man of each kind that still has any, round after round, until the counts fit.
void Salvage_TrimCounts(const SalvageCounts& counts, int64_t room);
// The same on the battle screen's captives.
void Salvage_TrimCaptives(int64_t room);
// The title and what the wreckage gives: pesos, jewels and the men offered.
void Salvage_ShowTakings(UiWindow* window, int64_t pesos, float jewels, int64_t men);
// Each kind's row: with men, a fresh slider of one position per man and none, its label and
// numbers; without, the row shaded, disabled and blank.
void Salvage_ShowCaptiveRows(UiWindow* window, const SalvageCounts& counts, SalvageSliderDress dress);
// Room check, texts, sliders and the pause, from the salvage counts; the player's own men coming
// back take their room first.
void Salvage_BuildWindow(UiWindow* window, ShipObject* flagship, int64_t ownMenReturning);
// The rows' one-fewer and one-more buttons (on the event code given) and their sliders; 1 when the
// event was the rows'.
int Salvage_HandleCaptiveRows(UiEvent* event, const SalvageCounts& counts, int32_t buttonCode);
// The battle screen's rows, their click and the cursor; 1 when the event was the window's.
int Salvage_HandleInput(UiEvent* event);

// Adds the men pressed on the enabled sliders to the pool, each kind within its count; returns how many.
int32_t Salvage_AddPressedOf(UiWindow* window, const SalvageCounts& counts, SpoilsPool& pool);
int32_t Salvage_AddPressed(UiWindow* window, SpoilsPool& pool);
// The infamy rates of capturing and of pressing, by whether the flagship flies the pirate flag.
uint8_t Salvage_CaptureRate();
uint8_t Salvage_PressingRate();
void Salvage_AddInfamy(uint8_t rate, int32_t men);
// Shares the pool over the fleet and refreshes the gold.
void Salvage_ShareOut(SpoilsPool& pool, ShipObject* flagship);
void Salvage_PointerCursor();
