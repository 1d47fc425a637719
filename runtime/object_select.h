#pragma once
// Selection of the player's objects and spatial queries over the object lists.
#include <cstdint>
#include <span>

struct WorldObject;

void Obj_ClearSelection();
void Obj_AddToSelection(WorldObject* object);
void Obj_RemoveFromSelection(WorldObject* object);
// Walks the selection: null gives the head, an unselected object null, a selected one its
// successor, wrapping to the head after the last so repeated calls cycle.
WorldObject* Obj_NextSelected(const WorldObject* object);
void Obj_SelectInRect(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t typeMask, bool clearFirst);

// Objects of the type strictly within the radius (approximate distance), the given object left
// out; as many as fit in out. Returns the number written.
int32_t Obj_FindNearObject(const WorldObject* object, uint32_t type, std::span<WorldObject*> out, uint32_t radius);
int32_t Obj_FindNearPoint(int32_t x, int32_t y, uint32_t type, std::span<WorldObject*> out, uint32_t radius);
// The active object of the type mask without any of the excluded flags nearest to the point and
// strictly nearer than maxDistance; null when none.
WorldObject* Obj_FindNearestOfMask(uint32_t typeMask, int32_t x, int32_t y, uint32_t maxDistance,
                                   uint32_t excludedFlags);
