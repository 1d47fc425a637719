// Wind maps: an image of the file's size decodes, and encodes back to the same bytes. The decoded
// maps then drive a month's pick, a drift step and a few samples, which read whatever the file holds.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "ships/wind_field.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<WindMap> maps;
    bool decoded = Wind_DecodeMaps({data, size}, maps);
    if (decoded != (size >= kWindFileBytes)) Fuzz_Mismatch("decoding an image of that size");
    if (!decoded) return 0;
    if (maps.size() != kWindMapCount) Fuzz_Mismatch("map count");
    std::vector<uint8_t> encoded = Wind_EncodeMaps(maps);
    if (!std::equal(encoded.begin(), encoded.end(), data, data + kWindFileBytes)) Fuzz_Mismatch("map image");
    gWindMaps = std::move(maps);
    Wind_StartMonth(data[0] % 12);
    Wind_BlendStep();
    uint8_t direction = 0;
    uint8_t strength = 0;
    for (int32_t corner : {0, 1, 2, 3})
        Wind_Sample((corner & 1) ? (kWindColumns << kWindCellShift) - 1 : 0,
                    (corner & 2) ? (kWindRows << kWindCellShift) - 1 : 0, &direction, &strength);
    Wind_FreeMaps();
    return 0;
}
