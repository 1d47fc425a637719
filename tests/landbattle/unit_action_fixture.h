#pragma once
// The land units' battlefield with what the action tests add: kegs, grenades, buildings and
// beacons made by hand, a look of a few frames standing at a chosen frame, the battle sounds
// heard, and the draws a routine took from the generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/random.h"
#include "engine/gfx/anim_bank.h"
#include "engine/gfx/anim_player.h"
#include "runtime/building_types.h"
#include "runtime/land_records.h"
#include "runtime/world_hooks.h"
#include "runtime/world_object.h"
#include "ships/unit_kinds.h"
#include "tests/landbattle/building_fixture.h"
#include "tests/landbattle/land_unit_fixture.h"

struct HeardSound {
    int32_t group;
    int32_t x;
    int32_t y;
};

class UnitActionFixture : public LandUnitFixture {
protected:
    static constexpr int32_t kLookFrames = 8;

    UnitActionFixture() {
        Heard().clear();
        gRuntimeHooks.playBattleSound = [](int32_t group, int32_t x, int32_t y) { Heard().push_back({group, x, y}); };
    }

    static std::vector<HeardSound>& Heard() {
        static std::vector<HeardSound> sounds;
        return sounds;
    }

    // A land object of the kind made without the creators (kegs, projectiles), active at the point.
    static LandUnit* Thing(uint8_t kind, uint8_t weapon, int32_t x, int32_t y) {
        LandUnit* thing = Land_AsUnit(Obj_Create(OBJ_LAND_UNIT));
        thing->carried.header.x = x;
        thing->carried.header.y = y;
        thing->kind = kind;
        thing->weapon = weapon;
        thing->active = 1;
        thing->hitPoints = thing->maxHitPoints = 10;
        thing->carriedItem = -1;
        return thing;
    }
    static LandUnit* Keg(int32_t x, int32_t y) { return Thing(kUnitMissionItem, kWeaponPowder, x, y); }

    // A building of the type whose rectangle spans half a side around the point.
    static Building* House(uint32_t type, int32_t x, int32_t y, int32_t half = 1000) {
        Building* building = Test_MakeBuilding(type, x, y);
        building->baseRect[0] = x - half;
        building->baseRect[1] = y - half;
        building->baseRect[2] = x + half;
        building->baseRect[3] = y + half;
        return building;
    }

    static Beacon* Marker(int32_t kind, int32_t x, int32_t y) {
        Beacon* beacon = Land_AsBeacon(Obj_Create(OBJ_BEACON));
        beacon->header.x = x;
        beacon->header.y = y;
        beacon->kind = kind;
        return beacon;
    }

    // The unit shows a playing look of kLookFrames frames at the frame.
    void ShowFrame(LandUnit* unit, int32_t frame) {
        frames_.assign(kLookFrames, AnimNode{});
        look_.firstChild = frames_.data();
        look_.childCount = kLookFrames;
        AnimPlayer& player = unit->carried.header.anim;
        player.anim = &look_;
        player.frame = &frames_[static_cast<size_t>(frame)];
        player.flags = ANIM_PLAYER_PLAYING;
    }

    // How many draws the routine took: run it after seeding, then find where the next three
    // values stand in the sequence of the same seed.
    template <typename Fn>
    static int32_t DrawsTaken(uint32_t seed, Fn&& routine) {
        constexpr int32_t kMatch = 3;
        constexpr int32_t kSearch = 64;
        Rand_Seed(seed);
        routine();
        std::vector<int> next;
        for (int32_t i = 0; i < kMatch; ++i) next.push_back(Rand_Next());
        Rand_Seed(seed);
        std::vector<int> sequence;
        for (int32_t i = 0; i < kSearch + kMatch; ++i) sequence.push_back(Rand_Next());
        for (int32_t n = 0; n < kSearch; ++n)
            if (std::equal(next.begin(), next.end(), sequence.begin() + n)) return n;
        return -1;
    }

    // The first seed from 1 whose first draws pass the test.
    template <typename Test>
    static uint32_t SeedWhere(Test&& test) {
        for (uint32_t seed = 1; seed < 100000; ++seed) {
            Rand_Seed(seed);
            if (test()) return seed;
        }
        return 0;
    }

    AnimNode look_;
    std::vector<AnimNode> frames_;
};
