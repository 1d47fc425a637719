/*
 * Reads, writes and applies the ship snapshot file. Saving walks the ship type list, keeps the
 * computer-led fleets that IsStoredFleet accepts, and stores each fleet's leader, then its
 * members, each with its carried persons. Parsing checks the whole file before anything in the
 * world changes. Loading then removes the computer ships, rebuilds each stored ship, joins each
 * member to the leader record nearest above it, and only then forms up and routes every rebuilt
 * leader, so the order of records decides which fleet a member belongs to.
 */
#include "economy/snapshot_ships.h"

#include <cstring>

#include "economy/npc_spawn.h"
#include "economy/patrol_orders.h"
#include "economy/world_seams.h"
#include "engine/core/random.h"
#include "engine/core/wire.h"
#include "engine/files/file_library.h"
#include "engine/shell/app_shell.h"
#include "runtime/startup_tables.h"
#include "runtime/text_scan.h"
#include "ships/combat_seams.h"
#include "ships/fleet_orders.h"
#include "ships/fleet_ring.h"
#include "ships/fleet_routing.h"
#include "ships/fleet_totals.h"
#include "ships/fleet_type.h"
#include "ships/land_objects.h"
#include "ships/people_aboard.h"
#include "ships/ship_create.h"
#include "ships/ship_modes.h"
#include "ships/ship_motion.h"
#include "ships/ship_object.h"
#include "ships/ship_stores.h"
#include "ships/unit_create.h"

namespace {
// Written and compared as exactly 12 bytes, without the terminating null.
constexpr char kMagic[] = "SHIPSNAP_037";
constexpr size_t kMagicSize = 12;
constexpr int32_t kFormUpCode = 29;

// On load, this first snapshot word decides whether a leader is stopped or sent to its destination
// (see Launch).
int32_t DepartureBerth(const ShipObject* ship) { return static_cast<int32_t>(ship->snapshotWords1136[0]); }

// Reads the flags straight from the raw record, so it works on a parsed record before any ship
// exists.
bool IsLeaderRecord(const SnapShip& ship) { return Wire_LoadU32(&ship.record[kSnapShipFlags]) & OF_FLEET_LEADER; }

class ShipParser {
public:
    ShipParser(std::span<const uint8_t> bytes, std::string_view path) : in_(bytes), path_(path) {}

    std::optional<std::vector<SnapShip>> parse() {
        const std::span<const uint8_t> magic = in_.take(kMagicSize);
        if (!in_.ok() || std::memcmp(magic.data(), kMagic, kMagicSize) != 0) return refuse("not a ship snapshot");
        const uint32_t count = in_.u32();
        // Each ship needs at least 704 bytes, and the product is widened to 64 bits so a huge
        // count cannot wrap; persons add to that, so this is a lower bound that readShip tightens
        // per ship. Example: 3 ships need at least 2112 bytes after the count.
        if (!in_.ok() || static_cast<uint64_t>(count) * kSnapShipRecordSize > in_.remaining()) {
            return refuse("a ship count past the end of the file");
        }
        std::vector<SnapShip> ships(count);
        for (SnapShip& ship : ships) {
            if (const char* problem = readShip(ship)) return refuse(problem);
            // Only the first record must be a leader; every later member joins the leader nearest
            // above it. The check runs after the read, so a cut-short first record reports that
            // instead.
            if (!IsLeaderRecord(ship) && &ship == &ships.front()) return refuse("a fleet member before any leader");
        }
        return ships;
    }

private:
    const char* readShip(SnapShip& ship) {
        in_.bytes(ship.record);
        if (!in_.ok()) return "a ship record cut short";
        if (const char* problem = Snap_CheckShipRecord(ship.record)) return problem;
        const uint32_t persons = Wire_LoadU32(&ship.record[kSnapShipPersonCount]);
        // Widened like the ship count: 2 persons need 146 bytes left, and passing this check keeps
        // every person read below in bounds.
        if (static_cast<uint64_t>(persons) * kSnapPersonSize > in_.remaining()) return "a person count past the end";
        for (uint32_t i = 0; i < persons; ++i) {
            std::array<uint8_t, kSnapPersonSize> person{};
            in_.bytes(person);
            ship.persons.push_back(Snap_DecodePerson(person));
        }
        return nullptr;
    }

