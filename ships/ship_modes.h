#pragma once
// The per-tick update routines of ships and what they keep up to date. Only what the ship record
// and motion need is here until the interaction modes are built.
struct WorldObject;
struct ShipObject;

// The update routine of every ship in its ordinary state.
bool Ship_NormalMode(WorldObject* object);
// The update routine of a ship pushed off a shore along its drift heading.
bool Ship_DriftMode(WorldObject* object);
// Chooses the ship's picture for its class and heading on the current screen.
void Ship_SelectSprite(ShipObject* ship);
// Marks a ship near or far from the player (detailed or throttled simulation).
void Ship_UpdateNearFar(ShipObject* ship);
// The update routine of a ship going down.
bool Combat_SinkingMode(WorldObject* object);
