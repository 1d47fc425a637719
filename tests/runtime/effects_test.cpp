/*
 * Checks the effect objects: splashes, explosion fragments, land and sea ambients, gun smoke,
 * smoke puffs and columns, creatures and overlay animations. Effects are OBJ_EFFECT world objects
 * whose update callback runs either directly or through Obj_UpdateAll, with gStepCounter set first
 * because several effects act only on certain steps. The fixture builds one shared animation bank,
 * gBank, hands it to the battle, smoke and sailing hooks through gBankSlot, and records the group
 * of every battle sound in gSounds. Tests find spawned effects by walking the OBJ_EFFECT type
 * chain, which starts at the newest object.
 */
#include "runtime/effects.h"

#include <gtest/gtest.h>

#include <vector>

#include "runtime/draw_target.h"
#include "runtime/object_update.h"
#include "tests/runtime/world_fixture.h"

namespace {
AnimBank gBank;
// The hooks take the address of a bank pointer, so the bank is reached through this slot.
AnimBank* gBankSlot = &gBank;
std::vector<int32_t> gSounds;

class EffectsTest : public WorldTest {
protected:
    EffectsTest() {
        WorldFixture_Bank(gBank, 120, 2, 1, false);
        gRuntimeHooks.battleAnims = &gBankSlot;
        gRuntimeHooks.smokeAnims = &gBankSlot;
        gRuntimeHooks.sailingAnims = &gBankSlot;
        // Only the sound group is kept; tests check its range.
        gRuntimeHooks.playBattleSound = [](int32_t group, int32_t, int32_t) { gSounds.push_back(group); };
        gSounds.clear();
    }

