#include "port/plunder_share.h"

// Gives a plunder share of zero for every call.
uint32_t Plunder_ComputeShare() { return 0; }
