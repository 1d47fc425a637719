#pragma once
// The salvage window's pieces shared by its two copies (after the fight, and on leaving the
// screen): the room check, the texts and sliders, the sliders' buttons, and the settling steps.
#include <cstdint>
#include <string>

#include "ships/fleet_ring.h"
#include "ships/ship_object.h"

struct SpoilsPool;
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

// The men the fleet has room for, in the man weight, each ship's load recomputed; boats add none.
int64_t Salvage_FleetRoom(ShipObject* flagship);
// Takes one man of each kind that still has any, round after round, until the captives fit.
void Salvage_TrimCaptives(int64_t room);
// Room check, texts, sliders and the pause, from the salvage counts.
void Salvage_BuildWindow(UiWindow* window, ShipObject* flagship);
// The sliders' buttons, the sliders and the cursor; 1 when the event was the window's.
int Salvage_HandleInput(UiEvent* event);

// Adds the men pressed on the enabled sliders to the pool; returns how many.
int32_t Salvage_AddPressed(UiWindow* window, SpoilsPool& pool);
// The infamy rates of capturing and of pressing, by whether the flagship flies the pirate flag.
uint8_t Salvage_CaptureRate();
uint8_t Salvage_PressingRate();
void Salvage_AddInfamy(uint8_t rate, int32_t men);
// Shares the pool over the fleet and refreshes the gold.
void Salvage_ShareOut(SpoilsPool& pool, ShipObject* flagship);
void Salvage_PointerCursor();
