#include "runtime/plunder_share.h"

// The last per-man share; it starts at zero.
uint32_t gPlunderShare = 0;
