/*
 * Defines the yard state declared in shipyard_panels.h and the helpers the deal and panel code
 * read it through. The town record and its yard cash exist only when the current place is a valid
 * town index; otherwise funds read 0 and moving them does nothing. Load and arms are recounted
 * from the quay pool plus every ship of the player fleet. The fleet list owns the rowing boats
 * made for its boat entries, and clearing it destroys them. Its ship entries may instead be
 * released into the world.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/ui/ui_element.h"
#include "portservices/shipyard_panels.h"
#include "portservices/yard_trade_panel.h"
#include "runtime/campaign.h"
#include "runtime/goods.h"
#include "runtime/towns.h"
#include "runtime/tuning.h"
#include "runtime/world_object.h"
#include "ships/people_aboard.h"
#include "ships/player_fleet.h"
#include "ships/ship_create.h"
#include "ships/ship_modes.h"
#include "ships/ship_object.h"
#include "ships/ship_stores.h"
#include "ships/spoils_pool.h"

std::array<YardRepairChoice, kYardFleetSlots> gRepairEstimates{};
std::vector<YardRepairChoice> gRepairOrders;
std::vector<YardOffer> gYardFleet;
uint32_t gYardFleetSel = 0;
uint32_t gYardRepairSel = 0;
int32_t gYardGold = 0;
int32_t gYardFunds = 0;
uint32_t gYardLoad = 0;
uint32_t gYardCapacity = 0;
std::array<float, kArmsKinds> gYardArms{};
std::array<float, kArmsKinds> gYardArmsAtOpen{};
std::array<uint16_t, kYardStockRows> gYardStockAtOpen{};
std::array<int32_t, kArmsKinds> gYardSliderPositions{};
std::array<int32_t, kArmsKinds> gYardSliderValue{};
int32_t gYardBackPending = 0;
int32_t gYardHoldFullWarned = 0;

namespace yard_fleet {
constexpr uint32_t kListBoatFlags = 0x401;
constexpr uint8_t kListHeading = 96;

// Multiplied in 64 bits, since counts of men or arms times a unit weight can pass 32 bits.
int64_t Weighed(int64_t count, int32_t weight) { return count * weight; }

// Each good but jewels onto the load at its weight, truncated after each.
int64_t AddGoods(int64_t load, const float* tons) {
    for (int good = 0; good < kGoodCount; ++good) {
        if (good == kGoodJewels) continue;
        const float held = tons[good];
        // A non-finite tonnage counts as nothing. Each good is converted at kLoadPerTon; 2.5 t
        // adds 5120. The sum is clamped to ±4e18 so the cast back to int64_t stays in range.
        const double weight = std::isfinite(held) ? static_cast<double>(held) * kLoadPerTon : 0.0;
        load = static_cast<int64_t>(std::clamp(static_cast<double>(load) + weight, -4e18, 4e18));
    }
    return load;
}
// Follows at most gCarriedCount links of the carried list and stops early at a null link.
bool IsCarried(const WorldObject* candidate) {
    const WorldObject* object = gCarriedObjects;
    for (int32_t i = 0; object && i < gCarriedCount; ++i, object = object->next)
        if (object == candidate) return true;
    return false;
}
}  // namespace yard_fleet

TownRecord* Yard_Town() {
    using namespace yard_fleet;
    const int32_t place = gCampaign.currentTown;
    // A negative place or one past kTownCount yields null, which callers treat as a beach.
    return place >= 0 && place < kTownCount ? &gTowns[static_cast<size_t>(place)] : nullptr;
}

int32_t Yard_TownFunds() {
    using namespace yard_fleet;
    const TownRecord* town = Yard_Town();
    return town ? town->shipyardCash : 0;
}

int32_t Yard_ToInt(double value) {
    using namespace yard_fleet;
    // NaN gives 0; other values truncate toward zero, then clamp, so -3.7 gives -3 and 3e9 gives
    // INT32_MAX.
    if (std::isnan(value)) return 0;
    return static_cast<int32_t>(std::clamp(std::trunc(value), double{INT32_MIN}, double{INT32_MAX}));
}

void Yard_MoveTownFunds(double amount) {
    using namespace yard_fleet;
    // The sum is in double and then truncated and clamped by Yard_ToInt, so funds never wrap.
    if (TownRecord* town = Yard_Town()) town->shipyardCash = Yard_ToInt(town->shipyardCash + amount);
}

int32_t Yard_UnitWeight(int kind) {
    using namespace yard_fleet;
    // The kinds follow the order of Yard_CountArms: guns, muskets, pistols, grenades; kind 4
    // (munitions) and anything else weigh kLoadPerTon.
    switch (kind) {
        case 0: return gTuning.gunWeight;
        case 1: return gTuning.musketWeight;
        case 2: return gTuning.pistolWeight;
        case 3: return gTuning.grenadeWeight;
        default: return kLoadPerTon;
    }
}

int64_t Yard_QuayWeight() {
    using namespace yard_fleet;
    const SpoilsPool& quay = gDockPool;
    // All six groups of people weigh gTuning.manWeight each, summed in 64 bits.
    const int64_t men =
        int64_t{quay.officers} + quay.passengers + quay.prisoners + quay.troops + quay.sailors + quay.gunners;
    // Munitions are added as they stand, not weighed, because they are already held in load units;
    // Yard_CountArms divides them into tons.
    const double munitions = std::isfinite(quay.munitions) ? std::trunc(quay.munitions) : 0.0;
    int64_t load = Weighed(men, gTuning.manWeight) + Weighed(quay.grenades, gTuning.grenadeWeight) +
                   Weighed(quay.muskets, gTuning.musketWeight) + Weighed(quay.pistols, gTuning.pistolWeight) +
                   Weighed(quay.cannons, gTuning.gunWeight) + Weighed(quay.boatCount, gTuning.boatWeight) +
                   static_cast<int64_t>(std::clamp(munitions, 0.0, 1e15));
    return AddGoods(load, quay.goods.data());
}

uint32_t Yard_CountLoad() {
    using namespace yard_fleet;
    int64_t load = Yard_QuayWeight();
    PlayerFleet_ForEach([&](ShipObject* ship) {
        // Each ship's load is recomputed before it is added, so the total never uses a stale
        // value.
        Ship_RecomputeLoad(ship);
        load += ship->load;
    });
    // Clamped into the 32-bit range of gYardLoad.
    return static_cast<uint32_t>(std::clamp<int64_t>(load, 0, UINT32_MAX));
}

std::array<float, kArmsKinds> Yard_CountArms() {
    using namespace yard_fleet;
    const SpoilsPool& quay = gDockPool;
    // Summed in double so fractional munitions from many ships add without float loss.
    std::array<double, kArmsKinds> sum = {static_cast<double>(quay.cannons), static_cast<double>(quay.muskets),
                                          static_cast<double>(quay.pistols), static_cast<double>(quay.grenades),
                                          std::isfinite(quay.munitions) ? double{quay.munitions} : 0.0};
    PlayerFleet_ForEach([&](ShipObject* ship) {
        sum[0] += ship->guns;
        sum[1] += ship->muskets;
        sum[2] += ship->pistols;
        sum[3] += ship->grenades;
        sum[4] += ship->munitions;
    });
    // Only munitions are converted, into whole tons; 5000 units give trunc(2.44) = 2.
    sum[4] = std::trunc(sum[4] / kLoadPerTon);
    std::array<float, kArmsKinds> arms{};
    for (int k = 0; k < kArmsKinds; ++k) arms[static_cast<size_t>(k)] = static_cast<float>(sum[static_cast<size_t>(k)]);
    return arms;
}

std::vector<ShipObject*> Yard_ListedShips() {
    using namespace yard_fleet;
    std::vector<ShipObject*> ships;
    for (const YardOffer& entry : gYardFleet)
        if (ShipObject* ship = entry.Ship()) ships.push_back(ship);
    return ships;
}

// A boat entry has no ship reference, and its object was made for the list, so it is destroyed. A
// ship entry's object is moved into the world only with release and only while it is still
// carried.
void Yard_ClearFleetList(bool release) {
    using namespace yard_fleet;
    for (const YardOffer& entry : gYardFleet) {
        ShipObject* object = entry.Object();
        if (!object) continue;
        if (!entry.Ship())
            Obj_Destroy(&object->header);
        else if (release && IsCarried(&object->header))
            Obj_MoveToActiveList(&object->header);
    }
    gYardFleet.clear();
}

// Clears the lists without destroying anything, since their objects went with the world.
void Yard_ResetWorldState() {
    gYardFleet.clear();
    gYardFleetSel = gYardRepairSel = 0;
    gYardOffers.clear();
    gYardOfferSel = 0;
}

ShipObject* Yard_MakeListBoat() {
    using namespace yard_fleet;
    // Built like a yard offer: carried out of the world, visible on the sailing and battle
    // screens, and moving in normal mode.
    ShipObject* boat = Ship_Create(CLASS_ROWING_BOAT, kSidePlayer);
    if (!boat) return nullptr;
    WorldObject& header = boat->header;
    header.screenMask = OBJ_SCREEN_SAILING | OBJ_SCREEN_BATTLE;
    header.flags |= kListBoatFlags;
    Obj_MoveToCarriedList(&header);
    header.update = Ship_NormalMode;
    Ship_SelectSprite(boat);
    Yard_SetShipSprite(0, kListHeading, boat);
    return boat;
}

void Yard_SetNumber(UiWindow* window, int32_t id, const char* format, int64_t value) {
    using namespace yard_fleet;
    char text[48];
    // The value is passed as long long, so format must use a %lld conversion. Longer text is cut
    // at 47 characters.
    std::snprintf(text, sizeof text, format, static_cast<long long>(value));
    Ui_SetElementTextById(window, id, text, false);
}

void Yard_Enable(UiWindow* window, int32_t id, bool on) {
    using namespace yard_fleet;
    // Without a window the element is null, and null is passed on to the enable or disable call.
    UiElement* element = window ? Ui_FindWindowElement(window, id) : nullptr;
    if (on)
        Ui_EnableElement(element);
    else
        Ui_DisableElement(element);
}
