#pragma once
// Putting a patrol fleet on its route and the three order routines it sails by: the leg to each
// point (with detours to a hotspot), the patrol stop that lies in wait, and the plain wait.
struct ShipObject;
struct WorldObject;
struct PatrolRoute;

// Replaces the leader's orders by one ring sailing the route for ever.
void Nav_StartPatrolRoute(ShipObject* ship, const PatrolRoute* route);
// Pushes the orders for the ship's current point (ships restored from a world snapshot).
void Nav_AdvancePatrolRoute(ShipObject* ship);

int Order_PatrolStop(WorldObject* object);
int Order_Wait(WorldObject* object);
int Order_PatrolLeg(WorldObject* object);
