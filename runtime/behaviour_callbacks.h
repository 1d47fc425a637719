#pragma once
// The behaviour callback table: the 110 update, draw and behaviour routines by whose index a saved
// game stores routines. Its order is part of the saved-game format.
#include <array>
#include <cstdint>

#include "runtime/world_object.h"

enum CallbackKind : uint8_t {
    CALLBACK_UPDATE,
    CALLBACK_DRAW,
    CALLBACK_BEHAVIOUR,
};

struct BehaviourCallback {
    const char* name;
    CallbackKind kind;
    ObjUpdateFn update;
    ObjDrawFn draw;
    BehaviourFn behaviour;
};

constexpr int32_t kBehaviourCallbackCount = 110;
// The entries, then an empty one that ends the table.
extern const std::array<BehaviourCallback, kBehaviourCallbackCount + 1> gBehaviourCallbacks;

// Stand-ins for the routines of subsystems not built yet, one distinct routine per entry: they
// keep their object as it is (updates keep it drawn, draws draw nothing, behaviours stay running).
template <int Index>
bool PendingUpdate(WorldObject*) {
    return true;
}
template <int Index>
void PendingDraw(WorldObject*, int32_t, int32_t) {}
template <int Index>
int PendingBehaviour(WorldObject*) {
    return 0;
}

// The first index of the routine, -1 for null or a routine not in the table.
int32_t Save_CallbackIndex(ObjUpdateFn routine);
int32_t Save_CallbackIndex(ObjDrawFn routine);
int32_t Save_CallbackIndex(BehaviourFn routine);
// The routine of a saved index; null for an index outside 0..109 or an entry of another kind.
ObjUpdateFn Behav_UpdateAt(int32_t index);
ObjDrawFn Behav_DrawAt(int32_t index);
BehaviourFn Behav_RoutineAt(int32_t index);
