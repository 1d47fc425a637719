#pragma once
// Where the world view's draw routines draw: the locked back buffer (or the ground work buffer)
// and the view's clip rectangle, set by the view before it draws its lists.
#include "engine/platform/surface.h"

struct WorldDrawTarget {
    SurfaceDesc desc;
    ClipRect clip;
};
extern WorldDrawTarget gWorldDrawTarget;
