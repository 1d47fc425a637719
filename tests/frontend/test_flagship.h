#pragma once
// A lone player flagship for the frontend tests, kept apart from the towns' header, which
// clashes with the ships' one.
#include <cstdint>

struct WorldObject;

// A fleet of one at (x, y), in port or at sea, named; it becomes gPlayerFlagship.
WorldObject* TestFlagship_Make(int32_t x, int32_t y, bool inPort, const char* name = "");
void TestFlagship_Clear();

// A real player fleet of one ship made by the ship code, with its crews; and what a test reads of
// the player's flagship after the code under test replaced it.
struct TestFleetView {
    int32_t shipClass = -1;
    int32_t guns = 0;
    int32_t sailors = 0;
    int32_t gunners = 0;
    int32_t troops = 0;
    int32_t pesos = 0;
    float rations = 0.0f;
    bool inPort = false;
    int32_t lastTown = -1;
    uint32_t boats = 0;
    int32_t officers = 0;
};
bool TestFleet_Create(uint8_t shipClass, int32_t sailors, int32_t gunners, int32_t troops);
TestFleetView TestFleet_View();
// Destroys every object and puts the tuning block back to its defaults.
void TestFleet_Reset();
