#pragma once
// Attack paths: manoeuvres around a target ship, read from "data/normal.path", that computer
// ships (and the player's under an attack order) follow step by step in battle. A ship holds its
// path as the path's index (-1 none), which is also what a saved game stores.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/gfx/math.h"
#include "runtime/record_layout.h"

struct ShipObject;

constexpr const char* kAttackPathsPath = "data/normal.path";
constexpr std::array<char, 4> kAttackPathsMagic = {'P', 'N', '0', '2'};
constexpr uint32_t kAttackPathHeaderSize = 16;
constexpr uint32_t kAttackPathSize = 20;
constexpr uint32_t kAttackPathStepSize = 12;

struct AttackPathHeader {
    std::array<char, 4> magic;
    uint32_t pathOffset;
    int32_t pathCount;
    uint32_t stepOffset;
};

struct AttackPath {
    uint32_t firstStep;
    uint32_t stepCount;
    int32_t number;  // its own index, by which saved games find it
    uint8_t windDirection;
    uint8_t bearing;  // of the ship seen from the target, 0 dead astern of it
    uint8_t attackMode;
    uint8_t guns;  // low byte of the count
    uint32_t reserved;
};

struct AttackPathStep {
    uint32_t type;
    int32_t distance;
    uint8_t angle;  // from the target's heading
    std::array<uint8_t, 3> reserved;
};

extern const RecordLayout kAttackPathHeaderLayout;
extern const RecordLayout kAttackPathLayout;
extern const RecordLayout kAttackPathStepLayout;

// The loaded file: the step array runs from its offset to the end of the file.
struct AttackPathSet {
    std::vector<AttackPath> paths;
    std::vector<AttackPathStep> steps;
};
extern AttackPathSet gAttackPaths;

// Parses a path file; false with the reason (one English line) when it does not hold together.
bool Combat_ReadAttackPaths(std::span<const uint8_t> file, AttackPathSet* out, std::string* error);
// The file's bytes: header, paths, then steps.
std::vector<uint8_t> Combat_WriteAttackPaths(const AttackPathSet& set);
bool Combat_WriteAttackPathsFile(const AttackPathSet& set, std::string_view path);
// Replaces gAttackPaths; a missing or refused file leaves none. False unless the file was taken.
bool Combat_LoadAttackPaths(std::string_view path);
void Combat_FreeAttackPaths();

// The ship's path and step, or null when it has none (or the saved step lies outside its path).
const AttackPath* Combat_ShipPath(const ShipObject* ship);
const AttackPathStep* Combat_ShipStep(const ShipObject* ship);
// A saved path index as the ship keeps it: -1 unless a loaded path has it.
int32_t Combat_PathIndexOrNone(int32_t index);

void Combat_ChooseAttackPath(ShipObject* ship, const ShipObject* target);
// One battle tick of the attack order's path around its target; nothing without a live target.
void Combat_RunAttackPath(ShipObject* ship, const ShipObject* target);
// The current step's point around the target; false (point untouched) when the ship has no step.
bool Combat_AttackStepPoint(const ShipObject* ship, const ShipObject* target, MathPoint* point);
