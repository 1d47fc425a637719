#pragma once
// The town scene's and the land battle's state that a saved game carries as it stands until those
// screens are built.
#include <array>
#include <cstddef>
#include <cstdint>

constexpr size_t kLandBattleSize = 1048;

struct TownSceneState {
    std::array<uint8_t, 2> alarmFlags{};
    int32_t originX = 0;
    int32_t originY = 0;
    int32_t loadedTown = -1;  // gLoadedTown: -1 while no town's scene is loaded, else 0..79
    uint8_t savedByte = 0;    // kept only by the save
};
extern TownSceneState gTownScene;
extern std::array<uint8_t, kLandBattleSize> gLandBattle;
