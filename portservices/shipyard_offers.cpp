/*
 * Fills and empties the yard's list of ships for sale. Each offer is a player-side ship created
 * straight into the carried objects, with its price taken from Yard_ShipPrice. A rowing boat offer
 * keeps an empty ship reference, which marks it as a boat. A destroy listener drops any offer
 * whose object goes. Offers are either built fresh from the town's stock rows or rebuilt from
 * carried player ships that are not in the fleet. Yard_FreeOffers destroys their objects.
 */
#include <algorithm>

#include "portservices/yard_trade_panel.h"
#include "runtime/campaign.h"
#include "runtime/object_update.h"
#include "runtime/towns.h"
#include "runtime/world_object.h"
#include "ships/player_fleet.h"
#include "ships/ship_create.h"
#include "ships/ship_modes.h"
#include "ships/ship_motion.h"
#include "ships/ship_object.h"
#include "ships/ship_refit.h"
#include "ships/shipyard_prices.h"
#include "ships/shipyard_stock.h"

std::vector<YardOffer> gYardOffers;
uint32_t gYardOfferSel = 0;

namespace {
constexpr uint32_t kOfferFlags = 0x401;
constexpr uint32_t kOfferScreens = OBJ_SCREEN_SAILING | OBJ_SCREEN_BATTLE;
constexpr uint8_t kOfferHeading = 96;
constexpr int kRealTowns = 80;

// A new ship of the class for the player's side, kept out of the world among the carried objects.
ShipObject* CreateOffered(uint32_t shipClass) {
    ShipObject* ship = Ship_Create(shipClass, kSidePlayer);
    if (!ship) return nullptr;
    WorldObject& header = ship->header;
    header.screenMask = kOfferScreens;
    header.flags |= kOfferFlags;
    Obj_MoveToCarriedList(&header);
    header.update = Ship_NormalMode;
    Ship_SelectSprite(ship);
    return ship;
}

ShipObject* ResolveShip(const ObjRef& ref) {
    WorldObject* object = Obj_Resolve(ref);
    // Null when the reference no longer resolves or the object is not a ship.
    return object && object->type == OBJ_SHIP ? Ship_From(object) : nullptr;
}

// An offer whose ship goes (the world torn down without leaving the port) leaves the list with it.
void ForgetOffer(WorldObject* object) {
    // Compares only the object reference, so the one entry for that ship goes, whether it is a
    // ship or a boat.
    std::erase_if(gYardOffers, [object](const YardOffer& offer) { return offer.object.object == object; });
}

void Offer(ShipObject* object) {
    Obj_AddDestroyListener(ForgetOffer);
    const ObjRef ref = Obj_MakeRef(&object->header);
    // A boat gets an empty ship reference, so YardOffer::Ship() returns null for it, and the deal
    // code treats it as a boat.
    gYardOffers.push_back({ref, object->shipClass == CLASS_ROWING_BOAT ? ObjRef{} : ref, Yard_ShipPrice(object)});
    Yard_SetShipSprite(0, kOfferHeading, object);
}

bool InPlayerFleet(const ShipObject* candidate) {
    bool found = false;
    // Scans the whole fleet; the flag keeps true once a match is seen.
    PlayerFleet_ForEach([&](ShipObject* ship) { found = found || ship == candidate; });
    return found;
}

void OfferShip(uint32_t shipClass, uint8_t town) {
    ShipObject* ship = CreateOffered(shipClass);
    if (!ship) return;
    // A new offered ship is clean, carries no small arms, and names the selling town as its home,
    // last and destination town.
    ship->foulingDays = 0;
    ship->loadFactor = 0;
    ship->riggingCondition = 255;
    ship->muskets = 0;
    ship->pistols = 0;
    ship->grenades = 0;
    ship->homeTown = town;
    ship->lastTown = town;
    ship->destinationTown = town;
    Ship_ResetGunDecks(ship);
    Ship_ResetMasts(ship);
    Obj_UpdateBucket(&ship->header);
    Ship_FinishPlacement(ship);
    Offer(ship);
}
}  // namespace

void Yard_FillShipsForSale() {
    const int32_t town = gCampaign.currentTown;
    // At a beach or any place outside the first kRealTowns indices, no offers are made.
    if (town < 0 || town >= kRealTowns) return;
    const auto& stock = gTowns[static_cast<size_t>(town)].shipyardStock;
    // The boat count is the larger of the two capped boat rows, not their sum.
    const uint16_t boats = std::max(Yard_StockCap(kYardStockBoats, stock[kYardStockBoats]),
                                    Yard_StockCap(kYardStockBoatsAgain, stock[kYardStockBoatsAgain]));
    // Walks the classes from CLASS_SLOOP down to CLASS_GALLEON; each class's stock row sits at
    // kYardStockFirstShip plus the class. Boats are added after every ship.
    for (int shipClass = CLASS_SLOOP; shipClass >= CLASS_GALLEON; --shipClass) {
        const int row = kYardStockFirstShip + shipClass;
        const uint16_t count = Yard_StockCap(row, stock[static_cast<size_t>(row)]);
        for (uint16_t i = 0; i < count; ++i) OfferShip(static_cast<uint32_t>(shipClass), static_cast<uint8_t>(town));
    }
    for (uint16_t i = 0; i < boats; ++i) {
        ShipObject* boat = CreateOffered(CLASS_ROWING_BOAT);
        if (boat) Offer(boat);
    }
}

void Yard_TakeBackOffers() {
    // The list is rebuilt without destroying anything. Every carried player-side ship outside the
    // fleet becomes an offer again, at a freshly computed price.
    gYardOffers.clear();
    WorldObject* object = gCarriedObjects;
    for (int32_t i = 0; object && i < gCarriedCount; ++i, object = object->next) {
        if (object->type != OBJ_SHIP || object->side != kSidePlayer) continue;
        ShipObject* ship = Ship_From(object);
        if (!InPlayerFleet(ship)) Offer(ship);
    }
}

ShipObject* YardOffer::Object() const { return ResolveShip(object); }
ShipObject* YardOffer::Ship() const { return ResolveShip(ship); }

void Yard_FreeOffers() {
    while (!gYardOffers.empty()) {
        ShipObject* ship = gYardOffers.back().Object();
        // The entry leaves the list before its object is destroyed, so ForgetOffer, called on
        // destruction, finds no entry for it.
        gYardOffers.pop_back();
        if (ship) Obj_Destroy(&ship->header);
    }
    gYardOfferSel = 0;
}
