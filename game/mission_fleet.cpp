/*
 * Builds the ships of one mission fleet slot from a fleet definition and its ship records.
 * Mission_BuildFleet checks the slot and passes each record to CreateShip in file order.
 * CreateShip makes the ship from the record's class byte and the definition's nation, loads crew,
 * arms and cargo, then the slot's stores, finishes placement, joins the slot's fleet and sets a
 * course. The slot's leader reference in the manager links the records: a ship joins whichever
 * leader that reference resolves to when its record comes up. So the leader's record must come
 * before the records meant to follow it.
 */
#include "game/mission_fleet.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <string>

#include "economy/town_placement.h"
#include "engine/core/wire.h"
#include "ships/fleet_ring.h"
#include "ships/fleet_routing.h"
#include "ships/fleet_totals.h"
#include "ships/fleet_type.h"
#include "ships/ship_create.h"
#include "ships/ship_modes.h"
#include "ships/ship_motion.h"
#include "ships/ship_object.h"
#include "ships/ship_stores.h"

namespace {
// Fleet definition fields.
constexpr size_t kDefStartTown = 0;
constexpr size_t kDefDestinationTown = 1;
constexpr size_t kDefDestinationX = 36;
constexpr size_t kDefDestinationY = 40;
constexpr size_t kDefStartX = 44;
constexpr size_t kDefStartY = 48;
constexpr size_t kDefNation = 72;
constexpr size_t kDefText = 73;
constexpr size_t kDefTextBytes = 35;
// Ship record fields.
constexpr size_t kShipNameBytes = 32;
constexpr size_t kShipCargo = 32;
constexpr size_t kShipFlags = 88;
constexpr size_t kFleetShipClassByte = 89;
constexpr size_t kShipTroops = 104;
constexpr size_t kShipSailors = 105;
constexpr size_t kShipGunners = 106;
constexpr size_t kShipPistols = 107;
constexpr size_t kShipStores = 112;
constexpr size_t kShipMuskets = 116;
constexpr size_t kShipGrenades = 117;
constexpr size_t kShipGuns = 118;
constexpr uint8_t kShipLeaderFlag = 0x1;

// Bounds on the file's stores, so that the ship's load (tons x 2,048 in one i32) cannot overflow.
constexpr float kMaxCargoTons = 10000.0f;
constexpr int32_t kMaxMunitionsTons = 100000;

using ShipRecord = std::array<uint8_t, kMissionShipSize>;
using FleetDef = std::array<uint8_t, kMissionFleetDefSize>;

int32_t ReadI32(std::span<const uint8_t> bytes, size_t offset) {
    return static_cast<int32_t>(Wire_LoadU32(bytes.subspan(offset, 4).data()));
}

// The word's bits are read as a float. NaN or infinity gives 0, and other values are clamped to 0
// through kMaxCargoTons. For example, -3.5 gives 0 and 12000.0 gives 10000.0.
float ReadTons(std::span<const uint8_t> bytes, size_t offset) {
    const uint32_t word = static_cast<uint32_t>(ReadI32(bytes, offset));
    float tons = 0.0f;
    std::memcpy(&tons, &word, sizeof(tons));
    return std::isfinite(tons) ? std::clamp(tons, 0.0f, kMaxCargoTons) : 0.0f;
}

void CopyName(ShipObject* ship, const ShipRecord& record) {
    const std::string name = MissionFile_Text(std::span(record).first(kShipNameBytes));
    // The whole field is zeroed first, so no bytes of an earlier or longer name stay behind the
    // copied one.
    std::fill(ship->name.begin(), ship->name.end(), '\0');
    std::copy(name.begin(), name.end(), ship->name.begin());
}

void LoadStores(ShipObject* ship, const ShipRecord& s) {
    Ship_AddGuns(ship, s[kShipGuns]);
    Ship_AddSailors(ship, s[kShipSailors]);
    Ship_AddGunners(ship, s[kShipGunners]);
    Ship_AddTroops(ship, s[kShipTroops]);
    // Each good has its own 4-byte tons word, packed one after another from kShipCargo. Good 2,
    // for example, is read at 32 + 4 x 2 = 40.
    for (uint32_t good = 0; good < kGoodCount; ++good) Ship_AddCargo(ship, good, ReadTons(s, kShipCargo + 4 * good));
    Ship_AddMuskets(ship, s[kShipMuskets]);
    Ship_AddPistols(ship, s[kShipPistols]);
    Ship_AddGrenades(ship, s[kShipGrenades]);
}

// Section 1's fleet keeps the value as its provisions; section 2's is controlled and takes it as
// munitions in tons.
void SetSlotStores(ShipObject* ship, int slot, const ShipRecord& s) {
    const int32_t value = ReadI32(s, kShipStores);
    // CreateShip has already marked the ship FLEET_MISSION. For section 2 that type is overwritten
    // with FLEET_CONTROLLED here.
    if (slot != kSlotSection2) {
        ship->provisionWord = value;
        return;
    }
    ship->fleetType = FLEET_CONTROLLED;
    // The tons are clamped before the multiply. A negative word adds nothing, and 250 adds 250 x
    // kLoadPerTon.
    Ship_AddMunitions(ship, std::clamp(value, 0, kMaxMunitionsTons) * kLoadPerTon);
}

void JoinSlotFleet(MissionFleetSlot& slot, ShipObject* ship, const ShipRecord& s) {
    // A flagged record makes its ship a leader and replaces the slot's reference. If two records
    // are flagged, the records after the second one join the second.
    if (s[kShipFlags] & kShipLeaderFlag) {
        slot.leader = Obj_MakeRef(Ship_Object(Fleet_MakeLeader(ship)));
        return;
    }
    // A record with no live leader in the slot, such as one before the flagged record, leaves its
    // ship in no fleet.
    if (WorldObject* leader = Obj_Resolve(slot.leader)) Fleet_Join(ship, Ship_From(leader));
}

void SetCourse(ShipObject* ship, const FleetDef& d) {
    // A definition with text gets no course at all. The ship stays where Ship_FinishPlacement put
    // it.
    if (!MissionFile_Text(std::span(d).subspan(kDefText, kDefTextBytes)).empty()) return;
    // A start point of (0,0) means a start town. The ship is moved to that town after placement,
    // and the start and destination towns are recorded.
    if (ReadI32(d, kDefStartX) == 0 && ReadI32(d, kDefStartY) == 0) {
        ship->lastTown = d[kDefStartTown];
        ship->destinationTown = d[kDefDestinationTown];
        Npc_PlaceAtTown(ship, d[kDefStartTown]);
    }
    const int32_t x = ReadI32(d, kDefDestinationX);
    const int32_t y = ReadI32(d, kDefDestinationY);
    // A destination of (0,0) sends the ship to the destination town. Any other pair routes it to
    // that point.
    if (x == 0 && y == 0) {
        Fleet_SendToTown(ship, d[kDefDestinationTown]);
    } else {
        Fleet_RouteToPoint(ship, x, y);
    }
}

void CreateShip(MissionManager& manager, int slot, const FleetDef& d, const ShipRecord& s) {
    ShipObject* ship = Ship_Create(s[kFleetShipClassByte], d[kDefNation]);
    // A class that Ship_Create refuses yields no ship, and the record is skipped.
    if (!ship) return;
    CopyName(ship, s);
    ship->header.screenMask = OBJ_SCREEN_SAILING | OBJ_SCREEN_BATTLE;
    ship->header.flags |= OF_SPEED_OVERRIDE;
    Fleet_SetInPort(ship);
    ship->header.update = Ship_NormalMode;
    ship->fleetType = FLEET_MISSION;
    LoadStores(ship, s);
    SetSlotStores(ship, slot, s);
    Ship_FinishPlacement(ship);
    // Joining comes after placement and before the course, so a follower's order is given after it
    // has joined its leader.
    JoinSlotFleet(manager.fleets[static_cast<size_t>(slot)], ship, s);
    SetCourse(ship, d);
}
}  // namespace

void Mission_BuildFleet(MissionManager& manager, int slot, const MissionFleetFile& fleet) {
    // A slot outside 0 to kMissionFleetSlots - 1 builds nothing. This check also keeps the
    // manager.fleets index in range.
    if (slot < 0 || slot >= kMissionFleetSlots) return;
    for (const ShipRecord& record : fleet.ships) CreateShip(manager, slot, fleet.definition, record);
}
