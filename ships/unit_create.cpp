#include "ships/unit_create.h"

#include <algorithm>
#include <cstring>

#include "ships/land_objects.h"

namespace {
void CopyRecord(LandUnit* unit, const PersonRecord& record) {
    if (record.name) {
        const size_t length = std::min(std::strlen(record.name), sizeof(unit->name) - 1);
        std::memcpy(unit->name, record.name, length);
        unit->name[length] = '\0';
    }
    std::copy(std::begin(record.skills), std::end(record.skills), std::begin(unit->skills));
    unit->portrait = static_cast<uint8_t>(record.portrait);
}
}  // namespace

LandUnit* Unit_CreatePerson(uint8_t kind, int32_t x, int32_t y, uint8_t weapon, bool active, uint8_t side,
                            const PersonRecord* record) {
    WorldObject* object = Obj_Create(OBJ_LAND_UNIT);
    if (!object) return nullptr;
    object->x = x;
    object->y = y;
    object->side = side;
    LandUnit* unit = Land_AsUnit(object);
    unit->kind = kind;
    unit->weapon = weapon;
    unit->active = active ? 1 : 0;
    unit->entranceSlot = -1;
    unit->boatGroup = kNoBoatGroup;
    unit->destination[0] = unit->home[0] = x;
    unit->destination[1] = unit->home[1] = y;
    if (record) CopyRecord(unit, *record);
    return unit;
}

LandUnit* Unit_Create(uint8_t kind, int32_t x, int32_t y, uint8_t weapon, bool active, uint8_t side, const char* name) {
    const PersonRecord record{name, {}, 0};
    return Unit_CreatePerson(kind, x, y, weapon, active, side, name ? &record : nullptr);
}

bool Unit_IsDead(const LandUnit* unit) { return unit && unit->deadMark != 0; }
