// The economy's text tables: the input's first byte picks a table and the rest is its text. The
// tables that have a writer of their own are written back, and that text must read as the same
// table. One table an input keeps each run short: the orientation table alone formats 17 KB.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "economy/econ_tables.h"
#include "economy/year_records.h"
#include "fuzz/fuzz_support.h"

namespace {
using TableReader = int32_t (*)(std::string_view);
using TableFormatter = std::string (*)();

struct FuzzedTable {
    const char* path;
    void (*read)();
    // A table with a writer of its own: its reader by path, and its writer.
    TableReader reread;
    TableFormatter format;
};

void ReadAtWar() {
    for (int year : {1624, 1700}) Econ_ReadAtWar(kAtWarPath, year);
}
void ReadPortInfo() { Econ_ReadPortInfo(); }
void ReadPlayConsum() { Econ_ReadPlayConsum(kPlayConsumPath); }
void ReadTownCoords() { Econ_ReadTownCoords(kTownCoordsPath); }
void ReadBeachCoords() { Econ_ReadBeachCoords(kBeachCoordsPath); }
void ReadTownIconPos() { Econ_ReadTownIconPos(kTownIconPosPath); }
void ReadWhichIcon() { Econ_ReadWhichIcon(kWhichIconPath); }
void ReadOrientation() {
    Econ_ClearOrientationTable();
    Econ_ReadOrientationTable(kOrientationPath);
}

// In the order of the seeds' first bytes (fuzz/make_seeds_economy.cpp).
constexpr std::array<FuzzedTable, 8> kTables = {{
    {kAtWarPath, ReadAtWar, nullptr, nullptr},
    {kPortInfoPath, ReadPortInfo, nullptr, nullptr},
    {kPlayConsumPath, ReadPlayConsum, Econ_ReadPlayConsum, Econ_FormatPlayConsum},
    {kTownCoordsPath, ReadTownCoords, nullptr, nullptr},
    {kBeachCoordsPath, ReadBeachCoords, nullptr, nullptr},
    {kTownIconPosPath, ReadTownIconPos, Econ_ReadTownIconPos, Econ_FormatTownIconPos},
    {kWhichIconPath, ReadWhichIcon, Econ_ReadWhichIcon, Econ_FormatWhichIcon},
    {kOrientationPath, ReadOrientation, Econ_ReadOrientationTable, Econ_FormatOrientationTable},
}};

// Reads the table's own text back over it; the text it then formats must be the same.
void RoundTrip(const FuzzedTable& table) {
    const std::string first = table.format();
    Fuzz_HoldGameFile(table.path, {reinterpret_cast<const uint8_t*>(first.data()), first.size()});
    if (table.reread(table.path) != 1) Fuzz_Mismatch("a written table does not read");
    if (table.format() != first) Fuzz_Mismatch(table.path);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const FuzzedTable& table = kTables[data[0] % kTables.size()];
    Fuzz_HoldGameFile(table.path, {data + 1, size - 1});
    table.read();
    if (table.format) RoundTrip(table);
    return 0;
}
