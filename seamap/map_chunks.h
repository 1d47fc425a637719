#pragma once
// The vector land's map chunks and its map-year list. They have not landed: the shutdown frees
// them through these, which have nothing to free yet.

void Map_FreeChunkSlots();
void Map_FreeYearList();
