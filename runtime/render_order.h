#pragma once
// The depth relations between objects that the render lists insert and sort by.
struct WorldObject;

// Whether ship a is drawn in front of ship b, by their keel lines.
bool Render_ShipInFront(const WorldObject* a, const WorldObject* b);
// Whether a land unit is in front of a ship, by the ship's lower hull edge.
bool Render_UnitInFrontOfShip(const WorldObject* unit, const WorldObject* ship);
// Whether a unit or effect is in front of a building, by its sort bounds and base line.
bool Render_InFrontOfBuilding(const WorldObject* object, const WorldObject* building);

// Where the insertion scan stands after one entry: the entry becomes the anchor the object is
// drawn after, the scan ends, or the entry changes nothing.
enum class ScanStep { Anchor, End, Pass };
ScanStep Render_InsertStep(const WorldObject* object, const WorldObject* entry);
