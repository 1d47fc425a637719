/*
 * Checks the shared callback table that saves refer to by index: named entries hold the expected
 * routines, each index range holds one kind of entry, and lookup by index and back by routine
 * agree. Behav_UpdateAt, Behav_DrawAt and Behav_RoutineAt each read one typed member of an entry,
 * Save_CallbackIndex maps a routine back to its index, and an entry with a null name follows the
 * last one.
 */
#include "runtime/behaviour_callbacks.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "economy/npc_behaviours.h"
#include "runtime/effects.h"
#include "ships/land_objects.h"

namespace {
// Pairs a table index with the name its entry must carry.
struct NamedIndex {
    int32_t index;
    const char* name;
};

// Indexes named by the subsystems that own the routines.
const NamedIndex kNamed[] = {
    {0, "Combat_BeingLootedMode"},
    {5, "Ship_NormalMode"},
    {6, "Combat_SinkingMode"},
    {7, "Marker_BeaconTick"},
    {8, "Fx_DriftLeftTick"},
    {10, "Fx_DriftRightTick"},
    {20, "Fx_NoUpdate"},
    {24, "Unit_MortarTick"},
    {33, "Fx_ShotSplashTick"},
    {35, "Combat_CannonballFlight"},
    {37, "Marker_DrawChest"},
    {38, "Fx_DrawSprite"},
    {47, "Map_DrawFleetMarker"},
    {52, "Fx_DrawProjectile"},
    {54, "Ship_Draw"},
    {55, "Order_StandBy"},
    {62, "Order_Stop"},
    {65, "Order_Hold"},
    {74, "Npc_ArriveTownTick"},
    {76, "Npc_ApproachDockTick"},
    {79, "Order_Hold"},
    {80, "Npc_DoneStep"},
    {89, "Script_NextLegTick"},
    {91, "Order_GoTo"},
    {92, "Order_Attack"},
    {93, "Npc_FinishStep2"},
    {100, "Unit_MoveTick"},
    {109, "Order_HoldAtSeaC"},
};

TEST(BehaviourCallbacks, NamedIndexesHoldTheirRoutines) {
    for (const NamedIndex& named : kNamed) {
        EXPECT_EQ(std::string(gBehaviourCallbacks[named.index].name), named.name) << named.index;
    }
    // The entry just past the count has a null name and ends the table.
    EXPECT_EQ(gBehaviourCallbacks[kBehaviourCallbackCount].name, nullptr);
    EXPECT_EQ(Behav_UpdateAt(8), Fx_DriftLeftTick);
    EXPECT_EQ(Behav_UpdateAt(14), Fx_ExplosionTick);
    EXPECT_EQ(Behav_DrawAt(45), Fx_DrawCreature);
    EXPECT_EQ(Behav_RoutineAt(80), Npc_DoneStep);
    EXPECT_EQ(Behav_RoutineAt(100), Unit_MoveTick);
    EXPECT_EQ(Behav_DrawAt(53), Bldg_Draw);
}

TEST(BehaviourCallbacks, EveryEntryIsItsOwnRoutineExceptTheTwoHoldOrders) {
    std::set<const void*> seen;
    for (int32_t i = 0; i < kBehaviourCallbackCount; ++i) {
        const BehaviourCallback& entry = gBehaviourCallbacks[i];
        // Only the member that matches the entry's kind is read, so a draw entry is never taken
        // through its update pointer.
        const void* routine = entry.kind == CALLBACK_UPDATE ? reinterpret_cast<const void*>(entry.update)
                              : entry.kind == CALLBACK_DRAW ? reinterpret_cast<const void*>(entry.draw)
                                                            : reinterpret_cast<const void*>(entry.behaviour);
        ASSERT_NE(routine, nullptr) << i;
        const bool fresh = seen.insert(routine).second;
        // Only index 79 may repeat a routine already seen; every other entry must add a new
        // pointer to the set.
        EXPECT_EQ(fresh, i != 79) << i;
    }
    EXPECT_EQ(Behav_RoutineAt(79), Behav_RoutineAt(65));
    // A reverse lookup of the shared routine gives 65, the first index that holds it, never 79.
    EXPECT_EQ(Save_CallbackIndex(Behav_RoutineAt(79)), 65);
}

TEST(BehaviourCallbacks, KindsAndIndexesRoundTrip) {
    for (int32_t i = 0; i < kBehaviourCallbackCount; ++i) {
        // Indexes 0 to 36 are update routines, 37 to 54 draw routines and the rest behaviours.
        const CallbackKind expected = i <= 36 ? CALLBACK_UPDATE : i <= 54 ? CALLBACK_DRAW : CALLBACK_BEHAVIOUR;
        EXPECT_EQ(gBehaviourCallbacks[i].kind, expected) << i;
        // Index 79 is skipped because its routine maps back to 65, not 79.
        if (i == 79) continue;
        switch (expected) {
            case CALLBACK_UPDATE: EXPECT_EQ(Save_CallbackIndex(Behav_UpdateAt(i)), i); break;
            case CALLBACK_DRAW: EXPECT_EQ(Save_CallbackIndex(Behav_DrawAt(i)), i); break;
            case CALLBACK_BEHAVIOUR: EXPECT_EQ(Save_CallbackIndex(Behav_RoutineAt(i)), i); break;
        }
    }
    // A null routine and a routine not in the table both map to -1.
    EXPECT_EQ(Save_CallbackIndex(static_cast<BehaviourFn>(nullptr)), -1);
    EXPECT_EQ(Save_CallbackIndex([](WorldObject*) { return 0; }), -1);
    // Lookups past either end give null rather than reading outside the table.
    EXPECT_EQ(Behav_RoutineAt(110), nullptr);
    EXPECT_EQ(Behav_RoutineAt(-1), nullptr);
    EXPECT_EQ(Behav_UpdateAt(60), nullptr) << "a behaviour index read as an update routine";
}
}  // namespace
