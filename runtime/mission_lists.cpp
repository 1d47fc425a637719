/*
 * Loads the two mission lists from their text files into gMissionNames and gMissionTownSlots, and
 * builds list text in the same word layout. Both readers split the file into whitespace-separated
 * words with Words and go on reading until a number word fails to parse or the text ends. Reading
 * only adds to the globals; Mission_FreeMainList empties the name list.
 */
#include "runtime/mission_lists.h"

#include <charconv>
#include <optional>

#include "engine/core/debug_link.h"
#include "engine/files/file_library.h"

std::vector<std::string> gMissionNames;
// Every place starts with all three slots at -1, so a town absent from the town list has no
// missions.
std::array<std::array<int16_t, 3>, kMissionTownCount> gMissionTownSlots = [] {
    std::array<std::array<int16_t, 3>, kMissionTownCount> slots{};
    for (auto& town : slots) town = {-1, -1, -1};
    return slots;
}();

namespace {
// Whitespace-separated words of a text file.
class Words {
public:
    explicit Words(std::span<const uint8_t> text) : text_(text) {}
    std::optional<std::string_view> next() {
        while (pos_ < text_.size() && IsSpace(text_[pos_])) ++pos_;
        const size_t start = pos_;
        while (pos_ < text_.size() && !IsSpace(text_[pos_])) ++pos_;
        if (start == pos_) return std::nullopt;
        return std::string_view(reinterpret_cast<const char*>(text_.data()) + start, pos_ - start);
    }
    // The whole word must be a decimal int32: "12a", "+3" or a value outside the int32 range gives
    // nullopt, which ends the caller's loop.
    std::optional<int32_t> number() {
        const std::optional<std::string_view> word = next();
        if (!word) return std::nullopt;
        int32_t value = 0;
        const auto [end, error] = std::from_chars(word->data(), word->data() + word->size(), value);
        if (error != std::errc{} || end != word->data() + word->size()) return std::nullopt;
        return value;
    }

private:
    static bool IsSpace(uint8_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
    std::span<const uint8_t> text_;
    size_t pos_ = 0;
};

// Names become file paths: nothing that climbs or names another folder.
bool SafeMissionName(std::string_view name) {
    // Refused examples: "a..b", "x/y", "c:z" and any name of 64 characters or more.
    return name.size() <= kMaxMissionNameLength && name.find_first_of("/\\:") == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}
}  // namespace

bool Mission_ReadMainList() {
    const std::optional<std::vector<uint8_t>> file = File_ReadWhole(kMainMissionListPath);
    if (!file) return false;
    Words words(*file);
    // Each entry is a number, which is read and dropped, then a name. A name's index in
    // gMissionNames is its position in the file, so a word that is not a number, or a number with
    // no name after it, ends the list.
    while (words.number()) {
        const std::optional<std::string_view> name = words.next();
        if (!name) break;
        if (!SafeMissionName(*name)) {
            Debug_Printf("Mission list: entry %zu refused (a name of at most %zu characters without a path)\n",
                         gMissionNames.size(), kMaxMissionNameLength);
            // The empty entry keeps every later name at its position.
            gMissionNames.emplace_back();
            continue;
        }
        gMissionNames.push_back(std::string(*name) + ".mis");
    }
    return true;
}

void Mission_FreeMainList() {
    gMissionNames.clear();
    gMissionNames.shrink_to_fit();
}

bool Mission_ReadTownList() {
    const std::optional<std::vector<uint8_t>> file = File_ReadWhole(kMissionTownListPath);
    if (!file) return false;
    Words words(*file);
    // Each entry is a town number and three slot numbers, so "5 10 -1 -1" gives place 5 the slots
    // {10, -1, -1}. An entry cut short ends the read with true and leaves that town unchanged.
    while (const std::optional<int32_t> town = words.number()) {
        std::array<int16_t, 3> slots{};
        for (int16_t& slot : slots) {
            const std::optional<int32_t> index = words.number();
            if (!index) return true;
            slot = static_cast<int16_t>(*index);
        }
        if (*town >= 0 && *town < kMissionTownCount) gMissionTownSlots[static_cast<size_t>(*town)] = slots;
    }
    return true;
}

std::string Mission_EncodeMainList(std::span<const MainListEntry> entries) {
    std::string text;
    // One "number name" line per entry, the layout Mission_ReadMainList reads. The name is written
    // as given, while the reader appends ".mis" to each name it reads.
    for (const MainListEntry& entry : entries) text += std::to_string(entry.number) + " " + entry.name + "\n";
    return text;
}

std::string Mission_EncodeTownList(std::span<const TownListEntry> entries) {
    std::string text;
    for (const TownListEntry& entry : entries) {
        text += std::to_string(entry.town);
        for (int16_t slot : entry.slots) text += " " + std::to_string(slot);
        text += "\n";
    }
    return text;
}
