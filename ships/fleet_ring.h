#pragma once
// Fleets: rings of ships through their next and previous links, closed through the leader, which
// holds the member count; every other member points to the leader.
struct ShipObject;

// Puts the ship into the fleet of other (other's leader when other is a member).
void Fleet_Join(ShipObject* ship, ShipObject* other);
// Takes the ship out of its fleet; it ends in no fleet, without links.
void Fleet_Leave(ShipObject* ship);
// Makes the ship the leader of its fleet, or of a one-ship fleet when it is in none.
ShipObject* Fleet_MakeLeader(ShipObject* ship);
// The leader of the ship's fleet: itself when it leads, null in no fleet.
ShipObject* Fleet_LeaderOf(ShipObject* ship);
