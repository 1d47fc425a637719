/*
 * Tests the world-object runtime: per-type record pools with reuse, references that go empty once
 * their record dies or the pools are freed, and the active and carried rings. It also covers the
 * update walk with throttling and render-list entry, movement scaled per screen, terrain
 * rebucketing, ground slopes, draw keys, selection and proximity queries. Each test starts from
 * WorldTest's empty pools, default hooks, battle screen and seed 1. The update functions here
 * record their calls in gUpdates, and some destroy or create objects during the walk.
 */
#include "runtime/world_object.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/core/flags.h"
#include "engine/gfx/sprite_bank.h"
#include "runtime/object_select.h"
#include "runtime/object_update.h"
#include "runtime/screen_state.h"
#include "tests/runtime/world_fixture.h"

namespace {
class WorldObjectTest : public WorldTest {};

// Per-object update count, cleared by each test that reads it; std::map default-inserts 0 for
// objects that were never updated.
std::map<WorldObject*, int> gUpdates;
// Objects that DestroyingUpdate destroys on its next call; emptied after use.
std::vector<WorldObject*> gToDestroy;
// Records created from inside an update, so the walk can be shown not to update them in the same
// pass.
std::vector<WorldObject*> gCreatedDuringWalk;

// Returning true lets the walk go on to list the object for drawing.
bool CountingUpdate(WorldObject* object) {
    ++gUpdates[object];
    return true;
}

// Destroys the objects listed and creates one of the same type, as a shot hitting a ship does.
bool DestroyingUpdate(WorldObject* object) {
    ++gUpdates[object];
    for (WorldObject* doomed : gToDestroy) Obj_Destroy(doomed);
    gToDestroy.clear();
    gCreatedDuringWalk.push_back(Obj_Create(OBJ_TRACK_MARKER));
    return true;
}

// Returns false after destroying itself, so the walk does not list it for drawing.
bool SelfDestroyingUpdate(WorldObject* object) {
    ++gUpdates[object];
    Obj_Destroy(object);
    return false;
}

// Returns false without destroying: the object stays live but is left off the render list.
bool RefusingUpdate(WorldObject* object) {
    ++gUpdates[object];
    return false;
}

// Empty draw hook for objects that must reach the render list.
void NoDraw(WorldObject*, int32_t, int32_t) {}

// Creates an object and places it; the side defaults to the player's.
WorldObject* Make(uint32_t type, int32_t x = 0, int32_t y = 0, uint8_t side = kSidePlayer) {
    WorldObject* object = Obj_Create(type);
    object->x = x;
    object->y = y;
    object->side = side;
    return object;
}

TEST_F(WorldObjectTest, ConsecutiveObjectsGetConsecutivePhasesAndTheCounterWraps) {
    // Starts near the 8-bit wrap: the first two get 250 and 251, 254 more bring the count to 256,
    // and the 257th gets (250 + 256) mod 256 = 250 again.
    gPhaseCounter = 250;
    WorldObject* first = Obj_Create(OBJ_EFFECT);
    WorldObject* second = Obj_Create(OBJ_EFFECT);
    EXPECT_EQ(first->phase, 250);
    EXPECT_EQ(second->phase, 251);
    for (int i = 0; i < 254; ++i) Obj_Create(OBJ_TRACK_MARKER);
    WorldObject* the257th = Obj_Create(OBJ_TRACK_MARKER);
    EXPECT_EQ(the257th->phase, first->phase);
    EXPECT_EQ(first->type, OBJ_EFFECT);
    EXPECT_EQ(first->typeBit, 1u << OBJ_EFFECT);
    EXPECT_TRUE(first->flags & OF_NEW);
    // 257 objects live in the active ring, two of them effects.
    EXPECT_EQ(gActiveCount, 257);
    EXPECT_EQ(gObjectTypes[OBJ_EFFECT].liveCount, 2);
}

TEST_F(WorldObjectTest, PoolsReuseFreedRecordsZeroedAndCountPeaks) {
    WorldObject* a = Obj_Create(OBJ_CANNONBALL);
    WorldObject* b = Obj_Create(OBJ_CANNONBALL);
    a->x = 99;
    Obj_Destroy(a);
    EXPECT_TRUE(a->flags & OF_DESTROYED);
    EXPECT_EQ(a->x, 99) << "a destroyed record stays readable until it is reused";
    WorldObject* c = Obj_Create(OBJ_CANNONBALL);
    // The freed record is handed out first and zeroed, so the 99 set earlier is gone.
    EXPECT_EQ(c, a);
    EXPECT_EQ(c->x, 0);
    EXPECT_EQ(gObjectTypes[OBJ_CANNONBALL].liveCount, 2);
    // The peak stays 2 because a reused record does not grow the pool.
    EXPECT_EQ(gObjectTypes[OBJ_CANNONBALL].peakCount, 2);
    // New records go to the head of their type list, so c comes before b.
    EXPECT_EQ(gObjectTypes[OBJ_CANNONBALL].first, c);
    EXPECT_EQ(c->nextOfType, b);
}

TEST_F(WorldObjectTest, ReferencesToADestroyedRecordStayEmptyAfterItIsReused) {
    WorldObject* target = Obj_Create(OBJ_SHIP);
    const ObjRef ref = Obj_MakeRef(target);
    EXPECT_EQ(Obj_Resolve(ref), target);
    Obj_Destroy(target);
    EXPECT_EQ(Obj_Resolve(ref), nullptr);
    WorldObject* reused = Obj_Create(OBJ_SHIP);
    ASSERT_EQ(reused, target);
    // The memory is the same, yet the old reference still resolves to null, so a reference never
    // picks up a later object in a reused record.
    EXPECT_EQ(Obj_Resolve(ref), nullptr);
    EXPECT_EQ(Obj_Resolve(Obj_MakeRef(reused)), reused);
    // A default-made reference resolves to null.
    EXPECT_EQ(Obj_Resolve(ObjRef{}), nullptr);
}

// Emptying the world frees the records' memory, so the command target, which outlives screens,
// is dropped with them rather than left pointing into freed memory.
TEST_F(WorldObjectTest, EmptyingTheWorldDropsTheCommandTarget) {
    gCommandTarget = Obj_MakeRef(Obj_Create(OBJ_SHIP));
    Obj_DestroyAll();
    // The stored object pointer itself is cleared, not only made unresolvable.
    EXPECT_EQ(gCommandTarget.object, nullptr);
    EXPECT_EQ(Obj_Resolve(gCommandTarget), nullptr);
}

// Emptying the world gives the records back to the system: a reference kept past it resolves to
// null without reading the record, even when a new record of the new world took its memory.
TEST_F(WorldObjectTest, AReferenceFromBeforeThePoolsWereFreedResolvesToNull) {
    WorldObject* old = Obj_Create(OBJ_SHIP);
    const ObjRef ref = Obj_MakeRef(old);
    Obj_DestroyAll();
    std::vector<WorldObject*> made;
    // Creates ships until one lands at the old address or 64 have been made; either way the old
    // reference must stay null.
    for (int i = 0; i < 64 && (made.empty() || made.back() != old); ++i) made.push_back(Obj_Create(OBJ_SHIP));
    EXPECT_EQ(Obj_Resolve(ref), nullptr);
    EXPECT_EQ(Obj_Resolve(Obj_MakeRef(made.back())), made.back()) << "a reference made since resolves";
}

std::vector<WorldObject*> gHeard;
// Appends each object it hears destroyed, in order.
void Listener(WorldObject* object) { gHeard.push_back(object); }

TEST_F(WorldObjectTest, DestroyListenersHearEveryDestructionOnce) {
    gHeard.clear();
    ASSERT_TRUE(Obj_AddDestroyListener(Listener));
    // Adding the same listener a second time still reports success but must not make it hear
    // twice.
    ASSERT_TRUE(Obj_AddDestroyListener(Listener));
    WorldObject* object = Obj_Create(OBJ_LIFEBOAT);
    Obj_Destroy(object);
    // A second destroy of an already destroyed record is not reported again.
    Obj_Destroy(object);
    Obj_RemoveDestroyListener(Listener);
    // After removal this destruction goes unheard, so gHeard holds only the first object.
    Obj_Destroy(Obj_Create(OBJ_LIFEBOAT));
    EXPECT_EQ(gHeard, std::vector<WorldObject*>{object});
}

TEST_F(WorldObjectTest, ThrottledObjectsRunOnTheirPhaseAndNewOnesAtOnce) {
    gUpdates.clear();
    gScreenId = SCREEN_SEA_MAP;
    WorldObject* object = Obj_Create(OBJ_TRACK_MARKER);
    object->update = CountingUpdate;
    object->flags |= OF_THROTTLED;
    object->phase = 2;
    // With phase 2 and mask 3 the object updates on steps where step & 3 == 2, that is 2, 6 and
    // 10; step 0 comes from OF_NEW, which is set at creation.
    object->phaseMask = 3;
    std::vector<uint64_t> updatedOn;
    for (uint64_t step = 0; step < 12; ++step) {
        gStepCounter = step;
        const int before = gUpdates[object];
        Obj_UpdateAll();
        if (gUpdates[object] != before) updatedOn.push_back(step);
    }
    EXPECT_EQ(updatedOn, (std::vector<uint64_t>{0, 2, 6, 10})) << "step 0 because it was new";
}

TEST_F(WorldObjectTest, AWalkThatDestroysAndCreatesUpdatesEachLiveObjectOnce) {
    gUpdates.clear();
    gCreatedDuringWalk.clear();
    WorldObject* first = Obj_Create(OBJ_TRACK_MARKER);
    WorldObject* second = Obj_Create(OBJ_TRACK_MARKER);
    WorldObject* third = Obj_Create(OBJ_TRACK_MARKER);
    WorldObject* fourth = Obj_Create(OBJ_TRACK_MARKER);
    first->update = DestroyingUpdate;
    second->update = SelfDestroyingUpdate;
    third->update = CountingUpdate;
    fourth->update = CountingUpdate;
    // first runs first, destroys third before the walk reaches it and creates a new record; second
    // destroys itself; fourth updates as usual.
    gToDestroy = {third};
    Obj_UpdateAll();
    EXPECT_EQ(gUpdates[first], 1);
    EXPECT_EQ(gUpdates[second], 1);
    EXPECT_EQ(gUpdates[third], 0);
    EXPECT_EQ(gUpdates[fourth], 1);
    ASSERT_EQ(gCreatedDuringWalk.size(), 1u);
    EXPECT_NE(gCreatedDuringWalk[0], third) << "a record freed during the walk is not reused in it";
    EXPECT_NE(gCreatedDuringWalk[0], second);
    // A record created during the walk waits for the next walk.
    EXPECT_EQ(gUpdates[gCreatedDuringWalk[0]], 0);
    // Four made, two destroyed and one created leave three live.
    EXPECT_EQ(gActiveCount, 3);
    WorldObject* after = Obj_Create(OBJ_TRACK_MARKER);
    EXPECT_TRUE(after == second || after == third) << "after the walk the freed records are reused";
}

TEST_F(WorldObjectTest, AnObjectWhoseUpdateRefusesIsNotDrawn) {
    gUpdates.clear();
    gScreenId = SCREEN_SEA_MAP;
    WorldObject* shown = Obj_Create(OBJ_TRACK_MARKER);
    WorldObject* refused = Obj_Create(OBJ_TRACK_MARKER);
    WorldObject* gone = Obj_Create(OBJ_TRACK_MARKER);
    for (WorldObject* object : {shown, refused, gone}) {
        object->draw = NoDraw;
        // Each object is meant for the map screen, which matches gScreenId above, so only its
        // update result decides whether it is listed.
        object->screenMask = OBJ_SCREEN_MAP;
    }
    refused->update = RefusingUpdate;
    gone->update = SelfDestroyingUpdate;
    Obj_UpdateAll();
    // Only shown reaches render list B: refused returned false and gone destroyed itself.
    ASSERT_EQ(gRenderListB.count, 1);
    EXPECT_EQ(gRenderListB.entries[0].object, shown);
}

TEST_F(WorldObjectTest, AnimationsAdvanceOnlyWhenDrawnWhereAsked) {
    gScreenId = SCREEN_SEA_MAP;
    AnimBank bank;
    // One looping animation of three frames, one tick each.
    WorldFixture_Bank(bank, 1, 3, 1, true);
    WorldObject* hidden = Obj_Create(OBJ_TRACK_MARKER);
    WorldObject* hiddenDrawnOnly = Obj_Create(OBJ_TRACK_MARKER);
    hiddenDrawnOnly->flags |= OF_ANIM_IF_DRAWN;
    for (WorldObject* object : {hidden, hiddenDrawnOnly}) Anim_Start(object->anim, &bank, 0);
    Obj_UpdateAll();
    // Neither object has a draw hook or screen mask here; the plain one still steps to the second
    // frame, while OF_ANIM_IF_DRAWN holds the other on the first.
    EXPECT_EQ(hidden->anim.frame, bank.nodes[0].firstChild + 1);
    EXPECT_EQ(hiddenDrawnOnly->anim.frame, bank.nodes[0].firstChild);
}

// Headings use 256 steps per turn: 0 is north (dy negative), 64 east and 128 south; dx, dy and dz
// are the expected moves from a single call.
struct MoveCase {
    const char* name;
    uint32_t screen;
    uint8_t heading;
    uint8_t climb;
    int32_t speed;
    bool throttled;
    int32_t dx;
    int32_t dy;
    int32_t dz;
};

// The quarter turn of the sine table is 32,767, so a full step of s bits falls one short.
const MoveCase kMoveCases[] = {
    {"battle, east", SCREEN_BATTLE, 64, 0, 100, false, 99, 0, 0},
    {"battle, north", SCREEN_BATTLE, 0, 0, 100, false, 0, -99, 0},
    {"battle climbs by a sixteenth of the speed", SCREEN_BATTLE, 128, 64, 160, false, 0, 160, 9},
    {"sailing, east", SCREEN_SAILING, 64, 0, 100, false, 6399, 0, 0},
    {"sailing, climbing", SCREEN_SAILING, 64, 64, 1, false, 63, 0, 63},
    {"sea map, south", SCREEN_SEA_MAP, 128, 0, 100, false, 0, 819175, 0},
    {"sailing, throttled by mask 3", SCREEN_SAILING, 64, 0, 100, true, 25596, 0, 0},
    {"port screen: no move", SCREEN_PORT, 64, 64, 100, false, 0, 0, 0},
};

TEST_F(WorldObjectTest, MovesByScreenAndThrottle) {
    for (const MoveCase& c : kMoveCases) {
        gScreenId = c.screen;
        WorldObject* object = Make(OBJ_TRACK_MARKER, 5000, 5000);
        // OF_KEEP_BUCKET keeps Obj_Move from looking up terrain, so only the change of position is
        // measured.
        object->flags |= OF_KEEP_BUCKET;
        if (c.throttled) object->flags |= OF_THROTTLED;
        // The mask matters only in the throttled case, which moves four steps' worth: 4 × 6399 =
        // 25596.
        object->phaseMask = 3;
        object->heading = c.heading;
        object->climb = c.climb;
        object->speed = c.speed;
        // The shift depends on the screen: battle 100 × 32767 >> 15 = 99, sailing >> 9 = 6399, sea
        // map >> 2 = 819175. Battle south rounds -159.99 down to -160, giving dy 160, and the port
        // screen does not move.
        Obj_Move(object);
        EXPECT_EQ(object->x - 5000, c.dx) << c.name;
        EXPECT_EQ(object->y - 5000, c.dy) << c.name;
        // On the battle screen, climb 64 at speed 160 adds 9 to z, one short of 160 / 16.
        EXPECT_EQ(object->z, c.dz) << c.name;
        Obj_Destroy(object);
    }
}

int gClassLookups = 0;
// Terrain-class hook that counts its calls and returns 14, so a rebucket shows both in the count
// and in terrainCode.
uint8_t CountingClass(int32_t, int32_t) {
    ++gClassLookups;
    return 14;
}

struct BucketCase {
    const char* name;
    int32_t fromX;
    int32_t fromY;
    int32_t speed;
    uint8_t heading;
    bool rebucketed;
};

// Sub-cell positions are (x >> 4) & 63: a 1024-unit cell has 64 steps each way.
const BucketCase kBucketCases[] = {
    {"inside one triangle", 16 * 10, 16 * 30, 16, 128, false},
    {"across the falling diagonal", 16 * 20, 16 * 21, 33, 64, true},
    {"across the rising diagonal", 16 * 29, 16 * 33, 49, 64, true},
    {"into the next cell", 1000, 16 * 5, 49, 64, true},
};

TEST_F(WorldObjectTest, RebucketsOnlyAcrossCellsAndDiagonals) {
    gScreenId = SCREEN_BATTLE;
    gRuntimeHooks.terrainClassAt = CountingClass;
    static int cell = 0;
    gRuntimeHooks.terrainCellAt = [](int32_t, int32_t) { return reinterpret_cast<GroundCell*>(&cell); };
    for (const BucketCase& c : kBucketCases) {
        gClassLookups = 0;
        WorldObject* object = Make(OBJ_TRACK_MARKER, c.fromX, c.fromY);
        object->heading = c.heading;
        object->speed = c.speed;
        // The first move either stays inside its triangle of the cell or crosses a diagonal or
        // cell edge; x 1000 moves east by 49 × 32767 >> 15 = 48 to 1048, past the 1024 edge.
        Obj_Move(object);
        EXPECT_EQ(gClassLookups > 0, c.rebucketed) << c.name;
        EXPECT_EQ(object->terrainCode, c.rebucketed ? 14 : 0) << c.name;
        // With OF_KEEP_BUCKET even a jump of 4096, four cells, does no lookup.
        object->flags |= OF_KEEP_BUCKET;
        gClassLookups = 0;
        object->x += 4096;
        Obj_Move(object);
        EXPECT_EQ(gClassLookups, 0) << c.name;
        Obj_Destroy(object);
    }
}

struct SlopeCase {
    const char* name;
    GroundCellShape shape;
    int32_t sx;
    int32_t sy;
    SlopeResult result;
    uint8_t direction;
};

const SlopeCase kSlopeCases[] = {
    {"split 1, upper half, c0 < c1", {{1, 2, 0, 0}, 1}, 10, 10, SlopeResult::Slope, 96},
    {"split 1, upper half, level", {{2, 2, 0, 0}, 1}, 10, 10, SlopeResult::Flat, 0},
    {"split 1, upper half, c0 > c1", {{3, 2, 0, 0}, 1}, 10, 10, SlopeResult::Slope, 224},
    {"split 1, lower half, c3 < c1", {{0, 2, 0, 1}, 1}, 40, 40, SlopeResult::Slope, 224},
    {"split 1, lower half, c3 > c1, c3 = c2", {{0, 2, 3, 3}, 1}, 40, 40, SlopeResult::Slope, 128},
    {"split 1, lower half, c3 > c1, c3 != c2", {{0, 2, 5, 3}, 1}, 40, 40, SlopeResult::Slope, 96},
    {"split 2, right part, c1 < c0", {{2, 1, 0, 0}, 2}, 40, 10, SlopeResult::Slope, 160},
    {"split 2, right part, c1 > c0", {{1, 2, 0, 0}, 2}, 40, 10, SlopeResult::Slope, 32},
    {"split 2, left part, c2 < c0", {{2, 0, 1, 0}, 2}, 10, 10, SlopeResult::Slope, 32},
    {"split 2, left part, c2 > c0", {{1, 0, 2, 0}, 2}, 10, 40, SlopeResult::Slope, 160},
    {"no split, c0 = c1 < c2", {{1, 1, 2, 0}, 0}, 5, 5, SlopeResult::Slope, 128},
    {"no split, c0 = c1 > c2", {{2, 2, 1, 0}, 0}, 5, 5, SlopeResult::Slope, 0},
    {"no split, all level", {{2, 2, 2, 9}, 0}, 5, 5, SlopeResult::Flat, 0},
    {"no split, c0 = c2 < c1", {{1, 2, 1, 0}, 0}, 5, 5, SlopeResult::Slope, 64},
    {"no split, c0 = c2 > c1", {{2, 1, 2, 0}, 0}, 5, 5, SlopeResult::Slope, 192},
    {"no split, c0 unlike c1 and c2", {{1, 2, 3, 0}, 0}, 5, 5, SlopeResult::Unchanged, 0},
};

TEST_F(WorldObjectTest, SlopeDirectionsOfTheGroundTriangles) {
    for (const SlopeCase& c : kSlopeCases) {
        // Starts at 0, so the Flat and Unchanged cases show that the direction ends at 0 for them.
        uint8_t direction = 0;
        EXPECT_EQ(Obj_SlopeAt(c.shape, c.sx, c.sy, &direction), c.result) << c.name;
        EXPECT_EQ(direction, c.direction) << c.name;
    }
}

TEST_F(WorldObjectTest, DrawKeysFollowTheFrame) {
    AnimBank bank;
    WorldFixture_Bank(bank, 1, 1, 1, false);
    WorldObject* animated = Make(OBJ_TRACK_MARKER, 0, 1000);
    Anim_Start(animated->anim, &bank, 0);
    // The key is y plus 32 times (leaf y + frame y): 1000 + (-4 + 6) × 32 = 1064.
    Obj_UpdateDrawKey(animated);
    EXPECT_EQ(animated->drawKey, 1000 + (-4 + 6) * 32);
    SpriteFrame frame;
    frame.height = 21;
    WorldObject* plain = Make(OBJ_TRACK_MARKER, 0, 500);
    plain->anim.flags = OBJ_ANIM_PLAIN_FRAME;
    plain->plainFrame = &frame;
    Obj_UpdateDrawKey(plain);
    // A plain frame uses half its height, 21 / 2 = 10, giving 500 + 320 = 820.
    EXPECT_EQ(plain->drawKey, 500 + 10 * 32);
    WorldObject* bare = Make(OBJ_TRACK_MARKER, 0, 500);
    bare->drawKey = 7;
    Obj_UpdateDrawKey(bare);
    // With neither an animation nor a plain frame, the key is left as it was.
    EXPECT_EQ(bare->drawKey, 7);
}

struct SelectCase {
    const char* name;
    uint32_t type;
    uint8_t kind;
    uint8_t side;
    bool carried;
    bool selected;
    bool focus;
};

const SelectCase kSelectCases[] = {
    {"the player's ship", OBJ_SHIP, 0, kSidePlayer, false, true, true},
    {"a pirate", OBJ_LAND_UNIT, 13, kSidePlayer, false, true, true},
    {"the player's cannon", OBJ_LAND_UNIT, 18, kSidePlayer, false, true, true},
    {"a mortar is only focused", OBJ_LAND_UNIT, 19, kSidePlayer, false, false, true},
    {"another side's ship", OBJ_SHIP, 0, 2, false, false, false},
    {"a carried pirate is only focused", OBJ_LAND_UNIT, 13, kSidePlayer, true, false, true},
    {"an effect is only focused", OBJ_EFFECT, 0, kSidePlayer, false, false, true},
};

TEST_F(WorldObjectTest, SelectionRules) {
    // With follow-focus on, adding an object focuses it unless it belongs to another side, even
    // where it is not itself selected.
    gFlags = FLAG_FOLLOW_FOCUS;
    WorldObject* carrier = Make(OBJ_SHIP);
    for (const SelectCase& c : kSelectCases) {
        gFocusObject = nullptr;
        WorldObject* object = Make(c.type, 0, 0, c.side);
        if (c.type == OBJ_LAND_UNIT) Land_AsUnit(object)->kind = c.kind;
        if (c.carried) Obj_AttachToCarrier(object, carrier);
        Obj_AddToSelection(object);
        EXPECT_EQ((object->flags & OF_SELECTED) != 0, c.selected) << c.name;
        EXPECT_EQ(gSelectedObjects == object, c.selected) << c.name;
        EXPECT_EQ(gFocusObject == object, c.focus) << c.name;
        // Clears between cases so each one starts with an empty selection chain.
        Obj_ClearSelection();
    }
    gFlags = 0;
    gFocusObject = nullptr;
    Obj_AddToSelection(carrier);
    EXPECT_EQ(gFocusObject, nullptr) << "without follow-focus the focus stays";
}

TEST_F(WorldObjectTest, SelectionChainAddRemoveAndClear) {
    WorldObject* a = Make(OBJ_SHIP);
    WorldObject* b = Make(OBJ_SHIP);
    WorldObject* c = Make(OBJ_SHIP);
    for (WorldObject* o : {a, b, c}) Obj_AddToSelection(o);
    // Re-adding an object that is already selected leaves the chain as it was.
    Obj_AddToSelection(b);
    // Newest first, so the chain runs c, b, a.
    EXPECT_EQ(gSelectedObjects, c);
    EXPECT_EQ(c->nextSelected, b);
    Obj_RemoveFromSelection(b);
    EXPECT_EQ(c->nextSelected, a);
    EXPECT_FALSE(b->flags & OF_SELECTED);
    // Destroying a selected object unlinks it from the chain.
    Obj_Destroy(c);
    EXPECT_EQ(gSelectedObjects, a);
    Obj_ClearSelection();
    EXPECT_EQ(gSelectedObjects, nullptr);
    EXPECT_FALSE(a->flags & OF_SELECTED);
}

TEST_F(WorldObjectTest, RectangleSelectionOnTheBattleScreenUsesTheRaisedScreenPoint) {
    gScreenId = SCREEN_BATTLE;
    // Ground at x ≥ 16000 stands 40 high; everywhere else it is 0.
    gRuntimeHooks.terrainHeightAt = [](int32_t x, int32_t) { return x >= 16000 ? 40 : 0; };
    // (1600, 3200) is pixel (100, 100); (16000, 3200) is (1000, 100) before the hill raises it.
    WorldObject* low = Make(OBJ_SHIP, 1600, 3200);
    WorldObject* onHill = Make(OBJ_SHIP, 1600 + 14400, 3200);
    WorldObject* flatOnHill = Make(OBJ_SHIP, 1600 + 14400, 3200);
    flatOnHill->flags |= OF_FLAT;
    // The corners come in reverse order here (1100 > 900, 150 > 140). onHill's raised point falls
    // inside; flatOnHill shares its position but is not raised because of OF_FLAT, and low lies at
    // pixel x 100.
    Obj_SelectInRect(1100, 150, 900, 140, 1u << OBJ_SHIP, true);
    EXPECT_TRUE(onHill->flags & OF_SELECTED);
    EXPECT_FALSE(flatOnHill->flags & OF_SELECTED);
    EXPECT_FALSE(low->flags & OF_SELECTED);
    gScreenId = SCREEN_SAILING;
    // On the sailing screen the rectangle is in world units, here a single point.
    Obj_SelectInRect(1600, 3200, 1600, 3200, 1u << OBJ_SHIP, true);
    EXPECT_TRUE(low->flags & OF_SELECTED) << "world units, bounds included";
    EXPECT_FALSE(onHill->flags & OF_SELECTED);
}

TEST_F(WorldObjectTest, CarryingMovesObjectsBetweenRings) {
    WorldObject* shipA = Make(OBJ_SHIP);
    WorldObject* shipB = Make(OBJ_SHIP);
    WorldObject* man = Make(OBJ_LAND_UNIT);
    // Attaching moves man from the active ring to the carried ring, leaving 2 active and 1
    // carried.
    Obj_AttachToCarrier(man, shipA);
    EXPECT_TRUE(man->flags & OF_CARRIED);
    EXPECT_EQ(gCarriedCount, 1);
    EXPECT_EQ(gActiveCount, 2);
    EXPECT_EQ(shipA->carriedCount, 1);
    Obj_AttachToCarrier(man, shipA);
    EXPECT_EQ(shipA->carriedCount, 1) << "attaching to the same carrier changes nothing";
    // Moving to another carrier first unlinks man from shipA's chain.
    Obj_AttachToCarrier(man, shipB);
    EXPECT_EQ(shipA->carriedCount, 0);
    EXPECT_EQ(shipA->firstCarried, nullptr);
    EXPECT_EQ(shipB->firstCarried, man);
    EXPECT_EQ(reinterpret_cast<CarriableObject*>(man)->carrier, shipB);
    // Detaching returns man to the active ring, bringing it back to 3.
    Obj_DetachFromCarrier(man);
    EXPECT_FALSE(man->flags & OF_CARRIED);
    EXPECT_EQ(gActiveCount, 3);
    Obj_AttachToCarrier(shipA, shipB);
    EXPECT_FALSE(shipA->flags & OF_CARRIED) << "a ship cannot be carried";
}

// The carrier's type has no clean-up of its own (a ship's takes its persons down with it).
TEST_F(WorldObjectTest, DestroyingACarriedObjectOrItsCarrierLeavesNoDanglingChain) {
    WorldObject* carrier = Make(OBJ_BEACON);
    WorldObject* first = Make(OBJ_LAND_UNIT);
    WorldObject* second = Make(OBJ_MISSION_PERSON);
    WorldObject* third = Make(OBJ_LAND_UNIT);
    // Each attach goes to the head, so the chain runs third, second, first.
    for (WorldObject* o : {first, second, third}) Obj_AttachToCarrier(o, carrier);
    // Destroying the middle entry relinks third to first.
    Obj_Destroy(second);
    EXPECT_EQ(carrier->carriedCount, 2);
    EXPECT_EQ(carrier->firstCarried, third);
    EXPECT_EQ(reinterpret_cast<CarriableObject*>(third)->nextInCarrier, first);
    // The carried objects are released into the active ring, not destroyed, so first and third
    // make up the active count of 2.
    Obj_Destroy(carrier);
    EXPECT_FALSE(first->flags & (OF_CARRIED | OF_DESTROYED));
    EXPECT_FALSE(third->flags & (OF_CARRIED | OF_DESTROYED));
    EXPECT_EQ(reinterpret_cast<CarriableObject*>(first)->carrier, nullptr);
    EXPECT_EQ(gCarriedCount, 0);
    EXPECT_EQ(gActiveCount, 2);
}

TEST_F(WorldObjectTest, DestroyByTypeMaskTakesCarriedObjectsToo) {
    WorldObject* ship = Make(OBJ_SHIP);
    WorldObject* man = Make(OBJ_LAND_UNIT);
    Make(OBJ_EFFECT);
    Obj_AttachToCarrier(man, ship);
    // The mask also reaches the carried ring: man goes while on the ship, and the effect goes too,
    // leaving only the ship active.
    Obj_DestroyByTypeMask((1u << OBJ_LAND_UNIT) | (1u << OBJ_EFFECT));
    EXPECT_TRUE(man->flags & OF_DESTROYED);
    EXPECT_EQ(gActiveCount, 1);
    EXPECT_EQ(gCarriedCount, 0);
    EXPECT_EQ(ship->carriedCount, 0);
}

// A ship in the carried ring (a yard's offer) that carries men sets them down in the active ring
// when it goes: emptying the world takes them too, whichever ring was emptied first.
TEST_F(WorldObjectTest, EmptyingTheWorldTakesWhatACarriedShipCarries) {
    WorldObject* offer = Make(OBJ_SHIP);
    // The offer ship sits in the carried ring with no carrier; once man is attached the carried
    // ring holds two.
    Obj_MoveToCarriedList(offer);
    WorldObject* man = Make(OBJ_LAND_UNIT);
    Obj_AttachToCarrier(man, offer);
    Make(OBJ_SHIP);
    ASSERT_EQ(gCarriedCount, 2);
    Obj_DestroyAll();
    EXPECT_EQ(gActiveObjects, nullptr);
    EXPECT_EQ(gCarriedObjects, nullptr);
    EXPECT_EQ(gActiveCount, 0);
    EXPECT_EQ(gCarriedCount, 0);
    EXPECT_EQ(gObjectTypes[OBJ_LAND_UNIT].liveCount, 0);
    EXPECT_EQ(gObjectTypes[OBJ_SHIP].liveCount, 0);
}

TEST_F(WorldObjectTest, DestroyingAUnitFreesItsOverlays) {
    WorldObject* unit = Make(OBJ_LAND_UNIT);
    // Takes two overlays from the pool for the unit's slots.
    Fx_StartOverlay(&Land_AsUnit(unit)->overlays[0], nullptr, 5, 0, 0);
    Fx_StartOverlay(&Land_AsUnit(unit)->overlays[1], nullptr, 5, 0, 0);
    EXPECT_EQ(gOverlayAnims.count, 2);
    Obj_Destroy(unit);
    EXPECT_EQ(gOverlayAnims.count, 0);
}

TEST_F(WorldObjectTest, NearQueriesUseStrictRadiusAndFillAtMostTheArray) {
    WorldObject* centre = Make(OBJ_SHIP, 0, 0);
    Make(OBJ_SHIP, 99, 0);
    Make(OBJ_SHIP, 100, 0);
    Make(OBJ_SHIP, 0, -50);
    Make(OBJ_EFFECT, 1, 1);
    WorldObject* found[8] = {};
    // Obj_FindNearObject leaves out the centre itself and counts strictly inside 100: the ships at
    // 99 and 50 count, the one at 100 does not, and the effect has the wrong type.
    EXPECT_EQ(Obj_FindNearObject(centre, OBJ_SHIP, found, 100), 2);
    // From a point, the centre ship at distance 0 counts too.
    EXPECT_EQ(Obj_FindNearPoint(0, 0, OBJ_SHIP, found, 100), 3);
    // A one-element span stops the fill at 1.
    EXPECT_EQ(Obj_FindNearPoint(0, 0, OBJ_SHIP, std::span(found, 1), 100), 1);
    // No object has type 99, so none is found.
    EXPECT_EQ(Obj_FindNearPoint(0, 0, 99, found, 100), 0);
}

TEST_F(WorldObjectTest, NearestOfMaskSkipsExcludedFlagsAndCarriedObjects) {
    WorldObject* inPort = Make(OBJ_SHIP, 10, 0);
    // 0x400 is passed below as the mask of excluding flags.
    inPort->flags |= 0x400;
    WorldObject* ship = Make(OBJ_SHIP, 500, 0);
    WorldObject* carried = Make(OBJ_LAND_UNIT, 1, 0);
    Obj_AttachToCarrier(carried, ship);
    const uint32_t mask = (1u << OBJ_SHIP) | (1u << OBJ_LAND_UNIT);
    // The carried man at distance 1 is skipped and inPort is excluded by its flag, so the ship at
    // 500 is nearest.
    EXPECT_EQ(Obj_FindNearestOfMask(mask, 0, 0, 1000, 0x400), ship);
    EXPECT_EQ(Obj_FindNearestOfMask(mask, 0, 0, 1000, 0), inPort);
    // The radius is strict, so the ship at exactly 500 is not found.
    EXPECT_EQ(Obj_FindNearestOfMask(mask, 0, 0, 500, 0x400), nullptr);
}
}  // namespace

