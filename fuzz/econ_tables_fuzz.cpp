// The economy's text tables: the input stands for every one of them and each reader takes it.
// The tables that have a writer of their own are written back, and that text must read as the
// same table.
#include <cstdint>
#include <string>
#include <string_view>

#include "economy/econ_tables.h"
#include "economy/year_records.h"
#include "fuzz/fuzz_support.h"

namespace {
void HoldText(std::string_view path, const std::string& text) {
    Fuzz_HoldGameFile(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

// Reads the table's own text back over it; the text it then formats must be the same.
void RoundTrip(const char* path, int32_t (*read)(std::string_view), std::string (*format)()) {
    const std::string first = format();
    HoldText(path, first);
    if (read(path) != 1) Fuzz_Mismatch("a written table does not read");
    if (format() != first) Fuzz_Mismatch(path);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (const char* path : {kAtWarPath, kPortInfoPath, kPlayConsumPath, kTownCoordsPath, kBeachCoordsPath,
                             kTownIconPosPath, kWhichIconPath, kOrientationPath})
        Fuzz_HoldGameFile(path, {data, size});
    for (int year : {1624, 1700}) Econ_ReadAtWar(kAtWarPath, year);
    Econ_ReadPortInfo();
    Econ_ReadPlayConsum(kPlayConsumPath);
    Econ_ReadTownCoords(kTownCoordsPath);
    Econ_ReadBeachCoords(kBeachCoordsPath);
    Econ_ReadTownIconPos(kTownIconPosPath);
    Econ_ReadWhichIcon(kWhichIconPath);
    Econ_ClearOrientationTable();
    Econ_ReadOrientationTable(kOrientationPath);
    RoundTrip(kPlayConsumPath, Econ_ReadPlayConsum, Econ_FormatPlayConsum);
    RoundTrip(kTownIconPosPath, Econ_ReadTownIconPos, Econ_FormatTownIconPos);
    RoundTrip(kWhichIconPath, Econ_ReadWhichIcon, Econ_FormatWhichIcon);
    RoundTrip(kOrientationPath, Econ_ReadOrientationTable, Econ_FormatOrientationTable);
    return 0;
}