    // Runs the per-frame update (which also steps animations) until the object is destroyed;
    // the number of frames.
    int TicksToEnd(WorldObject* object, int limit = 100) {
        // Ticks count from 1 and feed gStepCounter; -1 means the object outlived the limit.
        for (int tick = 1; tick <= limit; ++tick) {
            gStepCounter = tick;
            Obj_UpdateAll();
            if (object->flags & OF_DESTROYED) return tick;
        }
        return -1;
    }
};

TEST_F(EffectsTest, SplashesStartAfterTheirDelayAndADelayOfZeroEndsUnseen) {
    // The splash's speed field is its delay in ticks; Fx_SplashTick returns false once the splash
    // has ended.
    for (int32_t delay = 0; delay <= 7; ++delay) {
        gSounds.clear();
        WorldObject* splash = Obj_Create(OBJ_EFFECT);
        splash->update = Fx_SplashTick;
        splash->speed = delay;
        int startedOn = 0;
        for (int tick = 1; tick <= 8 && !startedOn; ++tick) {
            if (!Fx_SplashTick(splash)) break;
            if (splash->anim.anim) startedOn = tick;
        }
        // A delay of 0 ends on the first tick, unseen and silent.
        if (delay == 0) {
            EXPECT_TRUE(splash->flags & OF_DESTROYED);
            EXPECT_TRUE(gSounds.empty());
        } else {
            EXPECT_EQ(startedOn, delay);
            // The node's index in the bank comes from the pointer difference; a splash starts on
            // one of nodes 34 to 36.
            const int32_t n = static_cast<int32_t>(splash->anim.anim - gBank.nodes.data());
            EXPECT_TRUE(n >= 34 && n <= 36) << n;
            Obj_Destroy(splash);
        }
    }
}

TEST_F(EffectsTest, SplashesOfRadiusZeroAndExplosionsOfSideZeroStayOnThePoint) {
    // Four splashes of radius 0 and three fragments of side 0 all sit on their points.
    Fx_SpawnSplashes(5000, 6000, 4, 0);
    Fx_SpawnExplosion(&gBank, 7000, 8000, 3, 0);
    int splashes = 0;
    int fragments = 0;
    for (WorldObject* o = gObjectTypes[OBJ_EFFECT].first; o; o = o->nextOfType) {
        // Splashes are told apart from fragments by their update callback.
        if (o->update == Fx_SplashTick) {
            ++splashes;
            EXPECT_EQ(o->x, 5000);
            EXPECT_EQ(o->y, 6000);
            // A splash's delay is drawn from 0 to 7.
            EXPECT_GE(o->speed, 0);
            EXPECT_LE(o->speed, 7);
        } else {
            ++fragments;
            EXPECT_EQ(o->x, 7000);
            EXPECT_EQ(o->y, 8000);
            EXPECT_TRUE(o->flags & OF_NO_PICK);
        }
    }
    EXPECT_EQ(splashes, 4);
    EXPECT_EQ(fragments, 3);
}

TEST_F(EffectsTest, ExplosionFragmentsScatterAndTheLastSoundsAtThePoint) {
    // Six fragments over a side of 100: all but the newest land within 50 of x = 1000 at heights
    // 10 to 19, while the newest sits on the point at height 0.
    Fx_SpawnExplosion(&gBank, 1000, 1000, 6, 100);
    ASSERT_EQ(gObjectTypes[OBJ_EFFECT].liveCount, 6);
    ASSERT_FALSE(gSounds.empty());
    // Every sound played falls in groups 19 to 22.
    for (int32_t group : gSounds) EXPECT_TRUE(group >= 19 && group <= 22) << group;
    WorldObject* last = gObjectTypes[OBJ_EFFECT].first;  // the type chain starts with the newest
    EXPECT_EQ(last->x, 1000);
    EXPECT_EQ(last->z, 0);
    for (WorldObject* o = last->nextOfType; o; o = o->nextOfType) {
        EXPECT_GE(o->x, 950);
        EXPECT_LT(o->x, 1050);
        EXPECT_GE(o->z, 10);
        EXPECT_LT(o->z, 20);
    }
}

TEST_F(EffectsTest, TheWaterAmbientStaysWithinItsSpan) {
    // Class 13 everywhere counts as water for the land ambient.
    gRuntimeHooks.terrainClassAt = [](int32_t, int32_t) -> uint8_t { return 13; };
    gCameraX = 100000;
    gCameraY = 200000;
    int32_t lowX = INT32_MAX, highX = INT32_MIN, lowY = INT32_MAX, highY = INT32_MIN;
    // 3000 spawns sample the random spread; each is destroyed at once so the pool never fills.
    for (int i = 0; i < 3000; ++i) {
        Fx_SpawnLandAmbient();
        WorldObject* o = gObjectTypes[OBJ_EFFECT].first;
        lowX = std::min(lowX, o->x - gCameraX);
        highX = std::max(highX, o->x - gCameraX);
        lowY = std::min(lowY, o->y - gCameraY);
        highY = std::max(highY, o->y - gCameraY);
        Obj_Destroy(o);
    }
    EXPECT_GE(lowX, -4768);
    EXPECT_LE(highX, 14303);
    EXPECT_GE(lowY, -9184);
    EXPECT_LE(highY, 23583);
    // The spread must really reach past 20000 below the camera, not merely stay inside the bounds.
    EXPECT_GT(highY, 20000);
    // Class 3 is not water, so nothing spawns.
    gRuntimeHooks.terrainClassAt = [](int32_t, int32_t) -> uint8_t { return 3; };
    Fx_SpawnLandAmbient();
    EXPECT_EQ(gObjectTypes[OBJ_EFFECT].liveCount, 0) << "only over water";
}

// The flagship hook is a lambda with no captures, so it reads the ship from here.
WorldObject* gEffectsFlagship = nullptr;

TEST_F(EffectsTest, GlintsAgeOnEvenStepsAndDrawTheirRampColour) {
    gEffectsFlagship = Obj_Create(OBJ_SHIP);
    gRuntimeHooks.playerFlagship = [] { return gEffectsFlagship; };
    // Class 12 under the flagship lets the sea ambient spawn a glint, which has no draw callback
    // of its own.
    gRuntimeHooks.terrainClassAt = [](int32_t, int32_t) -> uint8_t { return 12; };
    Fx_SpawnSeaAmbient();
    WorldObject* glint = gObjectTypes[OBJ_EFFECT].first;
    ASSERT_NE(glint, nullptr);
    EXPECT_TRUE(glint->flags & OF_GLINT);
    EXPECT_EQ(glint->draw, nullptr);
    std::vector<uint8_t> pixels(8 * 8, 0);
    // The world draw target points at the 8 by 8 buffer; the checks below index it as rows of 8.
    gWorldDrawTarget.desc = {8, 8, 8, 8, pixels.data()};
    glint->speed = 0;
    std::vector<uint8_t> colours;
    // The glint ages only on even steps, so colours are read after those.
    for (int step = 0; step < 20 && !(glint->flags & OF_DESTROYED); ++step) {
        gStepCounter = step;
        if (!Fx_SeaAmbientTick(glint)) break;
        if (step % 2) continue;
        std::fill(pixels.begin(), pixels.end(), 0);
        // The sparkle at (2, 3) is two pixels of one colour on row 3 starting at column 2 or 3,
        // and that colour again at column 2 or 3 of row 4.
        Fx_DrawSparkle(glint, 2, 3);
        const uint8_t* row = pixels.data() + 3 * 8;
        const int column = row[2] ? 2 : 3;
        EXPECT_EQ(row[column], row[column + 1]);
        EXPECT_EQ(pixels[4 * 8 + 2] | pixels[4 * 8 + 3], row[column]);
        colours.push_back(row[column]);
    }
    // Eight even steps give eight ramp colours before the glint ends.
    EXPECT_EQ(colours, (std::vector<uint8_t>{200, 205, 202, 198, 193, 187, 180, 176}));
    EXPECT_TRUE(glint->flags & OF_DESTROYED) << "it ends when its age passes 8";
    std::fill(pixels.begin(), pixels.end(), 0);
    WorldObject* edge = Obj_Create(OBJ_EFFECT);
    // Both positions fall within 2 pixels of an edge, so neither draws.
    Fx_DrawSparkle(edge, 6, 1);
    Fx_DrawSparkle(edge, -1, 1);
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0), 64) << "nothing within 2 pixels of the edge";
    // Clearing the target keeps later drawing away from the buffer once it is freed.
    gWorldDrawTarget = {};
}

