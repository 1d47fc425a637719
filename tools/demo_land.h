#pragma once
// The demo towns as battlefields: per town and year a layout of buildings, the markers that steer
// the defence and the groups of townsfolk, written with the land battle's own encoders under
// "Data/TownData/", "Data/BeaconData/" and "Data/TroopData/". Tortuga, Havana and Port Royal have
// them; Havana's layout is in the older format (".sf4") and its markers come only in the three
// alert variants. Each town stands on flat ground of its own map chunk, its beach running down to
// the sea south of the landing places. Tests read the same files back.
#include <array>
#include <cstdint>

#include "tools/demo_economy.h"

// The first year the town scene reads, where every town's files start, and the default start
// year, whose files add a tavern, a warehouse, two posts and a reinforced garrison.
constexpr uint16_t kDemoLandBaseYear = 1624;
constexpr std::array<uint16_t, 2> kDemoLandYears = {kDemoLandBaseYear, kDemoSnapshotYear};
// Every demo building and marker stands until this year (exclusive).
constexpr uint16_t kDemoLandLastYear = 1800;
// The marker files' alert variants: the town unaware, aware, prepared.
constexpr std::array<const char*, 3> kDemoLandAlertNames = {"Unaware", "Aware", "Pre"};

// Writes every file above; the town coordinates ("Data/Econ/Coords1.txt") must be written before.
// False when one cannot be written.
bool DemoLand_WriteFiles();
