#include "tests/frontend/test_flagship.h"

#include <cstring>
#include <memory>

#include "runtime/campaign.h"
#include "ships/ship_object.h"

namespace {
std::unique_ptr<ShipObject> gShip;
}  // namespace

WorldObject* TestFlagship_Make(int32_t x, int32_t y, bool inPort, const char* name) {
    gShip = std::make_unique<ShipObject>();
    gShip->header.type = OBJ_SHIP;
    gShip->header.x = x;
    gShip->header.y = y;
    gShip->header.flags = OF_FLEET_LEADER | (inPort ? OF_IN_PORT : 0);
    gShip->memberCount = 1;
    std::strncpy(gShip->name.data(), name, gShip->name.size() - 1);
    gPlayerFlagship = &gShip->header;
    return gPlayerFlagship;
}

void TestFlagship_Clear() {
    gPlayerFlagship = nullptr;
    gShip.reset();
}
