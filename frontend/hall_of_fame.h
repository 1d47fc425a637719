#pragma once
// The hall of fame: the ten best careers, best first, kept in "SavedGames/HallOfFame.dat" (the ten
// 204-byte records with every byte scrambled by one fixed byte), and the rule that turns the way a
// career ended into its end code and final fame.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "runtime/record_layout.h"

struct HallOfFameEntry {
    char captainName[64];
    char careerYears[64];  // "first year - last year"
    char flagshipName[64];
    uint32_t fame;  // compared unsigned; the table is ordered by it
    uint32_t infamy;
    int32_t endCode;  // the career's gCareerEndCode, 28..31
};
static_assert(sizeof(HallOfFameEntry) == 204);
extern const RecordLayout kHallOfFameEntryLayout;

constexpr int kHallOfFameRows = 10;
constexpr size_t kHallOfFameFileSize = kHallOfFameRows * sizeof(HallOfFameEntry);
constexpr const char* kHallOfFamePath = "SavedGames/HallOfFame.dat";
constexpr uint8_t kHallOfFameScramble = 0xA7;

// Career end codes.
enum : int32_t {
    CAREER_ABANDONED = 0,
    CAREER_RUNNING = 1,
    CAREER_NONE = 2,
    CAREER_PREVIEW = 3,
    CAREER_RETIRED = 28,
    CAREER_KILLED = 29,
    CAREER_DEPOSED = 30,
    CAREER_HANGED = 31,
};

using HallOfFameTable = std::array<HallOfFameEntry, kHallOfFameRows>;
extern HallOfFameTable gHallOfFame;

// Ten historical captains: the table a first run shows.
HallOfFameTable Career_DefaultHallOfFame();

// The file's bytes for a table, scrambled.
std::vector<uint8_t> Career_EncodeHallOfFame(const HallOfFameTable& table);
// Replaces the rows the bytes hold whole (a short file replaces fewer, bytes past ten records are
// ignored); each text ends at its last byte whatever the file holds. Returns the rows replaced.
int Career_DecodeHallOfFame(std::span<const uint8_t> file, HallOfFameTable& table);

// A missing or unreadable file keeps gHallOfFame as it is.
void Career_ReadHallOfFame();
// Creates "SavedGames" and replaces the file whole, readable and writable by its owner only; a
// failed write leaves the old file and is otherwise silent.
void Career_WriteHallOfFame();

// The end text shown for a code: "Retiré", "Tué", "Destitué", "Pendu"; empty for any other code.
const char* Career_EndText(int32_t endCode);

// Run by the start-up screen before it shows the hall of fame: a running career (code 1) gets
// its end code from gEndReason and its fame cut by how it ended; a hanging keeps a quarter.
void Career_ApplyEndRule();

// Puts the entry before the first row of lower fame, pushing the last row out; equal fame goes
// after. The row it took, or -1 when it ranks below every row.
int Career_InsertIntoHallOfFame(HallOfFameTable& table, const HallOfFameEntry& entry);
// The running campaign as a row: captain, "start - last" years (last: null for "????"), flagship.
HallOfFameEntry Career_PlayerEntry(int32_t endCode, bool careerOver);