TEST_F(EffectsTest, GunSmokeTakesTheSectorOfItsBearing) {
    // Bearing 8 picks node 19, and the smoke keeps the height of 15 it was given.
    Fx_SpawnCannonSmoke(10, 20, 15, 8);
    WorldObject* smoke = gObjectTypes[OBJ_EFFECT].first;
    EXPECT_EQ(smoke->anim.anim, &gBank.nodes[19]);
    EXPECT_EQ(smoke->z, 15);
    EXPECT_EQ(smoke->update, Fx_CannonSmokeTick);
    EXPECT_EQ(smoke->draw, Fx_DrawTranslucent);
    EXPECT_EQ(TicksToEnd(smoke), 3) << "two one-tick frames, then it ends on the frame after";
    EXPECT_TRUE(smoke->flags & OF_DESTROYED);
}

TEST_F(EffectsTest, AFullPoolRefusesNewEffectsUntilOneEnds) {
    // With the pool full, every later spawn is refused, whether its function returns nothing or
    // nullptr.
    for (int32_t i = 0; i < kEffectPoolMax; ++i) Fx_SpawnCannonSmoke(i, 0, 0, 0);
    ASSERT_EQ(gObjectTypes[OBJ_EFFECT].liveCount, kEffectPoolMax);
    Fx_SpawnCannonSmoke(0, 0, 0, 0);
    Fx_SpawnSplashes(0, 0, 3, 100);
    EXPECT_EQ(Fx_SpawnSmokePuff(0, 0, 0, 0), nullptr);
    EXPECT_EQ(Fx_SpawnStill(0, 0), nullptr);
    EXPECT_EQ(gObjectTypes[OBJ_EFFECT].liveCount, kEffectPoolMax);
    // Ending one effect frees one place, which the next spawn takes.
    Obj_Destroy(gObjectTypes[OBJ_EFFECT].first);
    EXPECT_NE(Fx_SpawnStill(0, 0), nullptr);
    EXPECT_EQ(gObjectTypes[OBJ_EFFECT].liveCount, kEffectPoolMax);
}

TEST_F(EffectsTest, SmokeGoesThroughRisingDriftingAndFading) {
    // Nodes 11 to 13 loop, so stage changes come from the puff's own timing rather than from an
    // animation running out.
    for (int n = 11; n <= 13; ++n) gBank.nodes[n].flags = ANIM_LOOP;
    WorldObject* puff = Fx_SpawnSmokePuff(0, 0, 0, 64);
    ASSERT_NE(puff, nullptr);
    Effect* effect = Fx_AsEffect(puff);
    EXPECT_EQ(effect->delay, 30);
    EXPECT_TRUE(effect->lifetime >= 60 && effect->lifetime <= 123);
    EXPECT_TRUE(puff->flags & OF_SMOKE);
    EXPECT_EQ(puff->draw, Fx_DrawSmoke);
    const int32_t rising = puff->anim.anim->tag;
    ASSERT_TRUE(rising >= 8 && rising <= 10);
    // Cutting the lifetime to 3 lets the puff reach fading and end well within 50 ticks.
    effect->lifetime = 3;
    std::vector<int32_t> stages;
    int ticks = 0;
    for (; ticks < 50; ++ticks) {
        gStepCounter = ticks;
        Obj_UpdateAll();
        if (puff->flags & OF_DESTROYED) break;
        const int32_t tag = puff->anim.anim->tag;
        if (stages.empty() || stages.back() != tag) stages.push_back(tag);
    }
    // The tag steps by 3 from rising to drifting to fading.
    EXPECT_EQ(stages, (std::vector<int32_t>{rising, rising + 3, rising + 6}));
    EXPECT_TRUE(puff->flags & OF_DESTROYED);
    EXPECT_LT(ticks, 50);
}

