#include "runtime/clock.h"

// No campaign runs yet, so the clock has nothing to advance.
void Clock_Advance() {}