    // Every refusal writes one diagnostic line for the path, prefixed "refused, ", and gives
    // nullopt to return.
    std::optional<std::vector<SnapShip>> refuse(const char* problem) {
        Econ_Diagnose(path_, std::string("refused, ") + problem);
        return std::nullopt;
    }

    Reader in_;
    std::string_view path_;
};

void TakeOfficerAboard(ShipObject* ship, const SnapPerson& stored) {
    PersonRecord record{};
    Person_SetName(record, stored.name.c_str());
    std::memcpy(record.skills, stored.skills, sizeof record.skills);
    // The stored portrait is not used: one is drawn anew, and it stays 0 when there are no
    // portraits, which also avoids a modulo by zero.
    if (gOfficerPortraitCount > 0) record.portrait = static_cast<uint8_t>(Rand_Next() % gOfficerPortraitCount);
    LandUnit* person = Unit_CreatePerson(kSnapOfficerKind, ship->header.x, ship->header.y, kWeaponCutlass, false,
                                         ship->header.side, &record);
    // The officer is made at the ship's position and side, and is added only if creation
    // succeeded.
    if (person) Ship_AddPerson(ship, &person->carried.header);
}

// The stored men count came with the persons already in it: it is counted again from the crew.
void FinishShip(ShipObject* ship) {
    // Runs after MakeShip has brought the officers aboard; the men count is taken after the
    // respread calls, from the sailors, gunners, troops and the people now aboard.
    Ship_ChooseCaptain(ship);
    Ship_FinishPlacement(ship);
    Ai_InitPersonalityBytes(ship);
    Ship_RespreadGuns(ship);
    Ship_RespreadGunners(ship);
    Ship_RespreadSailors(ship);
    ship->menAboard = ship->sailors + ship->gunners + ship->troops + Ship_CountPeople(ship);
    Ship_RecomputeLoad(ship);
}

void Launch(ShipObject* leader) {
    if (DepartureBerth(leader) != 0) {
        // A non-zero berth stops the whole fleet, the flag telling whether the battle screen is
        // not the current one; a zero berth sends the leader to its destination town.
        Fleet_StopAll(leader, gScreenId.load() != SCREEN_BATTLE);
    } else {
        Fleet_SendToTown(leader, leader->destinationTown);
    }
}

// Makes the stored ship; null when no ship can be had.
ShipObject* MakeShip(const SnapShip& stored, ShipObject* currentLeader) {
    // Class and side are read raw from the record because the ship must exist before the rest is
    // decoded onto it.
    ShipObject* ship = Ship_Create(stored.record[kSnapShipClass], stored.record[kSnapShipSide]);
    if (!ship) return nullptr;
    Snap_DecodeShip(stored.record, *ship);
    // Whatever was decoded, every loaded ship is shown on both the sailing and battle screens and
    // starts in normal mode.
    ship->header.screenMask = OBJ_SCREEN_SAILING | OBJ_SCREEN_BATTLE;
    ship->header.update = Ship_NormalMode;
    if (IsLeaderRecord(stored)) {
        Launch(ship);
    } else if (currentLeader) {
        Fleet_Join(ship, currentLeader);
    }
    for (const SnapPerson& person : stored.persons) {
        // Only persons of the officer kind come back; other stored persons are dropped.
        if (person.kind == kSnapOfficerKind) TakeOfficerAboard(ship, person);
    }
    FinishShip(ship);
    return ship;
}

WorldObject* NextSnapPerson(WorldObject* person) {
    CarriableObject* links = Obj_CarriableLinks(person);
    return links ? links->nextInCarrier : nullptr;
}

SnapShip Stored(ShipObject* ship) {
    SnapShip stored;
    Snap_EncodeShip(*ship, stored.record);
    // Stops once as many persons are stored as the carried count, or when the list ends;
    // non-land-unit objects are skipped and not counted. firstByte and extra stay 0, and the
    // record's person count is set later by Snap_EncodeShips.
    for (WorldObject* p = ship->header.firstCarried; p && stored.persons.size() < ship->header.carriedCount;
         p = NextSnapPerson(p)) {
        if (p->type != OBJ_LAND_UNIT) continue;
        const LandUnit* unit = Land_AsUnit(p);
        SnapPerson& person = stored.persons.emplace_back();
        person.kind = unit->kind;
        // strnlen bounds the copy to the field, so a name that fills it without a null still
        // copies.
        person.name.assign(unit->name, strnlen(unit->name, sizeof unit->name));
        std::memcpy(person.skills, unit->skills, sizeof person.skills);
        person.portrait = static_cast<uint8_t>(unit->portrait);
    }
    return stored;
}

bool IsStoredFleet(const ShipObject* ship) {
    // Player fleets, destroyed leaders and ships that lead no fleet are never stored; of the rest,
    // only trade and pirate fleets and any type numbered above the mission type are.
    if (!(ship->header.flags & OF_FLEET_LEADER) || (ship->header.flags & OF_DESTROYED)) return false;
    if (ship->header.side == kSidePlayer) return false;
    return ship->fleetType == FLEET_TRADE || ship->fleetType == FLEET_PIRATE || ship->fleetType > FLEET_MISSION;
}
}  // namespace

