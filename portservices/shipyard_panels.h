#pragma once
// The shipyard's panels ("RepairShip", "BuyShip", "ShipwrightBill" and the two ship questions):
// the working state they share while the player deals with the yard. The arms trade changes only
// this state and the town's stock words until the bill is confirmed.
#include <array>
#include <cstdint>
#include <vector>

#include "ships/shipyard_prices.h"
#include "ships/shipyard_stock.h"

struct ShipObject;
struct TownRecord;
struct UiElement;
struct UiWindow;
struct ClipRect;

// The most ships the repair panel shows, estimates and orders: the yard's limit of a fleet.
constexpr int32_t kYardFleetSlots = 12;
// What the yard pays for a rowing boat of the fleet or the quay.
constexpr double kYardBoatValue = 450;

// A repair chosen for a fleet position; both costs and days 0: nothing chosen.
struct YardRepairChoice {
    int32_t fleetIndex = 0;
    double riggingCost = 0;  // kRepairAtOnce at a beach: the rigging needs no day
    double hullCost = 0;
    uint8_t riggingDays = 0;
    uint8_t hullDays = 0;
};
extern std::array<YardRepairChoice, kYardFleetSlots> gRepairEstimates;
// Ordered repairs, carried out when the repair days have run; in a port the days are 0 (they went
// into the port's repair days), at a beach they are kept.
extern std::vector<YardRepairChoice> gRepairOrders;

// The fleet list: every ship (ship, ship, sale value), then on the trading panel one boat entry
// per rowing boat of the quay and the ships (a boat made for the panel, none, the boat value).
extern std::vector<YardOffer> gYardFleet;
extern uint32_t gYardFleetSel;
extern uint32_t gYardRepairSel;
extern int32_t gYardGold;       // the player's gold as the trading panel counts it
extern int32_t gYardFunds;      // the yard's funds
extern uint32_t gYardLoad;      // 1/2048 t: the fleet and the quay
extern uint32_t gYardCapacity;  // 1/2048 t: the fleet's holds
// Whole units (munitions in tons) of the fleet and the quay as traded, and as at the last settling.
extern std::array<float, kArmsKinds> gYardArms;
extern std::array<float, kArmsKinds> gYardArmsAtOpen;
extern std::array<uint16_t, kYardStockRows> gYardStockAtOpen;
extern std::array<int32_t, kArmsKinds> gYardSliderPositions;
extern std::array<int32_t, kArmsKinds> gYardSliderValue;
extern int32_t gYardBackPending;     // the bill was opened by "Demi-tour"
extern int32_t gYardHoldFullWarned;  // the full-hold clip has been given

// The port sprite bank's entries the panels show.
constexpr uint16_t kYardArmsSliderEntry = 103;
constexpr uint16_t kYardTownWealthEntry = 104;
constexpr uint16_t kYardGoldEntry = 105;
constexpr uint16_t kYardGaugeEntry = 106;

// The current place's record when it is a town, null at a beach: no panel reads past the towns.
TownRecord* Yard_Town();
// The yard's funds at this place: the town's first trade-cash word, 0 at a beach.
int32_t Yard_TownFunds();
// Adds a signed amount of pesos to the town's first trade-cash word, truncated; nothing at a beach.
void Yard_MoveTownFunds(double amount);

// The quay's weight as the trading panel counts it.
int64_t Yard_QuayWeight();
// Fleet and quay loads together, recounted.
uint32_t Yard_CountLoad();
// The fleet's and the quay's arms, munitions in whole tons.
std::array<float, kArmsKinds> Yard_CountArms();
// The ships of the list in order (boat entries left out).
std::vector<ShipObject*> Yard_ListedShips();
// Empties the fleet list, destroying the boats made for it; with `release`, ships bought at this
// visit (still carried objects) enter the world.
void Yard_ClearFleetList(bool release);
// The world is torn down (a new game or a load): the fleet list and the yard's offers are
// forgotten, their objects gone with the world.
void Yard_ResetWorldState();
// A rowing boat made for the fleet list, shown at heading 96.
ShipObject* Yard_MakeListBoat();
// The unit weight of an arms kind in 1/2048 t (a ton of munitions counts 2048).
int32_t Yard_UnitWeight(int kind);

int32_t Yard_ToInt(double value);
void Yard_SetNumber(UiWindow* window, int32_t id, const char* format, int64_t value);
void Yard_Enable(UiWindow* window, int32_t id, bool on);

// The trading panel's parts the purchase, the sale and the bill call.
void Yard_FillArmsRows(UiWindow* window);
void Yard_RefreshArmsRows(UiWindow* window);
void Yard_ShowSelections(UiWindow* window);
void Yard_ShowFleetEntry(UiWindow* window);
void Yard_ShowOffer(UiWindow* window);
void Yard_ShowMoney(UiWindow* window);
void Yard_SetWealthIcons(UiWindow* window, int32_t townIcon, int32_t goldIcon);
void Yard_DrawOfferedShip(UiElement* element, const ClipRect* clip, const ClipRect* rect);
void Yard_DrawListedShip(UiElement* element, const ClipRect* clip, const ClipRect* rect);
void Yard_DrawHoldGauge(UiElement* element, const ClipRect* clip, const ClipRect* rect);
