#include "runtime/plunder_share.h"

// The share-out is not built yet: no voyage has paid anything.
int32_t gPlunderShare = 0;