// Example: year 12 gives "Data/Snaps/Ship/12".
std::string Snap_ShipPath(int year) { return "Data/Snaps/Ship/" + std::to_string(year); }

std::optional<std::vector<SnapShip>> Snap_ParseShips(std::span<const uint8_t> bytes, std::string_view path) {
    return ShipParser(bytes, path).parse();
}

std::vector<uint8_t> Snap_BuildShips() {
    std::vector<SnapShip> ships;
    for (WorldObject* object = gObjectTypes[OBJ_SHIP].first; object; object = object->nextOfType) {
        ShipObject* leader = Ship_From(object);
        // Members are reached only through their leader, so a non-leader is skipped here and
        // stored in its fleet's run.
        if (!IsStoredFleet(leader)) continue;
        ShipObject* ship = leader;
        // Stores memberCount ships counting the leader, following nextInFleet and stopping early
        // at a null link; a count of 3 stores the leader and the next two.
        for (int32_t i = 0; i < leader->memberCount && ship; ++i, ship = ship->nextInFleet) {
            ships.push_back(Stored(ship));
        }
    }
    return Snap_EncodeShips(ships);
}

std::vector<uint8_t> Snap_EncodeShips(std::span<const SnapShip> ships) {
    Writer out;
    out.text(std::string_view(kMagic, kMagicSize));
    out.u32(static_cast<uint32_t>(ships.size()));
    for (const SnapShip& ship : ships) {
        std::array<uint8_t, kSnapShipRecordSize> record = ship.record;
        // The person count is always rewritten from the persons vector, so it matches the person
        // blocks written after the record.
        Wire_StoreU32(&record[kSnapShipPersonCount], static_cast<uint32_t>(ship.persons.size()));
        out.bytes(record);
        for (const SnapPerson& person : ship.persons) {
            std::array<uint8_t, kSnapPersonSize> bytes{};
            Snap_EncodePerson(person, bytes);
            out.bytes(bytes);
        }
    }
    return out.take();
}

bool Snap_LoadShips(int year) {
    const std::string path = Snap_ShipPath(year);
    const std::optional<std::vector<uint8_t>> bytes = Econ_LoadDataFile(path);
    if (!bytes) return false;
    const std::optional<std::vector<SnapShip>> ships = Snap_ParseShips(*bytes, path);
    if (!ships) return false;
    // Runs only after the whole file has parsed, so a refused file leaves the world's ships as
    // they were.
    Npc_RemoveComputerShips();
    std::vector<ShipObject*> leaders;
    ShipObject* current = nullptr;
    for (const SnapShip& stored : *ships) {
        ShipObject* ship = MakeShip(stored, current);
        // Every leader record, made or not, becomes the current leader, so its members never join
        // an earlier fleet.
        if (!IsLeaderRecord(stored)) continue;
        // Members of a leader that could not be made stay on their own.
        current = ship;
        if (ship) leaders.push_back(ship);
    }
    for (ShipObject* leader : leaders) {
        // Runs once every ship is made, so each leader's members have all joined; trade fleets are
        // then sent to their destination again, and guard fleets move on along their patrol route.
        Fleet_FormUp(leader, kFormUpCode, false);
        if (leader->fleetType == FLEET_TRADE) Fleet_SendToTown(leader, leader->destinationTown);
        if (leader->fleetType == FLEET_GUARD) Nav_AdvancePatrolRoute(leader);
    }
    return true;
}

// Saving with year 12 writes "Data/Snaps/Ship/11", the file that loading with year 11 reads.
bool Snap_SaveShips(int year) { return File_Write(Snap_ShipPath(year - 1), Snap_BuildShips()); }
