/*
 * Both free routines have empty bodies, so calling them has no effect.
 */
#include "seamap/map_chunks.h"

void Map_FreeChunkSlots() {}
void Map_FreeYearList() {}
