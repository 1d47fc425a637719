#include "ships/combat_gunnery.h"

#include "engine/files/file_library.h"

std::vector<uint8_t> gAttackPaths;

bool Combat_LoadAttackPaths(std::string_view path) {
    std::optional<std::vector<uint8_t>> file = File_ReadWhole(path);
    gAttackPaths = file ? std::move(*file) : std::vector<uint8_t>{};
    return file.has_value();
}

void Combat_FreeAttackPaths() {
    gAttackPaths.clear();
    gAttackPaths.shrink_to_fit();
}

bool Combat_FireGuns(WorldObject*, WorldObject*, int32_t, int32_t, int32_t) { return false; }
