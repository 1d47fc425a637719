#include "seamap/map_fleet.h"

#include <algorithm>
#include <vector>

#include "runtime/campaign.h"
#include "ships/ship_modes.h"
#include "ships/ship_object.h"

void Map_PrepareShips() {
    for (WorldObject* o = gObjectTypes[OBJ_SHIP].first; o; o = o->nextOfType) {
        ShipObject* ship = Ship_From(o);
        o->flags |= OF_NEW;
        o->anim = {};
        ship->flagAnim = {};
        ship->deckAnim = {};
        if (o == Camp_LiveFlagship()) Ship_SelectSprite(ship);
    }
}

void Map_DestroyShipsOfTowns(std::span<const int32_t> towns) {
    std::vector<WorldObject*> doomed;
    for (WorldObject* o = gObjectTypes[OBJ_SHIP].first; o; o = o->nextOfType) {
        const int32_t home = Ship_From(o)->homeTown;
        if (o->side != kSidePlayer && std::find(towns.begin(), towns.end(), home) != towns.end()) doomed.push_back(o);
    }
    for (WorldObject* o : doomed) Obj_Destroy(o);
}
