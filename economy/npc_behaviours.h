#pragma once
// The behaviour routines of computer fleets that the callback table names: the arrival chain that
// takes a berth and glides the leader onto it, the roaming of pirate hunters, and two plain steps.
// Results: 0 stays current, -1 done.
struct WorldObject;

// Takes a berth at the destination and pushes the approach; members wait.
int Npc_ArriveTownTick(WorldObject* object);
// The fleet matches its slowest ship; the node goes on to the second step.
int Npc_FinishStep1(WorldObject* object);
// Turns toward the berth's heading and glides 1/16 of the way onto its node each tick.
int Npc_ApproachDockTick(WorldObject* object);
// Done at once.
int Npc_DoneStep(WorldObject* object);
// A pirate hunter goes after the player, a hotspot, or a town of its nation.
int Npc_WanderTick(WorldObject* object);
// Stays running.
int Npc_ContinueStep(WorldObject* object);
int Script_NextLegTick(WorldObject* object);
// The fleet lies in port; the node becomes the trade arrival.
int Npc_FinishStep2(WorldObject* object);
