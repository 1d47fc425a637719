#pragma once
// The battlefield of the projectile, blast, keg and gun tests, with a look at the land objects made.
#include <cstdint>

#include "ships/unit_kinds.h"
#include "tests/landbattle/land_unit_fixture.h"

class ProjectileFixture : public LandUnitFixture {
protected:
    static int32_t CountKind(uint8_t kind) {
        int32_t count = 0;
        for (WorldObject* o = gObjectTypes[OBJ_LAND_UNIT].first; o; o = o->nextOfType) {
            if (Land_AsUnit(o)->kind == kind) ++count;
        }
        return count;
    }
    static LandUnit* FindKind(uint8_t kind) {
        for (WorldObject* o = gObjectTypes[OBJ_LAND_UNIT].first; o; o = o->nextOfType) {
            if (Land_AsUnit(o)->kind == kind) return Land_AsUnit(o);
        }
        return nullptr;
    }
    // A pirate at the point with the hit points, to be hurt.
    LandUnit* Victim(int32_t x, int32_t y, int32_t hitPoints, uint8_t weapon = kWeaponCutlass) {
        LandUnit* unit = Pirate(kUnitPirateGreen, x, y, weapon);
        unit->hitPoints = hitPoints;
        return unit;
    }
};
