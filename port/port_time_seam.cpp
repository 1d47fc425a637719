/*
 * Gives Treasure_LoseToOthers a body that ignores its count and changes nothing.
 */
#include "port/port_time.h"

void Treasure_LoseToOthers(int32_t) {}
