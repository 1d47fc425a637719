/*
 * Loads the governors' text files into tables of slots and looks texts up for the audience.
 * GovTalk_LoadTexts reads each path in kGovTextFiles through the data-file loader and passes the
 * bytes to GovTalk_ParseTexts, which fills gGovernorTexts. GovTalk_Text then reads those tables
 * with range checks, so it returns empty text before loading has run or for a slot past the table.
 * GovTalk_EncodeTexts writes the count-then-lines form the parser reads back, and
 * GovTalk_ReactionTable picks which reaction table a governor's kind speaks from.
 */
#include "portservices/gov_talk.h"

#include <algorithm>

#include "engine/ui/ui_windows.h"
#include "runtime/port_kit.h"
#include "runtime/text_scan.h"

// A missing window counts as closed; only a window carrying the open flag is an open audience.
bool GovTalk_AudienceOpen() {
    const UiWindow* window = Port_Window(PW_GOVERNOR);
    return window && (window->flags & WF_OPEN);
}

// The paths stand as the game has always spelled them, folder case and all.
const std::array<GovTextFile, kGovTextTableCount> kGovTextFiles = {{
    {"Data/GovernorText/Greets.txt", 6, 512},
    {"Data/GovernorText/Leader_Greets.txt", 6, 512},
    {"Data/GovernorText/Soldier_Greets.txt", 6, 512},
    {"Data/GovernorText/Pirate_Greets.txt", 6, 512},
    {"Data/GovernorText/Coward_Reaction.txt", 6, 512},
    {"Data/GovernorText/Greedy_Reaction.txt", 6, 512},
    {"Data/GovernorText/Law_Reaction.txt", 6, 512},
    {"Data/GovernorText/Dis_Reaction.txt", 6, 512},
    {"Data/GovernorText/Proud_Reaction.txt", 6, 512},
    {"Data/GovernorText/War_Reaction.txt", 6, 512},
    {"Data/GovernorText/Leader_Coward_Reaction.txt", 6, 512},
    {"Data/governortext/Leader_Greedy_Reaction.txt", 6, 512},
    {"Data/governortext/Leader_Law_Reaction.txt", 6, 512},
    {"Data/governortext/Leader_Dis_Reaction.txt", 6, 512},
    {"Data/governortext/Leader_Proud_Reaction.txt", 6, 512},
    {"Data/governortext/Leader_War_Reaction.txt", 6, 512},
    {"Data/GovernorText/Soldier_Reaction.txt", 6, 512},
    {"Data/GovernorText/Leader_Reaction.txt", 6, 512},
    {"Data/GovernorText/Pirate_Reaction.txt", 6, 512},
    {"Data/GovernorText/farewell.txt", 14, 512},
    {"Data/GovernorText/reply.txt", 13, 1024},
    {"Data/GovernorText/titles.txt", 20, 512},
}};

// One vector per file, in the order of kGovTextFiles; empty until GovTalk_LoadTexts runs.
std::array<std::vector<std::string>, kGovTextTableCount> gGovernorTexts;

std::vector<std::string> GovTalk_ParseTexts(std::span<const uint8_t> bytes, const GovTextFile& file) {
    std::vector<uint8_t> text(bytes.begin(), bytes.end());
    // Removing carriage returns first means CRLF files split on line feeds alone, and no slot ends
    // in a stray return.
    std::erase(text, static_cast<uint8_t>('\r'));
    // The result always holds file.slots entries, so a short or unreadable file still gives every
    // slot, just empty.
    std::vector<std::string> slots(file.slots);
    TextScanner scan(text);
    int32_t count = 0;
    // Without a readable count every slot stays empty.
    if (scan.readInt(count) != ScanResult::Ok) return slots;
    // The count's line ends with one more character, whatever it is.
    size_t pos = scan.position() + 1;
    // A slot of size 512 keeps at most 511 bytes; a slot size of zero keeps nothing.
    const size_t most = file.slotSize > 0 ? file.slotSize - 1u : 0u;
    // Stops at whichever comes first: the count, the table's slots, or the end of the text.
    for (int32_t i = 0; i < count && i < file.slots && pos < text.size(); ++i) {
        const auto end = std::find(text.begin() + static_cast<std::ptrdiff_t>(pos), text.end(), '\n');
        // When the last line has no line feed, find returns the end and the line runs to the end
        // of the text.
        const size_t length = static_cast<size_t>(end - text.begin()) - pos;
        // A zero byte ends a text as it would end the slot's string.
        const std::string_view line(reinterpret_cast<const char*>(text.data() + pos), std::min(length, most));
        slots[static_cast<size_t>(i)] = line.substr(0, line.find('\0'));
        // Steps past the line feed; after a last line without one, pos passes the size and the
        // loop ends.
        pos += length + 1;
    }
    return slots;
}

// The count goes on its own line, then each text and a line feed: {"a","b"} gives "2\na\nb\n". A
// text holding a line feed, or longer than its slot's size - 1, does not read back unchanged.
std::string GovTalk_EncodeTexts(std::span<const std::string> texts) {
    std::string file = std::to_string(texts.size()) + "\n";
    for (const std::string& text : texts) file += text + "\n";
    return file;
}

// A file the loader returns nothing for is parsed as empty bytes, so its table still holds its
// slots, all empty.
void GovTalk_LoadTexts() {
    for (size_t t = 0; t < kGovTextTableCount; ++t) {
        const auto bytes = Econ_LoadDataFile(kGovTextFiles[t].path);
        gGovernorTexts[t] =
            GovTalk_ParseTexts(bytes ? std::span<const uint8_t>(*bytes) : std::span<const uint8_t>{}, kGovTextFiles[t]);
    }
}

// The view points into gGovernorTexts, so it stays usable only until that table is loaded again.
std::string_view GovTalk_Text(int table, int slot) {
    if (table < 0 || table >= kGovTextTableCount) return {};
    const auto& slots = gGovernorTexts[static_cast<size_t>(table)];
    if (slot < 0 || static_cast<size_t>(slot) >= slots.size()) return {};
    return slots[static_cast<size_t>(slot)];
}

int GovTalk_ReactionTable(uint8_t kind, bool leader) {
    // The tables of the six characters run coward, greedy, lawful, dishonest, proud, warlike.
    constexpr std::array<int, 6> kTableOfKind = {0, 4, 5, 2, 1, 3};
    constexpr uint8_t kSoldier = 6;
    constexpr uint8_t kPirate = 8;
    if (kind == kPirate) return kGovTextPirateReactions;
    if (kind == kSoldier) return kGovTextSoldierReactions;
    // Kinds 0 to 5 index kTableOfKind: kind 2, not a leader, gives 4 + 5 = 9, the War_Reaction
    // table.
    if (kind < kTableOfKind.size())
        return (leader ? kGovTextFirstLeaderReactions : kGovTextFirstReactions) + kTableOfKind[kind];
    // Kind 7 and kinds past 8 land here: a leader speaks from the shared leader table, anyone else
    // has none.
    return leader ? kGovTextLeaderReactions : -1;
}
