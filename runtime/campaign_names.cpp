/*
 * Holds the officer first-name and surname tables and fills them one nation column at a time from
 * word lists. For each column the loader clears it, checks the file's size, reads the file whole,
 * splits it into words with ReadWords and copies them in row by row, so rows past the last word
 * stay empty. Camp_OfficerNamesPath gives both the reader's and the writer's file name, so a list
 * written by Camp_WriteOfficerNames is read back from the same place.
 */
#include "runtime/campaign_names.h"

#include <span>
#include <vector>

#include "engine/core/debug_link.h"
#include "engine/files/file_library.h"
#include "engine/files/game_folder.h"

OfficerNameTable<kOfficerFirstNameRows> gOfficerFirstNames{};
OfficerNameTable<kOfficerSurnameRows> gOfficerSurnames{};

const std::array<const char*, kOfficerNameColumns> kOfficerNameColumnNames = {"ENGLISH", "FRENCH", "SPANISH", "DUTCH",
                                                                              "DANISH",  "PLAYER", "PIRATE",  "LOCAL"};

namespace {
// A few hundred short words; a list this large is no name list.
constexpr uint64_t kNameListLimit = 1 << 20;

// Only the six ASCII white-space bytes separate words; bytes from 0x80 up are neither separators
// nor control bytes, so Windows-1252 letters stay inside words.
bool IsNameSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsControl(int c) { return c < 0x20 || c == 0x7F; }

// Up to maxWords words of at most 19 characters each (longer ones are cut); false on a control
// byte, which no text list holds.
bool ReadWords(std::span<const uint8_t> text, size_t maxWords, std::vector<OfficerName>& words) {
    // The word restarts from zeros after each separator, and at most 19 characters are copied, so
    // the last byte always stays a NUL terminator.
    OfficerName word{};
    size_t length = 0;
    // Reading stops once maxWords words are kept, so a control byte after the last needed word is
    // never looked at and does not refuse the file.
    for (size_t at = 0; at < text.size() && words.size() < maxWords; ++at) {
        const int c = text[at];
        if (IsNameSpace(c)) {
            if (length > 0) words.push_back(word);
            word = {};
            length = 0;
        } else if (IsControl(c)) {
            return false;
        } else if (length < kOfficerNameBytes - 1) {
            word[length++] = static_cast<char>(c);
        }
    }
    // A final word with no separator after it is still kept, so "ANNE\nMARIE" gives two words.
    if (length > 0 && words.size() < maxWords) words.push_back(word);
    return true;
}

template <size_t Rows>
void LoadColumn(OfficerNameTable<Rows>& table, int column, bool surnames) {
    // The column is cleared first, so a missing, oversized or refused file leaves it empty rather
    // than holding an earlier load's names.
    for (auto& row : table) row[static_cast<size_t>(column)] = {};
    const std::string path = Camp_OfficerNamesPath(column, surnames);
    const std::optional<uint64_t> size = File_SizeOf(path);
    // A file that does not exist is passed over silently; only refused files print a line.
    if (!size) return;
    if (*size > kNameListLimit) {
        Debug_Printf("Officer names %s: larger than 1 MiB; the column stays empty\n", path.c_str());
        return;
    }
    const std::optional<std::vector<uint8_t>> text = File_ReadWhole(path);
    if (!text) return;
    std::vector<OfficerName> words;
    // Rows caps the word count at the table's height, 84 for first names and 224 for surnames, so
    // no word lands past the last row.
    if (!ReadWords(*text, Rows, words)) {
        Debug_Printf("Officer names %s: control bytes in a word list; the column stays empty\n", path.c_str());
        return;
    }
    // Word n goes to row n; rows from words.size() on keep the zeros the clearing put there.
    for (size_t row = 0; row < words.size(); ++row) table[row][static_cast<size_t>(column)] = words[row];
}
}  // namespace

std::string Camp_OfficerNamesPath(int column, bool surnames) {
    // column indexes the eight column names directly, so it must lie in 0..7.
    return std::string("Data/OfficerNames/") + kOfficerNameColumnNames[static_cast<size_t>(column)] +
           (surnames ? "_OfficersSurnames.txt" : "_OfficersFornames.txt");
}

void Camp_LoadOfficerNames() {
    for (int column = 0; column < kOfficerNameColumns; ++column) {
        LoadColumn(gOfficerFirstNames, column, false);
        LoadColumn(gOfficerSurnames, column, true);
    }
}

// Every word, the last included, is followed by '\n', so the loader reads back the same words, cut
// to 19 characters; a word holding a space comes back as two.
bool Camp_WriteOfficerNames(int column, bool surnames, std::span<const std::string_view> words) {
    std::string text;
    for (std::string_view word : words) {
        text.append(word);
        text.push_back('\n');
    }
    const std::span<const uint8_t> bytes{reinterpret_cast<const uint8_t*>(text.data()), text.size()};
    // The folder is made before the write, and the call returns false if it cannot be made.
    if (!File_CreateFolder("Data/OfficerNames")) return false;
    return File_Write(Camp_OfficerNamesPath(column, surnames), bytes);
}
