#pragma once
// The per-frame update of the active objects, movement, re-bucketing onto the ground and the
// depth key.
#include <cstdint>

#include "runtime/world_hooks.h"

struct WorldObject;

void Obj_UpdateAll();
void Obj_Move(WorldObject* object);
void Obj_UpdateBucket(WorldObject* object);
void Obj_UpdateDrawKey(WorldObject* object);

// The downhill direction of a ground cell's triangle at the sub-cell point (0..63 each way).
enum class SlopeResult { Flat, Slope, Unchanged };
SlopeResult Obj_SlopeAt(const GroundCellShape& shape, int32_t subX, int32_t subY, uint8_t* direction);
