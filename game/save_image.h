#pragma once
// The staging copy of a saved game: every section read and checked, held as views into the file's
// bytes (which it owns) and small decoded values, so that applying it cannot fail on format.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/save_layouts.h"
#include "game/save_towns.h"

using Bytes = std::span<const uint8_t>;

struct ObjectImage {
    uint32_t type = 0;
    Bytes record;              // the type's size
    std::vector<Bytes> boats;  // a ship's 96-byte boat records
    Bytes waypoints;           // a land unit's route, 12 bytes a point
    // A building's arrays: doors (12 bytes each), their extra entries (16), blocked-area points (12),
    // their extra entries (16) and fire points (32). An empty block keeps no array.
    std::array<Bytes, 5> buildingBlocks;
    Bytes tree;  // its behaviour-tree records
};

// The radar scale's word among the camera words of section 13.
constexpr size_t kSavedRadarScaleWord = 4;

struct SaveImage {
    // Shared with the held file it was read from, so that a load copies no megabyte first.
    std::shared_ptr<const std::vector<uint8_t>> file;
    SaveHeader header{};
    Bytes settings;
    Bytes campaign;
    std::array<std::string, 5> texts;
    std::vector<Bytes> treasures;
    std::vector<Bytes> letters;
    std::vector<Bytes> overlays;
    std::vector<ObjectImage> objects;
    StagedTowns towns;
    Bytes seaPanel;
    std::vector<Bytes> damageFiles;   // empty: the file is deleted
    std::array<int32_t, 5> camera{};  // camera goal x and y, camera x and y, radar scale
    std::vector<Bytes> tickers;
    std::vector<uint16_t> chartMarkers;  // one per node of the running sea chart
    Bytes advisor;
    Bytes alarmFlags;
    Bytes townScene;
    std::array<int32_t, 3> unitPicks{};
    uint32_t boatDialogWord = 0;
    Bytes poolHead;                               // the quay's counts, men, arms and goods
    std::array<std::vector<int32_t>, 4> poolIds;  // officers, passengers, prisoners, mission persons
    Bytes mission;
    Bytes portState;
    int32_t selectedHead = -1;
    uint8_t phaseCounter = 0;
    Bytes govTalk;
    Bytes landBattle;
    Bytes flagBoxes;
    Bytes prizeCourt;
    Bytes keyedRecords;
};

// Phase 1: reads and checks the whole file (not null) into the image. False with the fault (section and
// what is wrong) when the file is refused; nothing of the running game is touched.
bool Save_CheckFile(SaveImage& image, std::string& fault);
// The links between the image's objects: ids, the types their fields hold, chains and rings.
bool Save_CheckLinks(const SaveImage& image, std::string& fault);
// Phase 2: replaces the running game with the image, in the order the screens' set-up needs.
void Save_ApplyImage(SaveImage& image);
