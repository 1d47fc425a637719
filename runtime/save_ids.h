#pragma once
// Save ids: an object's position in the save order while a game is written, and, while one is
// read, the table from the records' stored ids to the objects made for them.
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

struct WorldObject;

struct SaveNumbering {
    int32_t activeCount = 0;   // ids 0.. of the active ring
    int32_t carriedCount = 0;  // the ids after them, of the carried ring
    uint32_t recordCount = 0;  // objects written: every one but map markers
};

// Gives every object of the active ring, then of the carried ring, its save id in ring order
// (map markers, which are not written, -1), and numbers each one's behaviour nodes (children
// first, then the root).
SaveNumbering Save_NumberObjects();

// The reader's table: stored id to object, sorted by id. While installed, Save_ObjectFromId
// answers from it alone, so an object made since (save id 0) never answers for a stored id.
void SaveIds_Install(std::vector<std::pair<int32_t, WorldObject*>> table);
void SaveIds_Clear();
