#pragma once
// The governor audience, and the governors' texts it reads.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Whether the governor audience window is open.
bool GovTalk_AudienceOpen();

// The governors' text files, each filling a table of fixed-size slots (a text is at most the
// slot's size - 1 bytes).
struct GovTextFile {
    const char* path;
    uint16_t slots;
    uint16_t slotSize;
};
constexpr int kGovTextTableCount = 22;
// The tables the audience reads: replies by reply kind, and office titles.
constexpr int kGovTextReplies = 20;
constexpr int kGovTextTitles = 21;
// The written reaction lines, one slot per reaction class 1..6: the governors' by character, the
// leaders' by character, then the soldiers', the other leaders' and the pirates'.
constexpr int kGovTextFirstReactions = 4;
constexpr int kGovTextFirstLeaderReactions = 10;
constexpr int kGovTextSoldierReactions = 16;
constexpr int kGovTextLeaderReactions = 17;
constexpr int kGovTextPirateReactions = 18;
extern const std::array<GovTextFile, kGovTextTableCount> kGovTextFiles;
extern std::array<std::vector<std::string>, kGovTextTableCount> gGovernorTexts;

// A text file's slots: a count, the rest of its line, then that many lines. Carriage returns are
// dropped, and so are lines past the slots and bytes past a slot's size - 1; a count larger than
// the lines present leaves the last slots empty.
std::vector<std::string> GovTalk_ParseTexts(std::span<const uint8_t> bytes, const GovTextFile& file);
// The file that reads back as these texts.
std::string GovTalk_EncodeTexts(std::span<const std::string> texts);
// Start-up: loads every table; a file that does not open leaves its table empty.
void GovTalk_LoadTexts();
// The text of a slot; empty for a table or slot out of range.
std::string_view GovTalk_Text(int table, int slot);
// The table of reaction lines a governor of that kind speaks from (leader: his leader flag set);
// -1 for one who has none.
int GovTalk_ReactionTable(uint8_t kind, bool leader);
