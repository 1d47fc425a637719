#pragma once
// The vector land's map chunks, its map-year list and the beach table. They have not landed: the
// world's tear-down frees them through these, which have nothing to free yet.

void Map_FreeChunkSlots();
void Map_FreeYearList();
void Beach_FreeTable();
