/*
 * Storage for the one draw target the world view's routines share.
 */
#include "runtime/draw_target.h"

WorldDrawTarget gWorldDrawTarget;
