#include "economy/npc_behaviours.h"

#include "runtime/behaviour.h"

namespace {
constexpr int kRunning = 0;
}

int Npc_ArriveTownTick(WorldObject*) { return kRunning; }
int Npc_FinishStep1(WorldObject*) { return kRunning; }
int Npc_ApproachDockTick(WorldObject*) { return kRunning; }
int Npc_DoneStep(WorldObject*) { return kBehaviourDone; }
int Npc_WanderTick(WorldObject*) { return kRunning; }
int Npc_ContinueStep(WorldObject*) { return kRunning; }
int Npc_FinishStep2(WorldObject*) { return kRunning; }
