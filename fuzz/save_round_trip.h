#pragma once
// What the two saved-game targets share: the world a save loads into, the round trip each input
// makes, and where a save keeps its towns.
#include <cstddef>
#include <cstdint>
#include <span>

// Sets up the world the saves load into, once per process.
void Fuzz_PrepareSaveWorld();
// A file is refused with nothing changed, or it loads; a loaded game written back must load again
// and write the same bytes, each ship's contacts (rebuilt by the load) taken as a set.
void Fuzz_SaveRoundTrip(std::span<const uint8_t> file);

// A save's towns with their governor tables (section 10, nine tenths of a save) lie between its
// eighth and ninth separators. Where they start: the end of the eighth separator, or the end of a
// file that has fewer.
size_t Fuzz_SaveTownsStart(std::span<const uint8_t> file);
// Where they end: the start of the ninth separator, or the end of a file that has fewer.
size_t Fuzz_SaveTownsEnd(std::span<const uint8_t> file);
