#pragma once
// The orders that follow or fight a target ship, abandoning ship, and the struck ship's order.
struct WorldObject;

int Order_Ram(WorldObject* object);
int Order_Board(WorldObject* object);
int Order_RejoinShip(WorldObject* object);
int Order_MeetShip(WorldObject* object);
int Order_Attack(WorldObject* object);
int Order_AbandonShip(WorldObject* object);
int Order_Struck(WorldObject* object);
