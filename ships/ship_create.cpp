/*
 * Builds a ship record in the object pool and gives it its tick and draw routines, its starting
 * speeds and markers, a random gunnery value, a name picked for its nation and the wind sampled at
 * a fixed map point. Each new ship leads a fleet of one. The clean-up that Ship_InstallCleanup
 * registers frees what the ship holds when its record is destroyed: boats, people, fleet place,
 * radar, popup and overlays. The second registered routine empties animation players that point
 * into the banks of the screen that started them. Neither runs for ships destroyed before
 * Ship_InstallCleanup is called.
 */
#include "ships/ship_create.h"

#include <algorithm>
#include <cstring>

#include "engine/core/random.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/overlay_anim.h"
#include "ships/fleet_ring.h"
#include "ships/people_aboard.h"
#include "ships/ship_boats.h"
#include "ships/ship_draw.h"
#include "ships/ship_modes.h"
#include "ships/ship_names.h"
#include "ships/ship_object.h"
#include "ships/ship_radar.h"
#include "ships/ship_refit.h"
#include "ships/unit_popup.h"
#include "ships/wind_field.h"

namespace {
constexpr uint8_t kStatusUnderWay = 37;
// The behaviour-stack depth that Behav_TrimToDepth keeps when the near and far checks throttle a
// distant ship.
constexpr uint32_t kBaseOrderDepth = 2;
// New ships take the wind at the middle of the map until they sample their own.
constexpr int32_t kWindProbeX = 122'880'000;
constexpr int32_t kWindProbeY = 81'920'000;

// Zero-fills the name and then copies at most size-1 bytes, so the last byte stays zero. With a
// 16-byte array, a 20-character name keeps its first 15 characters.
void CopyName(ShipObject* ship, const std::string& name) {
    ship->name.fill(0);
    std::memcpy(ship->name.data(), name.data(), std::min(name.size(), ship->name.size() - 1));
}

// Nulls the slot after freeing it, so a later FreeOverlays call finds nothing left to free.
void Release(OverlayAnim*& overlay) {
    Fx_FreeOverlay(overlay);
    overlay = nullptr;
}

void FreeOverlays(ShipObject* ship) {
    for (MastGroup& mast : ship->masts) {
        for (OverlayAnim*& overlay : mast.overlays) Release(overlay);
    }
    for (GunDeck& deck : ship->decks) {
        for (OverlayAnim*& overlay : deck.overlays) Release(overlay);
    }
}

void CleanupShip(WorldObject* object) {
    ShipObject* ship = Ship_From(object);
    Ship_FreeBoats(ship);
    Ship_ReleasePeople(ship);
    Fleet_Leave(ship);
    // A flagship that leaves no fleet behind must not stay named after its record is reused.
    if (gPlayerFlagship == object) gPlayerFlagship = nullptr;
    object->side = 7;
    Ship_FreeRadar(ship);
    Battle_CloseUnitPopup(&ship->popup);
    FreeOverlays(ship);
}

// The flag, deck and spare players point into the banks of the screen that started them.
void ClearShipSpriteRefs(WorldObject* object) {
    ShipObject* ship = Ship_From(object);
    ship->deckAnim = {};
    ship->flagAnim = {};
    ship->spareAnims.fill({});
}
}  // namespace

ShipObject* Ship_Create(uint32_t shipClass, uint8_t nation) {
    // The class is unsigned, so only values above the rowing boat's are turned away, before any
    // record is taken from the pool.
    if (shipClass > CLASS_ROWING_BOAT) return nullptr;
    WorldObject* object = Obj_Create(OBJ_SHIP);
    if (!object) return nullptr;
    ShipObject* ship = Ship_From(object);
    object->update = Ship_NormalMode;
    object->draw = Ship_Draw;
    object->phaseMask = 255;
    object->root.baseDepth = kBaseOrderDepth;
    object->side = nation;
    ship->shipClass = static_cast<uint8_t>(shipClass);
    Ship_ResetGunDecks(ship);
    Ship_ResetMasts(ship);
    // The ship leads its own one-ship fleet, so screens that show only fleet leaders also show a
    // lone ship.
    Fleet_MakeLeader(ship);
    ship->attackMode = -1;
    ship->orderedSpeed = 255;
    ship->cruiseSpeed = 255;
    // A rowing boat starts with its speed at 255, which fills half of its speed gauge, because the
    // gauge scales boats by 512. Other classes start at rest.
    ship->currentSpeed = Ship_IsRowingBoat(ship) ? 255 : 0;
    ship->speedLimit = kNoSpeedLimit;
    ship->signal = 255;
    ship->byte1497 = 255;
    ship->sinkingCountdown = -1;
    ship->attackPath = -1;
    ship->statusText = kStatusUnderWay;
    ship->gunneryBytes[0] = 2;
    // The low four random bits add 0..15, so this value lies between 8 and 23.
    ship->gunneryBytes[1] = static_cast<uint8_t>(8 + (Rand_Next() & 15));
    ship->word1260 = 10240;
    CopyName(ship, Ship_PickName(nation));
    ship->byte1549 = 0;
    object->flags |= OF_GUNS_FREE;
    Wind_Sample(kWindProbeX, kWindProbeY, &ship->windDirection, &ship->windStrength);
    return ship;
}

void Ship_InstallCleanup() {
    Obj_SetTypeCleanup(OBJ_SHIP, CleanupShip);
    Obj_SetSpriteRefsCleaner(OBJ_SHIP, ClearShipSpriteRefs);
}
