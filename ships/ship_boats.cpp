/*
 * Keeps a ship's stored boats as a singly linked list of heap records. Each record is numbered
 * from the ship's boat counter, named by Roman numeral, and adds the tuning's boat weight to the
 * ship's load while stored. Rowing boats launched in battle are separate ship objects in the
 * mother ship's fleet, with a reference back to it. Cancelling or recovering a boat moves its
 * people, crew, arms, loot, cargo and pesos back and destroys the boat object; recovery also
 * stores a record. A boat whose mother ship no longer resolves is sent to the first sailing ship
 * of its fleet.
 */
#include "ships/ship_boats.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "engine/gfx/math.h"
#include "runtime/behaviour.h"
#include "runtime/behaviour_callbacks.h"
#include "runtime/tuning.h"
#include "ships/fleet_ring.h"
#include "ships/people_aboard.h"
#include "ships/ship_create.h"
#include "ships/ship_modes.h"
#include "ships/ship_object.h"
#include "ships/ship_stores.h"

namespace {
constexpr int32_t kBoatStandByEntry = 55;
constexpr int32_t kRejoinShipEntry = 71;
constexpr int32_t kStandByCode = 22;
constexpr int32_t kRejoinShipCode = 46;

void NameBoat(BoatRecord* boat) {
    std::string numeral;
    // The name is the Roman numeral of number + 1, so boat 3 is named IV; it is cut short enough
    // to leave a zero at the end of the name field.
    Math_RomanNumeral(boat->number + 1, numeral);
    boat->name.fill(0);
    std::memcpy(boat->name.data(), numeral.data(), std::min(numeral.size(), boat->name.size() - 1));
}

void NumberBoat(ShipObject* ship, BoatRecord* boat) {
    // Each call takes the next counter value, so numbers follow the order in which boats are
    // numbered.
    boat->number = static_cast<uint8_t>(ship->boatCounter);
    ++ship->boatCounter;
    NameBoat(boat);
}

void MoveCrewAndStores(ShipObject* ship, ShipObject* boat) {
    // The loop runs until the boat's people chain is empty, at most 4096 passes.
    for (int32_t guard = 0; boat->people && guard < 4096; ++guard) Ship_AddPerson(ship, boat->people);
    Ship_AddSailors(ship, boat->sailors);
    Ship_AddTroops(ship, boat->troops);
    Ship_AddGunners(ship, boat->gunners);
    Ship_AddGuns(ship, boat->guns);
    Ship_AddMuskets(ship, boat->muskets);
    Ship_AddPistols(ship, boat->pistols);
    Ship_AddGrenades(ship, boat->grenades);
    Ship_AddMunitions(ship, boat->munitions);
    ship->lootPesos += boat->lootPesos;
    ship->lootJewels += boat->lootJewels;
    // The hold and the money come aboard too rather than sinking with the boat.
    for (uint32_t good = 0; good < kGoodCount; ++good) {
        if (boat->cargo[good] > 0.0f) Ship_AddCargo(ship, good, boat->cargo[good]);
    }
    ship->pesos += boat->pesos;
}

// The first ship of the boat's fleet that is not a rowing boat, starting at its leader.
ShipObject* FirstSailingShipOf(ShipObject* boat) {
    ShipObject* ship = Fleet_LeaderOf(boat);
    if (!ship) return nullptr;
    // The walk is bounded by the leader's member count and stops at the first ship that is not a
    // rowing boat.
    const int32_t count = ship->memberCount;
    for (int32_t i = 0; i < count && ship && Ship_IsRowingBoat(ship); ++i) ship = ship->nextInFleet;
    return ship;
}
}  // namespace

BoatRecord* Ship_AddBoat(ShipObject* ship) {
    BoatRecord* boat = new (std::nothrow) BoatRecord{};
    // On allocation failure the ship is left unchanged.
    if (!boat) return nullptr;
    // New boats go at the head of the list, so index 0 is the latest one added.
    boat->next = ship->boats;
    NumberBoat(ship, boat);
    ship->boats = boat;
    ++ship->boatCount;
    ship->load += gTuning.boatWeight;
    return boat;
}