namespace {
// Each ring's count is the number of objects found going round it.
int32_t ObjectsRoundTheRing(const WorldObject* head) {
    int32_t length = 0;
    // Follows next from head, stopping on null or when the ring closes back to head.
    for (const WorldObject* object = head; object; object = object->next) {
        ++length;
        if (object->next == head) break;
    }
    return length;
}
}  // namespace

// A load restores an object's carrier and its carried flag while it still sits in the active ring,
// as it does until its last pass; a fix-up may destroy the carrier meanwhile.
TEST_F(WorldObjectTest, ALoadedCarriedObjectWhoseCarrierGoesBeforeTheLoadEndsStaysCountedOnce) {
    WorldObject* carrier = Make(OBJ_BEACON);
    WorldObject* man = Make(OBJ_LAND_UNIT);
    WorldObject* person = Make(OBJ_MISSION_PERSON);
    // While a save is restoring, the carrier link and carried flag are set by hand without moving
    // man into the carried ring.
    Flags_Set(FLAG_RESTORING_SAVE);
    reinterpret_cast<CarriableObject*>(man)->carrier = carrier;
    carrier->firstCarried = man;
    carrier->carriedCount = 1;
    man->flags |= OF_CARRIED;
    // person is flagged carried but has no carrier at all.
    person->flags |= OF_CARRIED;
    Obj_Destroy(carrier);
    Obj_Destroy(person);
    Flags_Clear(FLAG_RESTORING_SAVE);
    // The carrier's destruction clears man's flag but must not insert it again into the active
    // ring it never left.
    EXPECT_FALSE(man->flags & OF_CARRIED);
    EXPECT_EQ(gActiveCount, 1);
    // The ring holds man once, matching gActiveCount.
    EXPECT_EQ(ObjectsRoundTheRing(gActiveObjects), 1);
    EXPECT_EQ(gCarriedCount, 0);
    EXPECT_EQ(gCarriedObjects, nullptr);
}
