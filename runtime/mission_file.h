#pragma once
// Mission files ("MIS0"): the header, up to two fleet sections, the person and the target, every
// record preceded by its own u32 length. The reader checks a whole file into a staging copy, so
// only a good file reaches the mission manager.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "runtime/record_layout.h"

constexpr uint32_t kMissionHeaderSize = 52;
constexpr uint32_t kMissionFleetDefSize = 108;
constexpr uint32_t kMissionShipSize = 136;
constexpr uint32_t kMissionSub60Size = 60;
constexpr uint32_t kMissionSub96Size = 96;
constexpr uint32_t kMissionPersonDefSize = 96;
constexpr uint32_t kMissionTargetDefSize = 60;

extern const RecordLayout kMissionHeaderLayout;
extern const RecordLayout kMissionFleetDefLayout;
extern const RecordLayout kMissionShipLayout;
extern const RecordLayout kMissionPersonDefLayout;
extern const RecordLayout kMissionTargetDefLayout;

// Header bytes that announce the parts of a file.
constexpr size_t kHeaderFleet1Present = 16;
constexpr size_t kHeaderFleet2Present = 32;
constexpr size_t kHeaderPersonPresent = 40;
constexpr size_t kHeaderTargetPresent = 48;
// Fleet definition: i16 ship count.
constexpr size_t kFleetShipCount = 64;
// Ship record: the counts of its 60-byte and 96-byte sub-records.
constexpr size_t kShipSub60Count = 124;
constexpr size_t kShipSub96Count = 132;

// One fleet as the file gives it; the sub-records are read and not kept.
struct MissionFleetFile {
    std::array<uint8_t, kMissionFleetDefSize> definition{};
    std::vector<std::array<uint8_t, kMissionShipSize>> ships;
};

// Records are kept as the file's bytes (texts stay Windows-1252 bytes as read).
struct MissionFileData {
    std::array<uint8_t, kMissionHeaderSize> header{};
    // Only the first fleet of each section; empty when the section is absent.
    std::array<std::optional<MissionFleetFile>, 2> fleets;
    std::optional<std::array<uint8_t, kMissionPersonDefSize>> person;
    std::optional<std::array<uint8_t, kMissionTargetDefSize>> target;
};

// The whole file checked; nullopt, with one diagnostic line naming the fault, for a bad magic, a
// length or count reaching past the end, or a fleet definition of length 0.
std::optional<MissionFileData> MissionFile_Decode(std::span<const uint8_t> file, const char* name);
// The file image of the data: each present part once, each record with its own size as length,
// and zero-filled sub-records as the ship records count them.
std::vector<uint8_t> MissionFile_Encode(const MissionFileData& data);

// A text field of a record: its bytes up to the first NUL or the end of the field.
std::string MissionFile_Text(std::span<const uint8_t> field);