BoatRecord* Ship_TakeBoat(ShipObject* ship, uint32_t index) {
    BoatRecord* boat = ship->boats;
    if (!boat) return nullptr;
    // Index 0, or a list of a single boat, takes the head.
    if (index == 0 || !boat->next) {
        ship->boats = boat->next;
    } else {
        BoatRecord* before = boat;
        boat = boat->next;
        // The walk stops at the last boat, so an index past the end takes it: with boats A, B, C,
        // index 1 takes B and index 7 takes C.
        for (uint32_t step = 1; step < index && boat->next; ++step) {
            before = boat;
            boat = boat->next;
        }
        before->next = boat->next;
    }
    // The count does not go below 0, and the load drops by one boat's weight, matching
    // Ship_AddBoat.
    if (ship->boatCount > 0) --ship->boatCount;
    ship->load -= gTuning.boatWeight;
    // The detached record belongs to the caller, who frees it with Ship_FreeBoatRecord.
    boat->next = nullptr;
    return boat;
}

// The record is deleted when the unique_ptr leaves scope.
void Ship_FreeBoatRecord(BoatRecord* boat) { std::unique_ptr<BoatRecord> owned(boat); }

void Ship_FreeBoats(ShipObject* ship) {
    while (BoatRecord* boat = Ship_TakeBoat(ship, 0)) Ship_FreeBoatRecord(boat);
}

ShipObject* Ship_LaunchRowingBoat(ShipObject* ship) {
    // The boat is a new rowing-boat ship of the mother ship's side, joined to its fleet.
    ShipObject* boat = Ship_Create(CLASS_ROWING_BOAT, ship->header.side);
    if (!boat) return nullptr;
    Fleet_Join(boat, ship);
    WorldObject* object = Ship_Object(boat);
    object->update = Ship_NormalMode;
    // It starts on a stand-by behaviour that deletes itself when done.
    Behav_Push(object, BEHAV_DELETE_WHEN_DONE, 1, Behav_RoutineAt(kBoatStandByEntry), kStandByCode);
    object->screenMask = OBJ_SCREEN_BATTLE;
    object->flags |= OF_NEAR;
    object->heading = ship->header.heading;
    boat->hullEfficiency = 100;
    // This reference back lets Order_ReturnToMotherShip find the ship again.
    boat->motherShip = Obj_MakeRef(Ship_Object(ship));
    Ship_SelectSprite(boat);
    return boat;
}

void Ship_CancelRowingBoat(ShipObject* ship, ShipObject* boat) {
    // No boat record is stored, unlike in Ship_RecoverRowingBoat.
    MoveCrewAndStores(ship, boat);
    Obj_Destroy(Ship_Object(boat));
}

bool Ship_RecoverRowingBoat(ShipObject* ship, ShipObject* boat) {
    BoatRecord* record = Ship_AddBoat(ship);
    // If no record can be made, the boat stays afloat and nothing moves.
    if (!record) return false;
    // The stored record keeps the condition of the boat's first deck.
    record->hullCondition = boat->decks[0].condition;
    if (Obj_Resolve(boat->motherShip) != Ship_Object(ship)) NumberBoat(ship, record);
    MoveCrewAndStores(ship, boat);
    Obj_Destroy(Ship_Object(boat));
    return true;
}

BehaviourNode* Order_ReturnToMotherShip(ShipObject* boat) {
    // A boat with no mother-ship reference gets no order.
    if (!boat->motherShip.object) return nullptr;
    ShipObject* mother = Ship_From(Obj_Resolve(boat->motherShip));
    if (!mother) {
        // If the mother ship no longer resolves, a fleet-leading boat gets no order, and any other
        // boat heads for the first sailing ship of its fleet.
        if (boat->header.flags & OF_FLEET_LEADER) return nullptr;
        mother = FirstSailingShipOf(boat);
        if (!mother) return nullptr;
    }
    BehaviourNode* node =
        Behav_Push(Ship_Object(boat), BEHAV_DELETE_WHEN_DONE, 1, Behav_RoutineAt(kRejoinShipEntry), kRejoinShipCode);
    if (node) {
        // The target is stored as an object reference and flagged as one for the behaviour
        // routine.
        node->target = Obj_MakeRef(Ship_Object(mother));
        node->flags |= BEHAV_DATA_IS_OBJECT;
    }
    return node;
}
