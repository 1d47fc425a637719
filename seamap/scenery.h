#pragma once
// The scenery lists "Data/Beaches.dat", "Data/Mountains.dat" and "Data/Towns.dat": an i32 count
// and 16-byte records (x, y, index, u16 animation number, kind byte, one unused byte). The
// sailing screen shows them as scenery markers.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

struct WorldObject;

constexpr const char* kMountainsPath = "Data/Mountains.dat";
constexpr const char* kSceneryTownsPath = "Data/Towns.dat";
constexpr size_t kSceneryRecordSize = 16;

constexpr uint8_t SCENERY_TOWN = 16;
constexpr uint8_t SCENERY_BEACH = 4;
constexpr uint8_t SCENERY_MOUNTAIN = 2;

struct SceneryRecord {
    int32_t x;
    int32_t y;
    int32_t index;
    uint16_t picture;
    uint8_t kind;
};

// The records of a list's bytes, in file order. A count larger than the file holds is cut to the
// whole records there, a negative one read as none. One diagnostic line names the file when the
// count is cut or a record is not usable.
std::vector<SceneryRecord> Scenery_ParseList(std::span<const uint8_t> file, std::string_view name, bool towns);
// Whether a record may be shown: inside the world and, in the towns' list, a town index 0..84.
bool Scenery_Usable(const SceneryRecord& record, bool towns);
// Largest scenery list or landing text read; anything bigger is refused whole.
constexpr size_t kSceneryFileLimit = 1u << 20;
// The bytes of a scenery or landing file; nullopt when it is missing or too large (one line).
std::optional<std::vector<uint8_t>> Scenery_LoadFile(std::string_view path);
// The list file as read from the game folder; nullopt when it is missing.
std::optional<std::vector<SceneryRecord>> Scenery_ReadList(std::string_view path, bool towns);
std::vector<uint8_t> Scenery_WriteList(std::span<const SceneryRecord> records);

// Creates the scenery markers of the three lists (beaches, mountains, inhabited towns).
void Sail_LoadScenery();
// Draw routine of a scenery town marker: its composite frame, blended parts through the blend table.
void Sail_DrawTownMarker(WorldObject* object, int32_t x, int32_t y);