TEST_F(EffectsTest, APuffSlowsAsItNearsTheTopOfItsClimb) {
    // Wind from heading 0 at strength 100.
    gRuntimeHooks.windAt = [](int32_t, int32_t, uint8_t* heading, int32_t* strength) {
        *heading = 0;
        *strength = 100;
    };
    struct Case {
        int32_t z;
        int32_t speed;
        int32_t zAfter;
    };
    // Heights 91 and up divide the wind's speed by trunc(trunc(sin(h - 120) / -30) x 0.00606).
    const Case cases[] = {{88, 7, 90}, {89, 25, 91}, {98, 33, 100}, {100, 50, 102}, {110, 100, 112}, {117, 100, 119}};
    // The speed follows the height after the climb of 2: 88 climbs to 90 and keeps 7, while 89
    // climbs to 91 and takes 100 / 4 = 25; 98 to 100 gives 33, 100 to 102 gives 50, and 112 and
    // 119 keep the full 100.
    for (const Case& c : cases) {
        WorldObject* puff = Fx_SpawnSmokePuff(0, 0, c.z, 0);
        puff->speed = 7;
        Fx_SmokePuffTick(puff);
        EXPECT_EQ(puff->speed, c.speed) << c.z;
        EXPECT_EQ(puff->z, c.zAfter) << c.z;
        EXPECT_EQ(puff->climb, 2) << c.z;
        Obj_Destroy(puff);
    }
}

int gSmokeRaises = 0;

TEST_F(EffectsTest, ASmokeColumnBlindsNearShipsAfterItsDelay) {
    // Counts every time the column blinds a ship.
    gRuntimeHooks.raiseShipSmoke = [](WorldObject*) { ++gSmokeRaises; };
    gSmokeRaises = 0;
    WorldObject* near = Obj_Create(OBJ_SHIP);
    near->x = 500;
    WorldObject* far = Obj_Create(OBJ_SHIP);
    far->x = 5000;
    gBank.nodes[8].flags = gBank.nodes[9].flags = gBank.nodes[10].flags = ANIM_LOOP;
    WorldObject* column = Fx_SpawnSmokeColumn(0, 0, 0);
    // Phase 0 ties the column's timing to gStepCounter alone.
    column->phase = 0;
    EXPECT_TRUE(column->flags & OF_KEEP_BUCKET);
    for (uint64_t step = 1; step <= 29; ++step) {
        gStepCounter = step;
        Fx_SmokeColumnTick(column);
    }
    EXPECT_EQ(gSmokeRaises, 0) << "nothing during the delay";
    // Steps 30 to 64 pass the delay; only the near ship, 500 away, is listed, not the one at 5000.
    for (uint64_t step = 30; step <= 64; ++step) {
        gStepCounter = step;
        Fx_SmokeColumnTick(column);
    }
    // The list is built on step 32 and 48 and 64, and used on 32, 40, 48, 56, 64.
    EXPECT_EQ(gSmokeRaises, 5);
    EXPECT_EQ(Fx_AsEffect(column)->nearCount, 1);
    Obj_Destroy(near);
    Obj_Create(OBJ_SHIP)->x = 100000;  // takes the destroyed ship's record
    gStepCounter = 72;
    // Step 72 uses the list built on step 64 without rebuilding it.
    Fx_SmokeColumnTick(column);
    EXPECT_EQ(gSmokeRaises, 5) << "a ship destroyed since the list was built is skipped";
}

TEST_F(EffectsTest, PartOffsetsTurnWithTheHeading) {
    // The part sits at (10, 20); only the ship's heading changes across the cases.
    AnimNode part{};
    part.x = 10;
    part.y = 20;
    WorldObject* ship = Obj_Create(OBJ_SHIP);
    struct Case {
        uint8_t heading;
        int32_t dy;
        int32_t height;
    };
    // At headings 0 and 128 the offset is (160, -320) with height 30; at 64 it is (160, 0) with
    // height 20, so dx stays 160 in every case.
    for (const Case& c : {Case{0, -320, 30}, Case{128, -320, 30}, Case{64, 0, 20}}) {
        ship->heading = c.heading;
        int32_t dx = 0, dy = 0, height = 0;
        Fx_PartOffset(ship, &part, &dx, &dy, &height);
        EXPECT_EQ(dx, 160) << int{c.heading};
        EXPECT_EQ(dy, c.dy) << int{c.heading};
        EXPECT_EQ(height, c.height) << int{c.heading};
    }
}

