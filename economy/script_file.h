#pragma once
// A scripted fleet's file, "Data/ScriptFleets/<name>": a header block, then per ship its block,
// its leg count and its leg blocks; every block is preceded by its length (i32) and a block shorter
// than its record leaves the rest zero. Only the fields the fleets use are kept.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

constexpr size_t kScriptHeaderSize = 108;
constexpr size_t kScriptShipSize = 136;
constexpr size_t kScriptLegSize = 128;
constexpr size_t kScriptCargoGoods = 14;
constexpr size_t kScriptShipNameBytes = 64;
constexpr uint8_t kScriptMaxTown = 84;
constexpr uint8_t kScriptMaxNation = 7;

struct ScriptLeg {
    std::array<float, kScriptCargoGoods> cargo{};  // tons by good; the first leg's only
    int32_t pesos = 0;
    uint8_t troops = 0;
    uint8_t sailors = 0;
    uint8_t gunners = 0;
    int32_t munitions = 0;  // tons
    uint8_t pistols = 0;
    uint8_t grenades = 0;
    uint8_t muskets = 0;
    uint8_t cannons = 0;
    uint8_t officers = 0;  // named officers made with the first leg
    uint8_t town = 0;      // the first leg's starting town, then each stop's

    bool operator==(const ScriptLeg&) const = default;
};

struct ScriptShipPlan {
    std::string name;
    uint8_t shipClass = 0;
    std::vector<ScriptLeg> legs;

    bool operator==(const ScriptShipPlan&) const = default;
};

struct ScriptFleetFile {
    uint8_t nation = 0;
    std::vector<ScriptShipPlan> ships;

    bool operator==(const ScriptFleetFile&) const = default;
};

// The file's game path; nullopt for a name that is empty or not a plain file name.
std::optional<std::string> Script_FleetPath(std::string_view name);
// Checks the whole file: a block longer than its record or past the end, a count negative or
// beyond the file, a leg town above 84 or a nation above 7 refuse it with one diagnostic line.
std::optional<ScriptFleetFile> Script_ParseFleetFile(std::span<const uint8_t> bytes, std::string_view path);
// The writer beside the reader: every block at its record's full length.
std::vector<uint8_t> Script_BuildFleetFile(const ScriptFleetFile& fleet);
bool Script_WriteFleetFile(std::string_view name, const ScriptFleetFile& fleet);
