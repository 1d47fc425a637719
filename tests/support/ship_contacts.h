#pragma once
// The ships near each ship, found again the way a saved game's reader finds them: a save made
// after this reads back to the same contact lists.
#include <array>

#include "runtime/object_select.h"
#include "runtime/world_object.h"
#include "ships/ship_modes.h"
#include "ships/ship_object.h"

inline void RefreshShipContacts() {
    for (WorldObject* object = gObjectTypes[OBJ_SHIP].first; object; object = object->nextOfType) {
        ShipObject* ship = Ship_From(object);
        std::array<WorldObject*, kShipContactMax> near{};
        const int32_t found = Obj_FindNearObject(object, OBJ_SHIP, near, kContactRadius);
        ship->contacts.fill(nullptr);
        for (int32_t i = 0; i < found; ++i)
            ship->contacts[static_cast<size_t>(i)] = Ship_From(near[static_cast<size_t>(i)]);
        ship->contactCount = static_cast<uint8_t>(found);
    }
}
