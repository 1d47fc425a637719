// The map-year table: a table that reads is written back, and that image must read and write as
// the same bytes; every chunk it names is then looked up for a few campaign years.
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "seamap/geo_chunks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Geo_FreeMapYearData();
    if (!Geo_ParseMapYearData({data, size})) {
        if (!gMapYearList.empty()) Fuzz_Mismatch("a refused table was kept");
        return 0;
    }
    std::vector<uint8_t> written = Geo_WriteMapYearData(gMapYearList);
    Geo_FreeMapYearData();
    if (!Geo_ParseMapYearData(written)) Fuzz_Mismatch("the written table does not read");
    if (Geo_WriteMapYearData(gMapYearList) != written) Fuzz_Mismatch("table image");
    for (int32_t year : {1600, 1660, 1724})
        for (const MapYearEntry& entry : gMapYearList) Geo_ChunkPath(entry.chunkId, Geo_ChunkYear(entry.chunkId, year));
    Geo_FreeMapYearData();
    return 0;
}
