#pragma once
// The officer name tables: first names and surnames by nation column, read at start-up from one
// pair of word lists per column.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

constexpr int kOfficerNameColumns = 8;
constexpr int kOfficerFirstNameRows = 84;
constexpr int kOfficerSurnameRows = 224;
constexpr size_t kOfficerNameBytes = 20;  // 19 characters and the NUL

using OfficerName = std::array<char, kOfficerNameBytes>;
template <size_t Rows>
using OfficerNameTable = std::array<std::array<OfficerName, kOfficerNameColumns>, Rows>;

extern OfficerNameTable<kOfficerFirstNameRows> gOfficerFirstNames;
extern OfficerNameTable<kOfficerSurnameRows> gOfficerSurnames;

// "ENGLISH", "FRENCH", "SPANISH", "DUTCH", "DANISH", "PLAYER", "PIRATE", "LOCAL".
extern const std::array<const char*, kOfficerNameColumns> kOfficerNameColumnNames;

// "Data/OfficerNames/<column>_OfficersFornames.txt" and "..._OfficersSurnames.txt".
std::string Camp_OfficerNamesPath(int column, bool surnames);

// Fills every column from its two files. A missing file leaves its column empty; a file holding
// control bytes is refused with one diagnostic line and leaves its column empty too.
void Camp_LoadOfficerNames();
// Writes one list: one word a line (the writer beside the reader). False when it cannot be written.
bool Camp_WriteOfficerNames(int column, bool surnames, std::span<const std::string_view> words);
