#pragma once
// The behaviour routines of computer fleets that the callback table names. Until the economy is
// built, those with a body still to come stay running.
struct WorldObject;

int Npc_ArriveTownTick(WorldObject* object);
int Npc_FinishStep1(WorldObject* object);
int Npc_ApproachDockTick(WorldObject* object);
// Done at once.
int Npc_DoneStep(WorldObject* object);
int Npc_WanderTick(WorldObject* object);
// Stays running.
int Npc_ContinueStep(WorldObject* object);
int Script_NextLegTick(WorldObject* object);
int Npc_FinishStep2(WorldObject* object);
