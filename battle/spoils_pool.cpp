#include "battle/spoils_pool.h"

SpoilsPool gDockPool;

// The pools keep counts only so far, so every reset empties them whole.
void Spoils_Reset(SpoilsPool& pool, uint32_t) { pool = SpoilsPool{}; }
