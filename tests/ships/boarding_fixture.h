/*
 * Fixture that sets up ships on the battle screen for boarding tests, with a nine-animation action
 * bank and the pop-up windows. It zeroes fame and bounty so the captain rating starts from known
 * values. Helpers place ships in one row at kX + dx, give them officers or a captain with chosen
 * skills, and add crews. The destructor destroys every object before the pop-up windows, then
 * clears the art's pointer to the member bank, which dies with the fixture.
 */
#pragma once
// Two ships side by side on the battle screen with its pop-up windows, officers with chosen skills, and a small action
// bank of nine short animations (0, 1, 6, 7 and 8 are the boarding party's).
#include <array>

#include "ships/battle_ship_art.h"
#include "ships/land_objects.h"
#include "ships/people_aboard.h"
#include "ships/ship_stores.h"
#include "tests/runtime/world_fixture.h"
#include "tests/ships/popup_windows.h"
#include "tests/ships/ship_fixture.h"

class BoardingTest : public ShipTest {
protected:
    static constexpr int32_t kX = 100'000'000;
    static constexpr int32_t kY = 80'000'000;

    BoardingTest() {
        gScreenId = SCREEN_BATTLE;
        gSceneMode = 3;
        WorldFixture_Bank(actions_, 9, 2, 2, false);
        gBattleShipArt.actions = &actions_;
        gCampaign.fame = 0;
        gCampaign.bounty = 0;
        PopupWindows_Create();
    }
    ~BoardingTest() override {
        Obj_DestroyAll();
        PopupWindows_Destroy();
        gBattleShipArt.actions = nullptr;
    }

    static ShipObject* At(int32_t dx, uint8_t side, uint32_t shipClass = CLASS_BRIG) {
        ShipObject* ship = Make(shipClass, side);
        ship->header.x = kX + dx;
        ship->header.y = kY;
        ship->header.phase = 0;
        return ship;
    }

    static WorldObject* Officer(ShipObject* ship, std::array<uint8_t, 5> skills, uint8_t kind = kUnitPirateOfficer) {
        WorldObject* object = Obj_Create(OBJ_LAND_UNIT);
        LandUnit* unit = Land_AsUnit(object);
        unit->kind = kind;
        object->side = ship->header.side;
        for (size_t i = 0; i < 5; ++i) unit->skills[i] = skills[i];
        Ship_AddPerson(ship, object);
        return object;
    }

    static WorldObject* Captain(ShipObject* ship, std::array<uint8_t, 5> skills) {
        WorldObject* captain = Officer(ship, skills, kUnitPirateCaptain);
        Ship_MakeCaptain(captain);
        return captain;
    }

    static void Crew(ShipObject* ship, int32_t sailors, int32_t gunners, int32_t troops) {
        Ship_AddSailors(ship, sailors);
        Ship_AddGunners(ship, gunners);
        Ship_AddTroops(ship, troops);
    }

    AnimBank actions_;
};
