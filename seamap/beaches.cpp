/*
 * Builds the beach table from the scenery list and clamps each position into the world. It then
 * reads landing points over that table from a text file of "id x y" lines. Sail_LoadBeaches runs
 * these two steps in that order. Beach_FormatLandingText writes rows in the form the reader
 * accepts, and Beach_FreeTable empties the table and gives back its memory.
 */
#include "seamap/beaches.h"

#include <algorithm>
#include <charconv>

#include "engine/core/debug_link.h"
#include "runtime/world_size.h"
#include "seamap/scenery.h"

namespace {
// Reads one signed number after spaces and tabs; false when there is none.
bool ReadNumber(std::string_view& line, int32_t& value) {
    const size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string_view::npos) return false;
    const char* first = line.data() + start;
    const char* last = line.data() + line.size();
    // from_chars takes a leading minus but not a plus, and a number too large for int32_t also
    // fails here.
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc{}) return false;
    // Drops everything up to the number's end, so the next read starts right after it.
    line.remove_prefix(static_cast<size_t>(end - line.data()));
    return true;
}

// Three numbers and nothing else on the line.
bool ParseLine(std::string_view line, std::array<int32_t, 3>& row) {
    for (int32_t& value : row)
        if (!ReadNumber(line, value)) return false;
    // Only spaces, tabs and a carriage return may follow, so Windows line endings pass: "12 300
    // 400\r" gives {12, 300, 400}.
    return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

// Both edges count as inside: x = kWorldWidth passes and x = -1 does not.
bool InsideWorld(int32_t x, int32_t y) { return x >= 0 && x <= kWorldWidth && y >= 0 && y <= kWorldHeight; }

void ApplyLanding(const std::array<int32_t, 3>& row) {
    const auto entry =
        std::find_if(gBeaches.begin(), gBeaches.end(), [&](const BeachEntry& b) { return b.id == row[0]; });
    // An id with no entry in the table is skipped without a message.
    if (entry == gBeaches.end()) return;
    entry->landingX = row[1];
    entry->landingY = row[2];
}

void LoadTable() {
    const auto records = Scenery_ReadList(kBeachesPath, false);
    // When no list is read, the table keeps whatever it held before.
    if (!records) return;
    gBeaches.clear();
    // A position outside the world is pulled to its edge, so x = -5 becomes 0.
    for (const SceneryRecord& r : *records) {
        // The table keeps every record so that a beach's place stays its position in the file.
        gBeaches.push_back({std::clamp(r.x, 0, kWorldWidth), std::clamp(r.y, 0, kWorldHeight), 0, 0, r.index});
    }
    gBeachCount = static_cast<int32_t>(gBeaches.size());
}
}  // namespace

void Beach_ApplyLandingText(std::string_view text, std::string_view name) {
    bool refused = false;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // A last line without a newline is still read, because npos makes it take the rest of the
        // text.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        std::array<int32_t, 3> row{};
        // An empty line also fails here, so a blank line ends reading. Lines applied before it
        // stay applied, and the out-of-world message below is then not printed.
        if (!ParseLine(line, row)) {
            Debug_Printf("Beach file %.*s: stops at a line that is not three numbers.\n", static_cast<int>(name.size()),
                         name.data());
            return;
        }
        if (InsideWorld(row[1], row[2])) {
            ApplyLanding(row);
        } else {
            refused = true;
        }
    }
    if (refused)
        Debug_Printf("Beach file %.*s: a landing point outside the world is left out.\n", static_cast<int>(name.size()),
                     name.data());
}

std::string Beach_FormatLandingText(std::span<const std::array<int32_t, 3>> rows) {
    std::string text;
    for (const auto& row : rows)
        text += std::to_string(row[0]) + " " + std::to_string(row[1]) + " " + std::to_string(row[2]) + "\n";
    return text;
}

int32_t Sail_LoadBeaches() {
    LoadTable();
    const auto text = Scenery_LoadFile(kBeachLandingPath);
    if (text) Beach_ApplyLandingText({reinterpret_cast<const char*>(text->data()), text->size()}, kBeachLandingPath);
    return 1;
}

void Beach_FreeTable() {
    gBeaches.clear();
    gBeaches.shrink_to_fit();
    gBeachCount = 0;
}
