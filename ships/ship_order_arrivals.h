#pragma once
// The final orders of the player's routes: entering port at a landing point, arriving at a point
// on the sea map, arriving at a town.
struct WorldObject;

int Order_EnterPort(WorldObject* object);
int Order_ArriveOnMap(WorldObject* object);
int Order_ArriveAtTown(WorldObject* object);
// Opens the named window of the current screen when the screen has it.
void Ship_OpenScreenWindow(const char* name, int placement);
