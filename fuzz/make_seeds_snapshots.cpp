/*
 * Writes seeds for the world snapshot and scripted fleet readers. They are a full town table with
 * one town filled in, a two-ship fleet, an empty fleet, a scripted fleet file and a schedule text.
 */
#include "fuzz/make_seeds_snapshots.h"

#include <string>
#include <vector>

#include "economy/script_file.h"
#include "economy/snapshot_ships.h"
#include "economy/snapshot_towns.h"
#include "engine/core/wire.h"
#include "fuzz/seed_file.h"

namespace {

// A leader with an officer and a prisoner, and one member.
std::vector<SnapShip> TwoShipFleet() {
    std::vector<SnapShip> ships(2);
    // Both ships share class, role, side, home, last town, destination and a port stay of 30,
    // which Wire_StoreU32 writes as four bytes into the record. Only ship 0 then gets flags 0x20,
    // fleet word 2 and the two persons.
    for (SnapShip& ship : ships) {
        ship.record[kSnapShipClass] = 3;
        ship.record[kSnapShipRole] = 1;
        ship.record[kSnapShipSide] = 2;
        ship.record[kSnapShipHomeTown] = 4;
        ship.record[kSnapShipLastTown] = 4;
        ship.record[kSnapShipDestination] = 9;
        Wire_StoreU32(&ship.record[kSnapShipPortStay], 30);
    }
    Wire_StoreU32(&ships[0].record[kSnapShipFlags], 0x20);
    Wire_StoreU32(&ships[0].record[kSnapShipFleetWord], 2);
    SnapPerson officer{kSnapOfficerKind, "Diego Vega", 0, {5, 6, 7, 8, 9}, 1, 0};
    SnapPerson prisoner{11, "Jack", 0, {1, 1, 1, 1, 1}, 0, 0};
    ships[0].persons = {officer, prisoner};
    return ships;
}

ScriptFleetFile ThreeLegFleet() {
    ScriptFleetFile fleet;
    fleet.nation = 2;
    ScriptLeg leg;
    leg.sailors = 30;
    leg.cannons = 12;
    leg.munitions = 4;
    leg.officers = 1;
    leg.cargo[3] = 5.5f;
    // Santa Ana starts with three copies of one leg, and its second and third legs are then sent
    // to towns 9 and 31. Pilar gets a single copy of the leg.
    ScriptShipPlan ship{"Santa Ana", 1, {leg, leg, leg}};
    ship.legs[1].town = 9;
    ship.legs[2].town = 31;
    fleet.ships = {ship, ScriptShipPlan{"Pilar", 3, {leg}}};
    return fleet;
}
}  // namespace

void SnapshotSeeds(const std::filesystem::path& corpus) {
    // The table holds kTownCount default records, and only town 31 is set: x 60 000 000, nation 3,
    // 40 in stock slot 2 and two people.
    std::vector<TownRecord> towns(kTownCount);
    towns[31].x = 60'000'000;
    towns[31].nation = 3;
    towns[31].stock[2] = 40.0f;
    towns[31].people.resize(2);
    Seed_Save(corpus / "snapshot_towns/towns.bin", Snap_EncodeTowns(towns));
    Seed_Save(corpus / "snapshot_ships/fleet.bin", Snap_EncodeShips(TwoShipFleet()));
    Seed_Save(corpus / "snapshot_ships/empty.bin", Snap_EncodeShips({}));
    Seed_Save(corpus / "script_fleet/three_legs.bin", Script_BuildFleetFile(ThreeLegFleet()));
    // After the first line's 0, the second line names two files and the third line names one, each
    // name followed by two numbers.
    const std::string schedule = "0\n2 \"a.bin\" 5 3 \"b.bin\" 20 11\n1 \"c.bin\" 1 1\n";
    Seed_Save(corpus / "script_schedule/schedule.txt", {schedule.begin(), schedule.end()});
}
