/*
 * Keeps the ten-row hall-of-fame table in gHallOfFame, builds its default rows, and converts it to
 * and from the file's bytes. Encoding writes each entry through the field table and then XORs
 * every byte with kHallOfFameScramble. Decoding undoes the XOR on whole records only and forces
 * each text to end in a zero. Career_ApplyEndRule sets gCareerEndCode and cuts gCampaign.fame,
 * Career_PlayerEntry copies the campaign into a row, and Career_InsertIntoHallOfFame places that
 * row by fame, so a row holds the cut fame only when the end rule ran first.
 */
#include "frontend/hall_of_fame.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/core/wire.h"
#include "engine/files/file_library.h"
#include "engine/files/game_folder.h"
#include "runtime/campaign.h"
#include "runtime/career_state.h"
#include "runtime/new_game_settings.h"
#include "ships/ship_object.h"

// Starts as the default rows, so a missing or unreadable file leaves them in place;
// Career_ReadHallOfFame overwrites only the rows the file holds whole.
HallOfFameTable gHallOfFame = Career_DefaultHallOfFame();

namespace {
// One record on file: three 64-byte texts at 0, 64 and 128, then three 4-byte numbers at 192, 196
// and 200, ending at 204, which is sizeof(HallOfFameEntry); decoding counts records by that size.
constexpr FieldSpec kEntryFields[] = {
    {"captainName", 0, 64, FieldKind::Bytes, offsetof(HallOfFameEntry, captainName)},
    {"careerYears", 64, 64, FieldKind::Bytes, offsetof(HallOfFameEntry, careerYears)},
    {"flagshipName", 128, 64, FieldKind::Bytes, offsetof(HallOfFameEntry, flagshipName)},
    {"fame", 192, 4, FieldKind::U32, offsetof(HallOfFameEntry, fame)},
    {"infamy", 196, 4, FieldKind::U32, offsetof(HallOfFameEntry, infamy)},
    {"endCode", 200, 4, FieldKind::I32, offsetof(HallOfFameEntry, endCode)},
};

struct DefaultRow {
    const char* captain;
    const char* years;
    const char* flagship;
    uint32_t fame;
    uint32_t infamy;
    int32_t endCode;
};

// Windows-1252 texts.
constexpr DefaultRow kDefaultRows[kHallOfFameRows] = {
    {"Henry Every", "1694 - 1697", "Fancy", 50437, 897, CAREER_RETIRED},
    {"Henry Morgan", "1654 - 1671", "Oxford", 40170, 15876, CAREER_RETIRED},
    {"Bartholomew Roberts", "1719 - 1722", "Royal Fortune", 25371, 5045, CAREER_KILLED},
    {"Fran\xE7ois l'Olonnais", "1667 - 1669", "Saint-Jean", 20296, 25987, CAREER_RETIRED},
    {"Edward Teach", "1716 - 1718", "Queen Anne's Revenge", 15860, 20071, CAREER_KILLED},
    {"Edward Low", "1718 - 1723", "Rose Pink", 10453, 3276, CAREER_DEPOSED},
    {"Charles Vane", "1718 - 1718", "Ranger", 5285, 5614, CAREER_DEPOSED},
    {"William Kidd", "1695 - 1701", "Adventure Galley", 4749, 1986, CAREER_HANGED},
    {"Stede Bonnet", "1717 - 1718", "Revenge", 2996, 125, CAREER_HANGED},
    {"John Gow", "1724 - 1725", "George Galley", 1241, 2, CAREER_HANGED},
};

// Copies up to N - 1 characters and clears the rest of the field.
template <size_t N>
void CopyText(char (&out)[N], const char* text, size_t limit = N - 1) {
    // Clearing first zero-pads the field, so the bytes after the text are zeros in the file and
    // the field always ends in one.
    std::memset(out, 0, N);
    // strnlen stops at the limit, so the source need not end within it; the ship name copy passes
    // 64, which min cuts to 63.
    std::memcpy(out, text, strnlen(text, std::min(limit, N - 1)));
}

// Fame kept by the way a career ended, in hundredths.
uint32_t ScaleFame(uint32_t fame, uint32_t percent) {
    // The product is taken in 64 bits so it cannot overflow, and the division truncates: fame
    // 50437 at 75 keeps 3782775 / 100 = 37827.
    return static_cast<uint32_t>(static_cast<uint64_t>(fame) * percent / 100);
}
}  // namespace

const RecordLayout kHallOfFameEntryLayout{"HallOfFameEntry", sizeof(HallOfFameEntry), kEntryFields};

HallOfFameTable Career_DefaultHallOfFame() {
    HallOfFameTable table{};
    for (size_t i = 0; i < table.size(); ++i) {
        const DefaultRow& row = kDefaultRows[i];
        CopyText(table[i].captainName, row.captain);
        CopyText(table[i].careerYears, row.years);
        CopyText(table[i].flagshipName, row.flagship);
        table[i].fame = row.fame;
        table[i].infamy = row.infamy;
        table[i].endCode = row.endCode;
    }
    return table;
}

