// The hall-of-fame file: whatever it holds, every text of the table ends within its field; a
// table that read whole is written back, and that image reads and writes again as the same bytes.
#include <cstdint>
#include <cstring>
#include <vector>

#include "frontend/hall_of_fame.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    HallOfFameTable table = Career_DefaultHallOfFame();
    const int rows = Career_DecodeHallOfFame({data, size}, table);
    if (rows < 0 || rows > kHallOfFameRows) Fuzz_Mismatch("row count");
    for (const HallOfFameEntry& entry : table) {
        if (entry.captainName[63] || entry.careerYears[63] || entry.flagshipName[63]) Fuzz_Mismatch("unended text");
        if (std::strlen(Career_EndText(entry.endCode)) > 16) Fuzz_Mismatch("end text");
    }
    const std::vector<uint8_t> written = Career_EncodeHallOfFame(table);
    HallOfFameTable second = Career_DefaultHallOfFame();
    if (Career_DecodeHallOfFame(written, second) != kHallOfFameRows) Fuzz_Mismatch("the written table does not read");
    if (Career_EncodeHallOfFame(second) != written) Fuzz_Mismatch("hall-of-fame records");
    return 0;
}
