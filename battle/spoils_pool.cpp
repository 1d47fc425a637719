#include "battle/spoils_pool.h"

SpoilsPool gDockPool;

void Spoils_Reset(SpoilsPool& pool, uint32_t) { pool = SpoilsPool{}; }