// Ten records of 204 bytes, 2040 in all, in table order.
std::vector<uint8_t> Career_EncodeHallOfFame(const HallOfFameTable& table) {
    Writer out;
    for (const HallOfFameEntry& entry : table) Layout_Encode(kHallOfFameEntryLayout, &entry, out, {});
    std::vector<uint8_t> bytes = out.take();
    // XOR with one byte is its own inverse, so decoding repeats this step.
    for (uint8_t& byte : bytes) byte ^= kHallOfFameScramble;
    return bytes;
}

int Career_DecodeHallOfFame(std::span<const uint8_t> file, HallOfFameTable& table) {
    // Only whole records count, capped at ten: a 500-byte file gives 500 / 204 = 2 rows and its
    // last 92 bytes are ignored, a 3000-byte file gives 14, cut to 10. Rows from this count on
    // keep what the table held.
    const size_t rows = std::min<size_t>(file.size() / sizeof(HallOfFameEntry), kHallOfFameRows);
    std::vector<uint8_t> plain(file.begin(), file.begin() + static_cast<ptrdiff_t>(rows * sizeof(HallOfFameEntry)));
    for (uint8_t& byte : plain) byte ^= kHallOfFameScramble;
    Reader in(plain);
    for (size_t i = 0; i < rows; ++i) {
        HallOfFameEntry& entry = table[i];
        Layout_Decode(kHallOfFameEntryLayout, in, &entry, {});
        // The file may fill a text with 64 non-zero bytes; zeroing the last byte makes each text
        // end inside its field.
        entry.captainName[63] = '\0';
        entry.careerYears[63] = '\0';
        entry.flagshipName[63] = '\0';
    }
    return static_cast<int>(rows);
}

void Career_ReadHallOfFame() {
    if (std::optional<std::vector<uint8_t>> file = File_ReadWhole(kHallOfFamePath)) {
        Career_DecodeHallOfFame(*file, gHallOfFame);
    }
}

void Career_WriteHallOfFame() {
    File_CreateFolder("SavedGames");
    if (!File_Write(kHallOfFamePath, Career_EncodeHallOfFame(gHallOfFame))) return;
    // A failed write has already returned. The error_code form of permissions does not throw, so a
    // failure here is left in ignored.
    if (std::optional<std::filesystem::path> path = File_ResolvePath(kHallOfFamePath)) {
        std::error_code ignored;
        std::filesystem::permissions(path->string(),
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::replace, ignored);
    }
}

const char* Career_EndText(int32_t endCode) {
    switch (endCode) {
        case CAREER_RETIRED: return "Retir\xE9";
        case CAREER_KILLED: return "Tu\xE9";
        case CAREER_DEPOSED: return "Destitu\xE9";
        case CAREER_HANGED: return "Pendu";
        default: return "";
    }
}

// Only a running career and a hanged one are changed; any other end code keeps its code and fame.
void Career_ApplyEndRule() {
    if (gCareerEndCode == CAREER_RUNNING) {
        // Reasons 0, 2 and 3 end as killed with three quarters of the fame, 4 as deposed with
        // half, 5 as retired with all of it; any other reason, 1 included, ends as abandoned with
        // fame unchanged.
        switch (gEndReason) {
            case 0:
            case 2:
            case 3:
                gCareerEndCode = CAREER_KILLED;
                gCampaign.fame = ScaleFame(gCampaign.fame, 75);
                break;
            case 4:
                gCareerEndCode = CAREER_DEPOSED;
                gCampaign.fame = ScaleFame(gCampaign.fame, 50);
                break;
            case 5: gCareerEndCode = CAREER_RETIRED; break;
            default: gCareerEndCode = CAREER_ABANDONED; break;
        }
    } else if (gCareerEndCode == CAREER_HANGED) {
        // For example, fame 1000 becomes 250.
        gCampaign.fame = ScaleFame(gCampaign.fame, 25);
    }
}

int Career_InsertIntoHallOfFame(HallOfFameTable& table, const HallOfFameEntry& entry) {
    for (size_t row = 0; row < table.size(); ++row) {
        // Rows of equal or higher fame are passed, so ties go below the rows already there: with
        // fames 500, 400, 300, an entry of 400 takes row 2.
        if (table[row].fame >= entry.fame) continue;
        // Rows shift down from the bottom, so the last row drops out and no row is overwritten
        // before it moves.
        for (size_t k = table.size() - 1; k > row; --k) table[k] = table[k - 1];
        table[row] = entry;
        return static_cast<int>(row);
    }
    // This is also the result for an entry with zero fame, since every unsigned fame is at least
    // zero.
    return -1;
}

HallOfFameEntry Career_PlayerEntry(int32_t endCode, bool careerOver) {
    HallOfFameEntry entry{};
    CopyText(entry.captainName, gCampaign.captainName, sizeof gCampaign.captainName);
    if (careerOver) {
        std::snprintf(entry.careerYears, sizeof entry.careerYears, "%d - %d", gNewGameSettings.startYear, gDate.year);
    } else {
        std::snprintf(entry.careerYears, sizeof entry.careerYears, "%d - ????", gNewGameSettings.startYear);
    }
    // With no flagship, the name stays zeroed from entry{}.
    if (gPlayerFlagship) {
        const std::array<char, 64>& name = Ship_From(gPlayerFlagship)->name;
        CopyText(entry.flagshipName, name.data(), name.size());
    }
    entry.fame = gCampaign.fame;
    entry.infamy = gCampaign.infamy;
    entry.endCode = endCode;
    return entry;
}