TEST_F(EffectsTest, CreaturesAppearOnlyInShallowWaterBesideTheShore) {
    static int cell = 0;
    GroundCell* ground = reinterpret_cast<GroundCell*>(&cell);
    // The cell itself is class 14; the first call sees class 13 all around and finds no shore.
    gRuntimeHooks.terrainClassInCell = [](GroundCell*, int32_t, int32_t) -> uint8_t { return 14; };
    gRuntimeHooks.terrainClassAt = [](int32_t, int32_t) -> uint8_t { return 13; };
    EXPECT_EQ(Fx_SpawnCreature(ground, 0, 0), nullptr) << "no shore around";
    // Class 9 around the cell counts as shore, so a creature spawns tied to that cell.
    gRuntimeHooks.terrainClassAt = [](int32_t, int32_t) -> uint8_t { return 9; };
    WorldObject* creature = Fx_SpawnCreature(ground, 0, 0);
    ASSERT_NE(creature, nullptr);
    EXPECT_EQ(creature->type, OBJ_CREATURE);
    EXPECT_EQ(creature->groundCell, ground);
    EXPECT_NE(creature->anim.anim, nullptr);
    creature->phase = 0;
    gStepCounter = 8;
    EXPECT_FALSE(Fx_CreatureTick(creature)) << "off the grid it ends";
}

TEST_F(EffectsTest, OverlaysCountDownPlayAndAreFreedWhenDone) {
    OverlayAnim* slot = nullptr;
    // Starting an overlay in a slot stores it there; starting another in the same slot frees the
    // first.
    OverlayAnim* waiting = Fx_StartOverlay(&slot, &gBank, 2, 0, 0);
    ASSERT_EQ(slot, waiting);
    OverlayAnim* replaced = Fx_StartOverlay(&slot, &gBank, 0, 1, 0);
    EXPECT_EQ(slot, replaced);
    EXPECT_EQ(gOverlayAnims.count, 1) << "a new overlay in a slot frees the old one";
    // A null slot starts an overlay that no owner points to.
    OverlayAnim* other = Fx_StartOverlay(nullptr, &gBank, 1, 2, 0);
    // After numbering, 1 and 2 find the overlays in start order, and 0 and 3 find none.
    EXPECT_EQ(Fx_NumberOverlays(), 2);
    EXPECT_EQ(Fx_FindOverlay(1), replaced);
    EXPECT_EQ(Fx_FindOverlay(2), other);
    EXPECT_EQ(Fx_FindOverlay(0), nullptr);
    EXPECT_EQ(Fx_FindOverlay(3), nullptr);
    std::vector<int32_t> counts;
    // The live count falls from 2 to 0 over four ticks as each overlay's wait runs out and its
    // animation ends.
    for (int tick = 0; tick < 5; ++tick) {
        Fx_TickOverlays();
        counts.push_back(gOverlayAnims.count);
    }
    EXPECT_EQ(counts, (std::vector<int32_t>{2, 2, 1, 0, 0}));
    EXPECT_EQ(slot, nullptr) << "freeing clears the owner's slot";
}

TEST_F(EffectsTest, ATickThatFreesEveryOverlayStopsAtTheEndOfTheRing) {
    OverlayAnim* playing = nullptr;
    // Overlays with no bank are freed on the first tick; the one with a bank sits between them in
    // the ring.
    for (int i = 0; i < 3; ++i) Fx_StartOverlay(nullptr, nullptr, 0, 0, 0);
    Fx_StartOverlay(&playing, &gBank, 0, 0, 0);
    Fx_StartOverlay(nullptr, nullptr, 0, 0, 0);
    Fx_TickOverlays();
    EXPECT_EQ(gOverlayAnims.count, 1);
    ASSERT_EQ(gOverlayAnims.head, playing);
    // One tick moves it from the first child frame to the next.
    EXPECT_EQ(playing->player.frame, gBank.nodes[0].firstChild->next) << "stepped exactly once";
    // Clearing frees every overlay and nulls the owner's slot.
    Fx_ClearOverlays();
    EXPECT_EQ(gOverlayAnims.count, 0);
    EXPECT_EQ(playing, nullptr);
}
}  // namespace
